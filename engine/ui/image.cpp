#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0 : math::Clamp01(amount);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (sprite_.empty() || !rt) return;
  const Vector2 size = SpriteRegistry::Current().NativeSize(sprite_);
  // Pinned anchors first, so the size delta is the size itself.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

}  // namespace engine::ui
