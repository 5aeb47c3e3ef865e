#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A state whose clip could not be loaded still runs, so game code waiting for its end
// moves on instead of hanging.
const std::shared_ptr<const AnimationClip>& MissingClip() {
  static const auto clip = std::make_shared<const AnimationClip>();
  return clip;
}

// A very short looping clip under a long frame would otherwise spin; passes beyond this in
// one frame are skipped without their events.
constexpr int kMaxPassesPerFrame = 256;

}  // namespace

void Animator::Awake() {
  // Load every authored state up front so a missing clip is reported when the object
  // appears, not in the middle of play.
  AnimationClipLibrary& clips = gameObject().world().GetSystem<AnimationSystem>().clips();
  for (const std::string& name : stateNames) clips.Load(name);
}

void Animator::OnEnable() {
  gameObject().world().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  gameObject().world().GetSystem<AnimationSystem>().Remove(*this);
}

bool Animator::Knows(std::string_view state) const {
  return stateNames.empty() ||
         std::find(stateNames.begin(), stateNames.end(), state) != stateNames.end();
}

void Animator::Play(std::string_view state) {
  if (state == state_ && clip_ && !finished_) return;
  Play(state, 0, 0);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer != 0 && layer != -1 && reported_.emplace(fmt::format("layer {}", layer)).second) {
    Log::Warning("animator on '{}' has only layer 0; playing '{}' there instead of layer {}",
                 gameObject().name, state, layer);
  }
  if (state.empty() || !Knows(state)) {
    if (reported_.emplace(fmt::format("state {}", state)).second) {
      Log::Warning("animator on '{}' has no state '{}'", gameObject().name, state);
    }
    return;
  }
  Begin(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

void Animator::Begin(std::string_view state, double normalizedTime) {
  std::shared_ptr<const AnimationClip> clip =
      gameObject().world().GetSystem<AnimationSystem>().clips().Load(state);
  clip_ = clip ? std::move(clip) : MissingClip();
  state_ = std::string(state);
  ++playSerial_;
  loops_ = 0;
  finished_ = false;
  double fraction = std::max(0.0, normalizedTime);
  fraction = clip_->loop ? fraction - std::floor(fraction) : std::min(1.0, fraction);
  time_ = fraction * clip_->length;
}

bool Animator::IsPlaying(std::string_view state) const {
  return clip_ && !finished_ && state == state_;
}

float Animator::length() const {
  return clip_ ? clip_->length : 0.f;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0;
  if (finished_) return 1;
  return static_cast<float>(time_ / clip_->length);
}

AnimatorPose Animator::pose() const {
  return AnimatorPose{state_, normalizedTime(), time(), clip_ ? clip_->motion : MotionStyle::Still};
}

void Animator::RegisterEvent(Behaviour& owner, std::string function, std::function<void()> call) {
  for (Handler& h : handlers_) {
    if (h.owner.get() == &owner && h.function == function) {
      h.call = std::move(call);
      return;
    }
  }
  handlers_.push_back(Handler{Ref<Behaviour>(owner), std::move(function), std::move(call)});
}

void Animator::UnregisterEvent(const Behaviour& owner, std::string_view function) {
  std::erase_if(handlers_, [&](const Handler& h) {
    return h.owner.get() == &owner && h.function == function;
  });
}

void Animator::UnregisterEvents(const Behaviour& owner) {
  std::erase_if(handlers_, [&](const Handler& h) { return h.owner.get() == &owner; });
}

void Animator::Advance(double seconds) {
  if (!clip_ || finished_ || !(seconds > 0)) return;
  const double length = clip_->length;
  double from = time_;
  double left = seconds;
  for (int pass = 0;; ++pass) {
    const double to = from + left;
    if (to < length) {
      time_ = to;
      FireEvents(from, to, false);
      return;
    }
    left = to - length;
    time_ = length;
    if (!FireEvents(from, length, true)) return;
    if (!clip_->loop) {
      finished_ = true;
      // A copy: a handler may play another state, which replaces state_.
      const std::string ended = state_;
      stateEnded.Raise(ended);
      return;
    }
    ++loops_;
    time_ = 0;
    from = 0;
    if (pass + 1 >= kMaxPassesPerFrame) {
      const double skipped = std::floor(left / length);
      loops_ += static_cast<int>(skipped);
      time_ = left - skipped * length;
      return;
    }
  }
}

bool Animator::FireEvents(double from, double to, bool includeEnd) {
  // Hold the clip: a handler that plays another state drops this one.
  const std::shared_ptr<const AnimationClip> clip = clip_;
  const std::uint64_t serial = playSerial_;
  for (const AnimationEvent& e : clip->events) {
    if (e.time < from) continue;
    if (e.time > to || (e.time == to && !includeEnd)) break;
    CallEvent(e.function);
    if (serial != playSerial_) return false;
  }
  return true;
}

void Animator::CallEvent(const std::string& function) {
  // Dead owners leave first; the handlers that remain are copied because a call may register
  // or unregister handlers.
  std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
  std::vector<Handler> targets;
  bool registered = false;
  for (const Handler& h : handlers_) {
    if (h.function != function) continue;
    registered = true;
    targets.push_back(h);
  }
  if (!registered) {
    if (reported_.emplace("event " + function).second) {
      Log::Debug("no component on '{}' handles the animation event '{}' of '{}'", gameObject().name,
                 function, state_);
    }
    return;
  }
  for (const Handler& h : targets) {
    Behaviour* owner = h.owner.get();
    if (!owner || owner->IsDestroying() || !owner->isActiveAndEnabled()) continue;
    h.call();
  }
}

}  // namespace engine
