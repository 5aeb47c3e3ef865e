/*
 * Checks an input field from focus to the end of an edit: which typed characters it takes, when it
 * reports changes, and when the edit ends. A tap focuses the field, typed text arrives with the
 * next frame, and two listeners record the reported texts in `changes_` and `ends_`. Text assigned
 * in code goes through the same filter and limit.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

class InputFieldTest : public UITest {
 protected:
  // `canvas_` is set by its member initialiser before this body runs. "Elsewhere" lies clear of
  // the 400 x 80 field and gives the tests a place to tap that takes the focus away.
  InputFieldTest() {
    GameObject& o = MakeElement("Name", canvas_, {0, 0, 400, 80});
    o.AddComponent<Image>();
    field_ = o.AddComponent<InputField>();
    label_ = MakeElement("Label", o, {0, 0, 400, 80}).AddComponent<Text>();
    placeholder_ = MakeElement("Hint", o, {0, 0, 400, 80}).AddComponent<Text>();
    field_->SetTextComponent(label_);
    field_->SetPlaceholder(placeholder_);
    field_->onValueChanged.AddListener([this](const std::string& s) { changes_.push_back(s); });
    field_->onEndEdit.AddListener([this](const std::string& s) { ends_.push_back(s); });
    MakeImage("Elsewhere", canvas_, {500, 500, 100, 100});
  }

  // The world outlives this fixture's members, and a focused field reports onEndEdit when
  // the world switches it off.
  ~InputFieldTest() override {
    field_->onValueChanged.RemoveAllListeners();
    field_->onEndEdit.RemoveAllListeners();
  }

  // Text typed in one call arrives within a single frame, so its characters are handled in order
  // during that frame.
  void TypeFrame(std::string_view text) {
    InputInjector().Type(text);
    tw_.Frames(1);
  }

  Canvas& canvas_ = MakeCanvas("Canvas");
  InputField* field_ = nullptr;
  Text* label_ = nullptr;
  Text* placeholder_ = nullptr;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
};

TEST_F(InputFieldTest, TappingFocusesAndTypedTextIsFilteredLimitedAndShown) {
  field_->SetContentType(InputField::ContentType::IntegerNumber);
  field_->SetCharacterLimit(4);
  TypeFrame("12");
  EXPECT_EQ(field_->text(), "") << "an unfocused field takes no text";

  ASSERT_TRUE(Tap("Canvas/Name"));
  tw_.Frames(2);
  ASSERT_TRUE(field_->isFocused());
  // A minus is taken only in front, so "-1a2-" gives "-12". The limit of 4 then has room for just
  // the 3 of "345".
  TypeFrame("-1a2-");
  TypeFrame("345");
  EXPECT_EQ(field_->text(), "-123");
  // There is one report per accepted character; rejected characters report nothing.
  EXPECT_EQ(changes_, (std::vector<std::string>{"-", "-1", "-12", "-123"}));
  EXPECT_EQ(label_->text(), "-123");
  EXPECT_FALSE(placeholder_->enabled());

  // Five backspaces meet four characters, so the last one hits an empty field and must do no harm.
  // The field stays focused, which is why `ends_` is still empty.
  TypeFrame("\b\b\b\b\b");
  EXPECT_EQ(field_->text(), "");
  EXPECT_TRUE(placeholder_->enabled());
  EXPECT_TRUE(ends_.empty());
}

TEST_F(InputFieldTest, SubmittingOrTappingElsewhereEndsTheEditOnce) {
  ASSERT_TRUE(Tap("Canvas/Name"));
  tw_.Frames(2);
  // The newline submits and drops the focus in the middle of the frame's text, so the rest of it
  // finds no focused field.
  TypeFrame("Robin 🏹\nignored");
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"Robin 🏹"}));
  EXPECT_EQ(field_->text(), "Robin 🏹") << "text after the submit is not taken";

  ASSERT_TRUE(Tap("Canvas/Name"));
  tw_.Frames(2);
  TypeFrame("\b");  // the emoji goes whole
  ASSERT_TRUE(Tap("Canvas/Elsewhere"));
  tw_.Frames(2);
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"Robin 🏹", "Robin "}));
}

TEST_F(InputFieldTest, AssignedTextFollowsTheSameRules) {
  field_->SetCharacterLimit(3);
  // The limit counts code points, not bytes or visible symbols: the thumb uses two of the three,
  // which leaves room for "a".
  field_->SetText("👍🏽abc");  // a skin-toned thumb is two code points
  EXPECT_EQ(field_->text(), "👍🏽a");
  // A new content type filters the text already there and reports the change.
  field_->SetContentType(InputField::ContentType::DecimalNumber);
  EXPECT_EQ(field_->text(), "") << "none of the characters is a number";
  // Zero means no limit: "-1.52" is longer than the earlier 3. The second point and the x are
  // dropped, and `changes_` does not grow because this setter stays silent.
  field_->SetCharacterLimit(0);
  field_->SetTextWithoutNotify("-1.5.2x");
  EXPECT_EQ(field_->text(), "-1.52");
  EXPECT_EQ(changes_, (std::vector<std::string>{"👍🏽a", ""}));
}

}  // namespace
}  // namespace engine::ui::tests
