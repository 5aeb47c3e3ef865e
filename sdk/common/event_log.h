// The event log: one stream of everything that leaves the game for a measurement service
// (Firebase, Adjust, Facebook), in the order the services received the calls. Each entry is
// one JSON object per line, members in this order:
//   {"t": 12.5, "rt": 12.5, "service": "firebase", "kind": "event", "name": "level_start",
//    "params": {"level_name": "level_1", "resource_amount": 0}}
// t is game time and rt real time (seconds, Time::time and Time::realtimeSinceStartup);
// params keep the caller's order and kinds: texts as strings, integers as JSON integers,
// floating point as JSON numbers that stay floating point (5.0, never 5).
// Sinks: memory (read back typed), events.jsonl in the data directory, and an extra file
// (the --events-out option). Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service_scope.h"
#include "sdk/common/event_param.h"

namespace sdk {

// The services and the kinds of entry they write.
inline constexpr std::string_view kServiceFirebase = "firebase";
inline constexpr std::string_view kServiceAdjust = "adjust";
inline constexpr std::string_view kServiceFacebook = "facebook";

inline constexpr std::string_view kKindEvent = "event";
// name = the property, params {"value": ...}.
inline constexpr std::string_view kKindUserProperty = "user_property";
inline constexpr std::string_view kKindAdRevenue = "ad_revenue";
inline constexpr std::string_view kKindInit = "init";

struct EventLogEntry {
  double t = 0;
  double rt = 0;
  std::string service;
  std::string kind;
  std::string name;
  EventParams params;

  // The value of the first parameter called `name`, or null.
  const EventValue* Param(std::string_view name) const;
};

class EventLog {
 public:
  static constexpr std::string_view kFileName = "events.jsonl";
  // The memory sink keeps the newest entries only, so a long session cannot exhaust memory;
  // the files keep everything.
  static constexpr std::size_t kMemoryLimit = 20000;

  // A log with the memory sink only. The services write to the log in use: open an
  // engine::ServiceScope<EventLog> over it (or make an engine::ScopedService<EventLog>).
  EventLog() = default;
  // Close its scopes first; one left open is dropped (a misuse).
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // The log the services write to: the one of the innermost open scope, else a memory-only
  // log made on first use for the rest of the process.
  static EventLog& Current();

  // Adds the file sinks: `dataDir`/events.jsonl is appended to (it holds every launch),
  // `extraFile` is started afresh (it holds this run). An empty path skips that sink; a file
  // already open is closed first. False (logged) when a named file cannot be opened (the
  // other sinks go on) or when `extraFile` is the data directory's events.jsonl itself
  // (refused: starting it afresh would erase earlier launches; no extra file then).
  bool OpenFiles(const std::filesystem::path& dataDir, const std::filesystem::path& extraFile = {});
  void CloseFiles();

  // Writes one entry to every sink; each file line is flushed before this returns, so a
  // killed process keeps every line written so far. A file that does not take a line (a
  // full disk) is logged once and closed; the other sinks go on. A non-finite double is written as
  // null (JSON has no such number); text that is not UTF-8 has its bad bytes replaced.
  void Record(std::string_view service, std::string_view kind, std::string_view name,
              EventParams params = {});

  // Memory entries, oldest first. Valid until the next Record or Clear.
  const std::deque<EventLogEntry>& entries() const { return entries_; }
  // The memory entries of one service (and kind, when given), oldest first.
  std::vector<EventLogEntry> Entries(std::string_view service, std::string_view kind = {}) const;
  // Empties the memory sink; the files keep their lines.
  void Clear() { entries_.clear(); }

  // The entry as its file line, without the line break.
  static std::string FormatLine(const EventLogEntry& entry);
  // Reads a file line back, kinds included (5.0 reads as a double, 5 as an integer). None
  // when the line is not an entry of this form.
  static std::optional<EventLogEntry> ParseLine(std::string_view line);
  // Every entry of a file written by a log, oldest first; lines that do not parse are
  // skipped. Empty when the file cannot be read.
  static std::vector<EventLogEntry> ReadFile(const std::filesystem::path& path);

 private:
  std::deque<EventLogEntry> entries_;
  std::ofstream dataFile_;
  std::ofstream extraFile_;
  std::filesystem::path dataPath_;
  std::filesystem::path extraPath_;
};

}  // namespace sdk
