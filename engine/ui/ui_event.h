// UIEvent<Args...>: the listener list of a control (a button's onClick, a toggle's
// onValueChanged). Listeners are std::functions; give a key (usually the listening object's
// address) to remove them later, or keep the returned id.
//
//  - Adding twice adds twice: the listener is called twice.
//  - RemoveListener(key) removes every listener added with that key; a null key matches
//    nothing. So code that runs "RemoveListener(k); AddListener(f, k)" on every refresh keeps
//    exactly one listener.
//  - Invoke calls listeners in the order added. Listeners added during a call wait for the
//    next one; listeners removed during a call are skipped. A listener that throws is logged
//    and the others still run.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/signal.h"

namespace engine::ui {

struct ListenerId {
  std::uint64_t value = 0;
  bool operator==(const ListenerId&) const = default;
  explicit operator bool() const { return value != 0; }
};

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener, const void* key = nullptr) {
    if (!listener) return {};
    auto guarded = [f = std::move(listener)](Args... args) {
      try {
        f(args...);
      } catch (const std::exception& e) {
        Log::Error("a UI event listener threw: {}", e.what());
      } catch (...) {
        Log::Error("a UI event listener threw");
      }
    };
    return ListenerId{signal_.Connect(std::move(guarded), key)};
  }
  void RemoveListener(const void* key) {
    if (key) signal_.DisconnectOwner(key);
  }
  void RemoveListener(ListenerId id) { signal_.Disconnect(id.value); }
  void RemoveAllListeners() { signal_.DisconnectAll(); }
  std::size_t listenerCount() const { return signal_.size(); }

  void Invoke(Args... args) const { signal_.Raise(args...); }

 private:
  Signal<Args...> signal_;
};

}  // namespace engine::ui
