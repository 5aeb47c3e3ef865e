// Opens an address outside the game (the user's browser, or the store app for market
// links), as a phone hands a link to another app. Only http, https and market addresses
// leave the game; the launcher starts a program without a shell, with the address as one
// argument, so nothing in an address can run as a command. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
 public:
  // Starts `program` with `arguments`; true when it started. Must not block.
  using Launcher =
      std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

  // The desktop's "open this with the preferred app" command.
  static constexpr std::string_view kOpener = "xdg-open";

  // True when `url` is accepted (http, https or market, "scheme://" and something after it,
  // no spaces or control characters) and the launcher started kOpener with it. A refused
  // address is logged and never reaches the launcher; a market link that the launcher
  // could not hand over is logged with its PlayStoreFallback for the caller to offer.
  static bool Open(std::string_view url);

  // Replaces the launcher (tests record what would be opened); an empty one restores Spawn.
  static void SetLauncher(Launcher launcher);

  // The default launcher: posix_spawnp (PATH lookup, no shell) with stdin on /dev/null.
  // False (logged) when the program cannot be started; its exit is collected in the
  // background and a non-zero status is logged (xdg-open's way of saying no app took it).
  static bool Spawn(const std::string& program, const std::vector<std::string>& arguments);

  // The Play Store web page for market://details?... and market://search?... links; nullopt
  // for anything else.
  static std::optional<std::string> PlayStoreFallback(std::string_view marketUrl);
};

}  // namespace engine
