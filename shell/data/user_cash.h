// UserCash: the on-screen cash counter in the persistent cash frame, and the one place where
// the player's cash (UserData::Cash) is added or spent. The counter shows the stored cash in
// plain decimal from the moment it is made and pulses on every change.
//
// Authored fields: "txtCash" (the counter's text), "icCash" (the coin icon's transform, where
// flying coins land). The most recently made counter is the instance. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace game {

class UserCash : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "UserCash"; }

  // Scale the counter jumps to on a change; it tweens back to 1 over kPulseSeconds of real
  // time (in-out-back), so it pulses while the game is paused too.
  static constexpr float kPulseScale = 0.7f;
  static constexpr float kPulseSeconds = 0.2f;

  // The counter, or null when none exists. The pointer is valid until the frame ends.
  static UserCash* instance();

  engine::Ref<engine::ui::Text> txtCash;
  engine::Ref<engine::Transform> icCash;

  // Cash += delta (negative to spend; no bound is enforced, so callers check the price
  // first; a sum beyond the range of int stops at its end), then RefreshView and the pulse.
  void UpdateCash(int delta);
  // Shows the stored cash.
  void RefreshView();

  static void Fields(engine::FieldSet<UserCash>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<UserCash> instance_;
};

}  // namespace game
