/*
 * Picks the console in use: the scoped one if there is one, else a shared recorder.
 */
#include "engine/platform/debug_console_service.h"

#include "engine/core/check.h"

namespace engine {

DebugConsoleService::~DebugConsoleService() {
  // Withdraw belongs to the check and runs when it fails, so no scope keeps a dead console.
  ARCHERY_CHECK(!Service<DebugConsoleService>::IsScoped(this),
                "close the ServiceScope over this console before destroying it")
  Service<DebugConsoleService>::Withdraw(*this);
}

DebugConsoleService& DebugConsoleService::Current() {
  DebugConsoleService* scoped = Service<DebugConsoleService>::TryCurrent();
  return scoped != nullptr ? *scoped : RecordingDebugConsole::Default();
}

RecordingDebugConsole& RecordingDebugConsole::Default() {
  static RecordingDebugConsole instance;
  return instance;
}

}  // namespace engine
