// KobuAnalytics: the one place through which the system reports analytics. Every operation
// builds one event and fans it out: to Firebase Analytics when Firebase is usable, and the
// same name with its parameters to KobuAdjust, which forwards it only when an Adjust event
// token is configured for the name. It also keeps the milestone campaigns (first open, day N,
// session N, Nth ad view, Nth completed level), sets the day and session user properties and
// reports ad-revenue impressions.
//
// Fan-out rule of every sending operation: nothing at all while EnableAnalytics is false
// (the milestone counters still count); Firebase only while IsFirebaseInitialized (an event
// sent before is not replayed); then Adjust; then a debug line when EnableDebug.
//
// A companion component made by the Firebase bootstrap, which sets the switches and the
// milestone lists. "day" and "session" are the bootstrap's activity counts. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/common/event_param.h"
#include "toolkit/analytics/ad_event_data.h"
#include "toolkit/analytics/analytics_names.h"
#include "toolkit/analytics/analytics_params.h"
#include "toolkit/analytics/level_tracking_names.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

class KobuLevelTracking;

class KobuAnalytics : public PersistentLazySingleton<KobuAnalytics> {
 public:
  // Instance(): the hub made first in this run, else the bootstrap's companion, kept (null
  // before Initialize, and once the hub was destroyed). The pointer is valid until the frame
  // ends. This is its finding: the hub is never made here.
  static KobuAnalytics* CreateSingleton();

  bool IsFirebaseInitialized = false;
  bool EnableAnalytics = false;
  bool EnableDebug = false;
  std::vector<std::int32_t> campaignLevelCompleteValid{1, 3, 8, 10, 15, 20};
  std::vector<std::int32_t> campaignAdInterViewValid{1, 3, 8, 10, 15, 20};
  std::vector<std::int32_t> campaignAdVideoViewValid{1, 3, 8, 10, 15, 20};
  std::vector<std::int32_t> campaignAdTotalViewValid{1, 3, 8, 10, 15, 20};
  std::vector<std::int32_t> campaignDayValid{1, 2, 3, 4, 5, 6, 7};
  std::vector<std::int32_t> campaignSessionValid{1, 2, 3, 4, 5};

  // Generic sending operations.
  void LogEvent(std::string_view eventName);
  void LogEvent(std::string_view eventName, std::string_view paramName,
                std::string_view paramValue);
  void LogEvent(std::string_view eventName, std::string_view paramName, int paramValue);
  void LogEvent(std::string_view eventName, std::string_view paramName, std::int64_t paramValue);
  void LogEvent(std::string_view eventName, std::string_view paramName, double paramValue);
  void LogEvent(std::string_view eventName, const StringParams& dicParams);
  // Firebase receives every value in its text form (5 -> "5", true -> "True").
  void LogEvent(std::string_view eventName, const ObjectParams& dicParams);
  // The Adjust copy and the debug line only; no Firebase event.
  void LogObjectParamEvent(std::string_view eventName, const ObjectParams& paramObj);
  void LogAdjustEvent(std::string_view eventName, std::string_view paramName,
                      const ObjectValue& paramValue);
  void LogAdjustEvent(std::string_view eventName, const ObjectParams& parameters);
  void LogAdjustEvent(std::string_view eventName, double revenue, std::string_view currencyCode);
  // AppsFlyer receives nothing in this system.
  void LogAppsFlyerEvent(std::string_view eventName, std::string_view paramName,
                         const ObjectValue& paramValue);
  void LogAppsFlyerEvent(std::string_view eventName, const ObjectParams& parameters);

  // The event catalogue.
  void LoadingStart();
  // "loading_time": game seconds since the bootstrap's Initialize.
  void LoadingEnd();
  void TutorialBegin();
  void TutorialComplete();
  void TutorialStep(int step);
  void SettingSound(bool value);
  void SettingMusic(bool value);
  void SettingVibrate(bool value);
  void RateShow(std::string_view position);
  void RateNotNow();
  void RateSubmit(int star);
  void SpendVirtualCurrency(std::int64_t value, std::string_view currencyName,
                            std::string_view itemName);
  void EarnVirtualCurrency(std::int64_t value, std::string_view currencyName,
                           std::string_view source);
  void CampaignFirstOpen();
  // Sent only when the day (session) count is in its milestone list.
  void CampaignDay();
  void CampaignSession();
  void GeneralUserActive();
  // Each adds 1 to its stored counter first, analytics on or off, then sends the milestone
  // when the new count is listed. An interstitial or rewarded view also runs the total-view
  // milestone first.
  void CampaignLevelComplete();
  void CampaignAdInterView();
  void CampaignAdVideoView();
  void CampaignAdTotalView();
  void CrossFrameShow(std::string_view position);
  void CrossListShow(std::string_view position);
  void CrossFrameClick(std::string_view position, std::string_view packageName);
  void CrossListClick(std::string_view position, std::string_view packageName);
  void FunnelUser(std::string_view checkpoint);
  // "<format>_<action>" ("ad_inter_loaded") with the ad's parameters and the first-occurrence
  // and connectivity flags.
  void ADSEvent(AdsTrackingEvent adEventKey, const AdEventData& adEventData);
  // A paid impression, Firebase usable only: "ad_impression_admob", or "ad_impression_max"
  // (AppLovin) / "ad_impression_iron" followed by "ad_impression"; the Adjust revenue event
  // "ad_paid". `value` in currency units; `microValue` is not used.
  void LogAdImpression(std::string_view network, std::string_view adType,
                       std::string_view mediation, std::string_view adUnit, double value,
                       double microValue, std::string_view currencyCode);
  // The tracker's standard "level_start" / "level_end" (reading the tracker's flags works
  // them out, so each is read once per event).
  void LevelStartEvent(KobuLevelTracking& levelTracking);
  void LevelEndEvent(KobuLevelTracking& levelTracking);

  // Firebase user properties: nothing unless EnableAnalytics and IsFirebaseInitialized.
  void SetUserPropertiesData(LevelTrackingProperty property, std::string_view value);
  void SetPropertyLevel(int currentLevel);
  void SetPropertyMode(LevelTrackingMode levelModeType);
  // Sent only when the count grew past the one last stored; the stored count is updated even
  // when nothing can be sent.
  void SetPropertyDay();
  void SetPropertySession();
  void SetPropertyUserActive();

 private:
  // The fan-out. `firebase` null: no Firebase event. `description` empty: the name alone.
  void Send(std::string_view eventName, const sdk::EventParams* firebase,
            const ObjectParams& adjust, std::string_view description);
  void DebugLine(std::string_view eventName, std::string_view description) const;
  void SendCounted(std::string prefix, int count);
};

}  // namespace KobuToolKit
