// KobuFacebook: the wrapper of the Facebook SDK. The game uses only Initialize (the SDK is
// initialised, the app activated, advertiser tracking enabled); app events are offered too.
// While the SDK covers the game the game's time scale is 0. SDK failures are caught here.
// A component on a persistent object "KobuFacebook". Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "toolkit/analytics/analytics_params.h"
#include "toolkit/analytics/share_picture.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

// A settings asset with the one switch; nothing loads it.
struct FacebookDataSettings {
  bool enableFacebook = false;
};

class KobuFacebook : public PersistentLazySingleton<KobuFacebook> {
 public:
  static constexpr const char* kObjectName = "KobuFacebook";

  // Instance(): made on first use unless Initialize already ran; null once it was destroyed
  // in this run. This is its making.
  static KobuFacebook* CreateSingleton();

  // Once per process.
  void Initialize();
  // App events with no value to sum; values nobody gave are left out.
  void LogEvent(std::string_view eventName);
  void LogEvent(std::string_view eventName, std::string_view paramName,
                std::string_view paramValue);
  void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue,
                std::string_view paramName2, std::string_view paramValue2);
  void LogEvent(std::string_view eventName, const ObjectParams& paramDic);

  // Sharing (not used by the game). Results reach the log: "Share Success!" or
  // "Share Failed: <error>" for a link; "Success Response:\n<raw>", "Error Response:\n<error>",
  // "Cancelled Response:\n<raw>", "Empty Response\n" or "Null Response\n" for a photo post.
  void ShareLink(std::string_view contentUrl, std::string_view contentTitle,
                 std::string_view description, std::string_view photoUrl);
  // At the end of this frame: the whole screen, posted to "me/photos" as "screenshot.png".
  void ShareScreenshot();
  // The picture posted to "me/photos" as "image.png"; an invalid one is logged, not sent.
  void ShareCustomImage(const SharePicture& picture);

  // Reads the screen for ShareScreenshot (the window player can fill it); without one, a
  // black picture of the screen's size stands in, as headless runs have no pixels.
  std::function<SharePicture()> screenReader;

  // Set by the first Initialize; cleared when the instance is destroyed with its world.
  static inline bool initialized = false;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine ScreenshotRoutine();
  void PostPicture(const SharePicture& picture, std::string_view fileName);

  bool enableDebug = false;
};

}  // namespace KobuToolKit
