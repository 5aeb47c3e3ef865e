#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> ring;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  std::ofstream file;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
  if (s.consoleEnabled && level >= s.consoleLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.file.is_open()) {
    s.file << fmt::format("{:.3f} [{}] {}\n", seconds, LevelName(level), text);
    s.file.flush();
  }
  s.ring.push_back(LogEntry{level, seconds, std::string(text)});
  while (s.ring.size() > kRingSize) s.ring.pop_front();
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

std::vector<LogEntry> Log::Recent() {
  std::lock_guard lock(State().mutex);
  return {State().ring.begin(), State().ring.end()};
}

void Log::ClearRecent() {
  std::lock_guard lock(State().mutex);
  State().ring.clear();
}

bool Log::Contains(std::string_view needle) {
  std::lock_guard lock(State().mutex);
  for (const LogEntry& e : State().ring) {
    if (e.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
