// The facade's requests: the interstitial with its after-sequence (fade, music, native page),
// rewarded results, the app-open ad, MREC and banner switches, the requests made before a
// facade exists and the loading-done switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "game/level/level_interstitial.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace game {
namespace {

using KobuToolKit::Advertisements;
using KobuToolKit::SupportedAdTypes;

// Runs the facade's requests against fake networks whose pending callbacks the test calls by hand,
// so it decides when an ad closes or a reward is answered.
class FacadeShowTest : public KobuToolKit::testing::AdsFixture {
 protected:
  // GameData is shared by the whole process, so a copy is taken before a test can change it.
  FacadeShowTest() : savedGameData_(GameData::Instance()) {
    // No pacing from the start and no overlay wait, unless a test asks for them.
    WriteAds({{"IntervalInterstitialFromStart", 0}, {"enableLoadingShow", false}});
  }
  ~FacadeShowTest() override {
    // The facade is destroyed before the shared settings are put back. Of the saved copy, the two
    // switches these tests change are restored.
    facade.reset();
    GameData& data = GameData::Instance();
    data.enable_mrec_ads = savedGameData_.enable_mrec_ads;
    data.enable_native_inter = savedGameData_.enable_native_inter;
  }

  NoluMobileAdImplement& MakeFacade() {
    // The order matters: toolkit, consent, fakes, then the facade, whose constructor starts the
    // networks. The short tick lets start-up work finish before a test makes requests.
    LaunchToolkit();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
    facade = std::make_unique<NoluMobileAdImplement>();
    TickFor(0.1);
    return *facade;
  }

  // The run's sound controller with a looping music source on a silent backend.
  engine::AudioSource& MakeMusic() {
    world->world().GetSystem<engine::AudioSystem>().SetBackend(
        std::make_unique<engine::SilentAudioBackend>());
    engine::GameObject& root = engine::GameObject::Create("SoundController");
    engine::GameObject& bg = engine::GameObject::Create("BG");
    bg.transform().SetParent(&root.transform());
    engine::AudioSource* music = bg.AddComponent<engine::AudioSource>();
    music->clip = std::make_shared<const engine::AudioClip>(
        engine::AudioClip{"music", 1, 1000, 8, std::vector<std::uint8_t>(30000, 128)});
    music->loop = true;
    root.AddComponent<SoundController>()->audioSourceBG = music;
    TickFor(0.05);
    EXPECT_TRUE(music->isPlaying());
    return *music;
  }

  // A native page that records what the facade asked of it.
  struct NativePage {
    bool ready = true;
    std::vector<std::string> calls;
    NoluMobileAdImplement::Callback close;
  };
  // The hooks belong to the current facade and must be filled again after each MakeFacade. They
  // refer to the page, so it has to outlive their use.
  void FillNative(NativePage& page) {
    facade->nativeInter.IsNativeAdAvailable = [&page] { return page.ready; };
    facade->nativeInter.ShowNativeInter = [&page](NoluMobileAdImplement::Callback close,
                                                  bool showloading) {
      page.calls.push_back(showloading ? "ShowNativeInter(loading)" : "ShowNativeInter");
      page.close = std::move(close);
    };
    facade->nativeInter.HideNativeInter = [&page] { page.calls.emplace_back("HideNativeInter"); };
    facade->nativeInter.HideBackGround = [&page] { page.calls.emplace_back("HideBackGround"); };
  }

  std::unique_ptr<NoluMobileAdImplement> facade;

