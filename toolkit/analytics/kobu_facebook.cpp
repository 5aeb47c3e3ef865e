/*
 * Wraps the Facebook SDK for app events, link sharing and picture posts, keeping exceptions the
 * SDK throws during a call from reaching the game. The LogEvent overloads build a parameter list
 * and hand it to Send, while both picture paths meet in PostPicture, which checks, encodes and
 * uploads. SDK calls go through Guarded, which turns a throw into a warning in the log. Initialize
 * runs its body once per live instance, held by the static initialized flag that OnDestroy clears
 * again. Outcomes of shares and posts arrive later in callbacks and end in the log; no caller gets
 * them back.
 */
#include "toolkit/analytics/kobu_facebook.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "sdk/facebook/facebook.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"
#include "toolkit/remote_config/loggable_text.h"

namespace KobuToolKit {
namespace {

// Runs the call at once on the caller's stack, so lambdas may capture locals by reference. Only
// the call itself is covered: a callback the SDK runs later is outside this try block.
template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Warning("Facebook: {} failed: {}", what, e.what());
  } catch (...) {
    // Something thrown that is not a std::exception carries no text to print, so only the
    // operation is named.
    engine::Log::Warning("Facebook: {} failed", what);
  }
}

void Send(std::string_view eventName, const sdk::EventParams& params) {
  Guarded("logging an app event",
          [&] { sdk::facebook::Facebook::LogAppEvent(eventName, std::nullopt, params); });
}

}  // namespace

// While the flag is set, no second object is made and the caller gets null.
KobuFacebook* KobuFacebook::CreateSingleton() {
  if (initialized) return nullptr;
  return PersistentLazySingleton::CreateSingleton();
}

void KobuFacebook::OnDestroy() {
  // Asked before the base teardown, so the answer cannot depend on what that teardown does to the
  // registration. A duplicate being destroyed leaves the flag alone.
  const bool theInstance = IsSingletonInstance();
  PersistentLazySingleton::OnDestroy();
  if (theInstance) initialized = false;
}

void KobuFacebook::Initialize() {
  if (initialized) return;
  // Set before the SDK is touched, so a start-up that fails is not tried again by a later call.
  initialized = true;
  enableDebug = !KobuCommonConst::DisableAllDebugLog;
  if (enableDebug) KobuDebugLog::LogDebug("==> Initialized Facebook");

  using sdk::facebook::Facebook;
  Guarded("initialisation", [] {
    if (Facebook::IsInitialized()) {
      Facebook::ActivateApp();
      return;
    }
    Facebook::Init(
        [] {
          // Init reports completion, not success, so the state is asked again before the app is
          // activated.
          if (Facebook::IsInitialized()) {
            Facebook::ActivateApp();
          } else {
            engine::Log::Warning("Failed to Initialize the Facebook SDK");
          }
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); });
  });
  // Guarded on its own, so a throw during initialisation does not skip it. It does not wait for
  // Init's callback.
  Guarded("enabling advertiser tracking", [] { Facebook::SetAdvertiserTrackingEnabled(true); });
}

void KobuFacebook::LogEvent(std::string_view eventName) {
  Send(eventName, {});
}

void KobuFacebook::LogEvent(std::string_view eventName, std::string_view paramName,
                            std::string_view paramValue) {
  Send(eventName, {{std::string(paramName), std::string(paramValue)}});
}

void KobuFacebook::LogEvent(std::string_view eventName, std::string_view paramName,
                            std::string_view paramValue, std::string_view paramName2,
                            std::string_view paramValue2) {
  Send(eventName, {{std::string(paramName), std::string(paramValue)},
                   {std::string(paramName2), std::string(paramValue2)}});
}

void KobuFacebook::LogEvent(std::string_view eventName, const ObjectParams& paramDic) {
  Send(eventName, ToTypedEventParams(paramDic));
}

void KobuFacebook::ShareLink(std::string_view contentUrl, std::string_view contentTitle,
                             std::string_view description, std::string_view photoUrl) {
  Guarded("sharing a link", [&] {
    sdk::facebook::Facebook::ShareLink(contentUrl, contentTitle, description, photoUrl,
                                       [](const sdk::facebook::ShareResult& result) {
                                         // A cancelled share counts as failed even without an
                                         // error text; the log line then ends after the colon.
                                         if (result.cancelled || !result.error.empty()) {
                                           engine::Log::Info("Share Failed: {}",
                                                             LoggableText(result.error));
                                         } else {
                                           engine::Log::Info("Share Success!");
                                         }
                                       });
  });
}

void KobuFacebook::ShareScreenshot() {
  StartRoutine(ScreenshotRoutine());
}

engine::Routine KobuFacebook::ScreenshotRoutine() {
  // The frame is whole only once it has been drawn.
  co_await engine::Wait::EndOfFrame();
  SharePicture picture;
  if (screenReader) {
    picture = screenReader();
  } else {
    picture.width = engine::Screen::width();
    picture.height = engine::Screen::height();
    // Three bytes per pixel, all zero: 1080 x 1920 gives 6,220,800 bytes. Negative sizes are
    // clamped to 0 first, because the cast to size_t would turn them into huge numbers.
    picture.rgb.assign(static_cast<std::size_t>(std::max(picture.width, 0)) *
                           static_cast<std::size_t>(std::max(picture.height, 0)) * 3,
                       0);
  }
  PostPicture(picture, "screenshot.png");
}

void KobuFacebook::ShareCustomImage(const SharePicture& picture) {
  PostPicture(picture, "image.png");
}

void KobuFacebook::PostPicture(const SharePicture& picture, std::string_view fileName) {
  // Checked before encoding, so PNG work and the upload happen only for a picture that passes.
  if (!picture.IsValid()) {
    engine::Log::Warning("Facebook: the picture to share is empty or malformed; not sent");
    return;
  }
  sdk::facebook::FormFile file;
  file.field = "image";
  file.fileName = std::string(fileName);
  file.bytes = picture.EncodeToPNG();
  Guarded("posting a picture", [&] {
    sdk::facebook::Facebook::PostForm("me/photos", file, [](const sdk::facebook::GraphResult* r) {
      // The order decides the message: null must come first because the other tests read through
      // r, an error wins over a cancellation, and a cancelled post with no raw text is still
      // logged as cancelled.
      if (!r) {
        engine::Log::Info("Null Response\n");
      } else if (!r->error.empty()) {
        engine::Log::Info("Error Response:\n{}", LoggableText(r->error));
      } else if (r->cancelled) {
        engine::Log::Info("Cancelled Response:\n{}", LoggableText(r->rawResult));
      } else if (r->rawResult.empty()) {
        engine::Log::Info("Empty Response\n");
      } else {
        engine::Log::Info("Success Response:\n{}", LoggableText(r->rawResult));
      }
    });
  });
}

}  // namespace KobuToolKit
