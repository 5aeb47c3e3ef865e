// What testers and the built-in player name on screen: a path, or the text a button shows.
#include "game/autoplay/ui_find.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "tests/support/test_world.h"

namespace game {
namespace {

class UiFindTest : public ::testing::Test {
 protected:
  engine::GameObject& Add(std::string_view name, engine::GameObject& parent) {
    return engine::ui::CreateUIObject(name, engine::ui::GetRectTransform(parent));
  }
  // The text sits on a child object, so a search by text has to get from the label to the button
  // that holds it. The button is hung under root_, which must be set before the first call.
  engine::GameObject& Button(std::string_view name, std::string_view label, bool interactable) {
    engine::GameObject& button = Add(name, *root_);
    button.AddComponent<engine::ui::Button>()->SetInteractable(interactable);
    Add("Label", button).AddComponent<engine::ui::Text>()->SetText(label);
    return button;
  }

  engine::testing::TestWorld tw_;
  engine::GameObject* root_ = nullptr;
};

TEST_F(UiFindTest, APathOrAVisibleTextFindsWhatIsOnScreen) {
  engine::GameObject& root = engine::ui::CreateUIObject("Root");
  root.AddComponent<engine::ui::Canvas>();
  root_ = &root;
  engine::GameObject& play = Button("BtnPlay", "Play", true);
  // The same text as BtnClaim once trimmed, and added before it, so a search that took the first
  // match would return this button, which takes no taps.
  Button("BtnClaimOff", " Claim ", false);
  engine::GameObject& claim = Button("BtnClaim", "Claim", true);
  engine::GameObject& title = Add("Title", root);
  title.AddComponent<engine::ui::Text>()->SetText("Level 3");
  engine::GameObject& hidden = Button("BtnHidden", "Secret", true);
  hidden.SetActive(false);
  tw_.Frames(1);

  const std::pair<const char*, engine::GameObject*> cases[] = {
      {"Root/BtnPlay", &play},     {"Play", &play},     {"  Play ", &play},
      {"Claim", &claim},                                 // the one that takes taps wins
      {"Level 3", &title},         {"Secret", nullptr},  // switched off
      {"Root/BtnHidden", nullptr}, {"", nullptr},       {"Nope", nullptr},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(FindTappable(name), expected) << "'" << name << "'";
  }
  // The names are tried as a list: the first matches a text that is not a button and the second
  // matches nothing, so the third decides.
  EXPECT_EQ(FindButton({"Level 3", "Nope", "Play"}), &play) << "a plain text is no button";
  EXPECT_EQ(FindGoOnButton(), &claim);
  // Now both claim buttons are on screen but neither takes taps, so there is nothing to go on
  // with.
  claim.GetComponent<engine::ui::Button>()->SetInteractable(false);
  EXPECT_EQ(FindGoOnButton(), nullptr) << "no claim that takes a tap";
}

}  // namespace
}  // namespace game
