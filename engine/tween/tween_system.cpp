// [SECTIONS]
//  - records: creation, lookup, freeing
//  - the step
//  - playing one tween: delay, start, passes, values, waypoints, completion
//  - sequences: building, driving the timeline, rewinding
//  - killing and queries by target
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Frame deltas are floats summed over many frames: a pass this close to its end is done.
constexpr float kTimeEpsilon = 1e-5f;

// Shared by the systems of all worlds and only ever counted up, so a slot that is used again gets
// an id that differs from the ids handed out for it before.
std::uint64_t gNextSerial = 1;

// Tested after each user callback, because a callback may kill the tween that is being played.
bool Halted(const TweenRecord& r) {
  return r.dead || r.finished;
}
// Passes count from 0, so a yoyo runs forward while completedLoops is 0 or 2 and backward while it
// is 1 or 3.
bool Backward(const TweenRecord& r) {
  return r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
}

// Runs a callback stored in the record. It is moved out while it runs, so it may replace
// itself or kill its own tween; it is put back unless it was replaced.
template <class Fn, class... A>
void Call(TweenRecord& r, Fn TweenRecord::*slot, A... args) {
  if (!(r.*slot)) return;
  struct PutBack {
    TweenRecord& r;
    Fn TweenRecord::*slot;
    Fn fn;
    ~PutBack() {
      // Being in a destructor, this also runs when the callback throws.
      if (!(r.*slot)) r.*slot = std::move(fn);
    }
  } running{r, slot, std::move(r.*slot)};
  // A moved-from std::function may still hold something, so the slot is emptied explicitly. The
  // destructor reads a non-empty slot as "replaced by the callback".
  r.*slot = nullptr;
  running.fn(args...);
}

}  // namespace

// ---- records: creation, lookup, freeing ----

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
  return World::Current().GetSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
  World* world = World::TryCurrent();
  return world ? world->FindSystem<TweenSystem>() : nullptr;
}

TweenId TweenSystem::Add(std::unique_ptr<TweenRecord> record) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // The record learns its own id here, because MarkDead and Live work from the record alone.
  record->id = TweenId{slot, gNextSerial++};
  const TweenId id = record->id;
  slots_[slot] = std::move(record);
  order_.push_back(id);
  return id;
}

TweenId TweenSystem::Create(std::unique_ptr<TweenDriver> driver, float duration) {
  auto r = std::make_unique<TweenRecord>();
  // The negated test catches NaN as well as negative durations.
  if (!(duration >= 0)) {
    Log::Warning("a tween's duration must be 0 or more seconds (got {}); it plays as 0", duration);
    duration = 0;
  }
  r->driver = std::move(driver);
  r->duration = duration;
  return Add(std::move(r));
}

TweenId TweenSystem::CreateSequence() {
  auto r = std::make_unique<TweenRecord>();
  r->timeline = std::make_unique<SequenceTimeline>();
  r->ease = Ease::Linear;
  return Add(std::move(r));
}

TweenRecord* TweenSystem::Resolve(TweenId id) {
  // Slot 0 is an empty entry made with the table, so a zero slot number means "no tween".
  if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
  TweenRecord* r = slots_[id.slot].get();
  // The id comparison rejects old handles whose slot now holds a newer tween. Dead records are
  // hidden here too, even while they wait to be freed.
  return r && r->id == id && !r->dead ? r : nullptr;
}

// A tween lives only as long as its target object and its linked object. A target that is no
// object, or a link that is not set, imposes no condition.
bool TweenSystem::Alive(const TweenRecord& r) const {
  if (r.target.IsObject() && !Object::Resolve(r.target.object())) return false;
  if (r.link && !Object::Resolve(r.link)) return false;
  return true;
}

