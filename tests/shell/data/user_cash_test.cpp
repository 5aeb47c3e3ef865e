#include "shell/data/user_cash.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "shell/data/user_data.h"
#include "tests/shell/data/shell_fixture.h"

namespace game::testing {
namespace {

class UserCashTest : public ShellTest {
 protected:
  ~UserCashTest() override { engine::Time::SetTimeScale(1); }

  // The cash frame as authored: a counter text beside the coin icon.
  UserCash& MakeCounter() {
    engine::GameObject& frame = engine::ui::CreateUIObject("FrameCash");
    engine::GameObject& label =
        engine::ui::CreateUIObject("TxtCash", engine::ui::GetRectTransform(frame));
    text_ = label.AddComponent<engine::ui::Text>();
    engine::GameObject& coin =
        engine::ui::CreateUIObject("IcCash", engine::ui::GetRectTransform(frame));
    // Fields are authored before the counter wakes, as a scene file would set them.
    UserCash* cash = nullptr;
    {
      auto component = std::make_unique<UserCash>();
      component->txtCash = text_;
      component->icCash = engine::Ref<engine::Transform>(&coin.transform());
      cash = static_cast<UserCash*>(frame.AddComponent(std::move(component)));
    }
    return *cash;
  }

  engine::ui::Text* text_ = nullptr;
};

TEST_F(UserCashTest, TheCounterShowsTheStoredCashFromTheStart) {
  UserData::SetCash(4321);
  UserCash& cash = MakeCounter();
  EXPECT_EQ(text_->text(), "4321");
  EXPECT_EQ(UserCash::instance(), &cash);
}

TEST_F(UserCashTest, UpdateCashAddsOrSpendsWithoutBoundsAndShowsTheSum) {
  struct Case {
    int start, delta, stored;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const Case cases[] = {
      {300, -500, -200},  // the shop checks the price first; the counter does not
      {0, 250, 250},        {-200, 1000, 800},
      {kMax - 1, 5, kMax},  // stops at the end of the range instead of wrapping to a debt
      {kMin + 1, -5, kMin},
  };
  UserCash& cash = MakeCounter();
  for (const Case& c : cases) {
    UserData::SetCash(c.start);
    cash.UpdateCash(c.delta);
    EXPECT_EQ(UserData::Cash(), c.stored) << c.start << " + " << c.delta;
    EXPECT_EQ(text_->text(), std::to_string(c.stored));
  }
}

TEST_F(UserCashTest, AChangePulsesTheCounterOnRealTimeSoItRunsWhileTheGameIsPaused) {
  UserCash& cash = MakeCounter();
  tw_.Frames(1);
  engine::Time::SetTimeScale(0);
  cash.UpdateCash(50);
  EXPECT_FLOAT_EQ(text_->transform().localScale().x, UserCash::kPulseScale);
  tw_.Advance(0.1);
  const float midway = text_->transform().localScale().x;
  EXPECT_GT(midway, UserCash::kPulseScale);
  EXPECT_LT(midway, 1.0f);
  tw_.Advance(0.15);
  EXPECT_FLOAT_EQ(text_->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(text_->transform().localScale().y, 1.0f);
}

}  // namespace
}  // namespace game::testing
