/*
 * Takes a snapshot of the running game as one JSON object, for comparing or inspecting scenario
 * runs. ScenarioDump joins sections that each read one live source: the preference store, the
 * world's canvases, the ad manager and the remote config. The ad section goes from the manager to
 * each network's adapter and from there to each format. A source that is not there gives an empty
 * object, so the top-level keys stay the same.
 */
#include "app/archery/scenario_dump.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/canvas.h"
#include "sdk/firebase/remote_config.h"
#include "toolkit/ads/adapters/admob/custom_admob.h"
#include "toolkit/ads/adapters/applovin/custom_app_lovin.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace archery {
namespace {

using json = nlohmann::json;
using KobuToolKit::SupportedAdTypes;

json Prefs() {
  json out = json::object();
  const engine::PreferenceStore* store = engine::PlayerPrefs::Current();
  if (!store) return out;
  for (const auto& [key, value] : store->Entries()) {
    if (const int* i = std::get_if<int>(&value)) {
      out[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      // JSON has no form for NaN or infinity, so such a value becomes null and its key stays. A
      // finite float widens to double, so 0.1f prints as 0.10000000149011612.
      out[key] = std::isfinite(*f) ? json(*f) : json(nullptr);
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  return out;
}

// Lists direct children only; an active object deeper down is not named. With nothing active the
// result is an empty array.
json Active() {
  std::vector<std::string> paths;
  for (const engine::ui::Canvas* canvas :
       engine::World::Current().FindObjectsOfType<engine::ui::Canvas>()) {
    for (const engine::Transform* child : canvas->transform().children()) {
      // From the canvas down: the form a tap or a wait_for {"active": ...} takes.
      if (child->gameObject().activeInHierarchy()) {
        paths.push_back(canvas->gameObject().name + "/" + child->gameObject().name);
      }
    }
  }
  std::sort(paths.begin(), paths.end());
  // unique drops only neighbours, hence the sort before it. Two active siblings of the same name
  // leave one path.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// The adapters spell this accessor differently, so each is reached through its concrete type. Any
// other adapter reads 0, the same as a format with no retries.
int RetryCounter(KobuToolKit::ICustomAds& adapter, SupportedAdTypes type) {
  if (auto* admob = dynamic_cast<KobuToolKit::CustomAdmob*>(&adapter)) {
    return admob->retryCounter(type);
  }
  if (auto* max = dynamic_cast<KobuToolKit::CustomAppLovin*>(&adapter)) {
    return max->RetryCounter(type);
  }
  return 0;
}

json Network(KobuToolKit::ICustomAds& adapter) {
  json out = json::object();
  if (auto* admob = dynamic_cast<KobuToolKit::CustomAdmob*>(&adapter)) {
    out["sdk_ready"] = admob->sdkReady();
  } else if (auto* max = dynamic_cast<KobuToolKit::CustomAppLovin*>(&adapter)) {
    out["sdk_ready"] = max->sdkReady();
  }
  const std::pair<SupportedAdTypes, bool> formats[] = {
      {SupportedAdTypes::Banner, adapter.IsBannerAvailable()},
      {SupportedAdTypes::Interstitial, adapter.IsInterstitialAvailable()},
      {SupportedAdTypes::Rewarded, adapter.IsRewardVideoAvailable()},
      {SupportedAdTypes::AppOpen, adapter.IsAppOpenAvailable()},
      {SupportedAdTypes::Native, adapter.IsNativeAdAvailable()},
      {SupportedAdTypes::MREC, adapter.IsMrecAvailable()},
  };
  for (const auto& [type, available] : formats) {
    // Pairs that start with a string become an object here, not an array of arrays.
    out[std::string(KobuToolKit::MemberName(type))] = {{"available", available},
                                                       {"retry", RetryCounter(adapter, type)}};
  }
  return out;
}

json Ads() {
  json out = json::object();
  KobuToolKit::Advertisements* ads = KobuToolKit::Advertisements::Live();
  if (!ads) return out;
  for (const KobuToolKit::Advertiser& network : ads->allAdvertisers) {
    // A network without an adapter is left out rather than shown as unavailable.
    if (KobuToolKit::ICustomAds* adapter = network.advertiserScript()) {
      out[std::string(KobuToolKit::MemberName(network.advertiser))] = Network(*adapter);
    }
  }
  out["show_stamps"] = {{"Interstitial", ads->timeShowInterstitial},
                        {"AppOpen", ads->timeShowAppOpen},
                        {"Rewarded", ads->timeShowRewarded}};
  return out;
}

json Remote() {
  json out = json::object();
  for (const auto& [key, value] : sdk::firebase::RemoteConfig::DefaultInstance().AllValues()) {
    out[key] = value.StringValue();
  }
  return out;
}

}  // namespace

// The time is on the clock that a step's "at" wait is compared with.
json ScenarioDump() {
  return {{"time", engine::Time::time()},
          {"prefs", Prefs()},
          {"active", Active()},
          {"ads", Ads()},
          {"remote", Remote()}};
}

}  // namespace archery
