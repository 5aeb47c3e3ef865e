// Checks for misuse of our own code (a call in the wrong state, an argument no caller may
// pass). In debug builds a failed check stops the program with a message that says what to
// do instead; in release builds it logs that message once per call site, with file and line,
// and the caller takes its safe way out:
//
//   ARCHERY_CHECK(!walking_, "Destroy objects through engine::Destroy while a frame walks")
//       return;                                  // runs only when the check failed
//   ARCHERY_CHECK(index < size(), "index past the end") return nullptr;
//
// Outside failures (files, JSON, SQLite, HTTP, SDKs) are not misuse: they are results, logged
// at the boundary, never checks.
#pragma once

#include <atomic>
#include <string_view>

namespace engine::detail {

// Logs (release) or aborts (debug) for a failed check; `reportedRun` is the call site's
// memory of the run it last reported in.
void CheckFailed(std::atomic<unsigned>& reportedRun, const char* condition,
                 std::string_view message, const char* file, int line);

// Starts a new run: every call site reports its next failure again.
void ResetCheckReports();

#ifdef NDEBUG
inline constexpr bool kChecksAbort = false;
#else
inline constexpr bool kChecksAbort = true;
#endif

// Whether failed checks abort; tests of the release path switch it off. Defaults to
// kChecksAbort.
bool ChecksAbort();
void SetChecksAbort(bool abort);

}  // namespace engine::detail

// `ARCHERY_CHECK(cond, message) statement;` — the statement runs only when `cond` is false.
#define ARCHERY_CHECK(cond, message)                                                          \
  if (cond) {                                                                                 \
  } else if (static std::atomic<unsigned> archeryCheckReported_{0};                           \
             ::engine::detail::CheckFailed(archeryCheckReported_, #cond, (message), __FILE__, \
                                           __LINE__),                                         \
             true)
