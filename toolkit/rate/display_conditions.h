// When the rate prompt may appear and what a rating does: the display conditions (from the
// "RateGameData" asset, or the remote key "rate_order" in the same JSON form), the prompt's
// kind (RateType) and the outcome a caller hears (RateOptions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

namespace KobuToolKit {

// The prompt's kind; written as its integer value.
enum class RateType { RateLocal = 0, RateNative = 1, Both = 2 };
// What the player answered.
enum class RateOptions { Rated = 0, NotNow = 1, Never = 2, NativeSuccess = 3, NativeFailed = 4 };

std::string_view ToString(RateType type);
std::string_view ToString(RateOptions option);

struct DisplayConditions {
  bool useSessionsCount = false;
  std::int32_t minSessiosnCount = 0;
  bool useLevelCount = false;
  std::int32_t firstLevelShowRate = 0;
  std::int32_t numberLevelBetweenShowRate = 0;
  // With the native kinds: non-zero lets a submitted rating open the store page.
  std::int32_t levelShowNativeRateAfterRatedSend = 0;
  std::string mainText = "What do you think about this game?";
  // Stars (1 to 5) a rating needs to go to the store page.
  std::int32_t minStarsToSend = 4;
  RateType rateType = RateType::RateLocal;

  static void Fields(engine::FieldSet<DisplayConditions>& f);

  // The JSON form (field names as declared, rateType as its integer).
  std::string ToJson() const;
  // A document from outside (the remote "rate_order"): every field it names must have its
  // type and a sensible value (no negative counts, at most 5 stars, a known rate type);
  // fields it leaves out keep their defaults. None, with `why`, for anything else.
  static std::optional<DisplayConditions> Parse(std::string_view text, std::string* why);
};

}  // namespace KobuToolKit

namespace engine {
// The asset's rateType: its integer value (0 to 2) or member name; anything else is refused
// (the field keeps its value).
template <>
struct FieldCodec<KobuToolKit::RateType> {
  static void Read(KobuToolKit::RateType& out, const Json& j, const ReadContext&);
  static Json Write(const KobuToolKit::RateType& v, const WriteContext&) {
    return Json(static_cast<int>(v));
  }
};
}  // namespace engine
