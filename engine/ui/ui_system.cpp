/*
 * Keeps the lists of enabled canvases and controls and drives them once per input step. Input lays
 * the canvases out, lets the event system dispatch, then updates each control's tint. A change of
 * screen size also triggers a layout. The lists hold Refs, so an entry whose object is gone reads
 * as null and is skipped.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

UISystem::UISystem() : screen_(&World::Current().GetSystem<ScreenSize>()) {
  World::Current().GetSystem<InputSystem>();
  // `this` is passed as the owner as well as captured, which is what lets the destructor
  // disconnect this handler.
  screen_->changed.Connect([this] { RefreshCanvases(); }, this);
}

// The screen was made before this system, so it is still there.
UISystem::~UISystem() {
  screen_->changed.DisconnectOwner(this);
}

UISystem& UISystem::Current() {
  return World::Current().GetSystem<UISystem>();
}

// Registering twice keeps the first position, so drawing order among equals does not change.
void UISystem::Register(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)) == canvases_.end()) {
    canvases_.emplace_back(c);
  }
}

void UISystem::Unregister(Canvas& c) {
  // Also sweeps out entries whose canvas is already gone.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UISystem::Register(Selectable& s) {
  if (std::find(selectables_.begin(), selectables_.end(), Ref<Selectable>(s)) ==
      selectables_.end()) {
    selectables_.emplace_back(s);
  }
}

void UISystem::Unregister(Selectable& s) {
  std::erase_if(selectables_, [&](const Ref<Selectable>& r) { return !r || r.get() == &s; });
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    if (c && c->isActiveAndEnabled() && !c->gameObject().IsDestroying() && c->isRootCanvas()) {
      out.push_back(c);
    }
  }
  // Stable, so equal orders keep their enabling order: A(1), B(0), C(1) gives B, A, C.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

void UISystem::RefreshCanvases() {
  for (Canvas* c : CanvasesInDrawOrder()) c->Refresh();
}

void UISystem::Input() {
  // Laid out first, so the events are processed against this frame's rectangles.
  RefreshCanvases();
  events_.Process();
  // Walks a copy, because a control enabled or disabled during an update would change selectables_
  // under the loop.
  const std::vector<Ref<Selectable>> selectables = selectables_;
  for (const Ref<Selectable>& r : selectables) {
    if (Selectable* s = r.get()) s->UpdateTransition();
  }
}

}  // namespace engine::ui
