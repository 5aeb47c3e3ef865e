/*
 * Keeps a bounded history of events in memory and writes each new one as a JSON line to up to two
 * files. Record stamps an entry, has FormatLine build its text when a file is open, and then
 * stores it; ParseLine turns such a line back into an entry, and ReadFile does so for a whole
 * file. OpenFiles first closes what was open, then appends to the data directory's file and
 * truncates the extra one. A file that stops taking lines is closed by itself, while the other one
 * and the memory go on.
 */
#include "sdk/common/event_log.h"

#include <cerrno>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Scalars go through the JSON library so escaping and number forms are its own; the
// object around them is written here to keep the member order and spacing of the format.
std::string Dump(const Json& value) {
  // Compact output escapes line breaks inside texts, so an entry stays on one line. Invalid UTF-8
  // is replaced; the library's default handler would throw from within Record.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ValueJson(const EventValue& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return Dump(Json(text)); }
    std::string operator()(std::int64_t number) const { return Dump(Json(number)); }
    std::string operator()(double number) const {
      // JSON has no NaN or infinity, so both are written as null, which ValueFromJson reads back
      // as NaN.
      return std::isfinite(number) ? Dump(Json(number)) : std::string("null");
    }
  };
  return std::visit(Visitor{}, value);
}

std::string NumberJson(double number) {
  return std::isfinite(number) ? Dump(Json(number)) : std::string("null");
}

// Keeps whole numbers and floats apart: 3 comes back as an int64 and 3.0 as a double. Booleans,
// arrays and objects have no EventValue form and give an empty result.
std::optional<EventValue> ValueFromJson(const Json& value) {
  if (value.is_string()) return EventValue(value.get<std::string>());
  if (value.is_number_float()) return EventValue(value.get<double>());
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for them as
  // well, so this range check has to come first. 2^63 and above would not fit an int64.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return EventValue(static_cast<std::int64_t>(number));
  }
  if (value.is_number_integer()) return EventValue(value.get<std::int64_t>());
  if (value.is_null()) return EventValue(std::numeric_limits<double>::quiet_NaN());
  return std::nullopt;
}

bool OpenFile(std::ofstream& file, const std::filesystem::path& path, std::ios::openmode mode) {
  file.open(path, mode);
  if (file.is_open()) return true;
  engine::Log::Error("event log: cannot open {} for writing; its lines are lost", path.string());
  return false;
}

// Writes and flushes one line; a file that does not take it (a full disk, /dev/full) is
// said once and given up, so the other sinks go on and nothing fails quietly.
void WriteLine(std::ofstream& file, const std::filesystem::path& path, const std::string& line) {
  if (!file.is_open()) return;
  file << line << '\n';
  // Without a flush a full disk would show only once the buffer spills, several lines later.
  file.flush();
  if (file) return;
  // errno is read before close() and the logging, either of which may overwrite it.
  const std::string reason = std::error_code(errno, std::generic_category()).message();
  file.close();
  engine::Log::Error("event log: cannot write to {}: {}; its later lines are lost", path.string(),
                     reason);
}

}  // namespace

const EventValue* EventLogEntry::Param(std::string_view paramName) const {
  const EventParam* param = FindParam(params, paramName);
  return param != nullptr ? &param->value : nullptr;
}

EventLog::~EventLog() {
  ARCHERY_CHECK(!engine::Service<EventLog>::IsScoped(this),
                "close the ServiceScope over this event log before destroying it")
  engine::Service<EventLog>::Withdraw(*this);
}

EventLog& EventLog::Current() {
  if (EventLog* scoped = engine::Service<EventLog>::TryCurrent()) return *scoped;
  // Never destroyed: it must outlive every static that might still write during shutdown.
  static EventLog* const fallback = new EventLog();
  return *fallback;
}

bool EventLog::OpenFiles(const std::filesystem::path& dataDir,
                         const std::filesystem::path& extraFile) {
  CloseFiles();
  bool ok = true;
  if (!dataDir.empty()) {
    dataPath_ = dataDir / kFileName;
    ok = OpenFile(dataFile_, dataPath_, std::ios::out | std::ios::app) && ok;
  }
  if (!extraFile.empty()) {
    // Started afresh it would erase the history of every launch the data file holds.
    std::error_code error;
    // Comes after the data file was opened, because the comparison needs files that exist. It
    // compares the files themselves, so another spelling or a link is caught too; an extra file
    // that does not exist yet yields false and goes on to be created.
    if (!dataPath_.empty() && std::filesystem::equivalent(extraFile, dataPath_, error)) {
      engine::Log::Error(
          "event log: {} is the data directory's own event log; a run's own "
          "file must be another one",
          extraFile.string());
      // The data file stays open and keeps recording; only the extra file is refused.
      return false;
    }
    extraPath_ = extraFile;
    // OpenFile stands left of && so that it runs even when the data file has already failed.
    ok = OpenFile(extraFile_, extraPath_, std::ios::out | std::ios::trunc) && ok;
  }
  return ok;
}

