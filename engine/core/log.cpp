/*
 * Sends one line of tagged text to up to three places: stderr, an optional file and a bounded ring
 * in memory. Write strips the tags for the file, the ring and a console without colours, and runs
 * the terminal conversion only when colours are on. Both conversions use the same tag parser, so
 * they agree on what is a tag and what stays text. The outputs and their settings live in one
 * shared state, which is used with its mutex held.
 */
#include "engine/core/log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Colours only for a person at a terminal that can show them (https://no-color.org).
bool StderrShowsColours() {
  if (!isatty(fileno(stderr))) return false;
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor && *noColor) return false;
  const char* term = std::getenv("TERM");
  return !(term && std::strcmp(term, "dumb") == 0);
}

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> ring;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  bool consoleColours = StderrShowsColours();
  std::ofstream file;
  std::string filePath;
  // Set when State() first runs, so entry times count from the first use of the log.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// --- Rich-text tags ---

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Tag {
  enum class Kind { BoldOn, BoldOff, ItalicOn, ItalicOff, ColorOn, ColorOff, Size };
  Kind kind = Kind::Size;
  Rgb color;
  std::size_t length = 0;  // characters of the tag, brackets included
};

constexpr std::array<std::pair<std::string_view, Rgb>, 23> kColourNames{{
    {"aqua", {0, 255, 255}},    {"black", {0, 0, 0}},           {"blue", {0, 0, 255}},
    {"brown", {165, 42, 42}},   {"cyan", {0, 255, 255}},        {"darkblue", {0, 0, 160}},
    {"fuchsia", {255, 0, 255}}, {"green", {0, 128, 0}},         {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},  {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},
    {"magenta", {255, 0, 255}}, {"maroon", {128, 0, 0}},        {"navy", {0, 0, 128}},
    {"olive", {128, 128, 0}},   {"orange", {255, 165, 0}},      {"purple", {128, 0, 128}},
    {"red", {255, 0, 0}},       {"silver", {192, 192, 192}},    {"teal", {0, 128, 128}},
    {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A colour written as a name or as #RGB, #RGBA, #RRGGBB or #RRGGBBAA (alpha is ignored).
std::optional<Rgb> ParseColour(std::string_view value) {
  // Quotes come off only as a matching pair; the size check keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return HexDigit(c) >= 0; })) return {};
    // One digit is doubled, since v * 17 equals v * 16 + v: #f80 gives 255, 136, 0, the same as
    // #ff8800.
    auto channel = [&](std::size_t i, std::size_t width) {
      const int v = HexDigit(hex[i * width]);
      return width == 1 ? v * 17 : v * 16 + HexDigit(hex[i * width + 1]);
    };
    if (hex.size() == 3 || hex.size() == 4) return Rgb{channel(0, 1), channel(1, 1), channel(2, 1)};
    if (hex.size() == 6 || hex.size() == 8) return Rgb{channel(0, 2), channel(1, 2), channel(2, 2)};
    return {};
  }
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, rgb] : kColourNames) {
    if (name == lower) return rgb;
  }
  return {};
}

// The tag that starts at text[at] (a '<'), or none when the brackets hold something else.
std::optional<Tag> TagAt(std::string_view text, std::size_t at) {
  // Stopping at either bracket means a '<' met before any '>' rules this one out: in "a < b <b>"
  // the first '<' stays text and the second is parsed on its own.
  const std::size_t close = text.find_first_of("<>", at + 1);
  if (close == std::string_view::npos || text[close] != '>') return {};
  const std::string_view body = text.substr(at + 1, close - at - 1);
  Tag tag;
  tag.length = close - at + 1;
  using K = Tag::Kind;
  if (body == "b")
    tag.kind = K::BoldOn;
  else if (body == "/b")
    tag.kind = K::BoldOff;
  else if (body == "i")
    tag.kind = K::ItalicOn;
  else if (body == "/i")
    tag.kind = K::ItalicOff;
  else if (body == "/color")
    tag.kind = K::ColorOff;
  else if (body == "/size")
    tag.kind = K::Size;
  else if (body.starts_with("size=") && body.size() > 5)
    tag.kind = K::Size;
  else if (body.starts_with("color=")) {
    const std::optional<Rgb> rgb = ParseColour(body.substr(6));
    if (!rgb) return {};
    tag.kind = K::ColorOn;
    tag.color = *rgb;
  } else {
    return {};
  }
  return tag;
}

// The nearest colour of the 256-colour palette: the 6 x 6 x 6 cube or the grey ramp.
int Palette256(const Rgb& c) {
  constexpr std::array<int, 6> kLevels{0, 95, 135, 175, 215, 255};
  auto cube = [&](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    }
    return best;
  };
  const int r = cube(c.r), g = cube(c.g), b = cube(c.b);
  auto distance = [&](int x, int y, int z) {
    return (x - c.r) * (x - c.r) + (y - c.g) * (y - c.g) + (z - c.b) * (z - c.b);
  };
  // The ramp runs from 8 to 238 in steps of 10; subtracting 3 instead of 8 rounds to the nearest
  // step. An average of 128 gives (128 - 3) / 10 = 12, which is level 128.
  const int grey = std::clamp(((c.r + c.g + c.b) / 3 - 3) / 10, 0, 23);
  const int greyLevel = 8 + 10 * grey;
  // Grey must be strictly nearer to win. Mid grey 128 matches the ramp exactly and returns 244,
  // while orange (255, 165, 0) takes cube steps 5, 3, 0 and returns 16 + 180 + 18 = 214.
  if (distance(greyLevel, greyLevel, greyLevel) < distance(kLevels[r], kLevels[g], kLevels[b])) {
    return 232 + grey;
  }
  return 16 + 36 * r + 6 * g + b;
}

