// A remote config store on an object of its own, as the Firebase bootstrap makes it, with a
// count of its settlements.
#pragma once

#include "engine/core/game_object.h"
#include "tests/toolkit/remote_config/remote_fixture.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit::testing {

class StoreFixture : public RemoteFixture {
 protected:
  KobuRemoteConfig& MakeStore() {
    engine::GameObject& host = engine::GameObject::Create("KobuFirebase");
    store = host.AddComponent<KobuRemoteConfig>();
    store->EnableDebug = true;
    store->IsFirebaseInitialized = true;
    settlements = 0;
    store->OnFetchDone.Connect([this] { ++settlements; });
    return *store;
  }

  // A launch up to settlement: the store merges, publishes, probes and fetches.
  void LaunchStore(const std::function<void(KobuRemoteConfig&)>& registerDefaults = {},
                   double activationSeconds = 0) {
    StartLaunch(activationSeconds);
    KobuRemoteConfig& s = MakeStore();
    if (registerDefaults) registerDefaults(s);
    s.Initialize();
    s.InitializeRemote();
    ASSERT_TRUE(TickUntil([&] { return s.IsFetchDone(); })) << "the store never settled";
  }

  KobuRemoteConfig* store = nullptr;
  int settlements = 0;
};

}  // namespace KobuToolKit::testing
