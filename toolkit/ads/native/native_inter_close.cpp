/*
 * Holds back the close button of the full-screen native ad behind a countdown. Enabling calls
 * Show, which resets the count and starts CountdownRoutine afresh; the routine swaps the countdown
 * for the close group, and the tap ends the page through the settings hook or CustomNativeInter.
 * stopCountdown is shared: Pause sets it to hold the count, and the routine sets it at its end.
 */
#include "toolkit/ads/native/native_inter_close.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/transform.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_ad_settings.h"

namespace KobuToolKit {

void NativeInterClose::Awake() {
  if (engine::ui::Button* button = btnClose.get()) {
    const engine::Ref<NativeInterClose> ref(this);
    button->onClick.AddListener([ref] {
      if (NativeInterClose* self = ref.get()) self->OnCloseTapped();
    });
  }
}

void NativeInterClose::OnCloseTapped() {
  if (engine::GameObject* countdown = countDownObj.get()) countdown->SetActive(false);
  if (engine::ui::Button* button = btnClose.get()) {
    if (engine::Transform* group = button->transform().parent()) {
      group->gameObject().SetActive(false);
    }
  }
  const NativeAdSettings& settings = NativeAdSettings::Current();
  if (settings.HideNativeInter) {
    settings.HideNativeInter();
  } else {
    CustomNativeInter::CloseWithBanner();
  }
}

void NativeInterClose::OnEnable() {
  Show();
}

void NativeInterClose::OnDisable() {
  if (engine::GameObject* group = groupInfor.get()) group->SetActive(false);
}

void NativeInterClose::Show() {
  isShowGroupInfor = false;
  Reset();
  // Two routines left running would both step the same count and finish it in about half the
  // frames.
  StopRoutine(routine_);
  routine_ = StartRoutine(CountdownRoutine());
}

void NativeInterClose::Reset() {
  stopCountdown = false;
  _countdown = kStart;
  steps_ = 0;
  // The text is written out, so it has to change along with kStart.
  if (engine::ui::Text* text = countDownText.get()) text->SetText("5");
}

void NativeInterClose::Stop() {
  StopRoutine(routine_);
}

void NativeInterClose::ShowPopupGroupInfor() {
  if (engine::GameObject* group = groupInfor.get()) group->SetActive(true);
  isShowGroupInfor = true;
}

engine::Routine NativeInterClose::CountdownRoutine() {
  co_await engine::Wait::RealSeconds(kFirstWait);
  if (engine::GameObject* countdown = countDownObj.get()) countdown->SetActive(true);
  while (_countdown > 0) {
    if (!stopCountdown) {
      ++steps_;
      // Step 1 leaves 4.98, shown as 5 because of the rounding up; step 100 leaves 3, which also
      // brings the information group; step 250 leaves 0.
      _countdown = static_cast<float>(kStart - kStepPerFrame * steps_);
      if (engine::ui::Text* text = countDownText.get()) {
        text->SetText(fmt::format("{}", static_cast<int>(std::ceil(_countdown))));
      }
    }
    if (_countdown <= kInfoAt && !isShowGroupInfor) ShowPopupGroupInfor();
    // Leaving before the frame wait puts the close group up in the same frame the count reaches 0.
    if (_countdown <= 0) break;
    co_await engine::Wait::NextFrame();
  }
  stopCountdown = true;
  if (engine::GameObject* countdown = countDownObj.get()) countdown->SetActive(false);
  if (engine::ui::Button* button = btnClose.get()) {
    if (engine::Transform* group = button->transform().parent()) {
      group->gameObject().SetActive(true);
    }
  }
}

void NativeInterClose::Fields(engine::FieldSet<NativeInterClose>& f) {
  f("countDownText", &NativeInterClose::countDownText)(
      "countDownObj", &NativeInterClose::countDownObj)("groupInfor", &NativeInterClose::groupInfor)(
      "btnClose", &NativeInterClose::btnClose);
}

}  // namespace KobuToolKit
