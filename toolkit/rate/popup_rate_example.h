// PopupRateExample: the rate prompt's local popup. The player picks a number of stars, then
// rates (a rating of at least minStarsToSend stores the rating and opens the store page) or
// says not now; every answer reaches the manager as an outcome, and the popup goes with its
// canvas. Star buttons, the rate and not-now buttons are wired when the popup is made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "toolkit/rate/display_conditions.h"

namespace KobuToolKit {

class PopupRateExample : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PopupRateExample";
  std::string_view TypeName() const override { return kTypeName; }

  RateOptions result = RateOptions::NotNow;
  // Where the prompt was opened, for analytics.
  std::string ratePosition;
  engine::Ref<engine::ui::Button> btnRate;
  engine::Ref<engine::ui::Button> btnClose;
  // The star buttons in order; each carries the Image whose sprite shows the choice.
  std::vector<engine::Ref<engine::ui::Button>> listButtons;
  std::string sprtEnable;   // sprite of a chosen star
  std::string sprtDisable;  // sprite of a star not chosen
  bool openUrl = false;
  std::int32_t ratedStar = 0;
  // The canvas made for the popup; it goes with the popup.
  engine::Ref<engine::GameObject> rateLayer;

  // Stars 1..index show sprtEnable, the rest sprtDisable; the rate button becomes clickable.
  // An index outside 1..the star count is refused.
  void ShowRatedStar(int index);
  // "rate_submit"; a high rating is Rated (stored, store page opened), a low one NotNow.
  void RateButtonClick();
  // "rate_notnow", NotNow.
  void NotNowButton();
  // Never, and the prompt is not offered again.
  void NeverButton();
  // Off the screen at once; the popup and its canvas are destroyed at the end of the frame.
  void Hide();

  static void Fields(engine::FieldSet<PopupRateExample>& f);

  void Awake() override;
  // Shown: "rate_show", and the rate button waits for a star.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CloseWithOutcome(RateOptions outcome);
  bool answered_ = false;
};

}  // namespace KobuToolKit