// Only flags the record and queues its slot, so code further up the call stack can keep using its
// reference until Collect frees it. The early return puts a slot in the queue once. A sequence
// takes its nested tweens with it.
void TweenSystem::MarkDead(TweenRecord& r) {
  if (r.dead) return;
  r.dead = true;
  deadSlots_.push_back(r.id.slot);
  if (!r.timeline) return;
  for (const SequenceItem& item : r.timeline->items) {
    if (TweenRecord* child = Resolve(item.child)) MarkDead(*child);
  }
}

void TweenSystem::Collect() {
  // While busy_ is above 0 some caller still holds a record reference, so the dead wait for a
  // later Collect.
  if (busy_ > 0 || deadSlots_.empty()) return;
  std::vector<std::unique_ptr<TweenRecord>> freed;
  for (std::uint32_t slot : deadSlots_) {
    if (slot < slots_.size() && slots_[slot] && slots_[slot]->dead) {
      freed.push_back(std::move(slots_[slot]));
      freeSlots_.push_back(slot);
    }
  }
  deadSlots_.clear();
  // Drops ids whose record is gone, and also tweens that have joined a sequence since they were
  // made: Add lists every tween, but the sequence drives those from then on.
  std::erase_if(order_, [&](const TweenId& id) {
    const TweenRecord* r = slots_[id.slot].get();
    return !r || r->id != id || r->parent;
  });
  // Whatever the callbacks captured is released last, with the tables already consistent.
  ++busy_;
  // Destroying captured objects can run code that kills further tweens. The raised busy_ turns a
  // nested Collect into a no-op, so these tables are not changed halfway through.
  freed.clear();
  --busy_;
}

// Confines an exception to the tween that caused it: the other tweens still get their step, and
// the caller reaches its `--busy_`. An exception from a nested tween kills the outer tween passed
// here, and its children with it.
template <class F>
void TweenSystem::Guarded(TweenRecord& r, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Log::Error("a tween's callback, getter or setter threw; the tween is killed: {}", e.what());
    MarkDead(r);
  } catch (...) {
    Log::Error("a tween's callback, getter or setter threw; the tween is killed");
    MarkDead(r);
  }
}

// ---- the step ----

void TweenSystem::Tweens() {
  const float gameDelta = Time::deltaTime();
  const float realDelta = Time::unscaledDeltaTime();
  ++busy_;
  // Tweens made by callbacks during the step join after it: the count is taken first.
  const std::size_t count = order_.size();
  // Walks by index because a callback may add tweens and make order_ reallocate. It cannot shrink
  // meanwhile, since Collect does nothing while busy_ is raised.
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord* r = Resolve(order_[i]);
    if (!r || r->parent || r->paused) continue;
    if (!Alive(*r)) {
      MarkDead(*r);
      continue;
    }
    const float dt = (r->realTime ? realDelta : gameDelta) * r->timeScale;
    // A stopped clock or a time scale of 0 skips the tween entirely, so it neither starts nor
    // calls onUpdate. Negative and NaN deltas are skipped as well.
    if (!(dt > 0)) continue;
    Guarded(*r, [&] { Advance(*r, dt); });
  }
  --busy_;
  Collect();
}

// ---- playing one tween ----

void TweenSystem::Advance(TweenRecord& r, float dt) {
  if (Halted(r)) return;
  if (r.delayElapsed < r.delay) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay - kTimeEpsilon) return;
    // Time beyond the delay goes into the first pass. With a delay of 0.5, 0.49 elapsed and a dt
    // of 0.02, playing begins with 0.01.
    dt = std::max(0.f, r.delayElapsed - r.delay);
    r.delayElapsed = r.delay;
  }
  if (!r.started && !Begin(r)) return;
  PlayPasses(r, dt);
}

