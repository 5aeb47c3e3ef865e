/*
 * Shows the model of the selected bow and starts an endless turn. Start picks the model once;
 * after a later change of bow, UpdateSkin has to be called again.
 */
#include "screens/shop_bow.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "screens/bow_choice.h"

namespace game {

void ShopBow::Start() {
  UpdateSkin();
  // A full turn ends where it began, so the restart shows no jump; 360 degrees in 10 seconds is 36
  // a second.
  engine::Tweens::LocalRotate(transform(), {0, 360, 0}, kTurnSeconds,
                              engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void ShopBow::UpdateSkin() {
  for (const auto& skin : ListSkins) {
    if (skin) skin->SetActive(false);
  }
  // Bow 3 takes entry 2. An id of 0 would wrap to a huge index and fail the size test below.
  const auto index = static_cast<std::size_t>(SelectedBowOrFirst() - 1);
  if (index >= ListSkins.size() || !ListSkins[index]) {
    engine::Log::Warning("ShopBow: no model for bow {} ({} models)", index + 1, ListSkins.size());
    return;
  }
  ListSkins[index]->SetActive(true);
}

}  // namespace game
