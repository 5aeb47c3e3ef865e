/*
 * Turns the rate prompt's display conditions into JSON and back. ToJson writes through the field
 * list declared in Fields, while Parse looks up each key by hand, checks its type and range, and
 * hands out a result only when every check passes. A new field therefore has to be added to both.
 * RateTypeFrom decides which rateType values are accepted, for Parse and for the field codec at
 * the end alike.
 */
#include "toolkit/rate/display_conditions.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace KobuToolKit {
namespace {

// The position is the number accepted in JSON: 0 is RateLocal, 1 RateNative, 2 Both. Reordering
// the list changes what stored numbers mean.
constexpr std::array kRateTypes{RateType::RateLocal, RateType::RateNative, RateType::Both};
constexpr int kMostStars = 5;

// Accepts an integer from 0 to 2 or a member's exact name. 3, -1, 1.0 and "both" all give nullopt.
std::optional<RateType> RateTypeFrom(const engine::Json& j) {
  if (j.is_number_integer()) {
    const auto value = j.get<std::int64_t>();
    if (value >= 0 && value < static_cast<std::int64_t>(kRateTypes.size())) {
      return kRateTypes[static_cast<std::size_t>(value)];
    }
  } else if (j.is_string()) {
    for (RateType type : kRateTypes) {
      if (ToString(type) == j.get<std::string>()) return type;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view ToString(RateType type) {
  switch (type) {
    case RateType::RateLocal:
      return "RateLocal";
    case RateType::RateNative:
      return "RateNative";
    case RateType::Both:
      return "Both";
  }
  return "RateLocal";
}

std::string_view ToString(RateOptions option) {
  switch (option) {
    case RateOptions::Rated:
      return "Rated";
    case RateOptions::NotNow:
      return "NotNow";
    case RateOptions::Never:
      return "Never";
    case RateOptions::NativeSuccess:
      return "NativeSuccess";
    case RateOptions::NativeFailed:
      return "NativeFailed";
  }
  return "NotNow";
}

void DisplayConditions::Fields(engine::FieldSet<DisplayConditions>& f) {
  // clang-format off
  using D = DisplayConditions;
  // The key strings, including the spelling "minSessiosnCount", must match those in Parse, or text
  // written by ToJson loses that value when read back.
  f("useSessionsCount", &D::useSessionsCount)
   ("minSessiosnCount", &D::minSessiosnCount)
   ("useLevelCount", &D::useLevelCount)
   ("firstLevelShowRate", &D::firstLevelShowRate)
   ("numberLevelBetweenShowRate", &D::numberLevelBetweenShowRate)
   ("levelShowNativeRateAfterRatedSend", &D::levelShowNativeRateAfterRatedSend)
   ("mainText", &D::mainText)
   ("minStarsToSend", &D::minStarsToSend)
   ("rateType", &D::rateType);
  // clang-format on
}

std::string DisplayConditions::ToJson() const {
  // Write needs a context that can name game objects; these fields refer to none, so an empty id
  // is enough.
  struct NoRefs final : engine::WriteContext {
    std::string LocalId(const engine::GameObject&) const override { return {}; }
  } context;
  return engine::FieldSet<DisplayConditions>::Get()
      .Write(*this, context)
      .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::optional<DisplayConditions> DisplayConditions::Parse(std::string_view text, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<DisplayConditions> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // With exceptions off, malformed text comes back as a discarded value, which the next line
  // tests.
  const engine::Json document = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return fail("not valid JSON");
  if (!document.is_object()) return fail("not a JSON object");

  DisplayConditions out;
  // A missing key counts as success and leaves the default in place; a key that is present but
  // null fails, since null is not a boolean.
  const auto flag = [&](const char* name, bool& field) {
    const auto it = document.find(name);
    if (it == document.end()) return true;
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
    return true;
  };
  // Reads as 64-bit so that the range check comes before the narrowing: 2147483648 is refused
  // instead of wrapping, and minStarsToSend accepts 5 but not 6.
  const auto count = [&](const char* name, std::int32_t& field, std::int64_t most) {
    const auto it = document.find(name);
    if (it == document.end()) return true;
    if (!it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    if (value < 0 || value > most) return false;
    field = static_cast<std::int32_t>(value);
    return true;
  };
  constexpr std::int64_t kAny = std::numeric_limits<std::int32_t>::max();
  // All the checks run while this table is built; the loop below then reports the first failure in
  // table order. Fields of `out` may already be filled by then, but it is discarded on failure.
  const std::pair<const char*, bool> checks[] = {
      {"useSessionsCount", flag("useSessionsCount", out.useSessionsCount)},
      {"minSessiosnCount", count("minSessiosnCount", out.minSessiosnCount, kAny)},
      {"useLevelCount", flag("useLevelCount", out.useLevelCount)},
      {"firstLevelShowRate", count("firstLevelShowRate", out.firstLevelShowRate, kAny)},
      {"numberLevelBetweenShowRate",
       count("numberLevelBetweenShowRate", out.numberLevelBetweenShowRate, kAny)},
      {"levelShowNativeRateAfterRatedSend",
       count("levelShowNativeRateAfterRatedSend", out.levelShowNativeRateAfterRatedSend, kAny)},
      {"minStarsToSend", count("minStarsToSend", out.minStarsToSend, kMostStars)},
  };
  for (const auto& [name, ok] : checks) {
    if (!ok) return fail(std::string("'") + name + "' has the wrong type or value");
  }
  if (const auto it = document.find("mainText"); it != document.end()) {
    if (!it->is_string()) return fail("'mainText' is not a text");
    out.mainText = it->get<std::string>();
  }
  if (const auto it = document.find("rateType"); it != document.end()) {
    const std::optional<RateType> type = RateTypeFrom(*it);
    if (!type) return fail("'rateType' is not 0, 1 or 2");
    out.rateType = *type;
  }
  return out;
}

}  // namespace KobuToolKit

// Signals a bad value by throwing, where Parse returns nullopt, and leaves `out` untouched in that
// case. It must stay in this source file, because RateTypeFrom sits in the unnamed namespace
// above.
void engine::FieldCodec<KobuToolKit::RateType>::Read(KobuToolKit::RateType& out, const Json& j,
                                                     const ReadContext&) {
  const std::optional<KobuToolKit::RateType> type = KobuToolKit::RateTypeFrom(j);
  if (!type) throw std::invalid_argument("rateType must be 0, 1 or 2");
  out = *type;
}
