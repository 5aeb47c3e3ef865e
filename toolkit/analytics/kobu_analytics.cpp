// Sections:
//  [instance]    class-wide instance
//  [fan-out]     the rule every sending operation follows, debug lines
//  [generic]     the generic sending operations
//  [catalogue]   named events, milestones, ad events, ad impressions, level events
//  [properties]  Firebase user properties
#include "toolkit/analytics/kobu_analytics.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "sdk/firebase/analytics.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_firebase_data.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_data.h"
#include "toolkit/common/kobu_debug_log.h"
#include "toolkit/common/saturating_add.h"

namespace KobuToolKit {
namespace {

using E = EventNameTracking;
using P = ParamEventTracking;
using L = LevelTrackingEvent;

// The N overloads turn an enum name into an owned string, so it can be joined with a number or
// moved into a parameter list. A result passed straight on as a string_view lives until the call's
// full expression ends, which covers the whole send; don't keep such a view longer.
std::string N(E e) {
  return std::string(ToString(e));
}
std::string N(P p) {
  return std::string(ToString(p));
}
std::string N(L l) {
  return std::string(ToString(l));
}
std::string N(AdsTrackingEvent a) {
  return std::string(ToString(a));
}

// Exact match by linear search. An empty list matches nothing, so emptying a milestone list turns
// that campaign off.
bool Listed(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The bootstrap's counts; 0 before it ran (asking for it then would make one).
const KobuFirebase* Bootstrap() {
  return KobuFirebase::initialized ? KobuFirebase::Instance() : nullptr;
}

// Falls back to 0 when there is no bootstrap or its activity data is not there yet. With the
// default campaignDayValid (1 to 7) a 0 is not listed, so CampaignDay then sends nothing, while
// events that carry the day as a parameter go out with 0.
int Day() {
  const KobuFirebase* firebase = Bootstrap();
  return firebase && firebase->userActiveData ? firebase->userActiveData->UserActiveDay : 0;
}

// Same fallback as Day: 0 stands for "not known yet" and is outside the default
// campaignSessionValid.
int Session() {
  const KobuFirebase* firebase = Bootstrap();
  return firebase && firebase->userActiveData ? firebase->userActiveData->UserActiveSession : 0;
}

// "TRUE" when `key` was never seen on this install (and remembers it), else "FALSE".
std::string FirstOccurrence(const std::string& key) {
  // An unseen key reads as the default 0; only a stored 1 means seen. Asking also marks the key,
  // so call this once per event and keep the answer: a second call for the same event would say
  // "FALSE".
  if (engine::PlayerPrefs::GetInt(key, 0) == 1) return "FALSE";
  engine::PlayerPrefs::SetInt(key, 1);
  return "TRUE";
}

ObjectValue Text(std::string_view text) {
  return ObjectValue(std::string(text));
}
// Widens to 64 bits up front, so int and int64 arguments end up as the same kind of parameter
// value.
ObjectValue Int(std::int64_t number) {
  return ObjectValue(number);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [instance]

KobuAnalytics* KobuAnalytics::CreateSingleton() {
  return KobuFirebase::Analytics();
}

// ---------------------------------------------------------------------------------------
// [fan-out]

void KobuAnalytics::Send(std::string_view eventName, const sdk::EventParams* firebase,
                         const ObjectParams& adjust, std::string_view description) {
  // Stops Firebase, Adjust and the debug line together. Work the callers do before Send, such as
  // raising counters or marking first occurrences, has already happened by now.
  if (!EnableAnalytics) return;
  // A null `firebase` means the caller wants no Firebase event; an empty set is still an event,
  // only without parameters.
  if (IsFirebaseInitialized && firebase) sdk::firebase::Analytics::LogEvent(eventName, *firebase);
  // Does not depend on Firebase being ready. The pointer is tested because the Adjust component is
  // null once destroyed. Adjust has its own list because some callers, such as LevelEndEvent, give
  // the two services different values.
  if (KobuAdjust* partner = KobuAdjust::Instance()) partner->LogEvent(eventName, adjust);
  DebugLine(eventName, description);
}

// Checks EnableDebug only. Send tests EnableAnalytics before it comes here, and callers that
// bypass Send (LogAdImpression, SetUserPropertiesData) make their own checks first.
void KobuAnalytics::DebugLine(std::string_view eventName, std::string_view description) const {
  if (!EnableDebug) return;
  if (description.empty()) {
    KobuDebugLog::LogDebug(eventName);
  } else {
    KobuDebugLog::LogDebug(eventName, description);
  }
  if (IsFirebaseInitialized) KobuDebugLog::LogDebug("Send Firebase Success!!!");
}

// ---------------------------------------------------------------------------------------
// [generic]

void KobuAnalytics::LogEvent(std::string_view eventName) {
  // A named empty set, so that its address can be passed: null here would make Send skip Firebase.
  const sdk::EventParams none;
  Send(eventName, &none, {}, {});
}

void KobuAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::string_view paramValue) {
  // The names and values are copied into the lists, so the caller's views need to stay valid only
  // during this call.
  const sdk::EventParams params{{std::string(paramName), std::string(paramValue)}};
  Send(eventName, &params, {{std::string(paramName), Text(paramValue)}},
       fmt::format("{} : {}", paramName, paramValue));
}

void KobuAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             int paramValue) {
  // The cast selects the int64 overload. Without it the int argument would match this same
  // overload again and the call would recurse without end.
  LogEvent(eventName, paramName, static_cast<std::int64_t>(paramValue));
}

void KobuAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::int64_t paramValue) {
  const sdk::EventParams params{{std::string(paramName), paramValue}};
  Send(eventName, &params, {{std::string(paramName), Int(paramValue)}},
       fmt::format("{} : {}", paramName, paramValue));
}

void KobuAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             double paramValue) {
  // Both services get the number itself; the ObjectText form is used only in the debug line.
  const sdk::EventParams params{{std::string(paramName), paramValue}};
  Send(eventName, &params, {{std::string(paramName), ObjectValue(paramValue)}},
       fmt::format("{} : {}", paramName, *ObjectText(paramValue)));
}

