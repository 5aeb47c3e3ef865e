/*
 * Checks how a level judges settled emoji hits: which hit completes a target, in what order
 * targets are met, and what a win does to the stored level and count. The first test is driven by
 * a table: each row builds a level from its targets, feeds its hits to ChecKWin in order, then
 * compares the loader's counters and the change in UserData. The second test calls IsContainerList
 * directly, with the same kinds of pairs the rows use: swapped, repeated and unlisted types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/level_loader.h"
#include "shell/data/user_data.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

constexpr CharacterType M1 = CharacterType::char_man_1;
constexpr CharacterType M2 = CharacterType::char_man_2;
constexpr CharacterType M3 = CharacterType::char_man_3;
constexpr CharacterType W1 = CharacterType::char_woman_1;

struct Settle {
  EmojiName emoji;
  std::vector<CharacterType> types;
};

// After all settles have been fed in, completed is expected in both currentIndexTarget and
// countCompleted, so the index ends one past the last target met.
struct WinCase {
  const char* what;
  std::vector<LevelCharacterEmojiTarget> targets;
  std::vector<Settle> settles;
  int completed;
  bool won;
};

class WinRuleTest : public LevelTest {};

TEST_F(WinRuleTest, OnlyTheCurrentTargetCanBeCompletedAndOnlyByItsEmojiAndTypes) {
  const auto love = [](std::vector<CharacterType> t) { return Target(EmojiName::Love, t); };
  const auto angry = [](std::vector<CharacterType> t) { return Target(EmojiName::Angry, t); };
  const std::vector<WinCase> cases = {
      {"a single hit meets a one-type target", {love({M1})}, {{EmojiName::Love, {M1}}}, 1, true},
      {"a couple does not meet a one-type target",
       {love({M1})},
       {{EmojiName::Love, {M1, W1}}},
       0,
       false},
      {"single hits do not meet a two-type target",
       {angry({M2, W1})},
       {{EmojiName::Angry, {M2}}, {EmojiName::Angry, {W1}}},
       0,
       false},
      {"a couple meets a two-type target in any order",
       {angry({M2, W1})},
       {{EmojiName::Angry, {W1, M2}}},
       1,
       true},
      {"two characters of one listed type meet a two-type target",
       {angry({M2, W1})},
       {{EmojiName::Angry, {M2, M2}}},
       1,
       true},
      {"a type the target does not list",
       {angry({M2, W1})},
       {{EmojiName::Angry, {M2, M3}}},
       0,
       false},
      {"another emoji", {love({M1})}, {{EmojiName::Happy, {M1}}}, 0, false},
      {"a later target's hit does nothing",
       {love({M1}), angry({M2})},
       {{EmojiName::Angry, {M2}}},
       0,
       false},
      {"targets complete in their order",
       {love({M1}), angry({M2})},
       {{EmojiName::Angry, {M2}}, {EmojiName::Love, {M1}}, {EmojiName::Angry, {M2}}},
       2,
       true},
      {"a couple's second call is judged against the next target",
       {angry({M2, W1}), angry({W1, M2})},
       {{EmojiName::Angry, {M2, W1}}, {EmojiName::Angry, {W1, M2}}},
       2,
       true},
      {"hits after the win change nothing",
       {love({M1})},
       {{EmojiName::Love, {M1}}, {EmojiName::Love, {M1}}},
       1,
       true},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Read anew for each row, because a won row moves the stored level and count on by one and the
    // next row starts from there.
    const int level = UserData::SelectedLevel();
    const int count = UserData::CountLevel();
    LevelLoader& loader = MakeLevel(c.targets, {});
    for (const Settle& s : c.settles) loader.ChecKWin(s.emoji, s.types);
    EXPECT_EQ(loader.currentIndexTarget, c.completed);
    EXPECT_EQ(loader.countCompleted, c.completed);
    EXPECT_EQ(loader.isCompleted, c.won);
    EXPECT_EQ(UserData::SelectedLevel(), level + (c.won ? 1 : 0)) << "the level advances once";
    EXPECT_EQ(UserData::CountLevel(), count + (c.won ? 1 : 0));
    // The level goes away, and a frame runs, before the next row builds its own.
    engine::Destroy(loader.gameObject());
    tw_.Frames(1);
  }
}

// Each looked-at entry of the second list is sought in the first without being used up, so {M2,
// M2} passes against {M2, W1}. The first list's size sets how many entries are looked at: with
// {M1}, the M3 in second place is not seen.
TEST_F(WinRuleTest, IsContainerListLooksAtTheFirstEntriesOfTheSecondList) {
  EXPECT_TRUE(LevelLoader::IsContainerList({M2, W1}, {W1, M2}));
  EXPECT_TRUE(LevelLoader::IsContainerList({M2, W1}, {M2, M2}));
  EXPECT_TRUE(LevelLoader::IsContainerList({M1}, {M1, M3})) << "only a.size() entries count";
  EXPECT_FALSE(LevelLoader::IsContainerList({M2, W1}, {M2, M3}));
  EXPECT_FALSE(LevelLoader::IsContainerList({M2, W1}, {M2})) << "too short";
}

}  // namespace
}  // namespace game::testing
