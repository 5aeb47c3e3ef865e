/*
 * Checks the value rules of the image and text components: the clamped fill amount, the source of
 * an image's native size, and the repair of malformed UTF-8 in a text. The results are read
 * straight after each setter, without running a frame.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

TEST_F(UITest, FillAmountIsClampedToZeroOne) {
  Image& bar = MakeImage("Bar", MakeCanvas("Canvas"), {0, 0, 10, 10});
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f},
               {-0.5f, 0},
               {1.5f, 1},
               {std::numeric_limits<float>::infinity(), 1},
               {-std::numeric_limits<float>::infinity(), 0},
               {std::nanf(""), 0}};
  // NaN needs its own handling: it compares false with both limits, so a plain clamp would let it
  // through.
  for (const auto& c : cases) {
    bar.SetFillAmount(c.in);
    EXPECT_EQ(bar.fillAmount(), c.out) << "in " << c.in;
  }
}

TEST_F(UITest, NativeSizeComesFromTheRegistryTheResolverOrTheFallback) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = MakeImage("Icon", canvas, {0, 0, 10, 10});
  RectTransform& rt = RT(image);
  SpriteRegistry& sprites = SpriteRegistry::Current();
  sprites.Register("coin", {64, 32});
  int resolved = 0;
  // The lambda counts its calls in a local variable, so it may run only while this test body does.
  sprites.SetResolver([&](std::string_view name) -> std::optional<Vector2> {
    ++resolved;
    if (name == "bow") return Vector2(128, 256);
    return std::nullopt;
  });

  image.SetNativeSize();
  EXPECT_EQ(rt.sizeDelta(), Vector2(10, 10)) << "no sprite, nothing to size to";

  image.SetSprite("coin");
  // With the anchors spread over the canvas, a size delta of 64 would be added to the canvas width
  // instead of being the width.
  rt.SetAnchorMax({1, 1});  // stretched: native size pins the anchors first
  image.SetNativeSize();
  EXPECT_EQ(rt.rect().size(), Vector2(64, 32));
  EXPECT_EQ(rt.anchorMax(), rt.anchorMin());

  image.SetSprite("bow");
  image.SetNativeSize();
  image.SetNativeSize();
  EXPECT_EQ(rt.sizeDelta(), Vector2(128, 256));
  // One call in total: the registered "coin" never reached the resolver, and the second sizing of
  // "bow" did not ask again.
  EXPECT_EQ(resolved, 1) << "a resolved size is remembered";

  // Emptied first, so that a match below can only come from this lookup.
  Log::ClearRecent();
  image.SetSprite("missing");
  image.SetNativeSize();
  EXPECT_EQ(rt.sizeDelta(), sprites.fallbackSize());
  EXPECT_TRUE(Log::Contains("missing"));
}

TEST_F(UITest, TextKeepsEmojiAndReplacesMalformedBytes) {
  Text& label = *MakeElement("Label", MakeCanvas("Canvas"), {0, 0, 10, 10}).AddComponent<Text>();
  label.SetText("Level 3 🎯🔥");
  EXPECT_EQ(label.text(), "Level 3 🎯🔥");
  // 0xC3 announces a continuation byte that "(" is not, and the last two bytes start an emoji that
  // breaks off. Each bad byte becomes its own U+FFFD (EF BF BD), so the broken emoji gives two,
  // and the "(" is kept.
  label.SetText(std::string("ok\xC3(\xF0\x9F", 6));
  EXPECT_EQ(label.text(), "ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine::ui::tests
