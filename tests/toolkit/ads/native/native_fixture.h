// The native ads' test world: the runtime on the manual clock, the event log, the AdMob
// sandbox as the SDK in use (its native loader fills by default), the mediation manager
// (not started: its native handlers and hooks are all the controllers need), the settings
// record with both ad units and counting MREC hooks, and a canvas for the panels.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_objects.h"
#include "sdk/common/event_log.h"
#include "sdk/mobile_ads/sandbox.h"
#include "tests/support/test_world.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit::testing {

class NativeFixture : public ::testing::Test {
 protected:
  NativeFixture() {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    NativeAdSettings& settings = NativeAdSettings::Current();
    settings.nativeCollapID = "collap-unit";
    settings.nativeInterID = "inter-unit";
    settings.ShowMrecAds = [this] { ++mrecShows; };
    settings.HideMrecAds = [this] { ++mrecHides; };
    canvas.AddComponent<engine::ui::Canvas>();
  }
  ~NativeFixture() override {
    KobuCommonConfig::EnableNetworkReachable = false;
    engine::Network::SetOverride(std::nullopt);
  }

  void Profile(const char* text) {
    std::string error;
    ASSERT_TRUE(sdk.SetProfile(nlohmann::json::parse(text), &error)) << error;
  }

  // The device's connection as the toolkit's watch and the sandbox see it.
  static void SetOnline(bool online) {
    KobuCommon::Instance();
    KobuCommonConfig::EnableNetworkReachable = true;
    engine::Network::SetOverride(online ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable);
    KobuCommon::ForceCheckInternetConnection();
    ASSERT_EQ(KobuCommon::IsInternetAvailability(), online);
  }

  // How many "admob" lines of that name the sandbox wrote.
  int Count(std::string_view name) const {
    int count = 0;
    for (const sdk::EventLogEntry& e : log.Entries("admob", "sdk")) count += e.name == name;
    return count;
  }
  // The manager's native steps, in order ("call_load", "request", "loaded", ...).
  void RecordSteps() {
    for (Advertisements::AdHook* hook :
         {&ads.OnNativeCallLoad, &ads.OnNativenRequest, &ads.OnNativeLoaded,
          &ads.OnNativeLoadFailed, &ads.OnNativeCallShow, &ads.OnNativeOpen,
          &ads.OnNativeClicked}) {
      hook->Connect([this](const AdEventData& data) { steps.push_back(data.AdAction); });
    }
  }

  engine::ui::RectTransform* CanvasRect() { return engine::ui::GetRectTransform(canvas); }

  engine::testing::TestWorld world;
  engine::ScopedService<sdk::EventLog> log;
  engine::ScopedService<sdk::mobile_ads::Sandbox, sdk::mobile_ads::MobileAds> sdk;
  Advertisements& ads = *Advertisements::Instance();
  engine::GameObject& canvas = engine::ui::CreateUIObject("Canvas");
  int mrecShows = 0;
  int mrecHides = 0;
  std::vector<std::string> steps;
};

}  // namespace KobuToolKit::testing
