// Signal<Args...>: a multicast hook. Subscribing or unsubscribing while it is being raised is
// safe (the raise works on the list as it was when it started, minus removed entries);
// raising a signal with no subscribers does nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using Connection = std::uint64_t;

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // A copy starts with no subscribers: handlers belong to the signal they were given to.
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }

  Connection Connect(Handler handler, const void* owner = nullptr) {
    const Connection c = ++next_;
    entries_->push_back(Entry{c, owner, std::move(handler), true});
    return c;
  }
  Connection operator+=(Handler handler) { return Connect(std::move(handler)); }

  void Disconnect(Connection c) {
    for (Entry& e : *entries_) {
      if (e.id == c) e.alive = false;
    }
    Compact();
  }
  // Removes every handler subscribed with `owner`.
  void DisconnectOwner(const void* owner) {
    for (Entry& e : *entries_) {
      if (e.owner == owner) e.alive = false;
    }
    Compact();
  }
  void DisconnectAll() {
    for (Entry& e : *entries_) e.alive = false;
    Compact();
  }

  bool empty() const {
    return std::none_of(entries_->begin(), entries_->end(), [](const Entry& e) { return e.alive; });
  }
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_->begin(), entries_->end(), [](const Entry& e) { return e.alive; }));
  }

  void operator()(Args... args) const { Raise(args...); }
  void Raise(Args... args) const {
    // Keep the list alive even if the signal's owner is destroyed by a handler.
    std::shared_ptr<List> list = entries_;
    ++list->raising;
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!(*list)[i].alive) continue;
      Handler h = (*list)[i].handler;  // a copy: the handler may disconnect itself
      h(args...);
    }
    --list->raising;
    if (list->raising == 0) CompactList(*list);
  }

 private:
  struct Entry {
    Connection id;
    const void* owner;
    Handler handler;
    bool alive;
  };
  struct List : std::vector<Entry> {
    int raising = 0;
  };
  static void CompactList(List& list) {
    if (list.raising > 0) return;
    std::erase_if(list, [](const Entry& e) { return !e.alive; });
  }
  void Compact() { CompactList(*entries_); }

  std::shared_ptr<List> entries_ = std::make_shared<List>();
  Connection next_ = 0;
};

}  // namespace engine