 private:
  GameData savedGameData_;
};

TEST_F(FacadeShowTest,
       AClosedInterstitialHidesTheFadeStopsTheMusicThenTheNativePageThenGoesOnOnce) {
  // The request goes through two closes in turn: the network's close starts the native page, and
  // the page's close lets the game go on.
  NoluMobileAdImplement& ads = MakeFacade();
  engine::AudioSource& music = MakeMusic();
  NativePage page;
  FillNative(page);
  int fadeHidden = 0;
  ads.hideFadeLoading = [&] { ++fadeHidden; };
  FakeAdmob().interstitialReady = true;
  int goneOn = 0;

  ads.ShowInterstitial("level_complete", [&] { ++goneOn; });
  ASSERT_EQ(FakeAdmob().calls.back(), "ShowInterstitial:level_complete");
  EXPECT_EQ(Ads().positionShowInterstitial, "level_complete");
  EXPECT_TRUE(music.isPlaying()) << "the music plays until the ad closes";
  EXPECT_EQ(goneOn, 0);

  // Stands for the network reporting its ad closed. Everything up to the native page happens
  // inside this call, with no tick between.
  FakeAdmob().pendingClosed();
  EXPECT_EQ(fadeHidden, 1);
  EXPECT_FALSE(music.isPlaying()) << "no music under the native page";
  EXPECT_EQ(page.calls, (std::vector<std::string>{"HideBackGround", "ShowNativeInter(loading)"}));
  EXPECT_FALSE(Ads().allowShowBanner) << "banners held back under the native page";
  EXPECT_EQ(FakeAdmob().calls.back(), "HideBanner");
  EXPECT_EQ(goneOn, 0) << "the game waits for the native page";

  // Hiding the page through the facade gives the banners back, but the game still waits for the
  // close callback.
  ads.HideNativeInter();
  EXPECT_TRUE(Ads().allowShowBanner);
  page.close();
  page.close();
  EXPECT_EQ(goneOn, 1) << "a page that answers twice still lets the game go on once";
  EXPECT_TRUE(music.isPlaying());
  // The background is hidden once more when the page closes, after the hide that came before it
  // was shown.
  EXPECT_EQ(page.calls.back(), "HideBackGround");
}

TEST_F(FacadeShowTest, TheGameGoesOnExactlyOnceWhateverBecomesOfTheInterstitial) {
  // Each row sets the ad settings, prepares the fake before the request and may act on it
  // afterwards. The last two columns say whether the answer came inside the request and whether
  // the native page followed.
  struct Case {
    const char* name;
    nlohmann::json asset;                                        // over the test's ad settings
    std::function<void(KobuToolKit::testing::FakeAds&)> script;  // before the request
    std::function<void(KobuToolKit::testing::FakeAds&)> then;    // after it (AdMob's fake)
    bool atOnce;       // the game went on inside the request
    bool nativeShown;  // the (ready) native page came after the ad
  };
  using Fake = KobuToolKit::testing::FakeAds;
  const auto ready = [](Fake& admob) { admob.interstitialReady = true; };
  const auto close = [](Fake& admob) { admob.pendingClosed(); };
  // A refusal by pacing answers at once and skips the native page. A missing, failed or expired ad
  // counts as closed, so the page still comes and the game waits for it.
  const Case cases[] = {
      {"refused by pacing", {{"IntervalInterstitialFromStart", 600}}, ready, nullptr, true, false},
      {"no network has one (the manager answers as a close)", {}, nullptr, nullptr, false, true},
      {"fails to display (reported as a close)", {}, ready, close, false, true},
      {"expires during the overlay wait",
       {{"enableLoadingShow", true}, {"timeLoadingShow", 1}},
       ready,
       [](Fake& admob) { admob.interstitialReady = false; },
       false,
       true},
      {"native switched off remotely",
       {},
       [](Fake& admob) {
         // Switched off after the facade was made, so the value has to be read when the page is
         // due and not at construction.
         GameData::Instance().enable_native_inter = false;
         admob.interstitialReady = true;
       },
       close,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Turned on again for every row, because a row may have switched it off in the shared
    // settings.
    GameData::Instance().enable_native_inter = true;
    nlohmann::json asset = {{"IntervalInterstitialFromStart", 0}, {"enableLoadingShow", false}};
    // Rows without settings hold a null value here. Merging that would replace the whole object
    // with null, so it is skipped.
    if (c.asset.is_object()) asset.merge_patch(c.asset);
    // The settings are written before the launch inside MakeFacade, so that the new run starts
    // with them.
    WriteAds(asset);
    NoluMobileAdImplement& ads = MakeFacade();
    NativePage page;
    FillNative(page);
    if (c.script) c.script(FakeAdmob());
    int goneOn = 0;
    ads.ShowInterstitial("home_play", [&] { ++goneOn; });
    EXPECT_EQ(goneOn, c.atOnce ? 1 : 0) << "answered inside the request";
    if (c.then) c.then(FakeAdmob());
    // The longest overlay wait in the table is 1 second, so 1.2 seconds is enough for it to end.
    TickFor(1.2);  // past any overlay wait
    const bool shown = !page.calls.empty() && page.calls.back() == "ShowNativeInter(loading)";
    EXPECT_EQ(shown, c.nativeShown);
    // The callback is empty when the page was never shown, as after a refusal by pacing.
    if (page.close) page.close();
    TickFor(0.5);
    EXPECT_EQ(goneOn, 1);
    // Each row ends its own launch, facade first and then the fakes, so that the next one starts
    // from a fresh run.
    facade.reset();
    fakes.reset();
    EndLaunch();
  }
}

TEST_F(FacadeShowTest, RewardedResultsReachTheGameAsTheFormAsksAndAtMostOnce) {
  struct Case {
    const char* name;
    bool v2;
    bool debugMode;
    std::vector<bool> answers;  // what the network answers, in order
    int completed;
    int failed;
    bool adShown;
  };
  // Without a reward the first form calls nothing, while V2 calls its failure callback. With the
  // answers true, true, false the first one settles the request, leaving one completion and no
  // failure.
  const Case cases[] = {
      {"rewarded", false, false, {true}, 1, 0, true},
      {"no reward is no answer", false, false, {false}, 0, 0, true},
      {"V2: no reward fails", true, false, {false}, 0, 1, true},
      {"V2: rewarded", true, false, {true}, 1, 0, true},
      {"a network answering twice pays once", true, false, {true, true, false}, 1, 0, true},
      {"debug mode rewards without an ad", false, true, {}, 1, 0, false},
      {"V2 in debug mode", true, true, {}, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoluMobileAdImplement& ads = MakeFacade();
    UserData::Setdebug_mode(c.debugMode);
    // An ad is ready even in debug mode, so an empty call list proves that the facade did not ask
    // for one.
    FakeAdmob().rewardedReady = true;
    // Taken before the request, so the check below does not depend on the count starting at zero.
    const int watchedBefore = UserData::AmountRewardVideo();
    int completed = 0;
    int failed = 0;
    if (c.v2) {
      ads.ShowRewardedVideoV2(
          "skip_level", [&] { ++completed; }, [&] { ++failed; });
    } else {
      ads.ShowRewardedVideo("skip_level", [&] { ++completed; });
    }
    // A stored completion callback shows that the network was really asked for the video.
    EXPECT_EQ(static_cast<bool>(FakeAdmob().pendingCompleted), c.adShown);
    for (bool answer : c.answers) FakeAdmob().pendingCompleted(answer);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(failed, c.failed);
    if (c.debugMode) {
      EXPECT_EQ(UserData::AmountRewardVideo(), watchedBefore) << "no video was watched";
      EXPECT_TRUE(FakeAdmob().calls.empty()) << "no ad was asked for";
    }
    // The debug flag is user data outside the facade, so it is cleared before the next row.
    UserData::Setdebug_mode(false);
    facade.reset();
    fakes.reset();
    EndLaunch();
  }
}

TEST_F(FacadeShowTest, AWatchedVideoCountSaturatesAtTheLimitOfItsType) {
  MakeFacade();
  UserData::SetAmountRewardVideo(INT_MAX);
  // One more reward would overflow a signed int, so the count has to stay at its maximum.
  FakeAdmob().Report(SupportedAdTypes::Rewarded, "receive");
  EXPECT_EQ(UserData::AmountRewardVideo(), INT_MAX);
}

TEST_F(FacadeShowTest, AnAppOpenAnswersTwoFrameEndsAfterItClosedAndEachRequestKeepsItsCallback) {
  NoluMobileAdImplement& ads = MakeFacade();
  FakeAdmob().appOpenReady = true;
  std::vector<std::string> heard;
  ads.ShowAppOpen("loading", [&] { heard.emplace_back("first"); });
  ASSERT_EQ(FakeAdmob().calls.back(), "ShowAppOpenAd");
  // The callback is copied out because the fake has a single slot for it, which a later request
  // could replace.
  Advertisements::Callback firstClose = FakeAdmob().pendingClosed;
  // A second request while the first is up: the network has no second ad to give.
  FakeAdmob().appOpenReady = false;
  ads.ShowAppOpen("resume", [&] { heard.emplace_back("second"); });
  world->Frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"second"})) << "the refused one answered";

