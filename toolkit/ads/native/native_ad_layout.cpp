/*
 * Builds three object trees for native ads in code, from small helpers that place a box and add
 * one widget to it. Each builder makes its root or page, switches it off, adds the widgets under a
 * container, and only then adds the panel component and points its fields at them. That order
 * matters, because a component added to an object that is on could wake before its fields are set.
 * The container is switched off as well, so turning a panel on does not by itself show an empty
 * ad.
 */
#include "toolkit/ads/native/native_ad_layout.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_ad_panel.h"
#include "toolkit/ads/native/native_collap_panel.h"
#include "toolkit/ads/native/native_inter_close.h"
#include "toolkit/ads/native/native_inter_panel.h"

namespace KobuToolKit::NativeAdLayout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr Color kCard{0.98f, 0.98f, 0.96f, 1};
constexpr Color kInk{0.13f, 0.13f, 0.15f, 1};
constexpr Color kGrey{0.38f, 0.38f, 0.42f, 1};
constexpr Color kBadge{1, 0.84f, 0.29f, 1};
constexpr Color kShade{0, 0, 0, 0.92f};

// Placement of one element relative to its parent. Where the two anchors differ on an axis, the
// size is added to the parent's extent on that axis: anchors 0 to 1 with width -200 in a 960 wide
// parent give 760. Where they are equal, it is the plain size.
struct Box {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
};

GameObject& Make(std::string_view name, RectTransform* parent, const Box& box) {
  GameObject& object = engine::ui::CreateUIObject(name, parent);
  RectTransform& rt = *engine::ui::GetRectTransform(object);
  rt.SetAnchorMin(box.anchorMin);
  rt.SetAnchorMax(box.anchorMax);
  rt.SetPivot(box.pivot);
  rt.SetSizeDelta(box.size);
  rt.SetAnchoredPosition(box.position);
  return object;
}

RectTransform* RectOf(GameObject& object) {
  return engine::ui::GetRectTransform(object);
}

// Texts do not take taps, so a tap on one reaches whatever lies behind it, such as the container's
// card.
engine::ui::Text& Label(std::string_view name, RectTransform* parent, const Box& box,
                        std::string_view text, int size, Color color,
                        TextAnchor alignment = TextAnchor::MiddleLeft, bool bold = false) {
  auto* label = Make(name, parent, box).AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  if (bold) label->SetFontStyle(engine::ui::FontStyle::Bold);
  return *label;
}

engine::ui::RawImage& Picture(std::string_view name, RectTransform* parent, const Box& box) {
  auto* picture = Make(name, parent, box).AddComponent<engine::ui::RawImage>();
  picture->SetRaycastTarget(false);
  return *picture;
}

// A background that takes taps (the container's clicks go to the ad).
void Card(GameObject& object, Color color) {
  object.AddComponent<engine::ui::Image>()->SetColor(color);
}

// A green button with its label; the label is returned.
engine::ui::Text& ActionButton(RectTransform* parent, const Box& box, int fontSize) {
  GameObject& button = Make("CallToAction", parent, box);
  auto* image = button.AddComponent<engine::ui::Image>();
  // The object gets an image but no Button component, so it has no click handler of its own. The
  // image keeps its default raycast setting, unlike the badge and the pictures.
  image->SetSprite("button_green");
  // Stretched over the whole button, so the caption stays centred at whatever size the caller
  // picks. "INSTALL" stands until a panel writes the ad's own text into the returned label.
  return Label("Text", RectOf(button), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "INSTALL",
               fontSize, Color::White(), TextAnchor::MiddleCenter, true);
}

void AdBadge(RectTransform* parent, const Box& box, int fontSize) {
  GameObject& badge = Make("AdBadge", parent, box);
  auto* image = badge.AddComponent<engine::ui::Image>();
  image->SetColor(kBadge);
  image->SetRaycastTarget(false);
  Label("Text", RectOf(badge), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Ad", fontSize, kInk,
        TextAnchor::MiddleCenter, true);
}

}  // namespace

