// For tests that misuse our own code on purpose: while one of these lives, a failed
// ARCHERY_CHECK logs (once per call site) and takes its safe way out instead of aborting, as
// in release builds. Every call site reports afresh from its construction on.
#pragma once

#include "engine/core/check.h"

namespace engine::testing {

class ChecksLogOnly {
 public:
  ChecksLogOnly() : previous_(detail::ChecksAbort()) {
    detail::SetChecksAbort(false);
    detail::ResetCheckReports();
  }
  ~ChecksLogOnly() { detail::SetChecksAbort(previous_); }
  ChecksLogOnly(const ChecksLogOnly&) = delete;
  ChecksLogOnly& operator=(const ChecksLogOnly&) = delete;

 private:
  bool previous_;
};

}  // namespace engine::testing
