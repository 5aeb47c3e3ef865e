// The steps the native-ad panels share when they draw a NativeAdData: pictures (shown or
// switched off), texts, the one-decimal star rating with its row, the call to action, and
// the picture sizes, which never divide by a side of 0 that outside data may carry.
#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "toolkit/ads/adapters/ad_records.h"

namespace KobuToolKit::NativeAdFill {

inline constexpr const char* kDefaultCallToAction = "INSTALL";

// The rating with exactly one decimal ("4.5", "5.0"); empty for a value that is not a
// number (NaN, infinite).
std::string FormatRating(double rating);
// Whether the rating row shows: a formatted rating of at least 1.0.
bool ShowsRating(double rating);
// The call-to-action text, or "INSTALL" when the ad has none.
std::string CallToAction(const std::string& text);

// Sets the text when the label is there.
void SetText(engine::ui::Text* label, const std::string& text);
// The rating into `label` and its parent row on; the row off for a rating that does not
// show. Nothing without a label.
void SetRating(engine::ui::Text* label, double rating);
// A picture into `image`, opaque white, with its object switched on; with no picture the
// object is switched off. Nothing without an image.
void SetPictureOrHideObject(engine::ui::RawImage* image, const std::string& texture);

// A picture of `picture`'s aspect at `height`; none when a side of the picture is 0.
std::optional<engine::Vector2> FitHeight(const NativeAdPicture& picture, float height);
// The native interstitial's layout at the reference width R: a portrait picture fills the
// screen's height at that width less 200 units, any other takes the width R. None when a
// side of the picture or of the screen is 0.
std::optional<engine::Vector2> FitPage(const NativeAdPicture& picture, float referenceWidth,
                                       float screenWidth, float screenHeight);
// Pins the image's anchors and sets its size (as a picture's native size would).
void SetImageSize(engine::ui::RawImage& image, engine::Vector2 size);

}  // namespace KobuToolKit::NativeAdFill
