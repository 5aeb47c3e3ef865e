// Which instance of a stand-in the class-wide calls reach: the newest one still alive, or
// else one made on first use that lives to the end of the process. The composition root or a
// test owns a stand-in's state this way and nothing of it outlives the owner.
// Main thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace sdk {

template <class T>
class CurrentInstance {
 public:
  // T's constructor calls Push(this) and its destructor Remove(this).
  static void Push(T* instance) { Stack().push_back(instance); }
  static void Remove(T* instance) {
    auto& stack = Stack();
    stack.erase(std::remove(stack.begin(), stack.end(), instance), stack.end());
  }
  static T& Get() {
    if (Stack().empty()) {
      // Never destroyed: the process-wide fallback must outlive every static that might
      // still reach it during shutdown.
      static T* const fallback = new T();
      if (Stack().empty()) Push(fallback);
    }
    return *Stack().back();
  }
  static bool HasLive() { return !Stack().empty(); }

 private:
  static std::vector<T*>& Stack() {
    static std::vector<T*>* const stack = new std::vector<T*>();
    return *stack;
  }
};

}  // namespace sdk
