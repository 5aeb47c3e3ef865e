// The in-game debug console as the game sees it: shown or hidden. The console itself lives
// in sdk/; the game reaches whichever one is in use through DebugConsoleService::Current().
// Main thread only.
#pragma once

#include <vector>

#include "engine/core/service_scope.h"

namespace engine {

class DebugConsoleService {
 public:
  // Close its scopes first; one left open is dropped (a misuse).
  virtual ~DebugConsoleService();
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;

  // The console of the innermost open engine::ServiceScope<DebugConsoleService>, else the
  // recording default; never null.
  static DebugConsoleService& Current();
};

// Draws nothing, keeps the visibility and remembers every SetVisible: the console until
// sdk/ provides one, and a probe for tests.
class RecordingDebugConsole final : public DebugConsoleService {
 public:
  void SetVisible(bool visible) override {
    visible_ = visible;
    calls_.push_back(visible);
  }
  bool IsVisible() const override { return visible_; }
  // The arguments of every SetVisible, oldest first.
  const std::vector<bool>& calls() const { return calls_; }
  void Clear() {
    calls_.clear();
    visible_ = false;
  }

  // The instance Current() falls back to.
  static RecordingDebugConsole& Default();

 private:
  bool visible_ = false;
  std::vector<bool> calls_;
};

}  // namespace engine