bool TweenSystem::Begin(TweenRecord& r) {
  r.started = true;
  if (r.driver) r.driver->Capture(r.relative);
  if (r.timeline) {
    // DriveTimeline stops at the first item still ahead, so the items must be in start order. The
    // stable sort keeps items with equal starts in the order they were added.
    std::stable_sort(
        r.timeline->items.begin(), r.timeline->items.end(),
        [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    r.duration = r.timeline->length;
  }
  // Until here `duration` holds the speed. The distance is known only after Capture: 10 units at 4
  // units per second become 2.5 seconds.
  if (r.speedBased) {
    const float speed = r.duration;
    const float distance = r.driver ? r.driver->Distance() : 0.f;
    if (speed > 0) {
      r.duration = distance / speed;
    } else {
      Log::Warning(
          "a speed-based tween needs a speed above 0 units per second (got {}); it "
          "completes at once",
          speed);
      r.duration = 0;
    }
  }
  // Without this, PlayPasses would go round forever, as a pass without length uses up no time.
  if (r.loops < 0 && !(r.duration > kTimeEpsilon)) {
    Log::Warning("an endless loop needs a duration above 0; the tween plays once");
    r.loops = 1;
  }
  Call(r, &TweenRecord::onStart);
  return !Halted(r);
}

// Spends dt over as many passes as it covers. With duration 1, position 0.9 and dt 0.3, the pass
// end is shown, onStepComplete runs, and the next pass is shown at 0.2 followed by onUpdate. A
// pass end is shown exactly, even when the step jumps far past it.
void TweenSystem::PlayPasses(TweenRecord& r, float dt) {
  r.position += dt;
  while (true) {
    if (r.position < r.duration - kTimeEpsilon) {
      ShowAt(r, r.position);
      if (Halted(r)) return;
      Call(r, &TweenRecord::onUpdate);
      return;
    }
    const float carry = std::max(0.f, r.position - r.duration);
    r.position = r.duration;
    ShowAt(r, r.duration);
    if (Halted(r)) return;
    // The pass just shown is not yet in completedLoops, hence the + 1. A loop count of 0 therefore
    // plays one pass, like 1.
    if (r.loops >= 0 && r.completedLoops + 1 >= r.loops) {
      Finish(r);
      return;
    }
    Call(r, &TweenRecord::onStepComplete);
    if (Halted(r)) return;
    NextPass(r);
    // Set after NextPass, so the new pass begins with the time left over from the old one.
    r.position = carry;
  }
}

void TweenSystem::ShowAt(TweenRecord& r, float position) {
  if (r.timeline) {
    DriveTimeline(r, position);
    return;
  }
  if (!r.driver) return;
  // A tween without duration is shown at its end straight away.
  float t = r.duration > 0 ? std::clamp(position / r.duration, 0.f, 1.f) : 1.f;
  // Time is mirrored before easing, so the way back retraces the same values: at a quarter of a
  // backward pass the ease is asked for 0.75.
  if (Backward(r)) t = 1.f - t;
  const float eased = r.customEase ? r.customEase(t) : Evaluate(r.ease, t);
  const int increments = r.loopType == LoopType::Incremental ? r.completedLoops : 0;
  r.driver->Apply(eased, increments);
  if (r.driver->waypointFractions()) AnnounceWaypoints(r, eased);
}

// Each waypoint is announced once per pass, in the order the pass meets it, even when an
// overshooting ease swings back across it.
void TweenSystem::AnnounceWaypoints(TweenRecord& r, float eased) {
  const std::vector<float>& at = *r.driver->waypointFractions();
  const float s = std::clamp(eased, 0.f, 1.f);
  const float from = r.waypointMark;
  const int n = static_cast<int>(at.size());
  if (!Backward(r)) {
    if (s <= from) return;
    // The mark moves before the callbacks run, while `from` keeps the old value for the loop. With
    // waypoints at 0, 0.5 and 1, going from 0.4 to 0.6 announces index 1. The initial mark of -1
    // lets the waypoint at 0 count as newly reached.
    r.waypointMark = s;
    for (int i = 0; i < n; ++i) {
      if (at[static_cast<std::size_t>(i)] > from && at[static_cast<std::size_t>(i)] <= s) {
        Call(r, &TweenRecord::onWaypoint, i);
        if (Halted(r)) return;
      }
    }
  } else {
    if (s >= from) return;
    r.waypointMark = s;
    for (int i = n - 1; i >= 0; --i) {
      if (at[static_cast<std::size_t>(i)] < from && at[static_cast<std::size_t>(i)] >= s) {
        Call(r, &TweenRecord::onWaypoint, i);
        if (Halted(r)) return;
      }
    }
  }
}

void TweenSystem::NextPass(TweenRecord& r) {
  ++r.completedLoops;
  // A yoyo turns where it is; other loops begin a fresh walk that announces waypoint 0 again.
  if (r.loopType != LoopType::Yoyo) r.waypointMark = -1;
  // DriveTimeline skips whatever is marked as begun or played, so the items need a reset before
  // the sequence can run through them again.
  if (r.timeline) RewindItems(r);
}

void TweenSystem::Finish(TweenRecord& r) {
  Call(r, &TweenRecord::onUpdate);
  if (Halted(r)) return;
  Call(r, &TweenRecord::onStepComplete);
  if (Halted(r)) return;
  // Dead before OnComplete runs, so the callback sees this tween gone and can start the next.
  if (r.parent) {
    // A nested tween stays resolvable, because the sequence may loop and RewindItems then clears
    // this flag.
    r.finished = true;
  } else {
    MarkDead(r);
  }
  // The record is still valid after MarkDead, since every way into here runs with busy_ raised.
  Call(r, &TweenRecord::onComplete);
}

// Plays out what is left instead of jumping to the end, so remaining passes still fire their
// callbacks. The rest of the delay is dropped, and an endless tween ends with its current pass.
void TweenSystem::DriveToEnd(TweenRecord& r) {
  if (Halted(r)) return;
  if (r.delayElapsed < r.delay) r.delayElapsed = r.delay;
  if (!r.started && !Begin(r)) return;
  if (r.loops < 0) r.loops = r.completedLoops + 1;
  // One pass per round: the step always reaches past the end of the current pass.
  while (!Halted(r)) PlayPasses(r, r.duration - r.position + 2.f * kTimeEpsilon);
}

void TweenSystem::Complete(TweenRecord& r) {
  // If the target or link is gone, nothing is applied and no callback runs.
  if (Halted(r) || !Alive(r)) return;
  ++busy_;
  Guarded(r, [&] { DriveToEnd(r); });
  --busy_;
}

// ---- sequences ----

bool TweenSystem::SequenceAdd(TweenId sequence, TweenId child, float at, bool join) {
  TweenRecord* s = Resolve(sequence);
  TweenRecord* c = Resolve(child);
  if (!s || !s->timeline) {
    Log::Warning("Sequence: the sequence is no longer active; the tween plays on its own");
    return false;
  }
  ARCHERY_CHECK(!s->started && !s->parent,
                "Sequence: add to a sequence right after making it, before it starts or is "
                "itself added to a sequence")
  return false;
  if (!c) {
    Log::Warning("Sequence: the tween to add is no longer active");
    return false;
  }
  // The span computed below assumes a child that has not spent any of its delay or passes.
  const bool fresh = c != s && !c->parent && !c->started && c->delayElapsed <= 0;
  ARCHERY_CHECK(fresh,
                "Sequence: only a fresh tween that is in no other sequence can be added; make "
                "a new one for each place")
  return false;
  // A loop count of -1 would make the span negative.
  if (c->loops < 0) {
    Log::Warning("Sequence: an endless loop cannot be nested; it plays once");
    c->loops = 1;
  }
  // The span is needed now, but the distance a speed is divided into is read only when the tween
  // starts.
  if (c->speedBased) {
    Log::Warning(
        "Sequence: a nested tween cannot be speed-based; its duration is taken as "
        "seconds");
    c->speedBased = false;
  }
  SequenceTimeline& tl = *s->timeline;
  SequenceItem item;
  item.child = child;
  const float length = c->timeline ? c->timeline->length : c->duration;
  // A delay of 0.5 and three passes of 2 seconds give a span of 6.5. The delay counts once, not
  // per pass.
  item.span = c->delay + length * static_cast<float>(c->loops);
  if (join) {
    item.start = tl.lastAppendStart;
  } else if (at < 0) {
    item.start = tl.length;
    tl.lastAppendStart = item.start;
  } else {
    // An explicit time leaves lastAppendStart alone, so a later join still goes beside the last
    // appended tween.
    item.start = at;
  }
  tl.length = std::max(tl.length, item.start + item.span);
  tl.items.push_back(std::move(item));
  c->parent = sequence;
  s->duration = tl.length;
  return true;
}

bool TweenSystem::SequenceAddCallback(TweenId sequence, std::function<void()> call, float at) {
  TweenRecord* s = Resolve(sequence);
  if (!s || !s->timeline) return false;
  ARCHERY_CHECK(!s->started && !s->parent,
                "Sequence: add to a sequence right after making it, before it starts")
  return false;
  SequenceTimeline& tl = *s->timeline;
  SequenceItem item;
  item.start = at < 0 ? tl.length : at;
  item.callback = std::move(call);
  // A callback takes up no time: the next appended tween starts at the same moment. The length
  // grows only if the callback lies beyond the present end.
  tl.length = std::max(tl.length, item.start);
  tl.items.push_back(std::move(item));
  s->duration = tl.length;
  return true;
}

bool TweenSystem::SequenceAppendInterval(TweenId sequence, float seconds) {
  TweenRecord* s = Resolve(sequence);
  if (!s || !s->timeline) return false;
  ARCHERY_CHECK(!s->started && !s->parent,
                "Sequence: add to a sequence right after making it, before it starts")
  return false;
  // A pause is no item, just extra length that pushes back whatever is appended next. Negative
  // seconds count as 0.
  s->timeline->length += std::max(0.f, seconds);
  s->duration = s->timeline->length;
  return true;
}

// Brings every item the timeline has reached up to `position` of the current pass, in the
// order of their start times.
void TweenSystem::DriveTimeline(TweenRecord& r, float position) {
  std::vector<SequenceItem>& items = r.timeline->items;  // fixed once the sequence started
  for (SequenceItem& item : items) {
    if (position < item.start - kTimeEpsilon) break;
    if (item.callback) {
      // `begun` makes the callback run once per pass, and it is set first so that a throw or a
      // nested call cannot repeat it.
      if (!item.begun) {
        item.begun = true;
        item.callback();
        if (Halted(r)) return;
      }
      continue;
    }
    TweenRecord* child = Resolve(item.child);
    if (!child) continue;
    // For an item starting at 1 with span 2, position 2.5 gives 1.5 and position 4 gives 2.
    const float local = std::clamp(position - item.start, 0.f, item.span);
    // The `begun` test lets an item of zero span play once, although its local time never exceeds
    // 0.
    if (item.begun && local <= item.played) continue;
    if (!Alive(*child)) {
      MarkDead(*child);
      continue;
    }
    // Children take time steps, not positions, so only the part not yet handed over is passed on.
    const float step = local - item.played;
    item.played = local;
    item.begun = true;
    // Summed float steps may fall just short of the child's own end, so the last stretch is driven
    // to completion explicitly.
    if (local >= item.span - kTimeEpsilon) {
      DriveToEnd(*child);
    } else {
      Advance(*child, step);
    }
    // A child's callback may have killed this sequence.
    if (Halted(r)) return;
  }
}

// Puts the items back to the start of the timeline, last first, so each value returns to
// what it was before the sequence first played it. Start values are kept, not read again.
void TweenSystem::RewindItems(TweenRecord& sequence) {
  std::vector<SequenceItem>& items = sequence.timeline->items;
  // Backward order matters when two items move one value. If the first goes 0 to 1 and the second
  // 1 to 2, the second restores 1 and then the first restores 0.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    it->played = 0;
    it->begun = false;
    TweenRecord* c = Resolve(it->child);
    if (!c) continue;
    c->delayElapsed = 0;
    c->position = 0;
    c->completedLoops = 0;
    // `started` is not reset, so on the next pass Begin is skipped: no second Capture and no
    // second onStart.
    c->finished = false;
    c->waypointMark = -1;
    if (c->timeline) {
      RewindItems(*c);
    } else if (c->driver && c->started) {
      // Only children that have started are put back, since the others have neither read a start
      // value nor changed anything.
      if (Alive(*c)) {
        c->driver->Apply(0.f, 0);
      } else {
        MarkDead(*c);
      }
    }
  }
}

// ---- killing and queries by target ----

void TweenSystem::Kill(TweenId id, bool complete) {
  TweenRecord* r = Resolve(id);
  if (!r) return;
  // Completing usually marks the tween dead already, in which case MarkDead returns at once. The
  // reference survives Complete, as records are freed only in Collect.
  if (complete) Complete(*r);
  MarkDead(*r);
  Collect();
}

ObjectId TweenSystem::TransformOf(const TweenTarget& target) const {
  if (!target.IsObject()) return {};
  // An object that no longer exists, or is not a GameObject, yields an empty id, and Matches then
  // compares the target alone.
  if (auto* g = dynamic_cast<GameObject*>(Object::Resolve(target.object()))) {
    return g->transform().id();
  }
  return {};
}

bool TweenSystem::Matches(const TweenRecord& r, const TweenTarget& target,
                          ObjectId alsoTransform) const {
  return r.target == target || (alsoTransform && r.target == TweenTarget(alsoTransform));
}

// Returns ids, not records, so callers can kill tweens while going through the list and resolve
// each id again when its turn comes.
std::vector<TweenId> TweenSystem::Live(const TweenTarget* target, bool topLevelOnly) const {
  const ObjectId transform = target ? TransformOf(*target) : ObjectId{};
  std::vector<TweenId> out;
  for (const auto& r : slots_) {
    if (!r || r->dead || (topLevelOnly && r->parent)) continue;
    if (target && !Matches(*r, *target, transform)) continue;
    out.push_back(r->id);
  }
  // In the order they were made, so completion callbacks run in that order too.
  std::sort(out.begin(), out.end(),
            [](const TweenId& a, const TweenId& b) { return a.serial < b.serial; });
  return out;
}

int TweenSystem::KillTarget(const TweenTarget& target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  // Nested tweens are included, so a tween inside a sequence can be killed by its own target while
  // the rest of the sequence plays on.
  for (TweenId id : Live(&target, false)) {
    TweenRecord* r = Resolve(id);
    if (!r) continue;  // an earlier completion's callback killed it
    if (complete) Complete(*r);
    MarkDead(*r);
    ++killed;
  }
  Collect();
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  // Top-level tweens are enough here, because MarkDead reaches the nested ones. They are therefore
  // not in the returned count.
  for (TweenId id : Live(nullptr, true)) {
    TweenRecord* r = Resolve(id);
    if (!r) continue;
    if (complete) Complete(*r);
    MarkDead(*r);
    ++killed;
  }
  Collect();
  return killed;
}

bool TweenSystem::IsTweening(const TweenTarget& target) {
  if (!target) return false;
  for (TweenId id : Live(&target, false)) {
    const TweenRecord* r = Resolve(id);
    // A nested tween that has finished its part does not count, even though its record is kept for
    // a possible rewind.
    if (r && !r->finished && Alive(*r)) return true;
  }
  return false;
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& r) { return r && !r->dead; }));
}

}  // namespace engine
