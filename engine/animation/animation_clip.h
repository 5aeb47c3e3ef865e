// AnimationClip: what the animator needs to know about one state's motion — how long a
// pass lasts, whether it loops, and the named operations to call at given times. The pose
// data itself belongs to the renderer; clips are authored as JSON in <assets>/clips/.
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

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds of one pass, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time (equal times keep authored order)
};

// Reads a clip document: {"name": "Walking", "length": 1.0, "loop": true,
// "events": [{"time": 0.5, "function": "PlayActionLove"}]}. "length" is required; "name"
// defaults to `fallbackName`, "loop" to false, "events" to none. Anything malformed (bad JSON,
// wrong types, a length that is not positive, an event outside 0..length) rejects the whole
// clip: the reason is logged with `fallbackName` and the result is none.
std::optional<AnimationClip> ParseAnimationClip(std::string_view json,
                                                std::string_view fallbackName);

}  // namespace engine
