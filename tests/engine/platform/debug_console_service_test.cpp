#include "engine/platform/debug_console_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class FixedConsole final : public DebugConsoleService {
 public:
  void SetVisible(bool visible) override { shown = visible; }
  bool IsVisible() const override { return shown; }
  bool shown = false;
};

TEST(DebugConsoleServiceTest, CallsReachTheScopedConsoleAndTheDefaultOnceTheScopeCloses) {
  RecordingDebugConsole::Default().Clear();
  DebugConsoleService::Current().SetVisible(true);
  EXPECT_TRUE(DebugConsoleService::Current().IsVisible());
  {
    FixedConsole console;
    ServiceScope<DebugConsoleService> scope(console);
    EXPECT_FALSE(DebugConsoleService::Current().IsVisible());
    DebugConsoleService::Current().SetVisible(true);
    EXPECT_TRUE(console.shown);
  }
  DebugConsoleService::Current().SetVisible(false);
  EXPECT_FALSE(DebugConsoleService::Current().IsVisible());
  EXPECT_EQ(RecordingDebugConsole::Default().calls(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
