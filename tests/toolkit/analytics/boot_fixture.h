// The toolkit started as the boot starts it: KobuFirebase.Initialize, then the boot's remote
// defaults and its two handlers in the same frame. Counts what the handlers hear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/remote_config/remote_fixture.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit::testing {

class BootFixture : public RemoteFixture {
 protected:
  KobuFirebase& Boot(const std::function<void(KobuRemoteConfig&)>& registerDefaults = {}) {
    fetchDone = 0;
    initialized.clear();
    KobuFirebase* firebaseBoot = KobuFirebase::Instance();
    firebaseBoot->Initialize();
    if (registerDefaults) registerDefaults(*KobuFirebase::RemoteConfig());
    firebaseBoot->OnFirebaseInitializedEvent.Connect(
        [this](bool flag) { initialized.push_back(flag); });
    firebaseBoot->OnRemoteFetchDoneEvent.Connect([this] { ++fetchDone; });
    return *firebaseBoot;
  }

  // A launch on the data folder, booted and settled.
  KobuFirebase& LaunchAndSettle(const std::function<void(KobuRemoteConfig&)>& registerDefaults = {},
                                double activationSeconds = 0) {
    StartLaunch(activationSeconds);
    KobuFirebase& booted = Boot(registerDefaults);
    EXPECT_TRUE(TickUntil([] { return KobuFirebase::RemoteConfig()->IsFetchDone(); }))
        << "the remote configuration never settled";
    // The opening events follow the dependency check; one more frame has them all.
    TickFor(0.1);
    return booted;
  }

  static KobuAnalytics& Hub() { return *KobuAnalytics::Instance(); }
  static KobuRemoteConfig& Store() { return *KobuFirebase::RemoteConfig(); }
  static KobuLevelTracking& Tracker() { return *KobuLevelTracking::Instance(); }

  int fetchDone = 0;
  std::vector<bool> initialized;
};

}  // namespace KobuToolKit::testing
