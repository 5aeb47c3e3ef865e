/*
 * Lays out the strip of target frames for the running level, then passes later per-target events
 * to single frames by index. Switching the object on runs the whole layout. After that the caller
 * reports completion, unlocking and shaking separately: completing one target here does not unlock
 * the next.
 */
#include "game/level/target_hud.h"

#include "engine/core/log.h"
#include "game/level/level_loader.h"

namespace game {

void TargetHud::OnEnable() {
  if (btnSkip) btnSkip->SetInteractable(true);
  if (btnBack) btnBack->SetInteractable(true);
  SetTarget();
}

// An empty slot counts as missing, like an index out of range. With 3 frames, index 3 logs the
// calling method's name and returns null, so callers test the result.
FrameTarget* TargetHud::Frame(int index, std::string_view what) const {
  if (index < 0 || index >= static_cast<int>(frameTargets.size()) || !frameTargets[index]) {
    engine::Log::Error(
        "TargetHud::{}: no frame {} (the HUD has {}); give the HUD a frame per target", what, index,
        frameTargets.size());
    return nullptr;
  }
  return frameTargets[index].get();
}

void TargetHud::SetTarget() {
  // Clearing comes first, so going from 4 targets to 2 leaves frames 2 and 3 hidden; without a
  // level the whole strip stays hidden.
  for (const auto& frame : frameTargets) {
    if (!frame) continue;
    frame->RefreshView();
    frame->SetLock();
    frame->gameObject().SetActive(false);
  }
  LevelLoader* level = LevelLoader::instance();
  if (!level) return;
  const auto& targets = level->levelCharacterEmojiTarget;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    FrameTarget* frame = Frame(i, "SetTarget");
    if (!frame) continue;
    frame->gameObject().SetActive(true);
    if (engine::ui::Image* image = frame->imgTarget.get()) {
      image->SetSprite(targets[i].iconTarget);
      image->SetNativeSize();
    }
    frame->SetWho(targets[i].characterTypes);
    frame->RefreshView();
    if (i == 0) {
      frame->SetUnLock();
    } else {
      frame->SetLock();
    }
  }
}

void TargetHud::SetTargetCompleted(int index) {
  if (FrameTarget* frame = Frame(index, "SetTargetCompleted")) frame->SetCompleted();
}

void TargetHud::ShakeTarget(int index) {
  if (FrameTarget* frame = Frame(index, "ShakeTarget")) frame->Shake();
}

void TargetHud::SetTargetUnlock(int index) {
  if (FrameTarget* frame = Frame(index, "SetTargetUnlock")) frame->SetUnLock();
}

void TargetHud::SetCompleted() {
  // Lasts until OnEnable runs again.
  if (btnSkip) btnSkip->SetInteractable(false);
  if (btnBack) btnBack->SetInteractable(false);
}

}  // namespace game
