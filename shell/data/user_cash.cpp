/*
 * Changes the stored cash and keeps the counter's text in step. UpdateCash writes the store before
 * RefreshView reads it back, so the text shows what was really stored. The pulse comes last.
 */
#include "shell/data/user_cash.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "shell/data/user_data.h"

namespace game {

UserCash* UserCash::instance() {
  return instance_.get();
}

void UserCash::Fields(engine::FieldSet<UserCash>& f) {
  f("txtCash", &UserCash::txtCash)("icCash", &UserCash::icCash);
}

void UserCash::Awake() {
  instance_ = engine::Ref<UserCash>(this);
  RefreshView();
}

void UserCash::OnDestroy() {
  // Comparing ids keeps a newer counter registered when an older one is destroyed after it.
  if (instance_.id() == id()) instance_.Reset();
}

void UserCash::UpdateCash(int delta) {
  // Stored cash is an int; a sum past its range would wrap a fortune into a debt.
  const std::int64_t sum = std::int64_t{UserData::Cash()} + delta;
  // With 2147483647 stored, a delta of 1 leaves it unchanged.
  UserData::SetCash(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
  RefreshView();
  engine::ui::Text* text = txtCash.get();
  // Without a text the cash is already stored; only the pulse is skipped.
  if (!text) return;
  engine::Transform& t = text->transform();
  t.SetLocalScale(engine::Vector3(kPulseScale, kPulseScale, kPulseScale));
  engine::Tweens::Scale(t, 1.0f, kPulseSeconds).SetEase(engine::Ease::InOutBack).SetUpdate(true);
}

void UserCash::RefreshView() {
  if (engine::ui::Text* text = txtCash.get()) text->SetText(std::to_string(UserData::Cash()));
}

}  // namespace game
