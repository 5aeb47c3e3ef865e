// The Facebook SDK stand-in: initialisation, app activation, the advertiser-tracking switch
// and app events, each recorded in the event log (service "facebook") as it would be sent.
// Entries:
//   init            name "sdk" (only when initialisation succeeds)
//   activate_app    name "fb_mobile_activate_app", the app event the SDK sends for it
//   setting         name "advertiser_tracking_enabled", params value (1 or 0)
//   event           name = the app event, params as given, then "_valueToSum" when given
//   share           name "link", params url, title, description, photo_url (addresses
//                   without their query), then result ("success", "cancelled", "error")
//   graph           name = the Graph path ("me/photos"), params method ("POST"), field,
//                   file_name, bytes, then result ("success", "error", "cancelled",
//                   "empty", "null")
// Activation and app events before a successful Init are refused and logged, as the real
// SDK refuses them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/common/event_param.h"

namespace sdk::facebook {

// Both run on the main thread, at the start of a later frame.
using InitCallback = std::function<void()>;
// true when the game is shown again, false when the SDK covers it.
using HideCallback = std::function<void(bool isGameShown)>;

// The share dialog's answer; cancelled or a non-empty error is a failure.
struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
  std::string rawResult;
};
using ShareCallback = std::function<void(const ShareResult&)>;

// A Graph request's answer; none at all arrives as a null pointer.
struct GraphResult {
  bool cancelled = false;
  std::string error;
  std::string rawResult;
};
using GraphCallback = std::function<void(const GraphResult*)>;

// A file of a multipart form: the field it goes in, its name and its bytes.
struct FormFile {
  std::string field;
  std::string fileName;
  std::vector<std::uint8_t> bytes;
  std::string mimeType = "image/png";
};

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
  // The link-share dialog; `callback` hears the player's answer on a later frame (an error
  // before the SDK is initialised).
  static void ShareLink(std::string_view contentUrl, std::string_view contentTitle,
                        std::string_view contentDescription, std::string_view photoUrl,
                        ShareCallback callback);
  // A POST of `file` to the Graph path; `callback` hears the answer on a later frame.
  static void PostForm(std::string_view graphPath, const FormFile& file, GraphCallback callback);
};

}  // namespace sdk::facebook
