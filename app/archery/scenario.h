// A scenario: one scripted run of the whole game and its ad system, as a tester writes it in
// a JSON file (archery --scenario FILE.json; the format is described in the README under
// "Scenario runs"). This is the document, read and checked whole before anything starts: an
// unknown member, step, operation or network, or a value of the wrong kind, is an error that
// names it, so a mistyped scenario never runs with defaults.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/common/ad_profile.h"

namespace archery {

struct ScenarioCall;

// How a step waits before it acts. Seconds are game time (Time::time, scaled); a wait_for
// gives up after `timeout` seconds of unscaled game time, so a game paused at time scale 0
// still times out.
struct StepWait {
  enum class Kind { None, At, After, Event, Active };
  static constexpr double kDefaultTimeout = 60;

  Kind kind = Kind::None;
  double seconds = 0;  // At: since the start; After: since the previous step acted
  std::string target;  // Event: an event-log name; Active: an object path
  double timeout = kDefaultTimeout;
};

// {"call": "Advertisements.<Operation>" | "NoluMobileAdImplement.<Operation>", "args": [...],
// "id": name}: `args` already checked against the operation's parameters.
struct CallAction {
  std::string operation;
  nlohmann::json args = nlohmann::json::array();
  std::string id;  // names the callback and result lines; the operation when not given
  const ScenarioCall* call = nullptr;
};
struct TapAction {
  std::string target;  // an object path, else a visible text
};
enum class NetAction { Offline, Online };
enum class AppAction { Pause, Resume, FocusLost, Focus };
struct AutoplayAction {};
struct ScreenshotAction {
  std::filesystem::path file;
};
struct DumpAction {
  std::filesystem::path file;
};
struct QuitAction {};

// A step may only wait (no action).
using StepAction = std::variant<std::monostate, CallAction, TapAction, NetAction, AppAction,
                                AutoplayAction, ScreenshotAction, DumpAction, QuitAction>;

struct ScenarioStep {
  std::size_t index = 0;  // 0-based position in "steps"
  StepWait wait;
  StepAction action;
  // The step's kind as the file names it ("call", "tap", ..., "wait" for a bare wait).
  std::string Kind() const;
};

// A stored value before the run: integer, floating point or text.
using ScenarioPref = std::variant<int, float, std::string>;

struct Scenario {
  std::string description;
  // The remote config document the sandbox serves (with "ad_order" under "ads_order");
  // none: the shipped sandbox document.
  std::optional<nlohmann::json> remote;
  // The ad-order document, an object or its text; handed over unchecked, so a scenario
  // can show how the manager refuses a bad one.
  std::optional<nlohmann::json> adOrder;
  // Fields of the ad settings asset (by their asset names) over the shipped values.
  nlohmann::json adSettings = nlohmann::json::object();
  std::vector<std::pair<std::string, ScenarioPref>> prefs;
  // The sandbox networks' behaviour, by network member name ("Admob", "AppLovin").
  std::map<std::string, sdk::AdNetworkProfile> networks;
  std::vector<ScenarioStep> steps;
  // The member the scenario checker reads ("expect"); the run ignores it.
  nlohmann::json expect;
};

// Reads `document`; none with `error` naming the bad member ("steps[3].call: unknown
// operation 'Advertisements.Nope'") when it is not a valid scenario.
std::optional<Scenario> ParseScenario(const nlohmann::json& document, std::string* error);
// The file's document; none with `error` when it cannot be read or is not a valid scenario.
std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* error);

}  // namespace archery