  firstClose();
  EXPECT_EQ(heard.size(), 1u) << "not at the close itself";
  world->Frames(1);
  EXPECT_EQ(heard.size(), 1u) << "nor at the first frame end";
  world->Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
  // Closing the same ad a second time must not schedule its callback again; three frames leave
  // room for the two frame ends it would need.
  firstClose();
  world->Frames(3);
  EXPECT_EQ(heard.size(), 2u) << "once";

  Ads().allowShowAds = false;
  ads.ShowAppOpen("loading", [&] { heard.emplace_back("ads off"); });
  // No frame runs between the request and this check, so the answer must come inside the call.
  EXPECT_EQ(heard.back(), "ads off") << "at once when ads are off";
}

TEST_F(FacadeShowTest, TheMrecFollowsTheRemoteSwitchAndTheGamesWish) {
  NoluMobileAdImplement& ads = MakeFacade();
  FakeMax().mrecReady = true;
  GameData::Instance().enable_mrec_ads = false;
  ads.ShowMrecAds();
  EXPECT_FALSE(ads.isShowingMrec);
  // The whole call list is searched, because other calls may have followed and the last entry
  // alone would prove little.
  EXPECT_EQ(std::count(FakeMax().calls.begin(), FakeMax().calls.end(), "ShowMRec"), 0);

  ads.HideMrecAds();  // before any MREC was shown
  EXPECT_FALSE(ads.isShowingMrec);

  GameData::Instance().enable_mrec_ads = true;
  ads.ShowMrecAds();
  EXPECT_TRUE(ads.isShowingMrec);
  EXPECT_EQ(FakeMax().calls.back(), "ShowMRec");
  EXPECT_EQ(Ads().adsMrecPosition, KobuToolKit::MrecPosition::BottomCenter);
  // The facade installs this function for the manager to ask whether the game wants its MREC. It
  // must be set before it can be called on the next line.
  ASSERT_TRUE(Ads().gameWantsMrec);
  EXPECT_TRUE(Ads().gameWantsMrec());

  // Hiding for a fade takes the MREC off the screen but keeps the game's wish, while HideMrecAds
  // below clears the wish too.
  ads.HideMrecAdsWhenFading();
  EXPECT_EQ(FakeMax().calls.back(), "HideMRec");
  EXPECT_TRUE(ads.isShowingMrec) << "it comes back after the ad";
  ads.HideMrecAds();
  EXPECT_FALSE(ads.isShowingMrec);
  EXPECT_FALSE(Ads().gameWantsMrec());

  Ads().allowShowAds = false;
  ads.ShowMrecAds();
  EXPECT_FALSE(ads.isShowingMrec) << "ads off";
  facade.reset();
  EXPECT_FALSE(Ads().gameWantsMrec) << "a gone facade wants nothing";
}

