// The debug log: levelled lines to stderr, a ring buffer that the in-game console shows,
// and an optional file. Main thread or not, every call is safe (a mutex guards the sinks).
// Lines may carry rich-text tags (<color=white>, <b>, <i>, <size=..>): a terminal shows them as
// its own colours and weights, everywhere else (a redirected stderr, the ring, the file) they
// are taken out.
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
  double time = 0;     // realtimeSinceStartup when written, seconds
  std::string text;    // the line without its rich-text tags
  std::string markup;  // the line as written, tags included, for a viewer that shows colours
};

// `text` without the rich-text tags it carries: <b>, <i>, <size=..>, <color=NAME> and
// <color=#RRGGBB[AA]>, each with its closing tag. Anything else in angle brackets ("a < b",
// "<unknown>") is ordinary text and stays.
std::string StripRichText(std::string_view text);
// `text` with its rich-text tags turned into terminal escapes (colours as the nearest of the
// 256 terminal colours, bold, italic), ending on a reset when it set anything. White and black
// become the terminal's own text colour: the background it draws on is unknown, so either
// could vanish.
std::string RichTextToTerminal(std::string_view text);

// Text from outside (remote values, command-line arguments, names read from files) made fit
// for a log line: control characters become '?' and a long text is cut after
// kMaxLoggedTextLength characters (marked "..."), so it can neither forge nor flood lines.
inline constexpr std::size_t kMaxLoggedTextLength = 300;
std::string LoggableText(std::string_view text);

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
  // Info by default: Debug is for a verbose run.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  // Whether stderr shows rich-text tags as terminal colours or leaves them out. On from the
  // start when stderr is a terminal (and neither NO_COLOR nor TERM=dumb says otherwise).
  static void SetConsoleColours(bool colours);
  // Appends every line to `path` from now on; an empty path closes the file. False when
  // the file cannot be opened. A line the file does not take (a full disk) is said once on
  // the console and in the ring, and the file is given up.
  static bool SetFile(const std::string& path);
  // The last lines, oldest first; the ring keeps `kRingSize` entries.
  static std::vector<LogEntry> Recent();
  static void ClearRecent();
  // True when some line written since the last ClearRecent contains `needle`, in its text or
  // as written.
  static bool Contains(std::string_view needle);

  static constexpr std::size_t kRingSize = 512;
};

}  // namespace engine
