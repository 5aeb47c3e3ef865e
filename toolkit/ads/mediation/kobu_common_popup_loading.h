// KobuCommonPopupLoading: the toolkit's loading overlay, shown for a moment before a
// full-screen ad and taken down when the ad opens or fails. Part of the toolkit's UI layer
// (the "KobuCommonCanvas" template, reached as KobuCommon::UI()->PopupLoading).
#pragma once

#include <functional>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace KobuToolKit {

class KobuCommonPopupLoading : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "KobuCommonPopupLoading";
  std::string_view TypeName() const override { return kTypeName; }

  // The element with the ad icon, shown or hidden per request.
  engine::Ref<engine::GameObject> IconAds;
  // The game's own overlay, raised by the manager instead of this one when it is configured
  // to use a custom overlay.
  std::function<void()> actionCustomAdLoading;
  // Raised whenever this overlay is hidden, so the game's own overlay goes too.
  std::function<void()> actionHideCustomLoading;

  // Switches the overlay on and starts a time-out of `timeOut` seconds of real time that
  // hides it. Each call starts its own time-out; a later call does not cancel an earlier
  // one, so an earlier time-out can end a later overlay early. Hiding the overlay stops the
  // time-outs still running (they belong to the overlay).
  void ShowLoading(bool isHasIconAd, float timeOut);
  // Switches the overlay off and raises actionHideCustomLoading, even when it was off.
  void HideLoading();

  static void Fields(engine::FieldSet<KobuCommonPopupLoading>& f);

 private:
  engine::Routine TimeOut(float seconds);
};

}  // namespace KobuToolKit
