// How many error lines the platform code logged since the test cleared the log ring.
#pragma once

#include "engine/core/log.h"

namespace engine::tests {

inline int LoggedErrors() {
  int count = 0;
  for (const LogEntry& entry : Log::Recent()) count += entry.level == LogLevel::Error ? 1 : 0;
  return count;
}

}  // namespace engine::tests
