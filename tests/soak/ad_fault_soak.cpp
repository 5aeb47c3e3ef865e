// The ad fault soak: thousands of ad requests of every format through the game's facade and
// straight to the mediation manager, under scripted networks that fill at random, fail to
// load, fail to display, lose their ad during the overlay wait, close early, reward or not,
// answer twice, while the connection drops and returns and the app pauses. It counts what
// the game hears: every interstitial and app-open request answered exactly once, every
// rewarded completion at most once and only for a reward, nothing left waiting at the end,
// and the game state the answers imply. It is not a timed test: the clock is the manual
// one, so a seed always replays the same run.
//
//   ad_fault_soak [--requests N] [--seeds A-B]     (defaults: 300 requests, seed 1)
//
// Prints one line of figures per seed and exits non-zero on any lost or duplicated answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/level/level_interstitial.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"

namespace {

// Game seconds from the launch to the first request (the launch itself takes less).
constexpr double kStartSeconds = 5;

int gRequests = 300;
int gFirstSeed = 1;
int gLastSeed = 1;

using KobuToolKit::Advertisements;
using KobuToolKit::SupportedAdTypes;
using KobuToolKit::testing::FakeAds;
using Callback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;

enum class Kind { Interstitial, AppOpen, Rewarded };

struct Request {
  Kind kind = Kind::Interstitial;
  int path = 0;        // which of Ask's requests it was (printed when it goes wrong)
  bool level = false;  // a won level's interstitial: its answer advances the stored level
  int answers = 0;     // interstitial / app open: callbacks; rewarded: completions
  int failures = 0;    // rewarded V2 failures
  bool unrewardedCompletion = false;
};

struct Figures {
  int requests = 0;
  int faults = 0;
  int callbacks = 0;
  int lost = 0;
  int duplicated = 0;
  int rewardsWithoutAd = 0;
  int stateMismatches = 0;
};

// An ad the fakes are showing, taken out of the fake's single slot so a second show of
// another format never overwrites it.
struct ShownAd {
  FakeAds* network = nullptr;
  SupportedAdTypes type = SupportedAdTypes::Interstitial;
  Callback closed;
  BoolCallback completed;
  int framesLeft = 0;
};

class AdFaultSoak : public KobuToolKit::testing::AdsFixture {
 protected:
  Figures RunSeed(int seed);

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  FakeAds& AnyNetwork() { return Chance(0.5) ? FakeAdmob() : FakeMax(); }

  void Frame();
  void TakeShownAds();
  void ResolveShownAds(bool finish);
  void ScriptFill();
  void Ask();
  void Fault();
  Callback AnswerOf(int id);