// No colour, white and black share one string, which lets the caller detect a change by comparing
// escapes.
std::string ColourEscape(const std::optional<Rgb>& c) {
  const bool plain =
      !c || (c->r == 255 && c->g == 255 && c->b == 255) || (c->r == 0 && c->g == 0 && c->b == 0);
  return plain ? "\x1b[39m" : fmt::format("\x1b[38;5;{}m", Palette256(*c));
}

// Built on first use, so code that logs during static initialisation finds it ready; the language
// makes that construction thread-safe.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (const std::optional<Tag> tag = TagAt(text, i)) {
        i += tag->length;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// For example, "<color=red>a<color=white>b</color>c</color>" writes colour 196, a, the default
// colour, b, 196 again, c, the default colour and a final reset.
std::string RichTextToTerminal(std::string_view text) {
  using K = Tag::Kind;
  std::string out;
  out.reserve(text.size() + 16);
  std::vector<std::optional<Rgb>> colours;  // open colour tags, innermost last
  // Nesting depths: only the outermost pair writes an escape, so an inner closing tag does not end
  // the style early.
  int bold = 0, italic = 0;
  bool styled = false;
  std::string colour = ColourEscape(std::nullopt);  // the one in force
  auto emit = [&](std::string_view escape) {
    out += escape;
    styled = true;
  };
  // Only a change of colour is written: the toolkit wraps most lines in white, which is the
  // terminal's own colour.
  auto setColour = [&](const std::optional<Rgb>& c) {
    std::string escape = ColourEscape(c);
    if (escape == colour) return;
    colour = std::move(escape);
    emit(colour);
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<Tag> tag = text[i] == '<' ? TagAt(text, i) : std::nullopt;
    if (!tag) {
      out += text[i++];
      continue;
    }
    i += tag->length;
    switch (tag->kind) {
      case K::BoldOn:
        if (bold++ == 0) emit("\x1b[1m");
        break;
      case K::BoldOff:
        // A stray closing tag is ignored; it would otherwise drive the depth below zero and make
        // the next opening tag write nothing.
        if (bold > 0 && --bold == 0) emit("\x1b[22m");
        break;
      case K::ItalicOn:
        if (italic++ == 0) emit("\x1b[3m");
        break;
      case K::ItalicOff:
        if (italic > 0 && --italic == 0) emit("\x1b[23m");
        break;
      case K::ColorOn:
        colours.emplace_back(tag->color);
        setColour(tag->color);
        break;
      case K::ColorOff:
        if (colours.empty()) break;
        colours.pop_back();
        setColour(colours.empty() ? std::nullopt : colours.back());
        break;
      case K::Size:
        break;
    }
  }
  // A tag left open must not style the lines that follow.
  if (styled) out += "\x1b[0m";
  return out;
}

std::string LoggableText(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxLoggedTextLength) + 3);
  for (char c : text.substr(0, kMaxLoggedTextLength)) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and turn into
    // '?'; this way UTF-8 bytes pass unchanged.
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (text.size() > kMaxLoggedTextLength) out += "...";
  return out;
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  const std::string plain = StripRichText(text);
  std::lock_guard lock(s.mutex);
  // Read under the lock, so times in the ring never run backwards.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
  if (s.consoleEnabled && level >= s.consoleLevel) {
    const std::string shown = s.consoleColours ? RichTextToTerminal(text) : plain;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(shown.size()),
                 shown.data());
  }
  if (s.file.is_open()) {
    s.file << fmt::format("{:.3f} [{}] {}\n", seconds, LevelName(level), plain);
    // Flushing each line makes a failed write show up here, on the line that met it, and leaves
    // nothing in the stream's buffer if the program dies.
    s.file.flush();
    if (!s.file) {
      // Said once, on the sinks that still work; the file is given up so the next line does
      // not fail again.
      const std::string reason = std::error_code(errno, std::generic_category()).message();
      // Comes after the errno text is built, because closing may change errno.
      s.file.close();
      const std::string failed = fmt::format(
          "log file: cannot write {}: {}; later lines go to the console only", s.filePath, reason);
      if (s.consoleEnabled) std::fprintf(stderr, "[error] %s\n", failed.c_str());
      s.ring.push_back(LogEntry{LogLevel::Error, seconds, failed, failed});
    }
  }
  // A line the file refused follows its own failure notice, so one call can add two entries and
  // the trim is a loop.
  s.ring.push_back(LogEntry{level, seconds, plain, std::string(text)});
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

void Log::SetConsoleColours(bool colours) {
  std::lock_guard lock(State().mutex);
  State().consoleColours = colours;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // A stream that is already open refuses a second open, so the old file goes first; clear then
  // drops error bits left by an earlier failure.
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  s.filePath = path;
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

std::vector<LogEntry> Log::Recent() {
  // The copy is made under the lock, so the caller can walk it while other threads write.
  std::lock_guard lock(State().mutex);
  return {State().ring.begin(), State().ring.end()};
}

void Log::ClearRecent() {
  std::lock_guard lock(State().mutex);
  State().ring.clear();
}

// The needle may span a tag or include one: for "<b>Hit</b> 5", "Hit 5" is found in the text and
// "<b>Hit" in the markup. Lines already pushed out of the ring are not found.
bool Log::Contains(std::string_view needle) {
  std::lock_guard lock(State().mutex);
  for (const LogEntry& e : State().ring) {
    if (e.text.find(needle) != std::string::npos || e.markup.find(needle) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
