/*
 * Turns the JSON text of a clip into an AnimationClip, and maps motion styles to their names and
 * back. ParseAnimationClip parses the text, seeds the clip with the fallback name and hands it to
 * Read, which fills it in field by field and returns the first problem as text. An empty text
 * means success, so a failing branch in Read must return a non-empty reason. A clip that Read
 * filled only halfway is dropped, so callers get a complete one or none.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Searched from front to back in both directions. The count must match the rows: a spare slot
// would be zero-filled, pairing an empty name with Still, and an empty motion name would then be
// accepted.
constexpr std::array<std::pair<MotionStyle, std::string_view>, 13> kMotionNames{{
    {MotionStyle::Still, "Still"},
    {MotionStyle::Idle, "Idle"},
    {MotionStyle::Walk, "Walk"},
    {MotionStyle::Couple, "Couple"},
    {MotionStyle::Dance, "Dance"},
    {MotionStyle::Jump, "Jump"},
    {MotionStyle::Shake, "Shake"},
    {MotionStyle::Slump, "Slump"},
    {MotionStyle::Fall, "Fall"},
    {MotionStyle::Float, "Float"},
    {MotionStyle::Bow, "Bow"},
    {MotionStyle::Recoil, "Recoil"},
    {MotionStyle::Lunge, "Lunge"},
}};

// A clip from a millisecond to an hour: outside that, a length read into a float or counted
// in loops per frame no longer fits its type (1e308 seconds is no float; 1e-30 seconds loops
// more often per frame than an int counts).
constexpr double kShortestClipSeconds = 0.001;
constexpr double kLongestClipSeconds = 3600;

// The type test comes first because get<double>() throws on a string.
bool IsFiniteNumber(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

// The reason the document is not a clip, or empty when it is one.
std::string Read(const Json& doc, AnimationClip& clip) {
  if (!doc.is_object()) return "the document is not an object";
  if (auto it = doc.find("name"); it != doc.end()) {
    if (!it->is_string()) return "\"name\" is not a string";
    clip.name = it->get<std::string>();
  }
  auto length = doc.find("length");
  if (length == doc.end() || !IsFiniteNumber(*length))
    return "\"length\" is missing or not a number";
  const double seconds = length->get<double>();
  if (!(seconds >= kShortestClipSeconds && seconds <= kLongestClipSeconds)) {
    return fmt::format("\"length\" must be from {} to {} seconds", kShortestClipSeconds,
                       kLongestClipSeconds);
  }
  clip.length = static_cast<float>(seconds);
  if (auto it = doc.find("loop"); it != doc.end()) {
    if (!it->is_boolean()) return "\"loop\" is not true or false";
    clip.loop = it->get<bool>();
  }
  if (auto it = doc.find("motion"); it != doc.end()) {
    if (!it->is_string()) return "\"motion\" is not a name";
    if (const auto style = MotionStyleNamed(it->get<std::string>())) {
      clip.motion = *style;
    } else {
      // clip.motion keeps its default, Still, and clip.name is already final here because the name
      // is read first.
      Log::Warning("animation clip '{}' names the unknown motion '{}'; it is drawn standing still",
                   clip.name, it->get<std::string>());
    }
  }
  auto events = doc.find("events");
  if (events == doc.end()) return {};
  if (!events->is_array()) return "\"events\" is not a list";
  for (const Json& e : *events) {
    if (!e.is_object()) return "an event is not an object";
    auto time = e.find("time");
    auto function = e.find("function");
    if (time == e.end() || !IsFiniteNumber(*time)) return "an event has no numeric \"time\"";
    if (function == e.end() || !function->is_string() || function->get<std::string>().empty()) {
      return "an event has no \"function\" name";
    }
    // Compared before it is made a float, which a time far past the length would not fit.
    const double t = time->get<double>();
    // Both ends are allowed: with a length of 1, events at 0 and 1 are kept and one at 1.01
    // rejects the clip.
    if (t < 0 || t > seconds) return fmt::format("the event at {} lies outside 0..length", t);
    clip.events.push_back(AnimationEvent{static_cast<float>(t), function->get<std::string>()});
  }
  // Animator::FireEvents stops at the first event past its window, so an unsorted list would lose
  // events.
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return {};
}

}  // namespace

std::string_view NameOf(MotionStyle style) {
  for (const auto& [s, name] : kMotionNames) {
    if (s == style) return name;
  }
  return "Still";
}

std::optional<MotionStyle> MotionStyleNamed(std::string_view name) {
  for (const auto& [style, n] : kMotionNames) {
    if (n == name) return style;
  }
  return std::nullopt;
}

std::optional<AnimationClip> ParseAnimationClip(std::string_view json,
                                                std::string_view fallbackName) {
  // With exceptions off, bad text comes back as a discarded value.
  const Json doc = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Log::Error("animation clip '{}' is not valid JSON", fallbackName);
    return std::nullopt;
  }
  AnimationClip clip;
  // Set before Read, which overwrites it only when the document has a name.
  clip.name = std::string(fallbackName);
  if (std::string reason = Read(doc, clip); !reason.empty()) {
    Log::Error("animation clip '{}' is malformed: {}", fallbackName, reason);
    return std::nullopt;
  }
  return clip;
}

}  // namespace engine
