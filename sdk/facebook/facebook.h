// The Facebook SDK stand-in: initialisation, app activation, the advertiser-tracking switch
// and app events, each recorded in the event log (service "facebook") as it would be sent.
// Entries:
//   init            name "sdk" (only when initialisation succeeds)
//   activate_app    name "fb_mobile_activate_app", the app event the SDK sends for it
//   setting         name "advertiser_tracking_enabled", params value (1 or 0)
//   event           name = the app event, params as given, then "_valueToSum" when given
// Activation and app events before a successful Init are refused and logged, as the real
// SDK refuses them. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "sdk/common/event_param.h"

namespace sdk::facebook {

// Both run on the main thread, at the start of a later frame.
using InitCallback = std::function<void()>;
// true when the game is shown again, false when the SDK covers it.
using HideCallback = std::function<void(bool isGameShown)>;

class Facebook {
 public:
  // Initialises once; `onInitComplete` runs when the attempt ends, whether it succeeded
  // or not (IsInitialized tells). A second Init while initialised completes at once.
  static void Init(InitCallback onInitComplete = {}, HideCallback onHideGame = {});
  static bool IsInitialized();
  static void ActivateApp();
  static void SetAdvertiserTrackingEnabled(bool enabled);
  static void LogAppEvent(std::string_view name, std::optional<double> valueToSum = {},
                          const EventParams& params = {});
};

}  // namespace sdk::facebook
