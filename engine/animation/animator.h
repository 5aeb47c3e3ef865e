// Animator: plays one named state at a time from the clips of its object's states, and at
// each event time calls the operations that components of the object registered by name.
// Advanced once a frame by the AnimationSystem after Update, on game time × speed, so a
// timeScale of 0 freezes it; a disabled or inactive animator holds its state and time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace engine {

// What a renderer samples: the state, where in its current pass the playhead is, and the
// motion its clip asks for.
struct AnimatorPose {
  std::string state;
  float normalizedTime = 0;                 // 0..1 of the current pass
  float time = 0;                           // seconds into the current pass
  MotionStyle motion = MotionStyle::Still;  // Still with no state or no usable clip
};

class Animator : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Animator"; }

  // The states this animator can play (each backed by <assets>/clips/<Name>.json). Empty
  // accepts any state name. A listed state without a usable clip still plays, as a
  // one-second non-looping pass without events.
  std::vector<std::string> stateNames;
  // Playback rate; negative values count as 0 (reverse playback is not supported).
  float speed = 1;

  template <class S>
  static void Fields(S& f) {
    f("stateNames", &Animator::stateNames)("speed", &Animator::speed);
  }

  // Raised with the state's name when a non-looping state reaches its end (after the events
  // at its end time). A handler may Play another state.
  Signal<std::string_view> stateEnded;

  // Starts `state` from its beginning, unless it is the current state and still playing: a
  // running state is left alone, a finished non-looping one starts over. An unknown (or
  // empty) state name is logged, once per name, and ignored.
  void Play(std::string_view state);
  // Always (re)starts `state` at `normalizedTime` (0..1 of a pass; for a looping clip only the
  // fraction counts). Layer 0 (or -1, "the default") is the only layer.
  void Play(std::string_view state, int layer, float normalizedTime);

  const std::string& currentState() const { return state_; }
  // True while `state` is current and has not run to its end (looping states never end).
  bool IsPlaying(std::string_view state) const;
  // Position in the current pass, 0..1. A finished non-looping state stays at 1; a looping
  // one starts again from 0 on each pass (see loopCount).
  float normalizedTime() const;
  // Seconds into the current pass.
  float time() const { return static_cast<float>(time_); }
  // Passes of the current state completed since it was started.
  int loopCount() const { return loops_; }
  float length() const;
  AnimatorPose pose() const;

  // Makes `call` the handler of the clip events named `function` for `owner` (normally a
  // component of this object; `call` usually captures it). One handler per owner and name:
  // registering again replaces it. The entry dies with `owner`: a destroyed (or destroying)
  // owner is never called, and a disabled one is skipped.
  void RegisterEvent(Behaviour& owner, std::string function, std::function<void()> call);
  void UnregisterEvent(const Behaviour& owner, std::string_view function);
  void UnregisterEvents(const Behaviour& owner);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Handler {
    Ref<Behaviour> owner;
    std::string function;
    std::function<void()> call;
  };

  // Moves the playhead by `seconds` of animation time, firing the events it passes.
  void Advance(double seconds);
  // Fires the events in [from, to), or [from, to] for the end of a pass. False when a
  // handler played another state, so the old state's pass must stop.
  bool FireEvents(double from, double to, bool includeEnd);
  void CallEvent(const std::string& function);
  void Begin(std::string_view state, double normalizedTime);
  bool Knows(std::string_view state) const;

  std::string state_;
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
  int loops_ = 0;
  bool finished_ = false;
  std::uint64_t playSerial_ = 0;  // bumped by every Play that takes effect
  std::vector<Handler> handlers_;
  std::set<std::string, std::less<>> reported_;  // problems already logged once
};

}  // namespace engine
