// AnimationClip: what the animator needs to know about one state's motion — how long a
// pass lasts, whether it loops, the named operations to call at given times, and which of the
// renderer's whole-figure motions acts it out. Clips are authored as JSON in <assets>/clips/.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
  float time = 0;        // seconds from the start of a pass, 0..length
  std::string function;  // the operation registered on the animator's object
};

// How a figure without a skeleton acts out a clip: the renderer sways, bounces, tilts or
// squashes the whole figure about its feet. Only the drawn picture moves; game state never.
enum class MotionStyle {
  Still,   // no motion (the bow's own clip)
  Idle,    // a slow breath and sway
  Walk,    // a bob per step and a roll from foot to foot
  Couple,  // leaning in towards the partner with a heartbeat pulse
  Dance,   // bouncing while twisting from side to side
  Jump,    // hops with squash and stretch (clapping, cheering, laughing)
  Shake,   // leaning forward, shaking fast (fighting)
  Slump,   // bent forward, shrunk, rocking slowly (sad, sick)
  Fall,    // tipping over backwards and staying down (scared)
  Float,   // lifted off the ground, bobbing (flying, rising)
  Bow,     // bowing forward and back (praying)
  Recoil,  // knocked back, then recovering (hit)
  Lunge,   // winding back, then lunging forward (throwing, eating)
};

// The style's name in clip documents ("Still", "Idle", "Walk", ...: the member's name).
std::string_view NameOf(MotionStyle style);
// The style a clip document names, or none for a name that is not one.
std::optional<MotionStyle> MotionStyleNamed(std::string_view name);

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds of one pass, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time (equal times keep authored order)
  MotionStyle motion = MotionStyle::Still;
};

// Reads a clip document: {"name": "Walking", "length": 1.0, "loop": true, "motion": "Walk",
// "events": [{"time": 0.5, "function": "PlayActionLove"}]}. "length" is required; "name"
// defaults to `fallbackName`, "loop" to false, "motion" to "Still", "events" to none. Anything
// malformed (bad JSON, wrong types, a length that is not positive, an event outside 0..length)
// rejects the whole clip: the reason is logged with `fallbackName` and the result is none. A
// motion name this build does not know only costs the picture: the clip is kept, standing
// still, and the name is logged as a warning.
std::optional<AnimationClip> ParseAnimationClip(std::string_view json,
                                                std::string_view fallbackName);

}  // namespace engine
