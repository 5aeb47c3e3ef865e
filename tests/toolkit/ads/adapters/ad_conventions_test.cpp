// The conventions every adapter shares: error messages, the retry rule, the show-time
// stamps, revenue conversion and the ad-unit ids with the remote override.
#include "toolkit/ads/adapters/ad_conventions.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/ads/adapters/ad_types.h"

namespace KobuToolKit {
namespace {

// The limit counts code points, not bytes, so a multi-byte character is either kept whole or
// dropped whole. An empty message gets a fixed text instead.
TEST(ConvertErrorMessage, KeepsNinetyCodePointsAndNamesAMissingMessage) {
  struct Case {
    std::string message;
    std::string expected;
  };
  const std::string ascii200(200, 'x');
  // These are 200 bytes; the expected result keeps 90 characters, which is 180 bytes.
  std::string umlauts100;  // 100 two-byte code points
  for (int i = 0; i < 100; ++i) umlauts100 += "\xC3\xA4";
  std::string umlauts90;
  for (int i = 0; i < 90; ++i) umlauts90 += "\xC3\xA4";
  // The emoji takes bytes 90 to 93, so a cut after 90 bytes would split it. The expected text is
  // 93 bytes long and loses only "tail".
  const std::string mixed = std::string(89, 'a') + "\xF0\x9F\x98\x80" + "tail";  // emoji at 90
  for (const Case& c :
       {Case{"", "Value of ErrorMessage is null"}, Case{"short", "short"},
        Case{ascii200, ascii200.substr(0, 90)}, Case{std::string(90, 'y'), std::string(90, 'y')},
        Case{umlauts100, umlauts90}, Case{mixed, std::string(89, 'a') + "\xF0\x9F\x98\x80"}}) {
    EXPECT_EQ(ConvertErrorMessage(c.message), c.expected) << c.message.size() << " bytes";
  }
}

TEST(RetryRule, DoublesFromTheBaseUpToSixtyFourTimesPlusTheExtraWait) {
  struct Case {
    float base;
    float extra;
    std::vector<float> waits;  // counters 1..7
  };
  // Each wait doubles through the sixth counter and then stays level, at 64 s for AdMob and 1280 s
  // for AppLovin. The extra wait is added after that cap and isn't doubled itself: 64 + 2.5 gives
  // 66.5 s.
  for (const Case& c :
       {Case{kAdmobRetryBase, 0, {2, 4, 8, 16, 32, 64, 64}},
        Case{kAppLovinRetryBase, 0, {40, 80, 160, 320, 640, 1280, 1280}},
        Case{kAdmobRetryBase, 2.5f, {4.5f, 6.5f, 10.5f, 18.5f, 34.5f, 66.5f, 66.5f}}}) {
    int counter = 0;
    for (float expected : c.waits) {
      // NextRetryWait advances the counter it is given, so the loop only calls it again. The limit
      // of 10 lies above the seven calls and never ends the series early.
      const std::optional<float> wait = NextRetryWait(counter, 10, c.base, c.extra);
      ASSERT_TRUE(wait.has_value());
      EXPECT_FLOAT_EQ(*wait, expected) << "counter " << counter;
    }
  }
}

TEST(RetryRule, StopsAtTheLimitAndKeepsTheCounter) {
  int counter = 0;
  EXPECT_TRUE(NextRetryWait(counter, 3, kAppLovinRetryBase, 0));
  EXPECT_TRUE(NextRetryWait(counter, 3, kAppLovinRetryBase, 0));
  EXPECT_TRUE(NextRetryWait(counter, 3, kAppLovinRetryBase, 0));
  // The fourth call is refused and must not count: the counter stays at 3, equal to the limit.
  EXPECT_FALSE(NextRetryWait(counter, 3, kAppLovinRetryBase, 0));
  EXPECT_EQ(counter, 3);
  int never = 0;
  // A limit of 0 refuses even the first retry.
  EXPECT_FALSE(NextRetryWait(never, 0, kAdmobRetryBase, 0));
  EXPECT_EQ(never, 0);
}

TEST(ShowStamp, DistanceCountsFromThePreviousCloseAndDurationFromTheOpening) {
  ShowStamp stamp;
  EXPECT_EQ(stamp.Open(12.0), 0) << "no earlier ad of the format";
  // 15.2505 - 12.0 is 3.2505 s, or 3250.5 ms, which is cut to 3250.
  EXPECT_EQ(stamp.Close(15.2505), 3250);
  // Measured from the close at 15.2505, not from the opening at 12.0: 4749.5 ms becomes 4749.
  EXPECT_EQ(stamp.Open(20.0), 4749) << "milliseconds are truncated";
  EXPECT_EQ(stamp.Close(21.0), 1000);
}

TEST(Revenue, AdmobMicrosAndAppLovinDollarsFillTheRecordAlike) {
  const AdPaidData admob = AdmobPaidData(1234567, "EUR", "Precise", "unit-a", "source-a");
  // 1,234,567 micros divided by a million. DefaultValue keeps the number in the unit the network
  // reported, so it is micros here and dollars for AppLovin below.
  EXPECT_DOUBLE_EQ(admob.Value, 1.234567);
  EXPECT_DOUBLE_EQ(admob.MicroValue, 1234567);
  EXPECT_DOUBLE_EQ(admob.DefaultValue, 1234567);
  EXPECT_EQ(admob.CurrencyCode, "EUR");
  EXPECT_EQ(admob.Precision, "Precise");
  EXPECT_EQ(admob.AdUnit, "unit-a");
  EXPECT_EQ(admob.Mediation, "source-a");

  const AdPaidData max = AppLovinPaidData(0.0025, "exact", "unit-b", "APPLOVIN_NETWORK");
  EXPECT_DOUBLE_EQ(max.Value, 0.0025);
  EXPECT_DOUBLE_EQ(max.DefaultValue, 0.0025);
  EXPECT_DOUBLE_EQ(max.MicroValue, 2500);
  // AppLovinPaidData takes no currency argument; it fills in USD itself.
  EXPECT_EQ(max.CurrencyCode, "USD");
  EXPECT_EQ(max.Mediation, "APPLOVIN_NETWORK");
}

// The prefix on every id shows which entry a resolved id came from. Only Android entries are
// directed for children, so that flag also tells the platforms apart.
PlatformSettings Entry(SupportedPlatforms platform, const std::string& prefix) {
  PlatformSettings p;
  p.platform = platform;
  p.idBanner.id = prefix + "banner";
  p.idInterstitial.id = prefix + "inter";
  p.idRewarded.id = prefix + "rewarded";
  p.idAppOpen.id = prefix + "appopen";
  p.idNative.id = prefix + "native";
  p.idMrec.id = prefix + "mrec";
  p.directedForChildren = platform == SupportedPlatforms::Android;
  return p;
}

TEST(AdUnits, TheFirstAndroidEntryWithEveryNonEmptyRemoteMemberOfItsNetwork) {
  // The iOS entry comes first and a second Android entry last, so taking simply the first or the
  // last entry would give the wrong prefix.
  const std::vector<PlatformSettings> list{Entry(SupportedPlatforms::iOS, "ios-"),
                                           Entry(SupportedPlatforms::Android, "a1-"),
                                           Entry(SupportedPlatforms::Android, "a2-")};
  AdKey remote;
  remote.interstitial_id = "r-inter";
  remote.native_id = "r-native";
  remote.mrec_id = "r-mrec";  // banner_id stays empty: no override

  const auto admob = ResolveAdUnits(list, SupportedAdvertisers::Admob, remote);
  ASSERT_TRUE(admob);
  EXPECT_EQ(admob->banner, "a1-banner");
  EXPECT_EQ(admob->interstitial, "r-inter");
  EXPECT_EQ(admob->rewarded, "a1-rewarded");
  EXPECT_EQ(admob->native, "r-native");
  // The same remote key is used for both networks, so mrec_id is set here and has to be ignored
  // for AdMob, as native_id is for AppLovin below.
  EXPECT_EQ(admob->mrec, "a1-mrec") << "AdMob has no MREC override";
  EXPECT_TRUE(admob->directedForChildren);

  const auto max = ResolveAdUnits(list, SupportedAdvertisers::AppLovin, remote);
  ASSERT_TRUE(max);
  EXPECT_EQ(max->mrec, "r-mrec");
  EXPECT_EQ(max->native, "a1-native") << "AppLovin has no native override";

  EXPECT_FALSE(ResolveAdUnits({Entry(SupportedPlatforms::iOS, "ios-")}, SupportedAdvertisers::Admob,
                              std::nullopt))
      << "without an Android entry the network does not start";
}

TEST(MemberNames, AreCaseSensitiveAndRoundTrip) {
  EXPECT_EQ(ParseMember<SupportedAdvertisers>("Admob"), SupportedAdvertisers::Admob);
  EXPECT_EQ(ParseMember<SupportedAdvertisers>("admob"), std::nullopt);
  EXPECT_EQ(MemberName(ADConditionShowReult::Not_Enough_Interval_Time_From_Start),
            "Not_Enough_Interval_Time_From_Start");
  // Walking the enum's own value list also covers members added to that list later.
  for (MrecPosition p : EnumMembers<MrecPosition>::values) {
    EXPECT_EQ(ParseMember<MrecPosition>(MemberName(p)), p);
  }
  // Only the stored values 1 and 2 carry a choice; zero, negative and larger numbers all read as
  // Unset.
  for (std::int64_t stored : {-1, 0, 3, 7})
    EXPECT_EQ(ConsentFromStored(stored), UserConsent::Unset);
  EXPECT_EQ(ConsentFromStored(1), UserConsent::Accept);
  EXPECT_EQ(ConsentFromStored(2), UserConsent::Deny);
}

}  // namespace
}  // namespace KobuToolKit
