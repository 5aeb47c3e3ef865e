/*
 * Carries out the handle operations by resolving the id to its TweenRecord on every call. Setters
 * write into that record, queries read from it, and an id that no longer resolves makes a setter
 * do nothing and a query return false or 0. Settings that do not suit a sequence, a tween inside
 * one or a tween already under way are refused or adjusted with a warning.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine::detail {
namespace {

// Null covers both a missing system and an id that no longer resolves, so callers need one check.
// They look the record up afresh each time and never store the pointer.
TweenRecord* Live(TweenId id) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->Resolve(id) : nullptr;
}

// Settings that shape how a tween starts mean nothing once it has.
bool Fresh(const TweenRecord& r, const char* setting) {
  // Time spent in the delay already counts as under way: with a 0.5 s delay of which 0.1 s has
  // passed, the setting is refused although the tween has not started.
  if (!r.started && r.delayElapsed == 0) return true;
  Log::Warning(
      "Tween: {} is ignored once the tween started; set it right after making the "
      "tween",
      setting);
  return false;
}

}  // namespace

void TweenAccess::SetEase(TweenId id, Ease ease) {
  TweenRecord* r = Live(id);
  if (!r) return;
  if (r->timeline) {
    Log::Warning("Tween: a sequence plays its timeline linearly; ease its tweens instead");
    return;
  }
  r->ease = ease;
  // Drops any custom curve set earlier, so it does not linger beside the named ease chosen now.
  r->customEase = nullptr;
}

void TweenAccess::SetEaseFunction(TweenId id, EaseFunction ease) {
  TweenRecord* r = Live(id);
  if (!r) return;
  if (r->timeline) {
    Log::Warning("Tween: a sequence plays its timeline linearly; ease its tweens instead");
    return;
  }
  r->customEase = std::move(ease);
}

void TweenAccess::SetDelay(TweenId id, float seconds) {
  TweenRecord* r = Live(id);
  if (!r || !Fresh(*r, "SetDelay")) return;
  if (r->parent) {
    Log::Warning("Tween: SetDelay on a tween inside a sequence is ignored; insert it later");
    return;
  }
  // The comparison is false for NaN as well as for negatives, so both become no delay.
  r->delay = seconds > 0 ? seconds : 0;
}

void TweenAccess::SetLoops(TweenId id, int loops, LoopType type) {
  TweenRecord* r = Live(id);
  if (!r) return;
  if (r->parent) {
    Log::Warning("Tween: SetLoops on a tween inside a sequence is ignored; set it before adding");
    return;
  }
  if (r->timeline && type != LoopType::Restart) {
    Log::Warning("Tween: a sequence can only loop by restarting");
    // Only the loop type is overridden; the requested number of passes still applies.
    type = LoopType::Restart;
  }
  // Normalises the count so that -1 is the only endless value: -5 becomes -1, 0 becomes 1, and 3
  // stays 3. Duration relies on the negative sign.
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
  r->loopType = type;
}

void TweenAccess::SetUpdate(TweenId id, bool realTime) {
  if (TweenRecord* r = Live(id)) r->realTime = realTime;
}

void TweenAccess::SetSpeedBased(TweenId id, bool speedBased) {
  TweenRecord* r = Live(id);
  if (!r || !Fresh(*r, "SetSpeedBased")) return;
  // Only switching it on is refused here; passing false goes through to the assignment.
  if (speedBased && (r->timeline || r->parent)) {
    Log::Warning("Tween: sequences and the tweens inside them cannot be speed-based");
    return;
  }
  r->speedBased = speedBased;
}

void TweenAccess::SetRelative(TweenId id, bool relative) {
  TweenRecord* r = Live(id);
  if (r && Fresh(*r, "SetRelative")) r->relative = relative;
}

void TweenAccess::SetTimeScale(TweenId id, float scale) {
  // Negative and NaN scales become 0, so a tween can be held but not run backwards by its scale.
  if (TweenRecord* r = Live(id)) r->timeScale = scale > 0 ? scale : 0;
}

void TweenAccess::SetTarget(TweenId id, const TweenTarget& target) {
  if (TweenRecord* r = Live(id)) r->target = target;
}

void TweenAccess::SetLink(TweenId id, ObjectId object) {
  if (TweenRecord* r = Live(id)) r->link = object;
}

void TweenAccess::SetCallback(TweenId id, TweenCallback which, std::function<void()> call) {
  TweenRecord* r = Live(id);
  if (!r) return;
  // Each kind has one slot, so setting a callback again replaces the earlier one.
  switch (which) {
    case TweenCallback::Start:
      r->onStart = std::move(call);
      break;
    case TweenCallback::Update:
      r->onUpdate = std::move(call);
      break;
    case TweenCallback::StepComplete:
      r->onStepComplete = std::move(call);
      break;
    case TweenCallback::Complete:
      r->onComplete = std::move(call);
      break;
  }
}

void TweenAccess::SetWaypointCallback(TweenId id, std::function<void(int)> call) {
  if (TweenRecord* r = Live(id)) r->onWaypoint = std::move(call);
}

void TweenAccess::Kill(TweenId id, bool complete) {
  // Passes the id on rather than a record, leaving the lookup and the ending of the tween to the
  // system.
  if (TweenSystem* system = TweenSystem::Find()) system->Kill(id, complete);
}

void TweenAccess::SetPaused(TweenId id, bool paused) {
  if (TweenRecord* r = Live(id)) r->paused = paused;
}

bool TweenAccess::IsActive(TweenId id) {
  return Live(id) != nullptr;
}

bool TweenAccess::IsPlaying(TweenId id) {
  const TweenRecord* r = Live(id);
  // A record can still resolve after finishing, as the parts of a running sequence do, so being
  // live is not enough.
  return r && !r->paused && !r->finished;
}

float TweenAccess::Elapsed(TweenId id, bool includeLoops) {
  const TweenRecord* r = Live(id);
  if (!r || !r->started) return 0;
  if (!includeLoops) return r->position;
  // Whole passes plus the place in the current one: duration 2, two completed loops and position
  // 0.5 give 4.5.
  return static_cast<float>(r->completedLoops) * r->duration + r->position;
}

float TweenAccess::Duration(TweenId id, bool includeLoops) {
  const TweenRecord* r = Live(id);
  // Until a speed-based tween starts, its duration field holds a speed rather than seconds, so 0
  // is reported instead.
  if (!r || (r->speedBased && !r->started)) return 0;
  if (!includeLoops) return r->duration;
  // Three passes of 2 s give 6, and endless loops give -1.
  return r->loops < 0 ? -1.f : r->duration * static_cast<float>(r->loops);
}

int TweenAccess::CompletedLoops(TweenId id) {
  const TweenRecord* r = Live(id);
  if (!r) return 0;
  // The last pass is added through finished, so a finished three-pass tween with completedLoops at
  // 2 reports 3.
  return r->completedLoops + (r->finished ? 1 : 0);
}

}  // namespace engine::detail
