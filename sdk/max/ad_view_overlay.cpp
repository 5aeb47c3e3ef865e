/*
 * Builds and removes the UI objects that stand for a banner or MREC view. Creation makes a
 * persistent root canvas, a coloured view under it and a label filling that view, then returns a
 * handle to the root. The caller keeps that handle and later gives it to DestroyOverlay.
 */
#include "sdk/max/ad_view_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "sdk/common/sandbox_ad_overlay.h"

namespace sdk::max {
namespace {

// Above every canvas of the game and the toolkit, under a full-screen ad.
constexpr int kAdViewSortingOrder = SandboxAdOverlay::kSortingOrder - 1000;

}  // namespace

engine::Ref<engine::GameObject> CreateAdViewOverlay(std::string_view objectName,
                                                    std::string_view label, AdViewPlace place,
                                                    engine::Vector2 size,
                                                    engine::Color background) {
  // With no current world the caller gets an empty handle, which DestroyOverlay accepts.
  if (!engine::World::TryCurrent()) return {};
  engine::GameObject& root = engine::ui::CreateUIObject(objectName);
  auto* canvas = root.AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(kAdViewSortingOrder);
  auto* scaler = root.AddComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  engine::DontDestroyOnLoad(root);

  // The canvas is laid out for 1080 x 1920, so pixels convert by the canvas's scale.
  const float scale = canvas->scaleFactor();
  // At a scale of 0.5, a 320 x 50 pixel banner becomes 640 x 100 canvas units; a scale of zero
  // would divide by zero, so the size is then taken unchanged.
  const engine::Vector2 units = scale > 0 ? size / scale : size;
  engine::GameObject& view = engine::ui::CreateUIObject("View", engine::ui::GetRectTransform(root));
  engine::ui::RectTransform& rect = *engine::ui::GetRectTransform(view);
  // The same y serves as anchor and pivot, so the view's own edge meets the screen's edge: at 1
  // its top touches the top, and nothing hangs outside.
  const float y = place == AdViewPlace::Top ? 1.f : place == AdViewPlace::Bottom ? 0.f : 0.5f;
  rect.SetAnchorMin({0.5f, y});
  rect.SetAnchorMax({0.5f, y});
  rect.SetPivot({0.5f, y});
  // Both anchors are the same point, so the size delta is the view's full size.
  rect.SetSizeDelta(units);
  rect.SetAnchoredPosition({0, 0});
  view.AddComponent<engine::ui::Image>()->SetColor(background);

  engine::GameObject& text = engine::ui::CreateUIObject("Label", &rect);
  engine::ui::RectTransform& textRect = *engine::ui::GetRectTransform(text);
  textRect.SetAnchorMin({0, 0});
  textRect.SetAnchorMax({1, 1});
  textRect.SetOffsetMin({0, 0});
  textRect.SetOffsetMax({0, 0});
  auto* labelText = text.AddComponent<engine::ui::Text>();
  labelText->SetText(label);
  labelText->SetFontSize(32);
  labelText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  labelText->SetColor(engine::Color::White());
  labelText->SetRaycastTarget(false);
  return engine::Ref<engine::GameObject>(root);
}

void DestroyOverlay(engine::Ref<engine::GameObject>& overlay) {
  // The handle yields null once the object is gone, so a repeated call does nothing more than
  // reset it.
  if (engine::GameObject* object = overlay.get()) engine::Destroy(object);
  overlay.Reset();
}

}  // namespace sdk::max
