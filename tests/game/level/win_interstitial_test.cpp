// The interstitial before the win screen: asked for through LevelInterstitial when
// GameData's inter_win is on, and the level end and win screen come once, after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/service_scope.h"
#include "game/level/level_interstitial.h"
#include "game/level/level_loader.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

constexpr CharacterType M1 = CharacterType::char_man_1;

class WinInterstitialTest : public LevelTest {
 protected:
  // Wins a one-target level and waits out GameData's delayShowWin (0.5 s here).
  LevelLoader& WinLevel(bool interWin) {
    WriteGameData(interWin ? R"({"inter_win": true, "delayShowWin": 0.5})"
                           : R"({"inter_win": false, "delayShowWin": 0.5})");
    MakeShell();
    MakeAnalytics();
    LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1})}, {});
    tw_.Advance(0.1);
    Play();
    level.ChecKWin(EmojiName::Love, {M1});
    tw_.Advance(0.6);
    return level;
  }
  bool WinShown() { return controller->popupWin->activeSelf(); }

  // The ad side as the facade fills it: records each request and keeps its callback.
  std::vector<std::string> asked;
  std::function<void()> pending;
  LevelInterstitial ads{[this](const std::string& position, std::function<void()> then) {
    asked.push_back(position);
    pending = std::move(then);
  }};
};

TEST_F(WinInterstitialTest,
       WithInterWinTheWinScreenWaitsForTheAdAndComesOnceHoweverOftenItAnswers) {
  engine::ServiceScope<LevelInterstitial> scope(ads);
  WinLevel(true);
  EXPECT_EQ(asked, (std::vector<std::string>{"level_complete"}));
  EXPECT_FALSE(WinShown()) << "not while the ad is up";
  EXPECT_TRUE(Events("level_end").empty());
  ASSERT_TRUE(pending);
  pending();
  pending();
  EXPECT_TRUE(WinShown());
  EXPECT_EQ(Events("level_end").size(), 1u);
}

TEST_F(WinInterstitialTest, WithInterWinOffTheAdSideIsNotAskedAndTheWinScreenFollowsTheDelay) {
  engine::ServiceScope<LevelInterstitial> scope(ads);
  WinLevel(false);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(WinShown());
  EXPECT_EQ(Events("level_end").size(), 1u);
}

TEST_F(WinInterstitialTest, BeforeTheFacadeExistsTheWinScreenFollowsTheDelay) {
  WinLevel(true);
  EXPECT_TRUE(WinShown()) << "no ad side in scope: the level goes on at once";
  EXPECT_EQ(Events("level_end").size(), 1u);
}

TEST_F(WinInterstitialTest, AnAdThatClosesAfterTheLevelIsGoneOpensNothing) {
  engine::ServiceScope<LevelInterstitial> scope(ads);
  LevelLoader& level = WinLevel(true);
  engine::Destroy(level.gameObject());
  tw_.Frames(1);
  ASSERT_TRUE(pending);
  pending();
  EXPECT_FALSE(WinShown());
  EXPECT_TRUE(Events("level_end").empty());
}

}  // namespace
}  // namespace game::testing
