// The one way engine and sdk code reaches "the service in use": whoever owns an instance (the
// composition root, a test) opens a ServiceScope<T> over it, and Service<T>::TryCurrent()
// answers the innermost scope still open. Closing a scope hands the service back to the one
// opened before it, so nested runs and tests never see each other's instances.
// ScopedService<T> is a T that is in use for exactly its own lifetime.
//
// Scopes may close in any order (a stack with removal), but each must close before its
// instance dies; a service whose destructor calls Service<T>::Withdraw(*this) is dropped
// from every scope left open over it instead of dangling. Main thread only.
#pragma once

#include <algorithm>
#include <utility>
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
  // Whether any open scope is over `instance` (innermost or not).
  static bool IsScoped(const T* instance) {
    const auto& stack = Stack();
    return std::find(stack.begin(), stack.end(), instance) != stack.end();
  }
  // For an instance about to die with scopes still open over it: those scopes let go of it
  // (and close as if already closed), so nobody is handed a dead instance.
  static void Withdraw(const T& instance) { std::erase(Stack(), &instance); }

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
  explicit ServiceScope(T& instance) { Open(instance); }
  // Not open yet: for owners that make their instance later (a fixture, a relaunch).
  ServiceScope() = default;
  ~ServiceScope() { Close(); }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  // Opens over `instance` as the innermost scope, closing first when already open.
  void Open(T& instance) {
    Close();
    instance_ = &instance;
    Service<T>::Stack().push_back(instance_);
  }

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
  bool isOpen() const { return instance_ != nullptr; }

 private:
  T* instance_ = nullptr;
};

// A T that is the service in use (as the service type `As`, T or a base of it) from its
// construction to its destruction: the scope opens once the T is whole and closes before the
// T goes. Made like a T, used as a T (so T must not be final; scope a final T by hand).
template <class T, class As = T>
class ScopedService : public T {
 public:
  template <class... Args>
  explicit ScopedService(Args&&... args) : T(std::forward<Args>(args)...), scope_(*this) {}
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  ServiceScope<As> scope_;
};

}  // namespace engine
