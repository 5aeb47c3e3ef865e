/*
 * Pins down how the player's data maps to the preference store: the default for each missing key,
 * the key and value each setter writes, and the rules applied on the way in or out. Tests go
 * through the static UserData calls on one side and look at the fixture's store directly on the
 * other, so a fault in a setter can't be hidden by a matching one in its getter. The level wrap is
 * state shared by all UserData calls, and the fixture removes it after each test.
 */
#include "shell/data/user_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "tests/shell/data/shell_fixture.h"

namespace game::testing {
namespace {

using UserDataTest = ShellTest;

TEST_F(UserDataTest, AFreshInstallReadsTheDefaults) {
  struct Default {
    const char* property;
    // Returning double lets flags, whole numbers and fractions share one table; flags become 0 or
    // 1, and the values here are all exact in a double.
    std::function<double()> read;
    double expected;
  };
  const Default defaults[] = {
      {"debug_mode", [] { return UserData::debug_mode(); }, 0},
      {"soundOn", [] { return UserData::soundOn(); }, 1},
      {"musicOn", [] { return UserData::musicOn(); }, 1},
      {"vibrateOn", [] { return UserData::vibrateOn(); }, 1},
      {"Cash", [] { return UserData::Cash(); }, 0},
      {"SelectedLevel", [] { return UserData::SelectedLevel(); }, 1},
      {"CountLevel", [] { return UserData::CountLevel(); }, 1},
      {"SelectedBow", [] { return UserData::SelectedBow(); }, 1},
      {"IsBowUnlocked(1)", [] { return UserData::IsBowUnlocked(1); }, 1},
      {"IsBowUnlocked(2)", [] { return UserData::IsBowUnlocked(2); }, 0},
      {"UnlockRandomPrice", [] { return UserData::UnlockRandomPrice(); }, 500},
      {"currentNewSkinProgress", [] { return UserData::currentNewSkinProgress(); }, 0},
      {"AmountRewardVideo", [] { return UserData::AmountRewardVideo(); }, 0},
      {"OfflinePlay", [] { return UserData::OfflinePlay(); }, 0},
  };
  for (const Default& d : defaults) EXPECT_EQ(d.read(), d.expected) << d.property;
}

// Each value differs from the default of its property, so a setter that stored nothing would show.
// The raw keys are read first, then the store is reopened and the getters must give the same
// values from the file.
TEST_F(UserDataTest, EveryPropertyIsStoredAtOnceUnderItsKeyAndSurvivesARestart) {
  UserData::Setdebug_mode(true);
  UserData::SetsoundOn(false);
  UserData::SetmusicOn(false);
  UserData::SetvibrateOn(false);
  UserData::SetCash(1234);
  // No level wrap has been lent in this test, so 7 is stored unchanged.
  UserData::SetSelectedLevel(7);
  UserData::SetCountLevel(31);
  UserData::SetSelectedBow(4);
  UserData::SetBowUnlocked(4);
  UserData::SetUnlockRandomPrice(1500);
  UserData::SetcurrentNewSkinProgress(0.75f);
  UserData::SetAmountRewardVideo(3);
  UserData::SetOfflinePlay(true);

  // Keys as stored on players' devices: a renamed key would lose everyone's progress.
  const std::pair<const char*, int> ints[] = {
      {"KeyDebugMode", 1},         {"KeySound", 0},       {"KeyMusic", 0},
      {"KeyVibrate", 0},           {"KeyUserCash", 1234}, {"KeySelectedLevel", 7},
      {"CountLevel", 31},          {"KeySelectedBow", 4}, {"KeySelectedBow4", 1},
      {"UnlockRandomPrice", 1500}, {"KeyRewardVideo", 3}, {"KeyOfflinePlay", 1},
  };
  // The fallback of -99 matches no expected value, so a missing key fails instead of passing by
  // chance.
  for (const auto& [key, value] : ints) EXPECT_EQ(store_.GetInt(key, -99), value) << key;
  EXPECT_FLOAT_EQ(store_.GetFloat("currentNewSkinProgress", -1), 0.75f);

  Restart();
  EXPECT_TRUE(UserData::debug_mode());
  EXPECT_FALSE(UserData::soundOn());
  EXPECT_FALSE(UserData::musicOn());
  EXPECT_FALSE(UserData::vibrateOn());
  EXPECT_EQ(UserData::Cash(), 1234);
  EXPECT_EQ(UserData::SelectedLevel(), 7);
  EXPECT_EQ(UserData::CountLevel(), 31);
  EXPECT_EQ(UserData::SelectedBow(), 4);
  EXPECT_TRUE(UserData::IsBowUnlocked(4));
  EXPECT_EQ(UserData::UnlockRandomPrice(), 1500);
  EXPECT_FLOAT_EQ(UserData::currentNewSkinProgress(), 0.75f);
  EXPECT_EQ(UserData::AmountRewardVideo(), 3);
  EXPECT_TRUE(UserData::OfflinePlay());
}

// A stored 2 or -1 counts as off, not as "nonzero means on". This differs from a missing key,
// which gives the property's own default: sound with no key is on, sound stored as 2 is off.
TEST_F(UserDataTest, AFlagReadsTrueOnlyWhenItsStoredIntegerIsExactlyOne) {
  struct Flag {
    const char* key;
    std::function<bool()> read;
  };
  const Flag flags[] = {
      {"KeySound", [] { return UserData::soundOn(); }},
      {"KeyMusic", [] { return UserData::musicOn(); }},
      {"KeyVibrate", [] { return UserData::vibrateOn(); }},
      {"KeyDebugMode", [] { return UserData::debug_mode(); }},
      {"KeyOfflinePlay", [] { return UserData::OfflinePlay(); }},
  };
  for (const Flag& flag : flags) {
    const std::pair<int, bool> readings[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, reads] : readings) {
      // Written behind the facade's back: every read goes to the store.
      store_.SetInt(flag.key, stored);
      EXPECT_EQ(flag.read(), reads) << flag.key << " stored as " << stored;
    }
  }
}

// The last level itself is still kept: with 66 levels, 66 stays 66 and 67 becomes 1. Any overshoot
// lands on the same level without a modulo, so with 20 levels and a repeat start of 4, both 21 and
// 100 become 4.
TEST_F(UserDataTest, ALevelPastTheLastStoresTheRepeatStartLevelWhileTheCountGoesOn) {
  struct Case {
    int totalLevel, repeatStart, assigned, stored;
  };
  const Case cases[] = {
      {66, 1, 67, 1}, {66, 1, 66, 66}, {66, 1, 12, 12}, {20, 4, 21, 4}, {20, 4, 100, 4},
  };
  for (const Case& c : cases) {
    UseLevelWrap(c.totalLevel, c.repeatStart);
    UserData::SetSelectedLevel(c.assigned);
    EXPECT_EQ(store_.GetInt("KeySelectedLevel", -99), c.stored)
        << c.assigned << " with " << c.totalLevel << " levels";
  }
  // The wrap from the last row, 20 levels, is still in force here, which is what makes keeping 67
  // a real check.
  UserData::SetCountLevel(67);
  EXPECT_EQ(UserData::CountLevel(), 67) << "the progression counter never wraps";
  UserData::IncreaseCountLevel();
  EXPECT_EQ(UserData::CountLevel(), 68);
  // Adding one to INT_MAX would be signed overflow, which is undefined in C++, so the increase has
  // to stop at the maximum.
  UserData::SetCountLevel(INT_MAX);
  UserData::IncreaseCountLevel();
  EXPECT_EQ(UserData::CountLevel(), INT_MAX) << "a stored maximum stays, it never overflows";
}

TEST_F(UserDataTest, TheWrapIsAskedAtEveryAssignmentAndWithoutOneALevelIsStoredAsGiven) {
  UserData::SetSelectedLevel(500);
  EXPECT_EQ(UserData::SelectedLevel(), 500) << "no game config lent its numbers";

  // A repeat-start that changes at run time (a settled remote value) applies at once.
  UserData::LevelWrap wrap{20, 4};
  // The function holds the local by reference and copies it at each call, so a later change to it
  // reaches the next assignment without lending the wrap again.
  UserData::UseLevelWrap([&wrap] { return wrap; });
  UserData::SetSelectedLevel(21);
  EXPECT_EQ(UserData::SelectedLevel(), 4);
  wrap.level_repeat_start = 9;
  // The same 21 is past the 20 levels as before, but now becomes 9, which shows that the numbers
  // were not remembered from the first assignment.
  UserData::SetSelectedLevel(21);
  EXPECT_EQ(UserData::SelectedLevel(), 9);
}

TEST_F(UserDataTest, BowOneIsAlwaysOwnedAndOtherBowsOnlyOnceUnlocked) {
  store_.SetInt("KeySelectedBow1", 0);  // even a store that says otherwise
  EXPECT_TRUE(UserData::IsBowUnlocked(1));
  // Asking about bow 1 also writes: the 0 stored above has been replaced by 1. Asking about other
  // bows must leave the store alone, as checked below.
  EXPECT_EQ(store_.GetInt("KeySelectedBow1", -99), 1);

  EXPECT_FALSE(UserData::IsBowUnlocked(3));
  EXPECT_FALSE(store_.HasKey("KeySelectedBow3")) << "asking about a locked bow stores nothing";
  UserData::SetBowUnlocked(3);
  EXPECT_TRUE(UserData::IsBowUnlocked(3));
  EXPECT_FALSE(UserData::IsBowUnlocked(2));
  // The ownership keys are the selected bow's key with the id added, so unlocking bow 3 must not
  // change the selection from its default of 1.
  EXPECT_EQ(UserData::SelectedBow(), 1) << "ownership keys are not the selected bow's key";
}

}  // namespace
}  // namespace game::testing