void KobuAnalytics::LogEvent(std::string_view eventName, const StringParams& dicParams) {
  // Builds the Adjust list first and derives the Firebase set from it, so both carry the same
  // entries in the order of dicParams.
  ObjectParams adjust;
  for (const auto& [name, value] : dicParams) adjust.emplace_back(name, Text(value));
  const sdk::EventParams params = ToTextEventParams(adjust);
  Send(eventName, &params, adjust, eventName);
}

void KobuAnalytics::LogEvent(std::string_view eventName, const ObjectParams& dicParams) {
  // Only the Firebase copy is turned into text; Adjust is handed dicParams as given.
  const sdk::EventParams params = ToTextEventParams(dicParams);
  Send(eventName, &params, dicParams, eventName);
}

void KobuAnalytics::LogObjectParamEvent(std::string_view eventName, const ObjectParams& paramObj) {
  // The null pointer is what keeps Firebase out; an empty set would still send an event there.
  Send(eventName, nullptr, paramObj, eventName);
}

// The LogAdjustEvent overloads call KobuAdjust directly instead of going through Send, so neither
// EnableAnalytics nor the debug line applies here. A caller that needs the switch tests it first,
// as LogAdImpression does.
void KobuAnalytics::LogAdjustEvent(std::string_view eventName, std::string_view paramName,
                                   const ObjectValue& paramValue) {
  if (KobuAdjust* partner = KobuAdjust::Instance())
    partner->LogEvent(eventName, paramName, paramValue);
}

void KobuAnalytics::LogAdjustEvent(std::string_view eventName, const ObjectParams& parameters) {
  if (KobuAdjust* partner = KobuAdjust::Instance()) partner->LogEvent(eventName, parameters);
}

