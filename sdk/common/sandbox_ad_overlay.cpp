/*
 * Builds a full-screen panel out of engine UI objects and keeps its countdown line current. Open
 * makes the root with its canvas, hangs the panel, text lines and buttons under it, and adds the
 * component last, handing it the countdown text and end time. Update then rewrites that text from
 * real time. Reaching 0 closes nothing: whoever holds the handle from Open has to pass it to
 * Close.
 */
#include "sdk/common/sandbox_ad_overlay.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"

namespace sdk {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;

// Dereferences without a check, so it is only for objects that have a RectTransform, as those from
// CreateUIObject do here.
RectTransform& Rect(engine::GameObject& object) {
  return *engine::ui::GetRectTransform(object);
}

// With the anchors on the parent's opposite corners and no size delta, the rectangle takes the
// parent's size and follows it when that changes.
void Stretch(engine::GameObject& object) {
  RectTransform& rect = Rect(object);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

// A line pinned to the top of the panel, `fromTop` canvas units down.
engine::ui::Text& AddLine(engine::GameObject& panel, std::string_view name, std::string_view text,
                          float fromTop, int fontSize) {
  engine::GameObject& line = engine::ui::CreateUIObject(name, &Rect(panel));
  RectTransform& rect = Rect(line);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  // The anchors span the panel's width, so -40 means 40 units narrower than the panel, while the
  // height is absolute: font size 30 gives 48.
  rect.SetSizeDelta({-40, static_cast<float>(fontSize) * 1.6f});
  // The pivot is on the line's top edge and y grows upwards, so the negated offset moves that edge
  // down from the panel's top.
  rect.SetAnchoredPosition({0, -fromTop});
  auto* label = line.AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color(1, 1, 1, 1));
  label->SetRaycastTarget(false);
  return *label;
}

}  // namespace

engine::Ref<engine::GameObject> SandboxAdOverlay::Open(Content content) {
  // Checked before anything is created, so a refused Open leaves no half-built overlay behind.
  if (engine::World::TryCurrent() == nullptr) {
    engine::Log::Warning("[sandbox ads] no world to show the {} {} screen in", content.network,
                         content.title);
    return {};
  }
  engine::GameObject& root = engine::ui::CreateUIObject(content.objectName);
  // Keeps the overlay up when the game changes scenes while the ad is showing.
  engine::DontDestroyOnLoad(root);
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);

  // The panel catches every touch, so nothing of the game underneath can be tapped.
  engine::GameObject& panel = engine::ui::CreateUIObject("Panel", &Rect(root));
  Stretch(panel);
  panel.AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.08f, 0.09f, 0.12f, 0.96f));

  // Offset of the next line from the top: network at 80, title at 160, placement at 224, countdown
  // at 276. Without a placement the countdown moves up to 224 and leaves no gap.
  float top = 80;
  AddLine(panel, "TxtNetwork", content.network, top, 44).SetFontStyle(engine::ui::FontStyle::Bold);
  top += 80;
  AddLine(panel, "TxtFormat", content.title, top, 36);
  top += 64;
  if (!content.placement.empty()) {
    AddLine(panel, "TxtPlacement", content.placement, top, 26);
    top += 52;
  }
  engine::ui::Text* countdown = nullptr;
  if (content.countdownEnd) {
    // The text is filled in here as well as in Update, so the line is right from the moment it
    // exists.
    countdown = &AddLine(
        panel, "TxtCountdown",
        CountdownText(*content.countdownEnd - engine::Time::realtimeSinceStartup()), top, 30);
  }

  // Buttons stacked from the bottom of the panel up.
  float fromBottom = 120;
  // Each step is 120 units and a button is 90 high, which leaves 30 between neighbours. The
  // callbacks can be moved out because Open owns its copy of the content.
  for (Button& entry : content.buttons) {
    engine::GameObject& object = engine::ui::CreateUIObject(entry.name, &Rect(panel));
    RectTransform& rect = Rect(object);
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({0.5f, 0});
    rect.SetSizeDelta({300, 90});
    rect.SetAnchoredPosition({0, fromBottom});
    object.AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.95f, 0.95f, 0.95f, 1));
    auto* button = object.AddComponent<engine::ui::Button>();
    // An empty function is not added as a listener; such a button is still drawn.
    if (entry.onClick) button->onClick.AddListener(std::move(entry.onClick));
    engine::GameObject& label = engine::ui::CreateUIObject("Text", &rect);
    Stretch(label);
    auto* text = label.AddComponent<engine::ui::Text>();
    text->SetText(entry.label);
    text->SetFontSize(32);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must not take the touch meant for the button
    // beneath it.
    text->SetRaycastTarget(false);
    fromBottom += 120;
  }

  auto* overlay = root.AddComponent<SandboxAdOverlay>();
  overlay->countdown_ = countdown;
  overlay->countdownEnd_ = content.countdownEnd;
  return engine::Ref<engine::GameObject>(root);
}

void SandboxAdOverlay::Close(engine::Ref<engine::GameObject>& overlay) {
  // The handle may outlive its object, so it is tested first. Resetting it afterwards makes a
  // second Close with the same handle do nothing.
  if (engine::GameObject* object = overlay.get()) engine::Destroy(object);
  overlay.Reset();
}

std::string SandboxAdOverlay::CountdownText(double secondsLeft) {
  // The small subtraction absorbs rounding noise: 3.0000001 seconds shows 3, where a plain
  // round-up would show 4. 2.3 also shows 3, and a time already past shows 0.
  const double left = secondsLeft > 0 ? std::ceil(secondsLeft - 1e-6) : 0;
  return fmt::format("Closes in {:.0f} s", left);
}

void SandboxAdOverlay::Update() {
  if (!countdownEnd_) return;
  // Looked up through the handle each time, so a text object that has been destroyed is skipped.
  if (engine::ui::Text* text = countdown_.get()) {
    text->SetText(CountdownText(*countdownEnd_ - engine::Time::realtimeSinceStartup()));
  }
}

}  // namespace sdk
