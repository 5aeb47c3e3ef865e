// The run's services: in use for exactly the life of the AppServices that owns them.
#include "app/archery/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/service_scope.h"
#include "sdk/sandbox/backend.h"
#include "tests/support/test_world.h"
#include "toolkit/common/kobu_common_config.h"

namespace archery {
namespace {

// An AppServices object puts its services in the places where static calls such as
// PlayerPrefs::Current find them, and its destructor restores what was there before: a fallback
// for the event log and haptics, nothing for the others. The SDK sandboxes, the adapter table and
// the probe address join them at StartSdks. Each test keeps the object in an inner block, so the
// checks after the closing brace see the state its destructor left. The data folder is declared
// outside that block and outlives it, which lets a second AppServices open the same stored data.
TEST(AppServicesTest, WhileItLivesItsServicesAreInUseAndAfterwardsNoneOfThemIs) {
  engine::testing::TempDir data;
  // The fallbacks are noted before any AppServices exists, so the end of the test can check that
  // these very objects are back.
  engine::HapticsService& fallbackHaptics = engine::HapticsService::Current();
  sdk::EventLog& fallbackLog = sdk::EventLog::Current();
  {
    AppServices services(data.path());
    EXPECT_EQ(engine::PlayerPrefs::Current(), &services.prefs());
    EXPECT_EQ(&sdk::EventLog::Current(), &services.events());
    EXPECT_EQ(engine::Service<engine::AndroidBridge>::TryCurrent(), &services.android());
    EXPECT_EQ(&engine::HapticsService::Current(), &services.haptics());
    EXPECT_TRUE(services.prefs().IsPersistent()) << "the store lives in the data directory";
    // Written through the static call, not through services.prefs(), so it also shows that static
    // calls reach this run's store.
    ASSERT_TRUE(engine::PlayerPrefs::SetInt("coins", 12));
    EXPECT_EQ(services.backend(), nullptr) << "no sdk stand-ins before StartSdks";
  }
  // Preferences and the Android bridge have no fallback, so outside a run there is none to find.
  EXPECT_EQ(engine::PlayerPrefs::Current(), nullptr);
  EXPECT_EQ(&sdk::EventLog::Current(), &fallbackLog);
  EXPECT_EQ(engine::Service<engine::AndroidBridge>::TryCurrent(), nullptr);
  EXPECT_EQ(&engine::HapticsService::Current(), &fallbackHaptics);

  AppServices relaunched(data.path());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 12) << "the next run reads what this one stored";
}

// Follows StartSdks through sandbox mode, a repeated start, the teardown, and a start with sandbox
// mode off.
TEST(AppServicesTest, TheSdkStandInsComeWithTheBackendAndTheProbeGoesBackAtTheEnd) {
  engine::testing::TempDir data;
  // A copy taken before StartSdks replaces the list, used at the end to show that the original
  // domains return.
  const std::vector<std::string> shipped = KobuToolKit::KobuCommonConfig::DomainsCheckInternet();
  {
    AppServices services(data.path());
    // The address leads to no real file. The test only checks that the text reaches the Firebase
    // sandbox.
    ASSERT_TRUE(services.StartSdks({"file:///nowhere/remote.json", true}));
    ASSERT_NE(services.backend(), nullptr);
    EXPECT_EQ(&sdk::firebase::Sandbox::Current(), services.firebase());
    EXPECT_EQ(services.firebase()->remoteConfigUrl(), "file:///nowhere/remote.json");
    EXPECT_EQ(KobuToolKit::KobuCommonConfig::DomainsCheckInternet(),
              std::vector<std::string>{services.backend()->ProbeUrl()});
    // The second call carries default options. The first address is still in place afterwards, so
    // the running SDKs were neither restarted nor given new settings.
    EXPECT_TRUE(services.StartSdks({})) << "a second start keeps what runs";
    EXPECT_EQ(services.firebase()->remoteConfigUrl(), "file:///nowhere/remote.json");
    // The ad networks: both sandboxes in use, and the manager's table names an adapter for
    // each, so a launch sets up both networks.
    EXPECT_EQ(engine::Service<sdk::mobile_ads::MobileAds>::TryCurrent(), services.admob());
    EXPECT_EQ(sdk::max::MaxSdk::Current(), services.max());
    const auto* adapters = engine::Service<KobuToolKit::AdapterFactoryTable>::TryCurrent();
    ASSERT_NE(adapters, nullptr);
    EXPECT_NE(adapters->Find(KobuToolKit::SupportedAdvertisers::Admob), nullptr);
    EXPECT_NE(adapters->Find(KobuToolKit::SupportedAdvertisers::AppLovin), nullptr);
  }
  EXPECT_FALSE(engine::Service<sdk::mobile_ads::MobileAds>::HasCurrent());
  EXPECT_FALSE(engine::Service<sdk::max::MaxSdk>::HasCurrent());
  EXPECT_FALSE(engine::Service<KobuToolKit::AdapterFactoryTable>::HasCurrent());
  EXPECT_FALSE(engine::Service<sdk::firebase::Sandbox>::HasCurrent());
  EXPECT_FALSE(engine::Service<sdk::adjust::Sandbox>::HasCurrent());
  EXPECT_FALSE(engine::Service<sdk::facebook::Sandbox>::HasCurrent());
  EXPECT_EQ(KobuToolKit::KobuCommonConfig::DomainsCheckInternet(), shipped);

  AppServices offline(data.path());
  // Without sandbox mode the start still succeeds and Firebase is present, but there is no local
  // backend.
  ASSERT_TRUE(offline.StartSdks({"", false}));
  EXPECT_EQ(offline.backend(), nullptr) << "no loopback backend outside sandbox mode";
  EXPECT_NE(offline.firebase(), nullptr);
}

}  // namespace
}  // namespace archery