void KobuAnalytics::LogAdjustEvent(std::string_view eventName, double revenue,
                                   std::string_view currencyCode) {
  if (KobuAdjust* partner = KobuAdjust::Instance()) {
    partner->LogImpressionEvent(eventName, revenue, currencyCode);
  }
}

void KobuAnalytics::LogAppsFlyerEvent(std::string_view, std::string_view, const ObjectValue&) {}
void KobuAnalytics::LogAppsFlyerEvent(std::string_view, const ObjectParams&) {}

// ---------------------------------------------------------------------------------------
// [catalogue]

void KobuAnalytics::LoadingStart() {
  LogEvent(N(E::loading_start));
}

void KobuAnalytics::LoadingEnd() {
  const KobuFirebase* firebase = Bootstrap();
  // Without the bootstrap the start counts as 0, so loading_time becomes the whole game time so
  // far. With time() at 7.5 and TimeStart at 2.0 the event carries 5.5; without a bootstrap it
  // carries 7.5.
  const double start = firebase ? firebase->TimeStart : 0.0;
  LogEvent(N(E::loading_end), N(P::loading_time), engine::Time::time() - start);
}

void KobuAnalytics::TutorialBegin() {
  LogEvent(N(E::tutorial_begin));
}
void KobuAnalytics::TutorialComplete() {
  LogEvent(N(E::tutorial_complete));
}
// The step number becomes part of the event name, not a parameter. Each step is therefore a
// separate event, and since Adjust looks tokens up by exact name, each needs its own token to
// reach Adjust.
void KobuAnalytics::TutorialStep(int step) {
  LogEvent(N(E::tutorial_step_) + std::to_string(step));
}
void KobuAnalytics::SettingSound(bool value) {
  // Sent as the number 1 or 0 through the int overload, not as text; music and vibration do the
  // same.
  LogEvent(N(E::setting_sound), N(P::value), value ? 1 : 0);
}
void KobuAnalytics::SettingMusic(bool value) {
  LogEvent(N(E::setting_music), N(P::value), value ? 1 : 0);
}
void KobuAnalytics::SettingVibrate(bool value) {
  LogEvent(N(E::setting_vibrate), N(P::value), value ? 1 : 0);
}
void KobuAnalytics::RateShow(std::string_view position) {
  LogEvent(N(E::rate_show), N(P::rate_position), position);
}
void KobuAnalytics::RateNotNow() {
  LogEvent(N(E::rate_notnow));
}
void KobuAnalytics::RateSubmit(int star) {
  LogEvent(N(E::rate_submit), N(P::rate_star), star);
}

void KobuAnalytics::SpendVirtualCurrency(std::int64_t value, std::string_view currencyName,
                                         std::string_view itemName) {
  // One list feeds both services: Firebase gets the typed conversion, Adjust the list itself. The
  // currency events share their first four parameters and differ in the last, item_name when
  // spending and source when earning.
  const ObjectParams params{{N(P::day), Int(Day())},
                            {N(P::session), Int(Session())},
                            {N(P::value), Int(value)},
                            {N(P::virtual_currency_name), Text(currencyName)},
                            {N(P::item_name), Text(itemName)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::spend_virtual_currency), &typed, params, N(E::spend_virtual_currency));
}

void KobuAnalytics::EarnVirtualCurrency(std::int64_t value, std::string_view currencyName,
                                        std::string_view source) {
  const ObjectParams params{{N(P::day), Int(Day())},
                            {N(P::session), Int(Session())},
                            {N(P::value), Int(value)},
                            {N(P::virtual_currency_name), Text(currencyName)},
                            {N(P::source), Text(source)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::earn_virtual_currency), &typed, params, N(E::earn_virtual_currency));
}

void KobuAnalytics::CampaignFirstOpen() {
  LogEvent(N(E::campaign_first_open));
}

void KobuAnalytics::CampaignDay() {
  // Read once, so the count that is checked is also the one in the name. With the default list day
  // 3 sends the event ending in 3, and day 8 sends nothing.
  const int day = Day();
  if (Listed(campaignDayValid, day)) LogEvent(N(E::campaign_day_) + std::to_string(day));
}

