// The debug log: levelled lines to stderr, a ring buffer that the in-game console shows,
// and an optional file. Main thread or not, every call is safe (a mutex guards the sinks).
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  double time = 0;  // realtimeSinceStartup when written, seconds
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Lines below this level are not printed to stderr (they still reach the ring and file).
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  // Appends every line to `path` from now on; an empty path closes the file. False when
  // the file cannot be opened.
  static bool SetFile(const std::string& path);
  // The last lines, oldest first; the ring keeps `kRingSize` entries.
  static std::vector<LogEntry> Recent();
  static void ClearRecent();
  // True when some line written since the last ClearRecent contains `needle`.
  static bool Contains(std::string_view needle);

  static constexpr std::size_t kRingSize = 512;
};

}  // namespace engine
