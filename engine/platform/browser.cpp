/*
 * Vets an address, then hands it to a replaceable launcher as a single argument. Open runs the
 * check first, so a refused address starts no process; with no launcher set it falls to Spawn,
 * which starts the child and leaves a detached thread to wait for it. A true result from Spawn
 * means only that the program started, since its exit status comes later and is just logged.
 */
#include "engine/platform/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/url.h"

extern char** environ;

namespace engine {
namespace {

Browser::Launcher& CurrentLauncher() {
  static Browser::Launcher launcher;
  return launcher;
}

// Empty when acceptable, else why not.
std::string Refusal(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "market") {
    return "only http, https and market addresses are opened";
  }
  const std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//") || rest.size() == 2) return "the address names nothing to open";
  const bool hasBadCharacter = std::any_of(url.begin(), url.end(), [](char c) {
    // Bytes of 0x80 and above must compare as large values; as negative signed chars they would
    // count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  if (hasBadCharacter) return "the address contains spaces or control characters";
  return {};
}

// Releases the spawn file actions on every way out.
class SpawnActions {
 public:
  // Destroying actions that were never initialised is not allowed, so ok_ guards the destructor
  // and makes get() return null.
  SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return ok_ ? &actions_ : nullptr; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

// Blocks until the child ends, so it needs a thread of its own. Without the wait the finished
// child would stay a zombie.
void CollectExit(pid_t pid, std::string description) {
  int status = 0;
  pid_t waited = 0;
  do {
    // A signal can interrupt the wait before the child has ended; EINTR therefore means try again.
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    Log::Warning("browser: {} exited with status {}; no app may have taken it", description,
                 WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    Log::Warning("browser: {} ended by signal {}", description, WTERMSIG(status));
  }
}

}  // namespace

bool Browser::Open(std::string_view url) {
  if (const std::string refusal = Refusal(url); !refusal.empty()) {
    Log::Error("browser: refused {}: {}", LoggableUrl(url), refusal);
    return false;
  }
  const Launcher& launcher = CurrentLauncher();
  const std::string program(kOpener);
  const std::vector<std::string> arguments = {std::string(url)};
  const bool started = launcher ? launcher(program, arguments) : Spawn(program, arguments);
  // The fallback only goes into the log. The call still returns false, and opening the store page
  // is left to the caller.
  if (!started && UrlScheme(url) == "market") {
    const std::optional<std::string> fallback = PlayStoreFallback(url);
    Log::Warning("browser: no app took the market link {}{}", LoggableUrl(url),
                 fallback ? "; the caller may open the store page " + LoggableUrl(*fallback)
                          : std::string());
  } else if (!started) {
    Log::Warning("browser: could not open {}", LoggableUrl(url));
  }
  return started;
}

void Browser::SetLauncher(Launcher launcher) {
  CurrentLauncher() = std::move(launcher);
}

bool Browser::Spawn(const std::string& program, const std::vector<std::string>& arguments) {
  // Holds the program name, the arguments and the closing null that ends the list: one address
  // makes three entries. The pointers borrow the callers' strings, which outlive the spawn call.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The opened app must not read the game's terminal.
  SpawnActions actions;
  if (actions.get() == nullptr || posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO,
                                                                   "/dev/null", O_RDONLY, 0) != 0) {
    Log::Error("browser: cannot prepare to start {}", program);
    return false;
  }
  pid_t pid = 0;
  // The error number is the return value, so errno is not consulted here.
  const int error =
      ::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Error("browser: cannot start {}: {}", program, std::generic_category().message(error));
    return false;
  }
  std::string description = program;
  if (!arguments.empty()) description += " " + LoggableUrl(arguments.front());
  try {
    // The thread takes its own description because Spawn returns while the child may still be
    // running.
    std::thread(CollectExit, pid, std::move(description)).detach();
  } catch (const std::system_error& e) {
    // The child still runs; it only stays a zombie until the game exits.
    Log::Warning("browser: cannot watch {} for its exit: {}", program, e.what());
  }
  return true;
}

std::optional<std::string> Browser::PlayStoreFallback(std::string_view marketUrl) {
  if (UrlScheme(marketUrl) != "market") return std::nullopt;
  const std::string_view rest = marketUrl.substr(std::string_view("market:").size());
  if (rest.starts_with("//details?")) {
    return "https://play.google.com/store/apps/details?" +
           std::string(rest.substr(std::string_view("//details?").size()));
  }
  if (rest.starts_with("//search?")) {
    return "https://play.google.com/store/search?" +
           std::string(rest.substr(std::string_view("//search?").size()));
  }
  return std::nullopt;
}

}  // namespace engine
