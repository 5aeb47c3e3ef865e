#include "toolkit/analytics/kobu_facebook.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/facebook/facebook.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"

namespace KobuToolKit {
namespace {

template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Warning("Facebook: {} failed: {}", what, e.what());
  } catch (...) {
    engine::Log::Warning("Facebook: {} failed", what);
  }
}

void Send(std::string_view eventName, const sdk::EventParams& params) {
  Guarded("logging an app event",
          [&] { sdk::facebook::Facebook::LogAppEvent(eventName, std::nullopt, params); });
}

}  // namespace

KobuFacebook* KobuFacebook::CreateSingleton() {
  if (initialized) return nullptr;
  return PersistentLazySingleton::CreateSingleton();
}

void KobuFacebook::OnDestroy() {
  const bool theInstance = IsSingletonInstance();
  PersistentLazySingleton::OnDestroy();
  if (theInstance) initialized = false;
}

void KobuFacebook::Initialize() {
  if (initialized) return;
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
          if (Facebook::IsInitialized()) {
            Facebook::ActivateApp();
          } else {
            engine::Log::Warning("Failed to Initialize the Facebook SDK");
          }
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); });
  });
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

}  // namespace KobuToolKit