TEST_F(FacadeShowTest, RequestsBeforeTheFacadeExistsCompleteAsRefusedAndLaterReachIt) {
  LaunchToolkit();
  std::vector<std::string> heard;
  // Makes a callback that appends its label to the list, so one comparison shows which callbacks
  // ran and in what order.
  const auto note = [&](const char* what) { return [&heard, what] { heard.emplace_back(what); }; };
  const auto askAll = [&] {
    NoluMobileAdImplement::RequestInterstitial("home_play", note("inter"));
    NoluMobileAdImplement::RequestAppOpen("loading", note("open"));
    NoluMobileAdImplement::RequestRewardedVideo("skip", note("v1 done"));
    NoluMobileAdImplement::RequestRewardedVideoV2("skip", note("v2 done"), note("v2 failed"));
  };
  askAll();
  // Four requests give three answers: the first rewarded form has no failure callback, so its
  // refusal is silent.
  EXPECT_EQ(heard, (std::vector<std::string>{"inter", "open", "v2 failed"}));
  bool levelWentOn = false;
  LevelInterstitial::Show("level_complete", [&] { levelWentOn = true; });
  EXPECT_TRUE(levelWentOn) << "no facade: the level goes on at once";

  heard.clear();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
  facade = std::make_unique<NoluMobileAdImplement>();
  TickFor(0.1);
  EXPECT_EQ(NoluMobileAdImplement::Current(), facade.get());
  FakeAdmob().interstitialReady = true;
  FakeAdmob().rewardedReady = true;
  FakeAdmob().appOpenReady = true;
  // Reset because the earlier refusal set it, and the check below needs to see that this request
  // is still waiting.
  levelWentOn = false;
  LevelInterstitial::Show("level_complete", [&] { levelWentOn = true; });
  NoluMobileAdImplement::RequestAppOpen("loading", note("open"));
  NoluMobileAdImplement::RequestRewardedVideo("skip", note("v1 done"));
  EXPECT_EQ(FakeAdmob().calls, (std::vector<std::string>{"ShowInterstitial:level_complete",
                                                         "ShowAppOpenAd", "ShowRewardVideo:skip"}))
      << "the level and the game reach the ads through the facade";
  EXPECT_FALSE(levelWentOn);
  EXPECT_TRUE(heard.empty()) << "each waits for its ad";

  facade.reset();
  EXPECT_EQ(NoluMobileAdImplement::Current(), nullptr);
  levelWentOn = false;
  // With the facade gone, the request falls back to the immediate answer it had before one
  // existed.
  LevelInterstitial::Show("level_complete", [&] { levelWentOn = true; });
  EXPECT_TRUE(levelWentOn);
}