GameObject& BuildNativeAdPanel(RectTransform* parent) {
  GameObject& root =
      Make("NativeAdPanel", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 720}});
  // Off before any component is added: NativeAdPanel reads its references when it is enabled, so
  // it must not wake until the wiring at the end is done.
  root.SetActive(false);
  RectTransform* rootRect = RectOf(root);
  GameObject& container =
      Make("Container", rootRect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Card(container, kCard);
  RectTransform* box = RectOf(container);

  // Measured from the bottom of the 720 high panel, the picture covers 320 to 700. The icon below
  // it ends at 290, which leaves a gap of 30.
  auto& image =
      Picture("ContentImage", box, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {920, 380}});
  auto& icon = Picture("Icon", box, {{0, 0}, {0, 0}, {0, 0}, {20, 150}, {140, 140}});
  auto& adChoices = Picture("AdChoices", box, {{1, 1}, {1, 1}, {1, 1}, {-8, -8}, {48, 48}});
  AdBadge(box, {{0, 1}, {0, 1}, {0, 1}, {8, -8}, {64, 40}}, 26);
  // Starts 20 to the right of the icon, which ends at 160. The width is 960 - 200 = 760, so the
  // text ends at 940 and keeps a margin of 20. The body below uses the same columns.
  auto& headline = Label("Headline", box, {{0, 0}, {1, 0}, {0, 0}, {180, 240}, {-200, 50}}, "", 40,
                         kInk, TextAnchor::MiddleLeft, true);
  auto& body = Label("Body", box, {{0, 0}, {1, 0}, {0, 0}, {180, 150}, {-200, 90}}, "", 28, kGrey,
                     TextAnchor::UpperLeft);
  auto& advertiser =
      Label("Advertiser", box, {{0, 0}, {0, 0}, {0, 0}, {20, 90}, {420, 40}}, "", 26, kGrey);
  // The rating text must stay a direct child of this row, because NativeAdFill::SetRating switches
  // the label's parent on and off. Placed straight in the container, a low rating would hide the
  // whole ad.
  GameObject& ratingRow = Make("RatingRow", box, {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {260, 50}});
  auto* star = Make("Star", RectOf(ratingRow), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44}})
                   .AddComponent<engine::ui::Image>();
  star->SetSprite("star");
  star->SetRaycastTarget(false);
  // Fills the row from 56 on, past the 44 wide star and a gap of 12. The width of -56 takes the
  // same amount off again, so the text ends at the row's right edge.
  auto& rating = Label("RatingText", RectOf(ratingRow),
                       {{0, 0}, {1, 1}, {0, 0.5f}, {56, 0}, {-56, 0}}, "", 32, kInk);
  auto& cta = ActionButton(box, {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 100}}, 36);

  auto* panel = root.AddComponent<NativeAdPanel>();
  panel->ContainerObj = engine::Ref<GameObject>(container);
  panel->ContentImage = engine::Ref<engine::ui::RawImage>(image);
  panel->IconLogoImage = engine::Ref<engine::ui::RawImage>(icon);
  panel->IconAdChoicesImage = engine::Ref<engine::ui::RawImage>(adChoices);
  panel->HeadLineText = engine::Ref<engine::ui::Text>(headline);
  panel->BodyText = engine::Ref<engine::ui::Text>(body);
  panel->AdvertiserText = engine::Ref<engine::ui::Text>(advertiser);
  panel->RatingText = engine::Ref<engine::ui::Text>(rating);
  panel->CallToActionText = engine::Ref<engine::ui::Text>(cta);
  // NativeAdPanel switches this on in OnShow once it holds data. The root stays off too, so both
  // must be on for the ad to be seen.
  container.SetActive(false);
  return root;
}

