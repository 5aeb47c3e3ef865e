// The Android 13 notification permission: asked at most once per install, only when the
// remote switch allows it and the device runs Android 13 or later.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/android_bridge.h"
#include "tests/toolkit/analytics/boot_fixture.h"
#include "toolkit/analytics/kobu_firebase_data.h"

namespace KobuToolKit::testing {
namespace {

using NotificationPermissionTest = BootFixture;

TEST_F(NotificationPermissionTest, TheRequestFollowsTheSwitchTheApiLevelAndTheAnswer) {
  // The expected events cover both requests made in a case, so a second prompt would appear as
  // extra names.
  struct Case {
    const char* name;
    const char* remoteSwitch;
    std::optional<int> apiLevel;  // none: not on Android
    engine::PermissionAnswer answer;
    std::vector<std::string> events;
    bool flagStored;
  };
  // API levels 33 and 32 sit on either side of the limit. The stored flag is set even where no
  // prompt appears, as with level 32 or no Android at all; the remote switch being off is the one
  // case that leaves it unset.
  const std::vector<Case> cases = {
      {"granted",
       "true",
       34,
       engine::PermissionAnswer::Granted,
       {"permission_view", "allow_access_click"},
       true},
      {"denied",
       "true",
       33,
       engine::PermissionAnswer::Denied,
       {"permission_view", "not_allow_click"},
       true},
      {"below Android 13", "true", 32, engine::PermissionAnswer::Granted, {}, true},
      {"not on Android", "true", std::nullopt, engine::PermissionAnswer::Granted, {}, true},
      {"switched off remotely", "false", 34, engine::PermissionAnswer::Granted, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDocument(std::string(R"({"notification_permissions_android": ")") + c.remoteSwitch + "\"}");
    // Each case has to begin as a new install, or the flag stored by the case before would
    // suppress its request.
    WipeData();
    engine::AndroidBridge bridge(dataDir(), {c.apiLevel.value_or(0), c.answer});
    // The scope is declared after the bridge, so it is destroyed first and does not outlast the
    // object it publishes. Off Android it stays unopened, and the 0 given to the bridge as its
    // level plays no part.
    engine::ServiceScope<engine::AndroidBridge> bridgeScope;
    if (c.apiLevel) bridgeScope.Open(bridge);
    KobuFirebase& booted = LaunchAndSettle();
    // The opening events are dropped so that the comparison below sees the permission events
    // alone.
    events->Clear();

    booted.RequestNotificationPermissionsAndroid13();
    TickFor(0.2);
    booted.RequestNotificationPermissionsAndroid13();  // at most once per install
    TickFor(0.2);
    EXPECT_EQ(EventNames(), c.events);
    EXPECT_EQ(KobuFirebaseData::requestPermissionAndroid13(), c.flagStored);
    if (!c.events.empty()) {
      EXPECT_TRUE(engine::Log::Contains(
          c.answer == engine::PermissionAnswer::Granted
              ? "android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionGranted ++"
              : "android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionDenied ++"));
    }
    // The launch ends while the bridge is still alive, since the bridge goes away at the end of
    // this iteration.
    EndLaunch();
  }
}

}  // namespace
}  // namespace KobuToolKit::testing
