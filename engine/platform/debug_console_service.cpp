#include "engine/platform/debug_console_service.h"

namespace engine {
namespace {

DebugConsoleService* gCurrent = nullptr;

}  // namespace

DebugConsoleService::~DebugConsoleService() {
  if (gCurrent == this) gCurrent = nullptr;
}

DebugConsoleService& DebugConsoleService::Current() {
  return gCurrent != nullptr ? *gCurrent : RecordingDebugConsole::Default();
}

void DebugConsoleService::Use(DebugConsoleService* console) {
  gCurrent = console;
}

RecordingDebugConsole& RecordingDebugConsole::Default() {
  static RecordingDebugConsole instance;
  return instance;
}

}  // namespace engine
