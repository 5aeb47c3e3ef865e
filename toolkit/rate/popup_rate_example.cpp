/*
 * Turns the player's clicks on the rate popup into one outcome for the manager. Awake wires the
 * buttons; picking a star sets ratedStar and openUrl, and the rate button then acts on those two.
 * The answers meet in CloseWithOutcome, which hides the popup first and then calls
 * RatePopupWasClosed, so the caller's callbacks run inside the click. The code after that call
 * still uses this object, which works because destruction waits for the end of the frame.
 */
#include "toolkit/rate/popup_rate_example.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "toolkit/analytics/analytics_names.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/common/save_values.h"
#include "toolkit/rate/rate_game_hooks.h"
#include "toolkit/rate/rate_game_manager.h"

namespace KobuToolKit {
namespace {

// The hub exists once the Firebase bootstrap made it; before that the prompt sends nothing.
void Send(EventNameTracking event, ParamEventTracking param, std::string_view value) {
  if (KobuAnalytics* hub = KobuAnalytics::Instance()) {
    hub->LogEvent(ToString(event), ToString(param), value);
  }
}

}  // namespace

void PopupRateExample::Awake() {
  engine::Ref<PopupRateExample> self(this);
  const auto wire = [this, &self](const engine::Ref<engine::ui::Button>& button, auto action) {
    if (engine::ui::Button* b = button.get()) {
      // The listener holds a Ref, not a bare pointer, so a click that comes after the popup is
      // gone finds null and does nothing.
      b->onClick.AddListener(
          [self, action] {
            if (PopupRateExample* popup = self.get()) action(*popup);
          },
          this);
    }
  };
  wire(btnRate, [](PopupRateExample& p) { p.RateButtonClick(); });
  wire(btnClose, [](PopupRateExample& p) { p.NotNowButton(); });
  for (std::size_t i = 0; i < listButtons.size(); ++i) {
    // The number comes from the slot, so a null button is skipped without renumbering the rest:
    // with slot 1 empty, slot 2 is still star 3.
    const int star = static_cast<int>(i) + 1;
    wire(listButtons[i], [star](PopupRateExample& p) { p.ShowRatedStar(star); });
  }
}

void PopupRateExample::OnEnable() {
  Send(EventNameTracking::rate_show, ParamEventTracking::rate_position, ratePosition);
  // Until a star is picked ratedStar is 0, and the disabled button keeps a click from submitting
  // that.
  if (engine::ui::Button* rate = btnRate.get()) rate->SetInteractable(false);
}

void PopupRateExample::OnDisable() {
  CancelInvoke();
}

void PopupRateExample::ShowRatedStar(int index) {
  if (index < 1 || index > static_cast<int>(listButtons.size())) {
    engine::Log::Warning("PopupRateExample: star {} of {} refused", index, listButtons.size());
    return;
  }
  for (std::size_t i = 0; i < listButtons.size(); ++i) {
    engine::ui::Button* star = listButtons[i].get();
    engine::ui::Image* picture =
        star ? star->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    // For index 3 of 5, slots 0 to 2 get sprtEnable and slots 3 and 4 get sprtDisable.
    if (picture) picture->SetSprite(static_cast<int>(i) < index ? sprtEnable : sprtDisable);
  }
  ratedStar = index;
  const RateGameManager* manager = RateGameManager::Live();
  // Without a live manager the default of the struct applies, which is 4 stars.
  const int needed = manager ? manager->DisplayConditions.minStarsToSend
                             : KobuToolKit::DisplayConditions{}.minStarsToSend;
  // Worked out again on each pick: with 4 needed, 5 stars sets it and a change to 3 clears it.
  openUrl = index >= needed;
  if (engine::ui::Button* rate = btnRate.get()) rate->SetInteractable(true);
}

void PopupRateExample::RateButtonClick() {
  if (answered_) return;
  Send(EventNameTracking::rate_submit, ParamEventTracking::rate_star, std::to_string(ratedStar));
  if (openUrl) {
    CloseWithOutcome(RateOptions::Rated);
    const RateGameHooks& hooks = RateGameHooks::Current();
    // Calling an empty std::function throws, so an unset hook is tested first and 0 is stored.
    SaveValues::levelRated(hooks.playedLevelCount ? hooks.playedLevelCount() : 0);
    SaveValues::isRated(true);
    if (RateGameManager* manager = RateGameManager::Live()) manager->OpenUrl();
  } else {
    // A low rating is an answer too: the caller hears NotNow and the prompt may come back.
    CloseWithOutcome(RateOptions::NotNow);
  }
  Hide();
}

void PopupRateExample::NotNowButton() {
  if (answered_) return;
  Send(EventNameTracking::rate_notnow, ParamEventTracking::rate_position, ratePosition);
  CloseWithOutcome(RateOptions::NotNow);
}

void PopupRateExample::NeverButton() {
  if (answered_) return;
  CloseWithOutcome(RateOptions::Never);
  // Never shares the flag of a given rating, which is what CanShowRate tests. RatePopupWasClosed
  // does not set it for this outcome, so it is set here.
  SaveValues::isRated(true);
}

void PopupRateExample::CloseWithOutcome(RateOptions outcome) {
  if (answered_) return;
  // Set before anything else runs and not reset, so a second click in the same frame cannot report
  // another outcome.
  answered_ = true;
  result = outcome;
  // Off the screen first, so a caller that asks for the prompt again gets a new one.
  Hide();
  if (RateGameManager* manager = RateGameManager::Live()) manager->RatePopupWasClosed(result, "");
}

void PopupRateExample::Hide() {
  gameObject().SetActive(false);
  engine::GameObject* layer = rateLayer.get();
  // The popup is a child of its canvas and goes with it; a popup with no canvas of its own
  // destroys just its own object.
  engine::Destroy(layer ? layer : &gameObject());
}

void PopupRateExample::Fields(engine::FieldSet<PopupRateExample>& f) {
  // clang-format off
  using P = PopupRateExample;
  // The strings are the keys in the popup template. State of a running popup, such as ratedStar,
  // openUrl and rateLayer, is left out.
  f("ratePosition", &P::ratePosition)
   ("btnRate", &P::btnRate)
   ("btnClose", &P::btnClose)
   ("listButtons", &P::listButtons)
   ("sprtEnable", &P::sprtEnable)
   ("sprtDisable", &P::sprtDisable);
  // clang-format on
}

}  // namespace KobuToolKit
