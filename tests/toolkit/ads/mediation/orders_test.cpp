// The ad-order document checked whole and applied, the per-type lists, and the choice of a
// network per request.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace KobuToolKit::testing {
namespace {

using enum SupportedAdvertisers;
using Orders = std::array<int, 6>;  // banner, interstitial, rewarded, app open, native, MREC

// OrdersOf fills slot i from kTypes[i], so this sequence and the meaning of every Orders literal
// below must change together.
constexpr std::array kTypes{SupportedAdTypes::Banner,   SupportedAdTypes::Interstitial,
                            SupportedAdTypes::Rewarded, SupportedAdTypes::AppOpen,
                            SupportedAdTypes::Native,   SupportedAdTypes::MREC};
// The orders in the fixture's asset, before any document. A 0 means the type is off for that
// network: AdMob has no MREC here and AppLovin no native ads.
constexpr Orders kAdmobAsset{1, 1, 1, 1, 1, 0};
constexpr Orders kAppLovinAsset{2, 2, 2, 2, 0, 2};
constexpr Orders kOff{0, 0, 0, 0, 0, 0};

class OrdersTest : public AdsFixture {
 protected:
  Advertisements& StartConsented() {
    WriteAds({});  // a fresh asset: documents rewrite the loaded one
    StartLaunch();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    return StartAds();
  }
  // Reads the orders back through the manager's own list. A network missing from that list yields
  // six zeros, which looks the same as one with every type switched off.
  static Orders OrdersOf(const Advertisements& ads, SupportedAdvertisers network) {
    Orders out{};
    for (const Advertiser& a : ads.GetAllAdvertisers()) {
      if (a.advertiser != network) continue;
      for (std::size_t i = 0; i < kTypes.size(); ++i)
        out[i] = a.mediationSettings.OrderOf(kTypes[i]);
    }
    return out;
  }
  static std::vector<SupportedAdvertisers> Names(const std::vector<Advertiser>& list) {
    std::vector<SupportedAdvertisers> out;
    for (const Advertiser& a : list) out.push_back(a.advertiser);
    return out;
  }
};

// Each case starts from a fresh asset, applies one document and compares all six orders of both
// networks, so a change to a type the document did not mention shows up as well.
TEST_F(OrdersTest, ADocumentIsAppliedWholeOrNotAtAll) {
  struct Case {
    const char* document;
    Orders admob;
    Orders appLovin;
  };
  // The place in an array carries no weight: with ["AppLovin", "Admob"] AdMob still gets 1 and
  // AppLovin 2. A network left out of a non-empty array keeps its order, so AdMob's banner stays 1
  // when only AppLovin is named. An empty array acts like a missing member: AdMob's native order
  // drops from 1 to 0. Naming a network can also switch a type on, as AdMob's MREC goes from 0 to
  // 1.
  const Case cases[] = {
      // Every member missing: every type switched off for every network.
      {"{}", kOff, kOff},
      {R"({"SomethingElse": ["Admob"]})", kOff, kOff},
      // Named networks get value + 1 whatever their place; others keep theirs.
      {R"({"OrderInterstitial": ["AppLovin", "Admob"]})", {0, 1, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}},
      {R"({"OrderBanner": ["AppLovin"]})", {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},
      {R"({"OrderMrec": ["Admob"], "OrderNative": []})", {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 2}},
      {R"({"OrderBanner": ["Admob", "AppLovin"], "OrderInterstitial": ["AppLovin"],
           "OrderReward": ["Admob"], "OrderAppOpen": ["AppLovin"], "OrderNative": ["Admob"],
           "OrderMrec": ["AppLovin"]})",
       {1, 1, 1, 1, 1, 0},
       {2, 2, 2, 2, 0, 2}},
      // Refused: nothing changes, not even the members before the bad one.
      {R"({"OrderBanner": ["Admob", "Pangle"]})", kAdmobAsset, kAppLovinAsset},
      {R"({"OrderBanner": ["AppLovin"], "OrderInterstitial": ["admob"]})", kAdmobAsset,
       kAppLovinAsset},
      {R"({"OrderBanner": "Admob"})", kAdmobAsset, kAppLovinAsset},
      {R"({"OrderBanner": [1]})", kAdmobAsset, kAppLovinAsset},
      {R"(["Admob"])", kAdmobAsset, kAppLovinAsset},
      {"not a document", kAdmobAsset, kAppLovinAsset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    Advertisements& ads = StartConsented();
    // SetAdOrder only keeps the text; the load on the next line parses and applies it. Both calls
    // are needed for a case to have an effect.
    ads.SetAdOrder(c.document);
    ads.LoadRemoteConfigAdOrder();
    EXPECT_EQ(OrdersOf(ads, Admob), c.admob);
    EXPECT_EQ(OrdersOf(ads, AppLovin), c.appLovin);
    fakes.reset();
  }
}

TEST_F(OrdersTest, ListsFollowTheOrdersWithAdmobFirstOnATie) {
  Advertisements& ads = StartConsented();
  // Interstitial gives AdMob 1 and AppLovin 2. For MREC AdMob gets 1 and the unnamed AppLovin
  // keeps the asset's 2. Banner is missing, so both drop to 0 and its list is empty.
  ads.SetAdOrder(R"({"OrderInterstitial": ["AppLovin", "Admob"], "OrderMrec": ["Admob"]})");
  ads.LoadRemoteConfigAdOrder();
  EXPECT_EQ(Names(ads.GetInterstitialAdvertisers()), (std::vector{Admob, AppLovin}));
  EXPECT_EQ(Names(ads.GetMrecAdvertisers()), (std::vector{Admob, AppLovin}));
  EXPECT_TRUE(ads.GetBannerAdvertisers().empty());

  // Equal orders keep the order of allAdvertisers.
  for (Advertiser& a : ads.allAdvertisers)
    a.mediationSettings.EnsureType(SupportedAdTypes::Rewarded)->order = 3;
  // Changing an order does not touch the per-type lists; this call rebuilds them. The rewarded
  // orders were 0 after the document, so the 3 also switches the type back on.
  ads.ApplySettings();
  EXPECT_EQ(Names(ads.GetRewardedAdvertisers()), (std::vector{Admob, AppLovin}));
  // A rewrite reaches the asset's own settings, which the manager's lists share.
  EXPECT_EQ(ads.adSettings->GetAdvertiserSettings(AppLovin)->OrderOf(SupportedAdTypes::Rewarded),
            3);
}

TEST_F(OrdersTest, AHandedInDocumentWinsOverTheRemoteOneAndOnlyWhenTheOrderIsLoadedAgain) {
  // The value of ads_order is itself a document inside a string, hence the escaped quotes.
  LaunchToolkit(R"({"ads_order": "{\"OrderBanner\": [\"AppLovin\"]}"})");
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  Advertisements& ads = StartAds();
  // AdMob is not named, keeps the asset's 1 and so still comes before AppLovin with 2.
  EXPECT_EQ(Names(ads.GetBannerAdvertisers()), (std::vector{Admob, AppLovin}));
  EXPECT_TRUE(ads.GetInterstitialAdvertisers().empty()) << "the remote document switched it off";

  ads.SetAdOrder(R"({"OrderInterstitial": ["AppLovin"]})");
  EXPECT_TRUE(ads.GetInterstitialAdvertisers().empty()) << "kept, not applied yet";
  ads.LoadRemoteConfigAdOrder();
  // AdMob is absent because the remote document had already set its interstitial order to 0, and a
  // network that is not named keeps what it has. Documents therefore build on the current orders,
  // not on the asset's.
  EXPECT_EQ(Names(ads.GetInterstitialAdvertisers()), (std::vector{AppLovin}));
  EXPECT_TRUE(ads.GetBannerAdvertisers().empty());
}

TEST_F(OrdersTest, UseOrderTakesTheFirstNetworkThatPassesItsTypesTest) {
  Advertisements& ads = StartConsented();
  FakeAds& admob = FakeAdmob();
  FakeAds& max = FakeMax();
  // A null answer from UseOrder passes through the cast as null, so nullptr below means that no
  // network was chosen.
  auto pick = [&](const std::vector<Advertiser>& list, SupportedAdTypes type) -> FakeAds* {
    return dynamic_cast<FakeAds*>(ads.UseOrder(list, type));
  };
  using T = SupportedAdTypes;
  EXPECT_EQ(pick(ads.interstitialAdvertisers, T::Interstitial), nullptr) << "none ready";
  // AdMob is first in the list but not ready, so the choice moves on to the next network; once
  // AdMob is ready too, it wins again.
  max.interstitialReady = true;
  EXPECT_EQ(pick(ads.interstitialAdvertisers, T::Interstitial), &max);
  admob.interstitialReady = true;
  EXPECT_EQ(pick(ads.interstitialAdvertisers, T::Interstitial), &admob);
  max.rewardedReady = true;
  EXPECT_EQ(pick(ads.rewardedAdvertisers, T::Rewarded), &max);
  EXPECT_EQ(pick(ads.appOpenAdvertisers, T::AppOpen), nullptr);
  admob.bannerUsed = true;
  EXPECT_EQ(pick(ads.bannerAdvertisers, T::Banner), &max) << "a used banner network is passed";
  EXPECT_EQ(pick(ads.nativeAdvertisers, T::Native), &admob) << "native: AdMob without a test";
  EXPECT_EQ(pick(ads.mrecAdvertisers, T::MREC), &max);
  // The requested type selects the test, not the list handed in: AdMob is in the native list and
  // is still turned down when asked for MREC.
  EXPECT_EQ(pick(ads.nativeAdvertisers, T::MREC), nullptr) << "AdMob never serves MREC";
  EXPECT_EQ(pick({}, T::Interstitial), nullptr);
  // Both networks have an interstitial ready by now, so the null comes from the type None alone.
  EXPECT_EQ(pick(ads.interstitialAdvertisers, T::None), nullptr);
}

TEST_F(OrdersTest, AnExternalDocumentIsDownloadedAndAppliedOrRefusedWithAWarning) {
  struct Case {
    const char* name;
    std::optional<std::string> body;  // none: the file does not exist
    bool applied;
    const char* warning;
  };
  const Case cases[] = {
      {"a document", R"({"OrderReward": ["AppLovin"]})", true, nullptr},
      {"an error page", "<html>", false, "File was not in correct format"},
      {"nothing to download", std::nullopt, false, "Could not download config file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dataDir() / "order.json";
    // Clears the file of the round before, so the last case really has nothing to download.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager reads it.
    if (c.body) std::ofstream(file) << *c.body;
    WriteAds({{"externalFileUrl", "file://" + file.string()}});
    StartLaunch();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    engine::Log::ClearRecent();
    Advertisements& ads = StartAds();
    ads.LoadFile();
    // The download finishes over later ticks. The missing file must reach one of these two
    // messages as well, because the wait does not look for its own warning.
    ASSERT_TRUE(TickUntil([&] {
      return engine::Log::Contains("File Config Loaded") ||
             engine::Log::Contains("File was not in correct format");
    }));
    // The document names only OrderReward, so applying it empties the interstitial list; a refused
    // one leaves the asset's two networks there. Emptiness is thus the sign that it was applied.
    EXPECT_EQ(ads.GetInterstitialAdvertisers().empty(), c.applied);
    if (c.warning) {
      EXPECT_TRUE(engine::Log::Contains(c.warning));
    }
    fakes.reset();
  }
}

TEST_F(OrdersTest, TheQuickProbeAnswersExactlyOneOfItsTwoCallbacks) {
  Advertisements& ads = StartConsented();
  struct Case {
    std::string address;
    const char* answer;
  };
  for (const Case& c : {Case{probe.ProbeUrl(), "success"}, Case{"http://127.0.0.1:1/", "fail"}}) {
    SCOPED_TRACE(c.address);
    // Narrowing the check to a single address makes the outcome depend on that address alone.
    KobuCommonConfig::OverrideDomainsCheckInternet({c.address});
    std::vector<std::string> answers;
    ads.CheckInternetAvailability([&answers] { answers.emplace_back("success"); },
                                  [&answers] { answers.emplace_back("fail"); });
    EXPECT_TRUE(answers.empty()) << "never from inside the call";
    ASSERT_TRUE(TickUntil([&answers] { return !answers.empty(); }));
    // Keeps ticking after the first answer, so that a second or opposite callback would still land
    // in the list and fail the comparison.
    TickFor(0.2);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
  }
  EXPECT_EQ(ads.GetPlatformSettings(Admob)->idBanner.id, "admob-banner");
  // 7 is not a network the settings know, and the lookup answers with an empty optional.
  EXPECT_FALSE(ads.GetPlatformSettings(static_cast<SupportedAdvertisers>(7)).has_value());
}

}  // namespace
}  // namespace KobuToolKit::testing
