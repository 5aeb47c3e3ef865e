// The one way engine and sdk code reaches "the service in use": whoever owns an instance (the
// composition root, a test) opens a ServiceScope<T> over it, and Service<T>::TryCurrent()
// answers the innermost scope still open. Closing a scope hands the service back to the one
// opened before it, so nested runs and tests never see each other's instances.
//
// Scopes may close in any order (a stack with removal), but each must close before its
// instance dies. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class ServiceScope;

template <class T>
class Service {
 public:
  // The instance of the innermost open scope, or null when none is open. Valid while that
  // scope stays open.
  static T* TryCurrent() {
    auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back();
  }
  static bool HasCurrent() { return !Stack().empty(); }

 private:
  friend class ServiceScope<T>;
  static std::vector<T*>& Stack() {
    // Never destroyed: a scope closed by another static's destructor at exit still finds it.
    static auto* const stack = new std::vector<T*>();
    return *stack;
  }
};

template <class T>
class [[nodiscard]] ServiceScope {
 public:
  explicit ServiceScope(T& instance) : instance_(&instance) {
    Service<T>::Stack().push_back(instance_);
  }
  ~ServiceScope() { Close(); }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  // Closes early; the destructor then does nothing.
  void Close() {
    if (!instance_) return;
    auto& stack = Service<T>::Stack();
    // The newest entry of this instance: an instance may be scoped twice while nested.
    const auto it = std::find(stack.rbegin(), stack.rend(), instance_);
    if (it != stack.rend()) stack.erase(std::next(it).base());
    instance_ = nullptr;
  }
  T* get() const { return instance_; }

 private:
  T* instance_;
};

}  // namespace engine
