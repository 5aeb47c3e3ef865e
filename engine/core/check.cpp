/*
 * Decides what a failed check does: print and abort, or log once per run. Runs are numbered, and a
 * call site remembers the number it last reported in, so raising the number re-arms all sites
 * without a list of them.
 */
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
std::atomic<bool> gAbort{kChecksAbort};
// Call sites start at 0, so the first run (1) reports without a reset.
std::atomic<unsigned> gRun{1};
}  // namespace

bool ChecksAbort() {
  return gAbort.load();
}
void SetChecksAbort(bool abort) {
  gAbort.store(abort);
}

void ResetCheckReports() {
  gRun.fetch_add(1);
}

void CheckFailed(std::atomic<unsigned>& reportedRun, const char* condition,
                 std::string_view message, const char* file, int line) {
  if (gAbort.load()) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
  }
  const unsigned run = gRun.load();
  // The exchange reads and marks in one step, so threads failing together at one site log once.
  if (reportedRun.exchange(run) == run) return;
  Log::Error("{}:{}: {} (check failed: {}; reported once per run)", file, line, message, condition);
}

}  // namespace engine::detail