GameObject& BuildNativeCollapPanel(RectTransform* parent) {
  // Anchored to the parent's whole bottom edge with a width of 0 added, so the strip is as wide as
  // its parent and 300 high.
  GameObject& root =
      Make("NativeCollapPanel", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}});
  root.SetActive(false);
  RectTransform* rootRect = RectOf(root);
  GameObject& container =
      Make("Container", rootRect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Card(container, kCard);
  RectTransform* box = RectOf(container);

  auto& icon = Picture("Icon", box, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 10}, {150, 150}});
  // Sits 30 above the middle of the strip, covering 100 to 260 from the bottom. The button below
  // it ends at 96, so the two do not touch.
  auto& image =
      Picture("ContentImage", box, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 30}, {200, 160}});
  // Kept 70 in from the right edge to clear the close button, which reaches 52 in.
  auto& adChoices = Picture("AdChoices", box, {{1, 1}, {1, 1}, {1, 1}, {-70, -6}, {40, 40}});
  AdBadge(box, {{0, 1}, {0, 1}, {0, 1}, {8, -8}, {56, 34}}, 22);
  // The width leaves out 190 on the left for the icon and 250 on the right for the picture. In a
  // strip 1080 wide the text runs from 190 to 830, and the picture starts at 860.
  auto& headline = Label("Headline", box, {{0, 1}, {1, 1}, {0, 1}, {190, -30}, {-440, 50}}, "", 36,
                         kInk, TextAnchor::MiddleLeft, true);
  auto& body = Label("Body", box, {{0, 1}, {1, 1}, {0, 1}, {190, -85}, {-440, 90}}, "", 26, kGrey,
                     TextAnchor::UpperLeft);
  auto& advertiser =
      Label("Advertiser", box, {{0, 0}, {0, 0}, {0, 0}, {190, 20}, {360, 40}}, "", 24, kGrey);
  auto& cta = ActionButton(box, {{1, 0}, {1, 0}, {1, 0}, {-20, 16}, {260, 80}}, 32);

  // The pivot is the centre, 20 in from the corner, and half the size is 32. The button therefore
  // sticks out 12 beyond the strip's top and right edges.
  GameObject& close = Make("BtnClose", box, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {64, 64}});
  auto* closeImage = close.AddComponent<engine::ui::Image>();
  closeImage->SetSprite("icon_close");
  auto* closeButton = close.AddComponent<engine::ui::Button>();
  // Built off, so it can be neither seen nor tapped until its object is switched on. The panel
  // reaches it through btnClose.
  close.SetActive(false);

  // This layout has no rating row, so there is no rating text to wire.
  auto* panel = root.AddComponent<NativeCollapPanel>();
  panel->ContainerObj = engine::Ref<GameObject>(container);
  panel->ContentImage = engine::Ref<engine::ui::RawImage>(image);
  panel->IconLogoImage = engine::Ref<engine::ui::RawImage>(icon);
  panel->IconAdChoicesImage = engine::Ref<engine::ui::RawImage>(adChoices);
  panel->HeadLineText = engine::Ref<engine::ui::Text>(headline);
  panel->BodyText = engine::Ref<engine::ui::Text>(body);
  panel->AdvertiserText = engine::Ref<engine::ui::Text>(advertiser);
  panel->CallToActionText = engine::Ref<engine::ui::Text>(cta);
  panel->btnClose = engine::Ref<engine::ui::Button>(closeButton);
  container.SetActive(false);
  return root;
}

