// The scenario runner. Sections:
//  [events]    the event watch, the HTTP wait
//  [start]     the run's set-up and the boot
//  [frame]     the level, the steps' waits, the built-in player
//  [actions]   what each step does
//  [run]       headless or in a window
#include "app/archery/scenario_runner.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <utility>

#include "app/archery/scenario_calls.h"
#include "app/archery/scenario_dump.h"
#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/ui_find.h"
#include "game/config/game_data.h"
#include "game/level/level_flow.h"
#include "sdk/common/event_log.h"
#include "sdk/sandbox/backend.h"
#include "shell/boot/game_boot.h"
#include "shell/data/user_data.h"
#include "toolkit/ads/mediation/ad_settings.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/common/kobu_common.h"

namespace archery {

// ---------------------------------------------------------------------------------------
// [events]

namespace {
// The memory sink is emptied once it holds this many read entries, well below its own
// limit, so no entry is dropped before it was read.
constexpr std::size_t kWatchedEntries = 4096;
}  // namespace

// Numbers the entries from 1 across the whole run and keeps the latest number per name. Entries a,
// b, a leave read_ at 3, with a at 3 and b at 2.
void EventWatch::Poll() {
  sdk::EventLog& log = sdk::EventLog::Current();
  for (const sdk::EventLogEntry& entry : log.entries()) last_[entry.name] = ++read_;
  // Every entry is read once: what was read goes, what comes later is new.
  log.Clear();
}

// Polls first, so whatever is already in the log counts as before the mark.
std::uint64_t EventWatch::Mark() {
  Poll();
  return read_;
}

// The comparison is strict: with a mark of 3, an event last numbered 3 is old, and its next
// occurrence, 4 or higher, is new. A name never read gives false.
bool EventWatch::SeenSince(const std::string& name, std::uint64_t mark) {
  Poll();
  const auto it = last_.find(name);
  return it != last_.end() && it->second > mark;
}

// ---------------------------------------------------------------------------------------
// [start]

namespace {

using json = nlohmann::json;

// The document the sandbox serves when a scenario gives none.
json ShippedRemoteDocument() {
  std::ifstream in(engine::AssetsDir() / "sandbox" / "remote_config.json");
  // A missing or malformed file parses to a discarded value instead of throwing; that is no
  // object, so the caller gets an empty one it can still add keys to.
  json document = json::parse(in, nullptr, /*allow_exceptions=*/false);
  return document.is_object() ? document : json::object();
}

// A JSON string gives its bare text, without quotes, and anything else its serialized form. A
// scenario can therefore write a document either as text or as plain JSON.
std::string DocumentText(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The shared copies of the asset, read by the remote store (its published defaults) and by
// the manager, both taking the scenario's fields.
void PatchAdSettings(const json& fields) {
  if (fields.empty()) return;
  auto* view =
      engine::Resources::Load<KobuToolKit::AdSettingsView>(KobuToolKit::AdSettingsView::kAssetName);
  auto* asset =
      engine::Resources::Load<KobuToolKit::AdSettings>(KobuToolKit::AdSettingsView::kAssetName);
  // Either both copies are changed or neither, so the two readers cannot end up with different
  // settings.
  if (!view || !asset) {
    engine::Log::Warning("scenario: there is no ad settings asset for ad_settings to change");
    return;
  }
  engine::ReadFields(*view, fields, "scenario ad_settings");
  engine::ReadFields(*asset, fields, "scenario ad_settings");
}

}  // namespace

// The scenario and the services are held by reference and must outlive the runner; the options are
// its own copy.
ScenarioRunner::ScenarioRunner(const Scenario& scenario, AppServices& services,
                               ScenarioRunOptions options)
    : scenario_(scenario), services_(services), options_(std::move(options)) {}

// Resetting these here, instead of leaving them to member destruction, keeps the forced
// reachability in place until the player and the boot are gone.
ScenarioRunner::~ScenarioRunner() {
  autoplay_.reset();
  boot_.reset();
  engine::Network::SetOverride(std::nullopt);
}

// The boot comes last because the game reads what the earlier lines lay down. A failure sets the
// exit code and returns without Finish, so the world is not told to quit.
bool ScenarioRunner::Start() {
  for (const auto& [key, value] : scenario_.prefs) {
    if (const int* i = std::get_if<int>(&value)) {
      engine::PlayerPrefs::SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      engine::PlayerPrefs::SetFloat(key, *f);
    } else {
      engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
  }
  // The sandbox backend is the whole network of a run; "net" steps take it away.
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  // StartSdks also returns true when the services were started earlier, possibly without a
  // sandbox, so the backend is checked on its own.
  if (!services_.StartSdks({"", true}) || !services_.backend()) {
    engine::Log::Error("scenario: the sandbox services cannot start");
    exitCode_ = 1;
    return false;
  }
  sdk::sandbox::Backend& backend = *services_.backend();
  // StartSdks prefers the address in the Firebase settings asset to the backend's, so the run is
  // pointed at the backend explicitly.
  services_.firebase()->SetRemoteConfigUrl(backend.RemoteConfigUrl());
  if (scenario_.remote || scenario_.adOrder) {
    // An ad order alone still needs a document around it: the shipped one is the base, so its
    // other keys are served unchanged. This is a copy; the scenario itself is not altered.
    json document = scenario_.remote ? *scenario_.remote : ShippedRemoteDocument();
    if (scenario_.adOrder) {
      if (document.contains("ads_order")) {
        engine::Log::Warning("scenario: ad_order replaces the remote document's ads_order");
      }
      // The order is stored as text inside the document even when the scenario gives it as JSON,
      // and the same text is served as a document of its own. Both must be set before the whole
      // document is dumped below.
      document["ads_order"] = DocumentText(*scenario_.adOrder);
      backend.SetDocument("ads_order.json", DocumentText(*scenario_.adOrder));
    }
    backend.SetRemoteConfigDocument(document.dump());
  }
  // Any name other than "Admob" ends up at the MAX network.
  for (const auto& [network, profile] : scenario_.networks) {
    if (network == "Admob") {
      services_.admob()->SetProfile(profile);
    } else {
      services_.max()->SetProfile(profile);
    }
  }
  PatchAdSettings(scenario_.adSettings);
  if (!scenario_.description.empty()) {
    engine::Log::Info("scenario: {}", engine::LoggableText(scenario_.description));
  }
  boot_ = game::GameBoot::Start();
  if (!boot_) {
    exitCode_ = 1;
    return false;
  }
  // Starts the timeout of the first step's wait. The last act and the mark stay at 0, so a first
  // "after" wait counts from game time 0, and a first event wait is met by events already logged
  // during the boot.
  waitStarted_ = engine::Time::unscaledTime();
  return true;
}

// ---------------------------------------------------------------------------------------
// [frame]

bool ScenarioRunner::Frame() {
  if (finished_) return false;
  if (engine::Application::SignalReceived()) {
    Finish(130);
    return false;
  }
  // Polled on every frame, even when no step waits for an event, so the memory sink keeps being
  // emptied.
  watch_.Poll();
  if (!levelLoaded_ && boot_->settled()) {
    // Set before the load, so the level is tried once only; a failed load ends the run.
    levelLoaded_ = true;
    const std::string scene =
        game::GameData::Instance().GetLevelName(game::UserData::SelectedLevel());
    if (!game::LevelFlow::Load(scene)) {
      engine::Log::Error("scenario: the level '{}' cannot be loaded", engine::LoggableText(scene));
      Finish(1);
      return false;
    }
  }
  // The native interstitial page stops the game's time, so a level's win waits under it:
  // while it is up the steps go on, so that the scenario can close it (with no steps left,
  // the built-in player closes it).
  const bool underPage = autoplay_ && next_ < scenario_.steps.size() && game::NativePageUp();
  // False means the player is still at work, or has lost and ended the run; either way no step
  // acts on this frame. After a win the loop below goes on in the same frame.
  if (autoplay_ && !underPage && !AutoplayFrame()) return !finished_;
  // Several steps can act in one frame: the loop stops at the first whose wait is not over, or
  // whose action says to stop.
  while (!finished_ && (!autoplay_ || underPage) && next_ < scenario_.steps.size()) {
    const ScenarioStep& step = scenario_.steps[next_];
    // Under a native page the player is still running, and a second one would replace it, so the
    // step waits until the first is done.
    if (autoplay_ && std::holds_alternative<AutoplayAction>(step.action)) break;
    if (!WaitOver(step)) break;
    // The mark is taken before the step is recorded and acts, so an event that the action logs at
    // once already satisfies the next step's wait_for.
    lastMark_ = watch_.Mark();
    lastActed_ = engine::Time::time();
    RecordStep(step);
    // Moved on before the action, so when the built-in player hands back control the run resumes
    // at the following step.
    ++next_;
    waitStarted_ = engine::Time::unscaledTime();
    if (!Act(step)) break;
  }
  // Not while the player is running: it may be the last step, and its result can still fail the
  // run.
  if (!finished_ && !autoplay_ && next_ >= scenario_.steps.size()) Finish(0);
  // Unscaled time runs on while the game's time is stopped, so a run stuck under a pause still
  // reaches the limit.
  if (!finished_ && engine::Time::unscaledTime() > options_.limitSeconds) {
    engine::Log::Error("scenario: the run did not end within {} s of game time (at step {})",
                       options_.limitSeconds, next_);
    Finish(1);
  }
  return !finished_;
}

bool ScenarioRunner::WaitOver(const ScenarioStep& step) {
  // The built-in player needs the level, which loads once the boot has settled.
  if (std::holds_alternative<AutoplayAction>(step.action) && !levelLoaded_) return false;
  const StepWait& wait = step.wait;
  // Clocks that add up frame steps can land just short of a round value: ten steps of 0.1 sum to
  // 0.9999999999999999, and without this slack a wait of 1 s would take one more frame.
  constexpr double kEpsilon = 1e-9;
  switch (wait.kind) {
    case StepWait::Kind::None:
      return true;
    case StepWait::Kind::At:
      return engine::Time::time() + kEpsilon >= wait.seconds;
    case StepWait::Kind::After:
      // Counts game time from the previous step's act: acted at 12, a wait of 3 is over at 15.
      return engine::Time::time() - lastActed_ + kEpsilon >= wait.seconds;
    case StepWait::Kind::Event:
    case StepWait::Kind::Active: {
      // The condition is tested before the timeout, so one that comes true on the very frame the
      // timeout falls still passes.
      const bool over = wait.kind == StepWait::Kind::Event
                            ? watch_.SeenSince(wait.target, lastMark_)
                            : engine::ui::FindByPath(wait.target) != nullptr;
      if (over) return true;
      // The timeout runs on unscaled time, so it also expires while the game's time stands still.
      // Fail ends the run, and the false below then stops the step loop.
      if (engine::Time::unscaledTime() - waitStarted_ + kEpsilon >= wait.timeout) {
        Fail(step, fmt::format("wait_for {}'{}' timed out after {} s",
                               wait.kind == StepWait::Kind::Active ? "active " : "",
                               engine::LoggableText(wait.target), wait.timeout));
      }
      return false;
    }
  }
  return false;
}

// True only on the frame where the player has finished and won.
bool ScenarioRunner::AutoplayFrame() {
  if (autoplay_->Step()) return false;
  // Copied out before the reset destroys the player that holds it.
  const game::AutoplayResult result = autoplay_->result();
  autoplay_.reset();
  // The end of play counts as the previous step's act: later "after" waits and timeouts start
  // here, and events logged during play do not satisfy a later wait_for.
  lastActed_ = engine::Time::time();
  lastMark_ = watch_.Mark();
  waitStarted_ = engine::Time::unscaledTime();
  if (!result.won) {
    engine::Log::Error("scenario: step {}: the built-in player did not win the level in {} s",
                       next_ - 1, options_.autoplaySeconds);
    Finish(1);
    return false;
  }
  return true;
}

// The first code stands: a later call changes nothing, so a failure cannot be overwritten by a
// normal end.
void ScenarioRunner::Finish(int code) {
  if (finished_) return;
  finished_ = true;
  exitCode_ = code;
  if (engine::World* world = engine::World::TryCurrent()) world->Quit();
}

// Returns false in every case, so that a caller can fail the step and stop the loop in one return.
bool ScenarioRunner::Fail(const ScenarioStep& step, const std::string& why) {
  engine::Log::Error("scenario: step {} ({}): {}", step.index, step.Kind(), why);
  Finish(1);
  return false;
}

// ---------------------------------------------------------------------------------------
// [actions]

void ScenarioRunner::RecordStep(const ScenarioStep& step) const {
  std::string value;
  if (const auto* call = std::get_if<CallAction>(&step.action)) {
    value = call->operation;
  } else if (const auto* tap = std::get_if<TapAction>(&step.action)) {
    value = tap->target;
  } else if (const auto* net = std::get_if<NetAction>(&step.action)) {
    value = *net == NetAction::Offline ? "offline" : "online";
  } else if (const auto* app = std::get_if<AppAction>(&step.action)) {
    // Indexed by the enum's value, so the order must match AppAction: pause, resume, focus lost,
    // focus.
    constexpr const char* kApp[] = {"pause", "resume", "focus_lost", "focus"};
    value = kApp[static_cast<int>(*app)];
  } else if (std::holds_alternative<AutoplayAction>(step.action)) {
    value = "level";
  } else if (const auto* shot = std::get_if<ScreenshotAction>(&step.action)) {
    value = shot->file.string();
  } else if (const auto* dump = std::get_if<DumpAction>(&step.action)) {
    value = dump->file.string();
  } else if (step.wait.kind == StepWait::Kind::Event || step.wait.kind == StepWait::Kind::Active) {
    // Reached only when the action has no value of its own, as in a step that just waits; without
    // a target either, the value stays empty.
    value = step.wait.target;
  }
  sdk::EventLog::Current().Record(
      "scenario", "step", step.Kind(),
      {{"index", static_cast<std::int64_t>(step.index)}, {"value", std::move(value)}});
}

// False stops the step loop for this frame, either because the run is over or because the built-in
// player has taken over.
bool ScenarioRunner::Act(const ScenarioStep& step) {
  engine::World& world = engine::World::Current();
  return std::visit(
      [&](const auto& action) -> bool {
        using A = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<A, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<A, CallAction>) {
          return Call(step, action);
        } else if constexpr (std::is_same_v<A, TapAction>) {
          return Tap(action) || Fail(step, fmt::format("nothing to tap at '{}'",
                                                       engine::LoggableText(action.target)));
        } else if constexpr (std::is_same_v<A, NetAction>) {
          Net(action);
          return true;
        } else if constexpr (std::is_same_v<A, AppAction>) {
          switch (action) {
            case AppAction::Pause:
              world.SetApplicationPause(true);
              break;
            case AppAction::Resume:
              world.SetApplicationPause(false);
              break;
            case AppAction::FocusLost:
              world.SetApplicationFocus(false);
              break;
            case AppAction::Focus:
              world.SetApplicationFocus(true);
              break;
          }
          return true;
        } else if constexpr (std::is_same_v<A, AutoplayAction>) {
          game::AutoplayOptions options;
          options.timeLimitSeconds = options_.autoplaySeconds;
          options.print = [](const std::string& line) { engine::Log::Info("autoplay: {}", line); };
          autoplay_ = std::make_unique<game::Autoplay>(options);
          // The run is not over: the player takes its first step on the next call of Frame, and
          // the remaining steps wait for it.
          return false;
        } else if constexpr (std::is_same_v<A, ScreenshotAction>) {
          Screenshot(action);
          return true;
        } else if constexpr (std::is_same_v<A, DumpAction>) {
          return Dump(step, action);
        } else {
          // An action type added to the variant without a branch above stops the build here
          // instead of quitting the run.
          static_assert(std::is_same_v<A, QuitAction>);
          Finish(0);
          return false;
        }
      },
      step.action);
}

bool ScenarioRunner::Call(const ScenarioStep& step, const CallAction& call) {
  KobuToolKit::Advertisements* ads = KobuToolKit::Advertisements::Instance();
  game::NoluMobileAdImplement* facade = boot_ ? boot_->adsController() : nullptr;
  // Checked ahead of the manager, so that a call made too early gets the message saying what to
  // wait for.
  if (call.call->target == ScenarioCall::Target::Facade && !facade) {
    return Fail(step, call.operation +
                          ": the facade is made once the remote configuration has settled; "
                          "wait for it first (e.g. wait_for \"ad_inter_call_load\")");
  }
  if (!ads) return Fail(step, call.operation + ": the ad manager is gone");
  // An exception from the call, such as one over its arguments, fails this step with its text
  // instead of ending the process.
  try {
    call.call->run(CallInvocation(call.args, call.id, ads, facade));
  } catch (const std::exception& e) {
    return Fail(step, call.operation + ": " + e.what());
  }
  return true;
}

bool ScenarioRunner::Tap(const TapAction& tap) {
  // A path, else the button labelled with that visible text (any screen, popups included).
  engine::GameObject* target = game::FindTappable(tap.target);
  // Finding the object is not enough: the tap itself must succeed too, or the step fails.
  return target && engine::ui::Tap(*target);
}

// Changes both sides together, the reachability the game is told and whether the backend answers,
// so they do not contradict each other. The forced check comes last, to see the finished state.
void ScenarioRunner::Net(NetAction net) {
  sdk::sandbox::Backend* backend = services_.backend();
  if (net == NetAction::Offline) {
    engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
    if (backend) backend->Refuse();
  } else {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    if (backend) backend->Serve();
  }
  // The toolkit's watch sees the change now rather than at its next round.
  KobuToolKit::KobuCommon::ForceCheckInternetConnection();
}

bool ScenarioRunner::Dump(const ScenarioStep& step, const DumpAction& dump) {
  std::ofstream out(dump.file, std::ios::binary | std::ios::trunc);
  // When the open failed no dump is built, and the check below reports it like a failed write.
  if (out) out << ScenarioDump().dump(2) << '\n';
  if (!out) {
    return Fail(step, fmt::format("the dump '{}' cannot be written",
                                  engine::LoggableText(dump.file.string())));
  }
  return true;
}

void ScenarioRunner::Screenshot(const ScreenshotAction& shot) {
  if (!options_.screenshot) {
    engine::Log::Warning("scenario: no window, so no screenshot '{}'",
                         engine::LoggableText(shot.file.string()));
    return;
  }
  // The picture is of the next frame drawn, so later steps that are due now act before it is
  // taken.
  options_.screenshot(shot.file);
}

// ---------------------------------------------------------------------------------------
// [run]

int RunScenario(engine::World& world, AppServices& services, const Scenario& scenario,
                const ScenarioRunOptions& options) {
  ScenarioRunner runner(scenario, services, options);
  // The boot never came up, so there is no frame to run.
  if (!runner.Start()) return runner.exitCode();
  if (options.frames) {
    // The callback holds the runner by reference and is good only until this call returns.
    options.frames(world, [&runner] {
      const bool more = runner.Frame();
      AwaitHttpAnswers();
      return more;
    });
  } else {
    // Frame runs before the first tick, so steps without a wait can act before the world has
    // moved.
    while (runner.Frame()) {
      AwaitHttpAnswers();
      world.Tick();
    }
  }
  // A stop signal outranks the runner's own code, even when it arrives after the steps have ended.
  return engine::Application::SignalReceived() ? 130 : runner.exitCode();
}

}  // namespace archery
