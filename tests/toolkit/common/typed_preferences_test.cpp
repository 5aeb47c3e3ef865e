// SaveValues and KobuData over the preference store, and the ToggleType family.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/assets/fields.h"
#include "engine/platform/player_prefs.h"
#include "tests/support/test_world.h"
#include "toolkit/common/kobu_data.h"
#include "toolkit/common/save_values.h"
#include "toolkit/common/toggle_type.h"

namespace KobuToolKit::testing {
namespace {

// Runs the static accessors of SaveValues and KobuData against a real preference store in the test
// world's data folder, and compares them with the raw integers under the same keys. The fixture
// opens the store and then the service scope through which the accessors find it, and Reopen
// connects to the same file again to show what was really kept. The toggle tests at the end need
// no store: they check the choice between argument and new value, and reading and writing by field
// name.
class TypedPreferencesTest : public ::testing::Test {
 protected:
  TypedPreferencesTest() {
    store.Open(tw.dataDir());
    storeScope.Open(store);
  }
  ~TypedPreferencesTest() override { storeScope.Close(); }

  // The same install after a restart: a new connection to the same file.
  void Reopen() {
    store.Close();
    store.Open(tw.dataDir());
    storeScope.Open(store);
  }

  // Members are destroyed in reverse order, so the store goes before the world whose data folder
  // holds its file.
  engine::testing::TestWorld tw;
  engine::PreferenceStore store;
  engine::ServiceScope<engine::PreferenceStore> storeScope;
};

TEST_F(TypedPreferencesTest, FlagsAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
  // Getter and setter are overloads of one name, so each is wrapped in a lambda to pick the right
  // one.
  struct Flag {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
  };
  const Flag flags[] = {
      {"isKobuRated", [] { return SaveValues::isRated(); }, [](bool v) { SaveValues::isRated(v); }},
      {"nativeRated", [] { return SaveValues::nativeRated(); },
       [](bool v) { SaveValues::nativeRated(v); }},
  };
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.key);
    EXPECT_FALSE(f.get()) << "absent reads false";
    f.set(true);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(f.key, -1), 1);
    EXPECT_TRUE(f.get());
    f.set(false);
    EXPECT_EQ(store.GetInt(f.key, -1), 0);
    EXPECT_FALSE(f.get());
    // Only exactly 1 reads true, so these non-zero values must all read false.
    for (int stored : {2, -1, 100}) {
      store.SetInt(f.key, stored);
      EXPECT_FALSE(f.get()) << "stored " << stored;
    }
  }
  EXPECT_EQ(SaveValues::isKobuRated, "isKobuRated");
}

TEST_F(TypedPreferencesTest, CountersReadTheirOwnKeysWithoutCachingAndSurviveARestart) {
  struct Counter {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
  };
  const Counter counters[] = {
      {"GetLastLevelShowRate", [] { return SaveValues::GetLastLevelShowRate(); },
       [](int v) { SaveValues::GetLastLevelShowRate(v); }},
      {"levelRated", [] { return SaveValues::levelRated(); },
       [](int v) { SaveValues::levelRated(v); }},
      {"kobukey_totalLevelcompleted", [] { return KobuData::totalLevelcompleted(); },
       [](int v) { KobuData::totalLevelcompleted(v); }},
      {"kobukey_totalAdInterView", [] { return KobuData::totalAdInterView(); },
       [](int v) { KobuData::totalAdInterView(v); }},
      {"kobukey_totalAdVideoView", [] { return KobuData::totalAdVideoView(); },
       [](int v) { KobuData::totalAdVideoView(v); }},
  };
  for (const Counter& c : counters) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), 0);
    c.set(12);
    EXPECT_EQ(store.GetInt(c.key, -1), 12);
    // Written past the setter: an accessor that remembered its own 12 would fail the next check.
    store.SetInt(c.key, 40);
    EXPECT_EQ(c.get(), 40) << "a value written elsewhere is read back";
  }
  // The last write to each key went straight to the store, so 40 must now come from the file.
  Reopen();
  for (const Counter& c : counters) EXPECT_EQ(c.get(), 40) << c.key;
}

TEST_F(TypedPreferencesTest, SessionsCountFromZeroAndNeverShowPopupMarksRated) {
  EXPECT_EQ(SaveValues::GetNumberOfSessions(), 0);
  SaveValues::IncreaseNumberOfSessions();
  EXPECT_EQ(SaveValues::GetNumberOfSessions(), 1);
  // No save is asked for between this increase and the reopening, so the count must reach the file
  // without one.
  SaveValues::IncreaseNumberOfSessions();
  Reopen();
  EXPECT_EQ(SaveValues::GetNumberOfSessions(), 2);
  EXPECT_EQ(store.GetInt(SaveValues::nrOfSessionsFile, -1), 2);
  // One more than INT_MAX would be signed overflow, so the increase has to leave the count where
  // it is.
  store.SetInt(SaveValues::nrOfSessionsFile, INT_MAX);
  SaveValues::IncreaseNumberOfSessions();
  EXPECT_EQ(SaveValues::GetNumberOfSessions(), INT_MAX) << "a stored maximum never overflows";

  EXPECT_FALSE(SaveValues::isRated());
  // Sets the same key as a real rating, so a player who declined for good and one who rated look
  // alike afterwards.
  SaveValues::NeverShowPopup();
  EXPECT_TRUE(SaveValues::isRated());
  EXPECT_EQ(store.GetInt("isKobuRated", -1), 1);
}

TEST(ToggleTypeTest, AnOffToggleHandsBackItsArgumentAndAnOnOneItsNewValue) {
  IntToggle i;
  // Only newValue is set, so the first Handle also shows that a toggle starts switched off.
  i.newValue = 9;
  EXPECT_EQ(i.Handle(3), 3);
  i.enabled = true;
  EXPECT_EQ(i.Handle(3), 9);

  StringToggle s;
  s.newValue = "remote";
  EXPECT_EQ(s.Handle("local"), "local");
  s.enabled = true;
  EXPECT_EQ(s.Handle("local"), "remote");

  BoolToggle b;
  // The new value is itself false, which shows that enabled alone makes the choice.
  b.newValue = false;
  b.enabled = true;
  EXPECT_FALSE(b.Handle(true));
}

TEST(ToggleTypeTest, TogglesReadFromSettingsByTheirFieldNames) {
  LongToggle l;
  // 1099511627776 is 2 to the power 40, too large for a 32-bit field.
  engine::ReadFields(l, engine::Json::parse(R"({"enabled": true, "newValue": 1099511627776})"));
  EXPECT_EQ(l.Handle(1), 1099511627776LL);

  DoubleToggle d;
  engine::ReadFields(d, engine::Json::parse(R"({"enabled": false, "newValue": 2.5})"));
  // The new value is read even though the toggle is off; Handle still returns its argument.
  EXPECT_EQ(d.newValue, 2.5);
  EXPECT_EQ(d.Handle(1.25), 1.25);

  FloatToggle f;
  f.enabled = true;
  // 0.5 has an exact binary form, so widening the float for JSON does not change it.
  f.newValue = 0.5f;
  const engine::Json written = engine::WriteFields(f);
  EXPECT_EQ(written, engine::Json::parse(R"({"enabled": true, "newValue": 0.5})"));
}

}  // namespace
}  // namespace KobuToolKit::testing