GameObject& BuildNativeInterPage(std::string_view hostName) {
  GameObject& host = engine::ui::CreateUIObject(hostName);
  auto* canvas = host.AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(CustomNativeInter::kSortingOrder);
  auto* scaler = host.AddComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  // Width and height weigh equally in the scale. On a screen that is not 9:16 the canvas is
  // therefore not exactly 1080x1920 units, and the positions below hang on anchors instead of
  // absolute coordinates.
  scaler->SetMatchWidthOrHeight(0.5f);
  RectTransform* hostRect = RectOf(host);
  const Box full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

  // A sibling of the page, not its child, so the black backdrop can be on while the page is off.
  GameObject& background = Make("BGNativeInter", hostRect, full);
  background.AddComponent<engine::ui::Image>()->SetColor(Color::Black());
  background.SetActive(false);

  GameObject& page = Make("Page", hostRect, full);
  // Off before NativeInterPanel and NativeInterClose are added below, for they would otherwise
  // wake without their references.
  page.SetActive(false);
  RectTransform* pageRect = RectOf(page);
  GameObject& container = Make("Container", pageRect, full);
  Card(container, kShade);
  RectTransform* box = RectOf(container);
  // This is a starting size. Centred 260 above the middle of a 1920 high canvas, the picture
  // covers 788 to 1652 from the bottom, clear of the 560 high card.
  auto& image = Picture("ContentImage", box,
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {1080, 864}});
  GameObject& card = Make("Card", box, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 560}});
  auto* cardImage = card.AddComponent<engine::ui::Image>();
  cardImage->SetColor(kCard);
  // The card lets taps through to the container behind it, whose shade image takes them.
  cardImage->SetRaycastTarget(false);
  RectTransform* cardRect = RectOf(card);
  auto& icon = Picture("Icon", cardRect, {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {180, 180}});
  auto& headline = Label("Headline", cardRect, {{0, 1}, {1, 1}, {0, 1}, {250, -50}, {-290, 70}}, "",
                         52, kInk, TextAnchor::MiddleLeft, true);
  auto& advertiser = Label("Advertiser", cardRect,
                           {{0, 1}, {1, 1}, {0, 1}, {250, -130}, {-290, 50}}, "", 34, kGrey);
  auto& body = Label("Body", cardRect, {{0, 1}, {1, 1}, {0, 1}, {40, -250}, {-80, 150}}, "", 38,
                     kGrey, TextAnchor::UpperLeft);
  auto& cta = ActionButton(cardRect, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {640, 120}}, 48);
  // The countdown and the close button share a spot that reaches 118 in from the right edge.
  // Starting at 150 keeps the logo 32 clear of them.
  auto& adChoices = Picture("AdChoices", box, {{1, 1}, {1, 1}, {1, 1}, {-150, -30}, {56, 56}});
  AdBadge(box, {{0, 1}, {0, 1}, {0, 1}, {30, -30}, {90, 56}}, 34);

  // Hangs on the page, not on the container, as do the notice and the close group. Switching the
  // container therefore leaves these three alone.
  GameObject& countdown =
      Make("CountDown", pageRect, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, {96, 96}});
  countdown.AddComponent<engine::ui::Image>()->SetSprite("overlay_round");
  auto& countdownText = Label("Text", RectOf(countdown), full, "5", 48, Color::White(),
                              TextAnchor::MiddleCenter, true);
  countdown.SetActive(false);
  GameObject& info =
      Make("GroupInfor", pageRect, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {560, 60}});
  Label("Text", RectOf(info), full, "You can close this ad in a moment", 30, Color::White(),
        TextAnchor::MiddleCenter);
  info.SetActive(false);
  // Same box as the countdown, so the close button appears exactly where the count was. The two
  // are meant to be on one at a time.
  GameObject& closeGroup =
      Make("CloseGroup", pageRect, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, {96, 96}});
  // The components receive this button, not the group around it. While the group is off, switching
  // on the button's own object does not show it.
  GameObject& close = Make("BtnClose", RectOf(closeGroup), full);
  close.AddComponent<engine::ui::Image>()->SetSprite("icon_close");
  auto* closeButton = close.AddComponent<engine::ui::Button>();
  closeGroup.SetActive(false);

  auto* panel = page.AddComponent<NativeInterPanel>();
  panel->ContainerObj = engine::Ref<GameObject>(container);
  panel->ContentImage = engine::Ref<engine::ui::RawImage>(image);
  panel->IconLogoImage = engine::Ref<engine::ui::RawImage>(icon);
  panel->IconAdChoicesImage = engine::Ref<engine::ui::RawImage>(adChoices);
  panel->HeadLineText = engine::Ref<engine::ui::Text>(headline);
  panel->BodyText = engine::Ref<engine::ui::Text>(body);
  panel->AdvertiserText = engine::Ref<engine::ui::Text>(advertiser);
  panel->CallToActionText = engine::Ref<engine::ui::Text>(cta);
  panel->buttonClose = engine::Ref<engine::ui::Button>(closeButton);
  // Shares the close button with NativeInterPanel, so a change to that object affects both
  // components.
  auto* closer = page.AddComponent<NativeInterClose>();
  closer->countDownText = engine::Ref<engine::ui::Text>(countdownText);
  closer->countDownObj = engine::Ref<GameObject>(countdown);
  closer->groupInfor = engine::Ref<GameObject>(info);
  closer->btnClose = engine::Ref<engine::ui::Button>(closeButton);
  container.SetActive(false);

  // Sits on the host, which stays on, and holds the page's panel and the backdrop that start
  // switched off.
  auto* owner = host.AddComponent<CustomNativeInter>();
  owner->nativeInterPanel = engine::Ref<NativeInterPanel>(panel);
  owner->BGNativeInter = engine::Ref<GameObject>(background);
  owner->_canvas = engine::Ref<engine::ui::Canvas>(canvas);
  return host;
}

}  // namespace KobuToolKit::NativeAdLayout
