// TweenSystem: the current world's tweens, advanced in the tweens step of every frame on game
// time (Time::deltaTime) or real time (Time::unscaledDeltaTime), each as its own settings
// say. Game code goes through Tween handles and Tweens; this header is for the tween module
// and for code that adds its own kind of tween.
//
// Within a step, tweens advance in the order they were made; tweens made during the step
// (by callbacks) first advance in the next frame's step. A tween made earlier in a frame
// advances by that whole frame's delta in its tweens step, so it moves in the frame it was
// made. Records of dead tweens are freed only once no callback is running.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"

namespace engine {

// One entry of a sequence's timeline: a nested tween or a callback at `start` seconds.
struct SequenceItem {
  float start = 0;
  float span = 0;  // the nested tween's delay plus all its passes
  TweenId child;
  std::function<void()> callback;
  // where the current pass of the sequence has brought this item
  float played = 0;
  bool begun = false;
};

struct SequenceTimeline {
  std::vector<SequenceItem> items;
  float length = 0;
  float lastAppendStart = 0;  // where Join places its tween
};

// Everything about one tween. Times are seconds on the tween's own clock.
struct TweenRecord {
  TweenId id;
  std::unique_ptr<TweenDriver> driver;         // null for sequences and delayed calls
  std::unique_ptr<SequenceTimeline> timeline;  // sequences only

  float duration = 0;  // one pass; a speed until the start for speed-based tweens
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseFunction customEase;
  bool realTime = false;
  bool speedBased = false;
  bool relative = false;
  float timeScale = 1;
  TweenTarget target;
  ObjectId link;
  TweenId parent;  // the sequence that plays this tween, if any

  float delayElapsed = 0;
  float position = 0;  // within the current pass
  int completedLoops = 0;
  float waypointMark = -1;  // eased progress up to which waypoints were announced
  bool started = false;     // start values read, OnStart called
  bool paused = false;
  bool finished = false;  // completed inside a sequence that may still rewind it
  bool dead = false;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void(int)> onWaypoint;
};

class TweenSystem final : public WorldSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current world's system, made on first use; aborts when no world exists.
  static TweenSystem& Get();
  // The current world's system, or null when there is no world or no tween was ever made.
  static TweenSystem* Find();

  // A new tween of `duration` seconds (0 or more) that starts in the next tweens step.
  TweenId Create(std::unique_ptr<TweenDriver> driver, float duration);
  TweenId CreateSequence();
  // The record of a live tween, or null. Valid until the end of the current call into the
  // system's owner (records are freed between steps, never during a callback).
  TweenRecord* Resolve(TweenId id);

  void Kill(TweenId id, bool complete);
  // Tweens whose target is `target` (or, for a GameObject, its transform). Returns how many.
  int KillTarget(const TweenTarget& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const TweenTarget& target);
  // Live tweens, sequences and the tweens inside them included.
  int activeCount() const;

  // Sequence building. `at` < 0 appends; `join` places at the last appended item's start.
  // False (logged) when the sequence already started or the child cannot be nested.
  bool SequenceAdd(TweenId sequence, TweenId child, float at, bool join);
  bool SequenceAddCallback(TweenId sequence, std::function<void()> call, float at);
  bool SequenceAppendInterval(TweenId sequence, float seconds);

  void Tweens() override;

 private:
  TweenId Add(std::unique_ptr<TweenRecord> record);
  bool Alive(const TweenRecord& r) const;
  bool Matches(const TweenRecord& r, const TweenTarget& target, ObjectId alsoTransform) const;
  ObjectId TransformOf(const TweenTarget& target) const;
  void Advance(TweenRecord& r, float dt);
  bool Begin(TweenRecord& r);
  void PlayPasses(TweenRecord& r, float dt);
  void ShowAt(TweenRecord& r, float position);
  void AnnounceWaypoints(TweenRecord& r, float eased);
  void DriveTimeline(TweenRecord& r, float position);
  void NextPass(TweenRecord& r);
  void RewindItems(TweenRecord& sequence);
  void Finish(TweenRecord& r);
  void DriveToEnd(TweenRecord& r);
  void Complete(TweenRecord& r);
  void MarkDead(TweenRecord& r);
  template <class F>
  void Guarded(TweenRecord& r, F&& step);
  void Collect();
  // Live tweens (matching `target` when given), in the order they were made.
  std::vector<TweenId> Live(const TweenTarget* target, bool topLevelOnly) const;

  std::vector<std::unique_ptr<TweenRecord>> slots_ = std::vector<std::unique_ptr<TweenRecord>>(1);
  std::vector<std::uint32_t> freeSlots_;
  std::vector<TweenId> order_;  // top-level tweens in the order they were made
  std::vector<std::uint32_t> deadSlots_;
  int busy_ = 0;  // callbacks may be running: records stay put
};

}  // namespace engine
