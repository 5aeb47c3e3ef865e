/*
 * Turns the raw values of a native ad into what a panel shows. The setters write straight into the
 * widgets they are given and pass over a null one, so a panel may wire only some of them.
 * FitHeight and FitPage only compute a size, which SetImageSize can then apply.
 */
#include "toolkit/ads/native/native_ad_fill.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace KobuToolKit::NativeAdFill {

std::string FormatRating(double rating) {
  if (!std::isfinite(rating)) return {};
  return fmt::format("{:.1f}", rating);
}

bool ShowsRating(double rating) {
  // The raw value is compared, not the text: 0.96 formats as "1.0" but stays hidden. NaN and
  // infinity give an empty text and fail first.
  return !FormatRating(rating).empty() && rating >= 1.0;
}

std::string CallToAction(const std::string& text) {
  return text.empty() ? std::string(kDefaultCallToAction) : text;
}

void SetText(engine::ui::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetRating(engine::ui::Text* label, double rating) {
  if (!label) return;
  engine::Transform* row = label->transform().parent();
  if (!ShowsRating(rating)) {
    if (row) row->gameObject().SetActive(false);
    return;
  }
  // A row hidden by an earlier ad's bad rating comes back for a good one.
  if (row) row->gameObject().SetActive(true);
  label->SetText(FormatRating(rating));
}

void SetPictureOrHideObject(engine::ui::RawImage* image, const std::string& texture) {
  if (!image) return;
  if (texture.empty()) {
    image->gameObject().SetActive(false);
    return;
  }
  image->gameObject().SetActive(true);
  image->SetTexture(texture);
  image->SetColor(engine::Color::White());
}

std::optional<engine::Vector2> FitHeight(const NativeAdPicture& picture, float height) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  return engine::Vector2(w * height / h, height);
}

std::optional<engine::Vector2> FitPage(const NativeAdPicture& picture, float referenceWidth,
                                       float screenWidth, float screenHeight) {
  if (picture.width <= 0 || picture.height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
    return std::nullopt;
  }
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  if (w < h) {
    // At a reference width of 1080 on a 1080x1920 screen the height is 1720, so a 600x1200 picture
    // becomes 860x1720. A square one takes the return below and becomes 1080x1080.
    const float height = referenceWidth * screenHeight / screenWidth - 200;
    return engine::Vector2(w * height / h, height);
  }
  return engine::Vector2(referenceWidth, h * referenceWidth / w);
}

void SetImageSize(engine::ui::RawImage& image, engine::Vector2 size) {
  engine::ui::RectTransform* rt = image.rectTransform();
  if (!rt) return;
  // With both anchors at one point the size delta is the size itself, not an addition to the
  // parent's.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

}  // namespace KobuToolKit::NativeAdFill
