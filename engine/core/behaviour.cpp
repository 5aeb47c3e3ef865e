/*
 * Connects behaviours to the world that holds their timers, routines and step lists; little is
 * kept here beyond the enabled flag. The Wait functions build a description of what a routine
 * waits for, and suspending the routine moves that description into its promise.
 */
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is not live yet only the flag changes.
  if (gameObject().IsLive()) gameObject().world().RefreshBehaviour(*this);
}

void Behaviour::LeaveStep(int step) {
  World::DropFromStep(*this, step);
}

// Invoke passes a `repeat` of -1 to mark a single call.
void Behaviour::InvokeImpl(const MethodKey& key, std::function<void()> call, float seconds,
                           float repeat) {
  gameObject().world().AddInvoke(*this, key, std::move(call), seconds, repeat);
}
// A null key stands for every method of this behaviour, as the CancelInvoke overload without
// arguments uses it.
void Behaviour::CancelInvokeImpl(const MethodKey* key) {
  gameObject().world().CancelInvokes(*this, key);
}
bool Behaviour::IsInvokingImpl(const MethodKey* key) const {
  return gameObject().world().HasInvoke(*this, key);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return gameObject().world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
  gameObject().world().StopRoutine(id);
}
void Behaviour::StopAllRoutines() {
  gameObject().world().StopRoutinesOf(*this);
}
bool Behaviour::IsRunning(RoutineId id) const {
  return gameObject().world().IsRunning(id);
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  // The frame is stamped on suspension, not when the wait was built.
  request.frame = Time::frameCount();
  h.promise().wait = std::move(request);
}
}  // namespace detail

namespace Wait {
detail::WaitAwaiter Seconds(double seconds) {
  WaitSpec s;
  s.kind = WaitSpec::Kind::GameSeconds;
  // The deadline is absolute: Seconds(2) called at game time 10 waits until 12.
  s.until = Time::time() + seconds;
  return {std::move(s)};
}
detail::WaitAwaiter RealSeconds(double seconds) {
  WaitSpec s;
  s.kind = WaitSpec::Kind::RealSeconds;
  s.until = Time::realtimeSinceStartup() + seconds;
  return {std::move(s)};
}
detail::WaitAwaiter NextFrame() {
  WaitSpec s;
  s.kind = WaitSpec::Kind::NextFrame;
  return {std::move(s)};
}
detail::WaitAwaiter EndOfFrame() {
  WaitSpec s;
  s.kind = WaitSpec::Kind::EndOfFrame;
  return {std::move(s)};
}
detail::WaitAwaiter Finished(RoutineId routine) {
  WaitSpec s;
  s.kind = WaitSpec::Kind::Routine;
  s.routine = routine;
  return {std::move(s)};
}
}  // namespace Wait

}  // namespace engine