// The paths are emptied as well, since OpenFiles takes a non-empty dataPath_ as one set by the
// current call.
void EventLog::CloseFiles() {
  if (dataFile_.is_open()) dataFile_.close();
  if (extraFile_.is_open()) extraFile_.close();
  dataFile_.clear();
  extraFile_.clear();
  dataPath_.clear();
  extraPath_.clear();
}

void EventLog::Record(std::string_view service, std::string_view kind, std::string_view name,
                      EventParams params) {
  EventLogEntry entry;
  // A tenth of a millisecond is finer than any frame; the rest is float noise of game time.
  const auto round = [](double seconds) { return std::round(seconds * 1e4) / 1e4; };
  // 12.345678 s is kept as 12.3457.
  entry.t = round(engine::Time::time());
  entry.rt = round(engine::Time::realtimeSinceStartup());
  entry.service = service;
  entry.kind = kind;
  entry.name = name;
  entry.params = std::move(params);
  if (dataFile_.is_open() || extraFile_.is_open()) {
    const std::string line = FormatLine(entry);
    WriteLine(dataFile_, dataPath_, line);
    WriteLine(extraFile_, extraPath_, line);
  }
  // The entry is moved only after its line was built. Past kMemoryLimit the oldest entries leave
  // memory, but their lines stay in the files.
  entries_.push_back(std::move(entry));
  while (entries_.size() > kMemoryLimit) entries_.pop_front();
}

// Returns copies, oldest first, which later records cannot invalidate. An empty `kind` matches
// every kind; `service` has no such wildcard.
std::vector<EventLogEntry> EventLog::Entries(std::string_view service,
                                             std::string_view kind) const {
  std::vector<EventLogEntry> out;
  for (const EventLogEntry& entry : entries_) {
    if (entry.service == service && (kind.empty() || entry.kind == kind)) out.push_back(entry);
  }
  return out;
}

// Parameters keep their order, and a repeated name is written twice. The line break is left to
// WriteLine.
std::string EventLog::FormatLine(const EventLogEntry& entry) {
  std::string line = "{\"t\": " + NumberJson(entry.t) + ", \"rt\": " + NumberJson(entry.rt) +
                     ", \"service\": " + Dump(Json(entry.service)) +
                     ", \"kind\": " + Dump(Json(entry.kind)) +
                     ", \"name\": " + Dump(Json(entry.name)) + ", \"params\": {";
  bool first = true;
  for (const EventParam& param : entry.params) {
    if (!first) line += ", ";
    first = false;
    line += Dump(Json(param.name));
    line += ": ";
    line += ValueJson(param.value);
  }
  line += "}}";
  return line;
}

std::optional<EventLogEntry> EventLog::ParseLine(std::string_view line) {
  // With exceptions switched off, bad syntax gives a discarded value. The catch below is for at()
  // on a missing member and get() on one of the wrong type.
  const Json json = Json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  try {
    EventLogEntry entry;
    const Json& t = json.at("t");
    const Json& rt = json.at("rt");
    if (!t.is_number() || !rt.is_number()) return std::nullopt;
    entry.t = t.get<double>();
    entry.rt = rt.get<double>();
    entry.service = json.at("service").get<std::string>();
    entry.kind = json.at("kind").get<std::string>();
    entry.name = json.at("name").get<std::string>();
    const Json& params = json.at("params");
    if (!params.is_object()) return std::nullopt;
    for (const auto& [name, value] : params.items()) {
      std::optional<EventValue> typed = ValueFromJson(value);
      // One unreadable value rejects the whole line, so callers never get an entry that lacks some
      // of its parameters.
      if (!typed) return std::nullopt;
      entry.params.push_back(EventParam{name, std::move(*typed)});
    }
    return entry;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Lines that do not parse are skipped, so one cut short by a crash costs only itself. A file that
// cannot be opened gives an empty list.
std::vector<EventLogEntry> EventLog::ReadFile(const std::filesystem::path& path) {
  std::vector<EventLogEntry> out;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (std::optional<EventLogEntry> entry = ParseLine(line)) out.push_back(std::move(*entry));
  }
  return out;
}

}  // namespace sdk
