// Routines: C++20 coroutines started on a behaviour (Behaviour::StartRoutine) that wait with
// `co_await Wait::...`. The first part runs at once, up to the first wait; the world resumes
// them after Update (or at the end of the frame for Wait::EndOfFrame). A routine stops when
// its object is switched off or destroyed, or by StopRoutine / StopAllRoutines. Every wait
// lasts at least until the next frame, except EndOfFrame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace engine {

struct RoutineId {
  std::uint64_t value = 0;
  bool operator==(const RoutineId&) const = default;
  explicit operator bool() const { return value != 0; }
};

struct WaitSpec {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };
  Kind kind = Kind::None;
  double until = 0;         // game or real time to reach, seconds
  std::uint64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  RoutineId routine;
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitSpec request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

namespace Wait {
// Game time (scaled): never ends while timeScale is 0.
detail::WaitAwaiter Seconds(double seconds);
// Real time: goes on while the game is paused.
detail::WaitAwaiter RealSeconds(double seconds);
detail::WaitAwaiter NextFrame();
// After rendering, in the same frame.
detail::WaitAwaiter EndOfFrame();
// Checked once a frame, after Update, from the next frame on. A predicate written inside the
// co_await expression must capture only trivially destructible values (this, references,
// plain pointers and numbers): g++ 12 destroys such temporaries twice. Name any other
// predicate in a local first; the compiler refuses the unsafe form.
template <class F>
detail::WaitAwaiter Until(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "name this predicate in a local before co_await: g++ 12 destroys temporaries "
                "in a co_await expression twice");
  WaitSpec s;
  s.kind = WaitSpec::Kind::Until;
  s.predicate = std::function<bool()>(std::forward<F>(predicate));
  return {std::move(s)};
}
// Until the given routine has finished or was stopped.
detail::WaitAwaiter Finished(RoutineId routine);
}  // namespace Wait

}  // namespace engine
