#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
std::atomic<bool> gAbort{kChecksAbort};
}  // namespace

bool ChecksAbort() { return gAbort.load(); }
void SetChecksAbort(bool abort) { gAbort.store(abort); }

void CheckFailed(std::atomic<bool>& once, const char* condition, std::string_view message,
                 const char* file, int line) {
  if (gAbort.load()) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
  }
  if (once.exchange(true)) return;
  Log::Error("{}:{}: {} (check failed: {}; reported once)", file, line, message, condition);
}

}  // namespace engine::detail
