// The consent form of the AdMob sandbox: shown, it puts up an overlay with "Accept" and
// "Deny"; a tap answers it, else the profile's answer comes after kAnswerSeconds of real
// time (so headless runs go on while the game's time scale is 0). The answer makes the
// consent status Obtained. Internal to sdk/mobile_ads. Main thread only.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "sdk/common/ad_profile.h"
#include "sdk/mobile_ads/consent.h"
#include "sdk/mobile_ads/sandbox_state.h"

namespace sdk::mobile_ads::detail {

class SandboxConsentForm final : public ConsentForm,
                                 public std::enable_shared_from_this<SandboxConsentForm> {
 public:
  static constexpr double kAnswerSeconds = 1.0;

  explicit SandboxConsentForm(std::weak_ptr<SandboxState> state) : state_(std::move(state)) {}

  void Show(ConsentCallback dismissed) override;
  // The user's answer; the form closes at the next frame. Nothing once answered.
  void Answer(ConsentAnswer answer);
  bool showing() const { return showing_; }

 private:
  std::weak_ptr<SandboxState> state_;
  bool used_ = false;
  bool showing_ = false;
  ConsentCallback dismissed_;
  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace sdk::mobile_ads::detail