void KobuAnalytics::CampaignSession() {
  const int session = Session();
  if (Listed(campaignSessionValid, session)) {
    LogEvent(N(E::campaign_session_) + std::to_string(session));
  }
}

void KobuAnalytics::GeneralUserActive() {
  // No milestone list is consulted: each call sends, with the current counts as parameters.
  const ObjectParams params{{N(P::day), Int(Day())}, {N(P::session), Int(Session())}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::general_user_active), &typed, params, N(E::general_user_active));
}

void KobuAnalytics::SendCounted(std::string prefix, int count) {
  // The count is part of the name, so the milestones 3 and 8 are two different events, each with
  // its own token lookup in Adjust.
  const std::string name = prefix + std::to_string(count);
  const ObjectParams params{{N(P::day), Int(Day())}, {N(P::session), Int(Session())}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(name, &typed, params, name);
}

void KobuAnalytics::CampaignLevelComplete() {
  // The saturating add keeps a very large stored count from wrapping to a negative one.
  const int count = SaturatingAdd(KobuData::totalLevelcompleted(), 1);
  KobuData::totalLevelcompleted(count);
  // The match is on the exact count, so a milestone passed while analytics is off is not made up
  // for later. With the default list a stored 7 becomes 8 and sends; the next completion makes 9
  // and sends nothing.
  if (EnableAnalytics && Listed(campaignLevelCompleteValid, count)) {
    SendCounted(N(E::campaign_level_complete_), count);
  }
}

void KobuAnalytics::CampaignAdInterView() {
  const int count = SaturatingAdd(KobuData::totalAdInterView(), 1);
  KobuData::totalAdInterView(count);
  // Must follow the store above, because the total is summed from the stored counters and would
  // otherwise miss this view. With 1 interstitial and 1 video stored, this view makes 2 and 1: the
  // total 3 is listed and sent, while the interstitial count 2 is not.
  CampaignAdTotalView();
  if (EnableAnalytics && Listed(campaignAdInterViewValid, count)) {
    SendCounted(N(E::campaign_ad_inter_view_), count);
  }
}

void KobuAnalytics::CampaignAdVideoView() {
  const int count = SaturatingAdd(KobuData::totalAdVideoView(), 1);
  KobuData::totalAdVideoView(count);
  // As with interstitials, the new count has to be stored before the total is taken. Going from 4
  // to 5 videos with 5 interstitials gives a total of 10, which is in the default list, though 5
  // itself is not.
  CampaignAdTotalView();
  if (EnableAnalytics && Listed(campaignAdVideoViewValid, count)) {
    SendCounted(N(E::campaign_ad_video_view_), count);
  }
}

void KobuAnalytics::CampaignAdTotalView() {
  // The total is worked out from the two counters and not stored. Calling this alone adds no view,
  // and calling it again at the same total sends the same milestone again.
  const int sum = SaturatingAdd(KobuData::totalAdInterView(), KobuData::totalAdVideoView());
  if (EnableAnalytics && Listed(campaignAdTotalViewValid, sum)) {
    SendCounted(N(E::campaign_ad_total_view_), sum);
  }
}

void KobuAnalytics::CrossFrameShow(std::string_view position) {
  const ObjectParams params{{N(P::cross_frame_position), Text(position)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::cross_frame_show), &typed, params, N(E::cross_frame_show));
}

void KobuAnalytics::CrossListShow(std::string_view position) {
  const ObjectParams params{{N(P::cross_list_position), Text(position)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::cross_list_show), &typed, params, N(E::cross_list_show));
}

void KobuAnalytics::CrossFrameClick(std::string_view position, std::string_view packageName) {
  const ObjectParams params{{N(P::cross_frame_position), Text(position)},
                            {N(P::package_name), Text(packageName)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::cross_frame_click), &typed, params, N(E::cross_frame_click));
}

void KobuAnalytics::CrossListClick(std::string_view position, std::string_view packageName) {
  const ObjectParams params{{N(P::cross_list_position), Text(position)},
                            {N(P::package_name), Text(packageName)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(E::cross_list_click), &typed, params, N(E::cross_list_click));
}

void KobuAnalytics::FunnelUser(std::string_view checkpoint) {
  // The stored key is the checkpoint followed by the parameter's name, with no separator. Changing
  // either text makes checkpoints already seen count as first again. The mark is set before Send
  // looks at EnableAnalytics, so a checkpoint passed with analytics off uses up its first time.
  const std::string flag = FirstOccurrence(std::string(checkpoint) + N(L::checkpoint));
  const ObjectParams params{{N(L::checkpoint), Text(checkpoint)},
                            {N(L::is_first_time), Text(flag)}};
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(L::funnel_user), &typed, params, N(L::funnel_user));
}

void KobuAnalytics::ADSEvent(AdsTrackingEvent adEventKey, const AdEventData& adEventData) {
  using A = AdsTrackingEvent;
  // Format and action joined: ad_inter with the action "loaded" gives "ad_inter_loaded".
  const std::string eventName = N(adEventKey) + "_" + adEventData.AdAction;
  // The first occurrence is kept per event name, that is per format and action. A new placement or
  // ad source does not make it "TRUE" again.
  const std::string first = FirstOccurrence(eventName + "is_first_time");
  const std::string online = KobuCommon::IsInternetAvailability() ? "TRUE" : "FALSE";
  const ObjectParams params{
      {N(A::ad_platform), Text(adEventData.AdPlatForm)},
      {N(A::ad_placement), Text(adEventData.AdPlacement)},
      {N(A::ad_source), Text(adEventData.AdSource)},
      {N(A::ad_unit_name), Text(adEventData.AdUnitName)},
      {N(A::ad_error_message), Text(adEventData.AdErrorMessage)},
      {N(A::ad_duration), Int(adEventData.AdDuration)},
      {N(A::ad_first), Text(first)},
      {N(A::internet_status), Text(online)},
      {N(A::show_result), Text(adEventData.AdShowResult)},
      {N(A::ad_distance), Int(adEventData.AdDistance)},
      {N(A::note), Text(adEventData.AdNote)},
  };
  // Taken from the full list, before the filter below, so Firebase also receives the empty texts.
  const sdk::EventParams typed = ToTypedEventParams(params);
  // Fields nobody filled are not partner parameters: Adjust gets only what the ad reported.
  ObjectParams adjust;
  for (const auto& [name, value] : params) {
    // get_if gives null for a value that is not text, so numbers always pass, even a duration of
    // 0. Only empty strings are left out.
    const auto* text = std::get_if<std::string>(&value);
    if (!text || !text->empty()) adjust.emplace_back(name, value);
  }
  Send(eventName, &typed, adjust, eventName);
}

void KobuAnalytics::LogAdImpression(std::string_view network, std::string_view adType,
                                    std::string_view mediation, std::string_view adUnit,
                                    double value, double /*microValue*/,
                                    std::string_view currencyCode) {
  // This method can send two Firebase events and so does not use Send; it repeats the switches
  // itself. Unlike in Send, an unusable Firebase stops the Adjust revenue event too.
  if (!EnableAnalytics || !IsFirebaseInitialized) return;
  // The default for a network that matches none of the names below, compared exactly and with
  // case. The platform then stays empty, which the test after the first send relies on.
  std::string eventName = N(P::ad_impression);
  std::string platform;
  if (network == "Admob") {
    eventName = N(P::ad_impression_admob);
    platform = N(P::Admob);
  } else if (network == "AppLovin") {
    eventName = N(P::ad_impression_max);
    platform = N(P::Applovin);
  } else if (network == "IronSource") {
    eventName = N(P::ad_impression_iron);
    platform = N(P::ironSource);
  }
  // The double in second place selects the revenue overload, so Adjust gets the amount and
  // currency as revenue, not as partner parameters.
  LogAdjustEvent(N(P::ad_paid), value, currencyCode);

  const sdk::EventParams params{{N(P::ad_platform), platform},
                                {N(P::ad_source), std::string(mediation)},
                                {N(P::ad_unit_name), std::string(adUnit)},
                                {N(P::ad_format), std::string(adType)},
                                {N(P::value), value},
                                {N(P::currency), std::string(currencyCode)}};
  sdk::firebase::Analytics::LogEvent(eventName, params);
  // AppLovin and IronSource get the general event in addition to their own; Admob gets only its
  // own. An unknown network has an empty platform and was already sent under the general name
  // above, so without the empty test it would be reported twice.
  if (!platform.empty() && platform != N(P::Admob)) {
    sdk::firebase::Analytics::LogEvent(N(P::ad_impression), params);
  }
  // The micro amount is worked out from `value` for the debug line only: 0.0025 shows as 2500. It
  // is not among the parameters sent.
  const std::string description =
      fmt::format("{}: {}; {}: {}; {}: {}; {}: {}; {}: {}; {}: {}; {}: {}", N(P::ad_platform),
                  platform, N(P::ad_source), mediation, N(P::ad_unit_name), adUnit, N(P::ad_format),
                  adType, N(P::value), *ObjectText(value), N(P::microvalue),
                  *ObjectText(value * 1000000.0), N(P::currency), currencyCode);
  DebugLine(eventName, description);
  DebugLine(N(P::ad_impression), description);
}

void KobuAnalytics::LevelStartEvent(KobuLevelTracking& levelTracking) {
  ObjectParams params{{N(L::level_name), Text(levelTracking.levelName())},
                      {N(L::level_mode), Text(levelTracking.levelMode())}};
  // An amount of -1 means the tracker has none, and the parameter is left out. An amount of 0 is a
  // real value and is sent.
  if (levelTracking.resourceAmount() != -1) {
    params.emplace_back(N(L::resource_amount), Int(levelTracking.resourceAmount()));
  }
  if (levelTracking.resourceAmountType2() != -1) {
    params.emplace_back(N(L::resource_amount_type_2), Int(levelTracking.resourceAmountType2()));
  }
  params.emplace_back(N(L::is_first_time), ObjectValue(levelTracking.isFirstTimeStart()));
  const sdk::EventParams typed = ToTypedEventParams(params);
  Send(N(L::level_start), &typed, params, N(L::level_start));
}

void KobuAnalytics::LevelEndEvent(KobuLevelTracking& t) {
  // Read once into locals because both lists below use them: reading these flags works them out,
  // so a second read might not give the same answer.
  const bool firstTime = t.isFirstTimeEnd();
  const std::int32_t isWin = t.isWin();
  ObjectParams firebase{{N(L::level_name), Text(t.levelName())},
                        {N(L::level_mode), Text(t.levelMode())}};
  // Copied while the list holds only name and mode, the part both services share; from here on the
  // resource amounts differ.
  ObjectParams adjust = firebase;
  if (t.resourceAmount() != -1) {
    // Firebase gets the closing balance and Adjust the starting amount. Starting with 100, gaining
    // 30 and spending 50, Firebase receives 80 and Adjust 100, both with the same in and out. The
    // sum is done in 64 bits so that it cannot overflow an int on the way.
    firebase.emplace_back(N(L::resource_amount),
                          Int(std::int64_t{t.resourceAmount()} + t.resourceIn() - t.resourceOut()));
    adjust.emplace_back(N(L::resource_amount), Int(t.resourceAmount()));
    for (ObjectParams* p : {&firebase, &adjust}) {
      p->emplace_back(N(L::resource_in), Int(t.resourceIn()));
      p->emplace_back(N(L::resource_out), Int(t.resourceOut()));
    }
  }
  // The second resource is judged on its own, so a level can report either, both or neither. When
  // its amount is -1, its in and out values are left out as well.
  if (t.resourceAmountType2() != -1) {
    firebase.emplace_back(
        N(L::resource_amount_type_2),
        Int(std::int64_t{t.resourceAmountType2()} + t.resourceInType2() - t.resourceOutType2()));
    adjust.emplace_back(N(L::resource_amount_type_2), Int(t.resourceAmountType2()));
    for (ObjectParams* p : {&firebase, &adjust}) {
      p->emplace_back(N(L::resource_in_type_2), Int(t.resourceInType2()));
      p->emplace_back(N(L::resource_out_type_2), Int(t.resourceOutType2()));
    }
  }
  // The rest is the same for both. Adding new parameters inside this loop keeps the two lists in
  // step.
  for (ObjectParams* p : {&firebase, &adjust}) {
    p->emplace_back(N(L::result), Int(t.result()));
    p->emplace_back(N(L::is_first_time), ObjectValue(firstTime));
    p->emplace_back(N(L::is_win), Int(isWin));
    p->emplace_back(N(L::play_time), Int(t.playTime()));
    p->emplace_back(N(L::inter_show), Int(t.interShow()));
    p->emplace_back(N(L::video_reward), Int(t.videoReward()));
    p->emplace_back(N(L::banner_show), Int(t.bannerShow()));
    p->emplace_back(N(L::native_show), Int(t.nativeShow()));
    p->emplace_back(N(L::mrec_show), Int(t.mrecShow()));
    p->emplace_back(N(L::aoa_show), Int(t.aoaShow()));
    p->emplace_back(N(L::revenue_in_level), ObjectValue(t.revenueInLevel()));
  }
  // The typed set must come from the Firebase list, while Send below takes the Adjust list; mixing
  // them up would swap closing and starting balances.
  const sdk::EventParams typed = ToTypedEventParams(firebase);
  Send(N(L::level_end), &typed, adjust, N(L::level_end));
}

// ---------------------------------------------------------------------------------------
// [properties]

void KobuAnalytics::SetUserPropertiesData(LevelTrackingProperty property, std::string_view value) {
  // User properties go to Firebase alone and bypass Send, so both switches are tested here.
  if (!EnableAnalytics || !IsFirebaseInitialized) return;
  sdk::firebase::Analytics::SetUserProperty(ToString(property), value);
  DebugLine(ToString(property), value);
}

void KobuAnalytics::SetPropertyLevel(int currentLevel) {
  // The value is text such as "level_12". No last value is stored, so each call sends it again.
  SetUserPropertiesData(LevelTrackingProperty::up_level, "level_" + std::to_string(currentLevel));
}

void KobuAnalytics::SetPropertyMode(LevelTrackingMode levelModeType) {
  SetUserPropertiesData(LevelTrackingProperty::up_mode, ToString(levelModeType));
}

void KobuAnalytics::SetPropertyDay() {
  const int day = Day();
  // The test is "not grown", so a lower count, such as the 0 read before the bootstrap ran, never
  // lowers the stored one. With 3 stored, day 4 stores 4 and sends "day_4"; a second call that day
  // returns here.
  if (KobuFirebaseData::propertyDay() >= day) return;
  KobuFirebaseData::propertyDay(day);
  SetUserPropertiesData(LevelTrackingProperty::day_count, "day_" + std::to_string(day));
}

void KobuAnalytics::SetPropertySession() {
  const int session = Session();
  if (KobuFirebaseData::propertySession() >= session) return;
  // Stored before the send and whatever its outcome, so a count that could not be sent is not
  // retried; the property next goes out when the count grows again.
  KobuFirebaseData::propertySession(session);
  SetUserPropertiesData(LevelTrackingProperty::session_count, "session_" + std::to_string(session));
}

void KobuAnalytics::SetPropertyUserActive() {
  // Day and session are compared with separate stored counts, so a second session on the same day
  // updates only the session property.
  SetPropertyDay();
  SetPropertySession();
}

}  // namespace KobuToolKit