  std::mt19937 rng_;
  std::unique_ptr<game::NoluMobileAdImplement> facade_;
  std::vector<Request> requests_;
  std::vector<ShownAd> shown_;
  Figures figures_;
  int rewardsGranted_ = 0;  // rewards the networks reported (each adds to AmountRewardVideo)
  bool rewarding_ = false;  // a network is answering a reward right now
  bool online_ = true;
  bool paused_ = false;
  // The native page after an interstitial: ready at random; while up, its close waits.
  bool nativeReady_ = false;
  Callback nativeClose_;
  int nativeFrames_ = 0;
  engine::AudioSource* music_ = nullptr;
};

void AdFaultSoak::Frame() {
  world->world().Tick();
  TakeShownAds();
  if (nativeClose_ && --nativeFrames_ <= 0) {
    Callback close = std::move(nativeClose_);
    nativeClose_ = nullptr;
    facade_->HideNativeInter();
    close();
    // A page that answers its close twice.
    if (Chance(0.05)) {
      ++figures_.faults;
      close();
    }
  }
}

void AdFaultSoak::TakeShownAds() {
  for (FakeAds* network : {&FakeAdmob(), &FakeMax()}) {
    if (network->pendingClosed) {
      const bool appOpen = !network->calls.empty() && network->calls.back() == "ShowAppOpenAd";
      shown_.push_back({network,
                        appOpen ? SupportedAdTypes::AppOpen : SupportedAdTypes::Interstitial,
                        std::move(network->pendingClosed), nullptr, 1 + Roll(120)});
      network->pendingClosed = nullptr;
      // A real ad is used once it is shown.
      (appOpen ? network->appOpenReady : network->interstitialReady) = false;
      network->Report(shown_.back().type, "open");
    }
    if (network->pendingCompleted) {
      shown_.push_back({network, SupportedAdTypes::Rewarded, nullptr,
                        std::move(network->pendingCompleted), 1 + Roll(120)});
      network->pendingCompleted = nullptr;
      network->rewardedReady = false;
      network->Report(SupportedAdTypes::Rewarded, "open");
    }
  }
}

// Each shown ad ends after its frames (or now, when finishing): closed normally, failed to
// display, closed early without a reward, rewarded; some networks answer twice.
void AdFaultSoak::ResolveShownAds(bool finish) {
  for (std::size_t i = 0; i < shown_.size();) {
    ShownAd& ad = shown_[i];
    if (!finish && --ad.framesLeft > 0) {
      ++i;
      continue;
    }
    ShownAd done = std::move(ad);
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
    const bool twice = Chance(0.05);
    if (twice) ++figures_.faults;
    if (done.type == SupportedAdTypes::Rewarded) {
      const int fate = Roll(3);  // 0 rewarded, 1 closed early, 2 failed to display
      if (fate != 0) ++figures_.faults;
      if (fate == 0) {
        done.network->Report(SupportedAdTypes::Rewarded, "receive");
        ++rewardsGranted_;
      }
      done.network->Report(SupportedAdTypes::Rewarded, fate == 2 ? "show_failed" : "closed");
      rewarding_ = fate == 0;
      for (int n = twice ? 2 : 1; n > 0; --n) done.completed(fate == 0);
      rewarding_ = false;
      continue;
    }
    const bool failed = Chance(0.2);
    if (failed) ++figures_.faults;
    done.network->Report(done.type, failed ? "show_failed" : "closed");
    for (int n = twice ? 2 : 1; n > 0; --n) done.closed();
  }
}

// Random fill and load failures: each format of each network has an ad or not.
void AdFaultSoak::ScriptFill() {
  nativeReady_ = Chance(0.5);
  for (FakeAds* network : {&FakeAdmob(), &FakeMax()}) {
    const bool loads = Chance(0.7);
    if (!loads) ++figures_.faults;
    switch (Roll(4)) {
      case 0:
        network->interstitialReady = loads;
        break;
      case 1:
        network->rewardedReady = loads;
        break;
      case 2:
        network->appOpenReady = loads;
        break;
      default:
        network->mrecReady = loads;
        break;
    }
  }
}

Callback AdFaultSoak::AnswerOf(int id) {
  return [this, id] {
    Request& r = requests_[static_cast<std::size_t>(id)];
    ++r.answers;
    ++figures_.callbacks;
    if (r.level && r.answers == 1)
      game::UserData::SetSelectedLevel(game::UserData::SelectedLevel() + 1);
  };
}

// One request of a random format, through the facade or straight to the manager.
void AdFaultSoak::Ask() {
  game::NoluMobileAdImplement& ads = *facade_;
  Advertisements& manager = Ads();
  const int id = static_cast<int>(requests_.size());
  requests_.push_back({});
  Request& r = requests_.back();
  ++figures_.requests;
  const auto rewardOf = [this, id] {
    Request& request = requests_[static_cast<std::size_t>(id)];
    ++request.answers;
    ++figures_.callbacks;
    if (!rewarding_) request.unrewardedCompletion = true;
    if (request.answers == 1) game::UserData::SetCash(game::UserData::Cash() + 50);
  };
  const auto failOf = [this, id] {
    ++requests_[static_cast<std::size_t>(id)].failures;
    ++figures_.callbacks;
  };
  // Expiry during the overlay wait: the ad goes while the overlay is up.
  const bool expire = Chance(0.1);
  r.path = Roll(8);
  switch (r.path) {
    case 0:
      r.kind = Kind::Interstitial;
      r.level = true;
      game::LevelInterstitial::Show("level_complete", AnswerOf(id));
      break;
    case 1:
      r.kind = Kind::Interstitial;
      ads.ShowInterstitial("home_play", AnswerOf(id));
      break;
    case 2:
      r.kind = Kind::Interstitial;
      manager.ShowInterstitialWithPlacement("close_popup_settings", AnswerOf(id), Chance(0.5));
      break;
    case 3:
      r.kind = Kind::AppOpen;
      ads.ShowAppOpen("loading", AnswerOf(id));
      break;
    case 4:
      r.kind = Kind::AppOpen;
      manager.ShowAppOpenAdWithConditions("resume", AnswerOf(id));
      break;
    case 5:
      r.kind = Kind::Rewarded;
      ads.ShowRewardedVideo("win_claim_x5_reward", rewardOf);
      break;
    case 6:
      r.kind = Kind::Rewarded;
      ads.ShowRewardedVideoV2("ingame_skip", rewardOf, failOf);
      break;
    default:
      r.kind = Kind::Rewarded;
      manager.ShowRewardedVideo("shop_cash", [rewardOf, failOf](bool rewarded) {
        if (rewarded) {
          rewardOf();
        } else {
          failOf();
        }
      });
      break;
  }
  if (expire) {
    ++figures_.faults;
    for (FakeAds* network : {&FakeAdmob(), &FakeMax()}) {
      network->interstitialReady = network->rewardedReady = network->appOpenReady = false;
    }
  }
  TakeShownAds();
}

// The device and the player: the connection drops and returns, the app pauses and resumes
// (which may show an app-open ad of its own), the MREC and banner come and go.
void AdFaultSoak::Fault() {
  switch (Roll(5)) {
    case 0:
      online_ = !online_;
      ++figures_.faults;
      KobuToolKit::KobuCommonConfig::EnableNetworkReachable = true;
      engine::Network::SetOverride(online_ ? engine::NetworkReachability::ReachableViaLocalArea
                                           : engine::NetworkReachability::NotReachable);
      KobuToolKit::KobuCommon::ForceCheckInternetConnection();
      break;
    case 1:
      paused_ = !paused_;
      ++figures_.faults;
      world->world().SetApplicationPause(paused_);
      break;
    case 2:
      if (Chance(0.5)) {
        facade_->ShowMrecAds();
      } else {
        facade_->HideMrecAds();
      }
      break;
    case 3:
      if (Chance(0.5)) {
        facade_->ShowBannerCollap();
      } else {
        facade_->HideBanner();
      }
      break;
    default:
      Ads().allowShowAds = Chance(0.9);
      break;
  }
}

Figures AdFaultSoak::RunSeed(int seed) {
  rng_.seed(static_cast<std::mt19937::result_type>(seed));
  figures_ = {};
  requests_.clear();
  shown_.clear();
  rewardsGranted_ = 0;
  // Short pacing and a short overlay wait, so requests meet every verdict.
  WriteAds({{"IntervalInterstitialFromStart", 1},
            {"IntervalBetweenInterstitial", 2},
            {"enableLoadingShow", true},
            {"timeLoadingShow", 0.3}});
  LaunchToolkit();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
  facade_ = std::make_unique<game::NoluMobileAdImplement>();
  game::NoluMobileAdImplement::LoadingDone();
  facade_->nativeInter.IsNativeAdAvailable = [this] { return nativeReady_ && !nativeClose_; };
  facade_->nativeInter.ShowNativeInter = [this](Callback close, bool) {
    // One page at a time: a second one finds no ad ready.
    nativeReady_ = false;
    nativeClose_ = std::move(close);
    nativeFrames_ = 1 + Roll(60);
  };
  // The run's music, which must play again once every ad is gone.
  world->world().GetSystem<engine::AudioSystem>().SetBackend(
      std::make_unique<engine::SilentAudioBackend>());
  engine::GameObject& sound = engine::GameObject::Create("SoundController");
  music_ = sound.AddComponent<engine::AudioSource>();
  music_->clip = std::make_shared<const engine::AudioClip>(
      engine::AudioClip{"music", 1, 1000, 8, std::vector<std::uint8_t>(3000, 128)});
  music_->loop = true;
  sound.AddComponent<game::SoundController>()->audioSourceBG = music_;
  // The connection as the interface alone says it (no probe over the network), and the
  // soak starting at the same frame whatever the launch took, so a seed replays its run.
  KobuToolKit::KobuCommonConfig::EnableNetworkReachable = true;
  KobuToolKit::KobuCommonConfig::EnableInternetConnection = false;
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  KobuToolKit::KobuCommon::ForceCheckInternetConnection();
  online_ = true;
  paused_ = false;
  while (world->clock().Now() < kStartSeconds) Frame();
  const int startLevel = game::UserData::SelectedLevel();
  const int startCash = game::UserData::Cash();
  const int startVideos = game::UserData::AmountRewardVideo();

  while (figures_.requests < gRequests) {
    ScriptFill();
    if (Chance(0.15)) Fault();
    if (Chance(0.4)) Ask();
    for (int f = Roll(30); f >= 0; --f) {
      Frame();
      ResolveShownAds(false);
    }
  }
  // The end: the device back online and in front, every ad on screen closed, every wait
  // (overlay, two frame ends, toast) run out.
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  if (paused_) world->world().SetApplicationPause(paused_ = false);
  for (FakeAds* network : {&FakeAdmob(), &FakeMax()}) {
    network->interstitialReady = network->rewardedReady = network->appOpenReady = false;
  }
  for (int f = 0; f < 300; ++f) {
    Frame();
    ResolveShownAds(true);
  }

  int levels = 0;
  int paid = 0;
  for (const Request& r : requests_) {
    if (r.answers + r.failures > 1 || (r.kind != Kind::Rewarded && r.answers == 0)) {
      std::printf("seed %d: request %d (path %d) answered %d, failed %d\n", seed,
                  static_cast<int>(&r - requests_.data()), r.path, r.answers, r.failures);
    }
    if (r.kind == Kind::Rewarded) {
      if (r.answers > 1 || r.answers + r.failures > 1) ++figures_.duplicated;
      if (r.unrewardedCompletion) ++figures_.rewardsWithoutAd;
      if (r.answers >= 1) ++paid;
      continue;
    }
    if (r.answers == 0) ++figures_.lost;
    if (r.answers > 1) ++figures_.duplicated;
    if (r.level && r.answers >= 1) ++levels;
  }
  if (!shown_.empty() || nativeClose_) {
    figures_.lost += static_cast<int>(shown_.size()) + (nativeClose_ ? 1 : 0);
  }
  // The music stops under each interstitial's after-sequence and plays again after it.
  if (!music_->isPlaying()) ++figures_.stateMismatches;
  if (game::UserData::SelectedLevel() != startLevel + levels) ++figures_.stateMismatches;
  if (game::UserData::Cash() != startCash + 50 * paid) ++figures_.stateMismatches;
  if (game::UserData::AmountRewardVideo() != startVideos + rewardsGranted_)
    ++figures_.stateMismatches;

  std::printf(
      "seed %d: requests %d, faults injected %d, callbacks %d, lost %d, duplicated %d, "
      "rewards without an ad %d, state mismatches %d\n",
      seed, figures_.requests, figures_.faults, figures_.callbacks, figures_.lost,
      figures_.duplicated, figures_.rewardsWithoutAd, figures_.stateMismatches);
  std::fflush(stdout);
  facade_.reset();
  fakes.reset();
  EndLaunch();
  engine::Network::SetOverride(std::nullopt);
  return figures_;
}

TEST_F(AdFaultSoak, EveryAnswerComesOnceUnderRandomFaults) {
  for (int seed = gFirstSeed; seed <= gLastSeed; ++seed) {
    const Figures f = RunSeed(seed);
    EXPECT_EQ(f.lost, 0) << "seed " << seed;
    EXPECT_EQ(f.duplicated, 0) << "seed " << seed;
    EXPECT_EQ(f.rewardsWithoutAd, 0) << "seed " << seed;
    EXPECT_EQ(f.stateMismatches, 0) << "seed " << seed;
    EXPECT_GT(f.callbacks, 0) << "seed " << seed << ": the soak drove nothing";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--requests" && i + 1 < argc) {
      gRequests = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--seeds" && i + 1 < argc) {
      const std::string range = argv[++i];
      const auto dash = range.find('-');
      gFirstSeed = std::atoi(range.substr(0, dash).c_str());
      gLastSeed =
          dash == std::string::npos ? gFirstSeed : std::atoi(range.substr(dash + 1).c_str());
    } else {
      std::fprintf(stderr, "usage: ad_fault_soak [--requests N] [--seeds A-B]\n");
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