TEST_F(FacadeShowTest, AFacadeMadeAfterTheLoadingScreenLeavesResumeAdsAllowed) {
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "made after loading" : "made during loading");
    LaunchToolkit();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
    // The call is made with no facade in existence, so the finished loading has to be remembered
    // outside it for the constructor to find.
    if (late) NoluMobileAdImplement::LoadingDone();
    facade = std::make_unique<NoluMobileAdImplement>();
    // Resume ads are held back while loading runs and allowed at once when it is already over, so
    // the flag equals `late`.
    EXPECT_EQ(Ads().allowShowAppOpenWhenAppPause, late);
    NoluMobileAdImplement::LoadingDone();
    EXPECT_TRUE(Ads().allowShowAppOpenWhenAppPause);
    EXPECT_TRUE(NoluMobileAdImplement::IsLoadingDone());
    facade.reset();
    fakes.reset();
    EndLaunch();
  }
  LaunchToolkit();
  EXPECT_FALSE(NoluMobileAdImplement::IsLoadingDone()) << "a new run starts loading again";
}

TEST_F(FacadeShowTest, BannerSwitchesReachTheManagerOnlyWithAdsOn) {
  NoluMobileAdImplement& ads = MakeFacade();
  ads.HideBanner();
  EXPECT_EQ(FakeAdmob().calls.back(), "HideBanner");
  EXPECT_TRUE(Ads().hideBanners);
  Ads().allowShowAds = false;
  // Later calls are compared with this number, since a request with ads off must not add a single
  // call to the network.
  const std::size_t before = FakeAdmob().calls.size();
  ads.ShowBannerCollap();
  EXPECT_EQ(FakeAdmob().calls.size(), before) << "ads off";
  Ads().allowShowAds = true;
  ads.ShowBannerCollap();
  // With ads on again the same request gets through; the check asks for growth and leaves the
  // exact calls open.
  EXPECT_GT(FakeAdmob().calls.size(), before);
}

}  // namespace
}  // namespace game
