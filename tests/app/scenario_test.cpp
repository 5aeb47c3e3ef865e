// Scenario runs in process: what a scenario file may say (every bad member refused with its
// place named), and short runs of the shipped game on the sandbox: step timing, callbacks and
// results in the event log, the state dump, a wait that times out.
#include "app/archery/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/archery/scenario_runner.h"
#include "app/archery/services.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "game/level/game_registration.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"

namespace archery {
namespace {

using json = nlohmann::json;

// Two groups of tests share this code. The first hands documents to ParseScenario or LoadScenario
// with no world at all, and looks at the parsed steps or at the error text that comes back with an
// empty result. The second goes through the fixture's Run, which parses a document, sets up
// services, a world and the component types, and returns the exit code of RunScenario. What
// happened is then read from files in the fixture's folder: Lines filters the event log, and the
// dump test opens its state file. Run must therefore come before either.
TEST(ScenarioFileTest, AValidScenarioReadsWhole) {
  std::string error;
  const auto scenario = ParseScenario(json::parse(R"({
      "description": "all members",
      "remote": {"inter_win": "False", "max_retry_load_ad": 3},
      "ad_order": {"OrderInterstitial": ["AppLovin", "Admob"]},
      "ad_settings": {"MaxRetryLoadAd": 4, "bannerPosition": "Top"},
      "prefs": {"KeyUserCash": 250, "currentNewSkinProgress": 0.5, "name": "x"},
      "networks": {"Admob": {"ready_after": 1, "Interstitial": [{"fill": false}, {}]},
                   "AppLovin": {"consent": "required", "answer": "deny"}},
      "steps": [{"at": 1, "call": "Advertisements.SetUserConsent", "args": [true], "id": "c"},
                {"after": 0.5, "net": "offline"},
                {"wait_for": {"active": "GameCanvas/PopupMenu"}, "timeout": 5, "tap": "Play"},
                {"wait_for": "ad_inter_loaded"},
                {"app": "focus_lost"}, {"autoplay": "level"}, {"screenshot": "a.png"},
                {"dump": "d.json"}, {"quit": true}],
      "expect": {"exit": 0}})"),
                                      &error);
  // The lines below dereference the scenario, so a failed parse has to end the test here, with the
  // parser's error printed.
  ASSERT_TRUE(scenario) << error;
  EXPECT_EQ(scenario->prefs.size(), 3u);
  // The JSON library keeps object members sorted by byte value, so capitals come before small
  // letters: KeyUserCash is 0, currentNewSkinProgress 1 and name 2. The std::get also checks the
  // type, since it throws if 250 was stored as anything but an int.
  EXPECT_EQ(std::get<int>(scenario->prefs[0].second), 250) << "members in key order";
  ASSERT_EQ(scenario->networks.count("Admob"), 1u);
  EXPECT_EQ(scenario->networks.at("Admob").readyAfter, 1);
  // Asks with index 0, which picks the first entry of the Interstitial list, the one with fill
  // false. The empty object after it says nothing about fill.
  EXPECT_FALSE(scenario->networks.at("Admob").Outcome(sdk::AdFormat::Interstitial, "unit", 0).fill);
  ASSERT_EQ(scenario->steps.size(), 9u);
  // Throws if the step was read as another kind of action, so this line is itself a check on the
  // first step.
  const auto& call = std::get<CallAction>(scenario->steps[0].action);
  EXPECT_EQ(call.id, "c");
  EXPECT_EQ(scenario->steps[0].wait.kind, StepWait::Kind::At);
  EXPECT_EQ(scenario->steps[2].wait.kind, StepWait::Kind::Active);
  EXPECT_EQ(scenario->steps[2].wait.timeout, 5);
  // This step has a wait_for and nothing to do afterwards, and such a step reports its kind as
  // "wait".
  EXPECT_EQ(scenario->steps[3].Kind(), "wait");
  EXPECT_EQ(scenario->steps[8].Kind(), "quit");
}

// Each row holds a document with a mistake and a piece of the message it must give. The test looks
// for the piece anywhere in the error, so a row may quote just the part that matters, with or
// without the place.
TEST(ScenarioFileTest, EveryUnknownNameOrWrongValueIsRefusedWithItsPlace) {
  struct Case {
    const char* document;
    const char* says;
  };
  // Places count from zero. In the third row step 0 is a valid quit and the unknown operation sits
  // in the second step, so the message must say steps[1].call.
  const Case cases[] = {
      {R"({"stepz": []})", "stepz: unknown field of a scenario"},
      {R"({"steps": [{"jump": 1}]})", "steps[0].jump: unknown field of a step"},
      {R"({"steps": [{"quit": true}, {"call": "Advertisements.Nope"}]})",
       "steps[1].call: unknown operation 'Advertisements.Nope'"},
      {R"({"steps": [{"call": "NoluMobileAdImplement.Nope"}]})", "unknown operation"},
      {R"({"steps": [{"call": "Advertisements.SetUserConsent"}]})",
       "steps[0].args: Advertisements.SetUserConsent takes 1 argument(s) (accept), got 0"},
      {R"({"steps": [{"call": "Advertisements.SetUserConsent", "args": ["yes"]}]})",
       "args[0] (accept) must be true or false"},
      {R"({"steps": [{"call": "Advertisements.UseOrder", "args": ["bannerAdvertisers", "Popup"]}]})",
       "args[1] (adType) must be one of None, Banner"},
      {R"({"steps": [{"at": 1, "after": 2, "quit": true}]})", "waits one way only"},
      {R"({"steps": [{"tap": "Play", "quit": true}]})", "does one thing"},
      {R"({"steps": [{"net": "sideways"}]})", "steps[0].net: unknown value 'sideways'"},
      {R"({"steps": [{"tap": "Play", "args": []}]})", "belong to a call"},
      {R"({"steps": [{"quit": true, "timeout": 3}]})", "steps[0].timeout: belongs to a wait_for"},
      {R"({"steps": [{"wait_for": {"visible": "X"}}]})",
       "steps[0].wait_for.visible: unknown field"},
      {R"({"steps": [{"after": -1, "quit": true}]})", "steps[0].after: seconds must be 0 or more"},
      {R"({"steps": [{"quit": false}]})", "steps[0].quit: must be true"},
      {R"({"steps": [{"dump": ""}]})", "steps[0].dump: must name a file"},
      {R"({"networks": {"IronSource": {}}})", "networks.IronSource: unknown network"},
      {R"({"networks": {"Admob": {"Interstitial": [{"fil": false}]}}})",
       "networks.Admob.Interstitial[0].fil"},
      {R"({"ad_settings": {"MaxRetry": 3}})", "ad_settings.MaxRetry: unknown field"},
      {R"({"ad_settings": {"MaxRetryLoadAd": "3"}})",
       "ad_settings.MaxRetryLoadAd: expected a number"},
      {R"({"prefs": {"KeyUserCash": true}})", "prefs.KeyUserCash: expected an integer"},
      {R"({"remote": ["inter_win"]})", "remote: expected an object"},
      {R"({"ad_order": 5})", "ad_order: expected an ad-order document"},
  };
  for (const Case& c : cases) {
    // All rows fail on the same two lines below, so the trace adds the document to tell them
    // apart.
    SCOPED_TRACE(c.document);
    std::string error;
    // Both checks are EXPECTs, so one row that fails does not hide the result of the rows after
    // it.
    EXPECT_FALSE(ParseScenario(json::parse(c.document), &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ScenarioFileTest, AFileThatIsNotJsonOrIsMissingSaysSo) {
  engine::testing::TempDir dir;
  // The stream is a temporary that closes at the end of this statement, so the cut-off text is on
  // disk before LoadScenario opens the file.
  std::ofstream(dir.path() / "broken.json") << R"({"steps": [)";
  std::string error;
  EXPECT_FALSE(LoadScenario(dir.path() / "broken.json", &error));
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  // Nothing creates missing.json. The error string still holds the message of the first load, so
  // the check below passes only if this call puts its own message there.
  EXPECT_FALSE(LoadScenario(dir.path() / "missing.json", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// One run of the shipped game, as main makes it: the services on a fresh data folder, a
// world on the manual clock, every component registered.
class ScenarioRunTest : public ::testing::Test {
 protected:
  // Clears what tests outside this fixture may have left in the cache, so the run loads its assets
  // afresh.
  ScenarioRunTest() { engine::Resources::ClearCache(); }
  ~ScenarioRunTest() override {
    // A run changes the shared ad settings in the cache; the next test starts clean.
    engine::Resources::ClearCache();
    // A scenario can take the network offline with a net step. Dropping the override keeps that
    // from reaching the next test.
    engine::Network::SetOverride(std::nullopt);
  }

  // Plays one document to its end and returns the runner's exit code: 0 for a run that finished, 1
  // for one whose wait timed out. A document that does not parse gives -1, which no test expects.
  // The services are made before the world, so at the end the world is destroyed first, while its
  // services are still in use.
  int Run(const std::string& document) {
    std::string error;
    const auto scenario = ParseScenario(json::parse(document), &error);
    EXPECT_TRUE(scenario) << error;
    // An ASSERT cannot be used in a function that returns a value, so the early exit is written
    // out.
    if (!scenario) return -1;
    AppServices services(data_.path());
    // Lines reads this same path, and the file has to be open before the run starts writing
    // events.
    EXPECT_TRUE(services.OpenEventFiles(data_.path() / "run.jsonl"));
    // Each step of this clock is a sixtieth of a second and does not depend on real time, which is
    // why the tests can check times to within one frame.
    engine::World world(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    return RunScenario(world, services, *scenario);
  }

  // Returns the entries that match both service and kind, in file order. The file is read again on
  // each call, so the result reflects the runs made so far.
  std::vector<sdk::EventLogEntry> Lines(std::string_view service, std::string_view kind) const {
    std::vector<sdk::EventLogEntry> lines;
    // The loop keeps the returned vector alive until it ends, so matching entries can be moved out
    // instead of copied.
    for (auto& e : sdk::EventLog::ReadFile(data_.path() / "run.jsonl")) {
      if (e.service == service && e.kind == kind) lines.push_back(std::move(e));
    }
    return lines;
  }
  std::filesystem::path File(const std::string& name) const { return data_.path() / name; }

  // The test framework makes a new fixture for each test, so tests do not share a folder, but two
  // Run calls inside one test do.
  engine::testing::TempDir data_;
};

// The first call is due at 2 s and the second 1.5 s after it, so at about 3.5 s. Calls that answer
// at once write a result line, while the two internet probes answer later through a callback line.
// Each probe is followed by a wait for its id, so the first one has its answer before the network
// goes offline.
TEST_F(ScenarioRunTest, StepsActAtTheirTimesAndCallsWriteTheirCallbacksAndResults) {
  ASSERT_EQ(Run(R"({"steps": [
      {"at": 2, "call": "Advertisements.AllowShowAds", "id": "first"},
      {"after": 1.5, "call": "Advertisements.ConvertErrorMessage", "args": [""], "id": "second"},
      {"call": "Advertisements.CheckInternetAvailability", "id": "probe"},
      {"wait_for": "probe", "timeout": 10},
      {"net": "offline"},
      {"call": "Advertisements.CheckInternetAvailability", "id": "offline probe"},
      {"wait_for": "offline probe", "timeout": 10}]})"),
            0);
  const auto results = Lines("scenario", "result");
  // Four calls are made but two results are expected, because the probes report through callbacks.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].name, "first");
  EXPECT_EQ(std::get<std::int64_t>(*results[0].Param("value")), 1);
  // The small allowance covers rounding in a time summed from steps of 1/60 s. With the next check
  // it places the call in the first frame at or after 2 s.
  EXPECT_GE(results[0].t, 2 - 1e-9);
  EXPECT_LT(results[0].t, 2 + 1.0 / 60);
  EXPECT_EQ(results[1].name, "second");
  EXPECT_EQ(std::get<std::string>(*results[1].Param("value")), "Value of ErrorMessage is null");
  // Both calls land on whole frames, so the gap between them may be off by up to one frame.
  EXPECT_NEAR(results[1].t - results[0].t, 1.5, 1.0 / 60 + 1e-9);

  const auto callbacks = Lines("scenario", "callback");
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0].name, "probe");
  EXPECT_EQ(std::get<std::string>(*callbacks[0].Param("callback")), "success");
  EXPECT_EQ(callbacks[1].name, "offline probe");
  EXPECT_EQ(std::get<std::string>(*callbacks[1].Param("callback")), "fail")
      << "offline, the backend refuses the probe";

  const auto steps = Lines("scenario", "step");
  // Every step of the document writes a line, the two bare waits included, so index 4 is the net
  // step.
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[4].name, "net");
  EXPECT_EQ(std::get<std::string>(*steps[4].Param("value")), "offline");
}

TEST_F(ScenarioRunTest, ADumpShowsTheStoredValuesTheScreensTheNetworksAndTheRemoteValues) {
  const std::string dump = File("state.json").string();
  // Admob has no entry here and so fills its interstitial, while AppLovin's single outcome
  // refuses. The extra second after the load gives AppLovin time to fail and count a retry before
  // the dump is written.
  ASSERT_EQ(Run(R"({"prefs": {"KeyUserCash": 250, "UserConsent": 1},
      "remote": {"inter_win": "False", "interval_between_interstitial": 33},
      "networks": {"AppLovin": {"Interstitial": [{"fill": false}]}},
      "steps": [{"wait_for": "ad_inter_loaded", "timeout": 20},
                {"after": 1, "dump": ")" +
                dump + R"("}]})"),
            0);
  std::ifstream in(dump);
  // With exceptions turned off, a missing or broken dump gives a discarded value instead of a
  // throw, and the is_object check below then ends the test.
  const json state = json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_GT(state["time"].get<double>(), 1);
  EXPECT_EQ(state["prefs"]["KeyUserCash"], 250);
  EXPECT_EQ(state["remote"]["inter_win"], "False") << "the served document";
  // The scenario gives the number 33, but remote values are dumped as text.
  EXPECT_EQ(state["remote"]["interval_between_interstitial"], "33");
  const auto active = state["active"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(active.begin(), active.end(), "GameCanvas/PopupMenu"), active.end())
      << state["active"].dump();
  const json& ads = state["ads"];
  EXPECT_EQ(ads["Admob"]["Interstitial"]["available"], true) << ads.dump();
  EXPECT_EQ(ads["Admob"]["Interstitial"]["retry"], 0);
  EXPECT_EQ(ads["AppLovin"]["Interstitial"]["available"], false);
  EXPECT_GE(ads["AppLovin"]["Interstitial"]["retry"].get<int>(), 1) << "its loads fail";
  // No step shows an ad, so the stamp is still at zero.
  EXPECT_EQ(ads["show_stamps"]["Interstitial"], 0);
}

// The asset's fields reach both of its readers: the remote store, which publishes them as
// the remote defaults, and the manager. A served document without the key leaves the
// scenario's value in force, so one retry is all AdMob's failing interstitial gets.
TEST_F(ScenarioRunTest, AdSettingsFieldsReachTheManagerAndTheRemoteDefaults) {
  // Running on to 30 s leaves time for more than one retry, so a limit that was ignored would show
  // as extra loads.
  ASSERT_EQ(Run(R"({"remote": {}, "prefs": {"UserConsent": 1},
      "ad_settings": {"MaxRetryLoadAd": 1, "WaitAdditionRetryLoadAd": 0},
      "networks": {"Admob": {"Interstitial": [{"fill": false}]}},
      "steps": [{"at": 30, "call": "Advertisements.GetInterstitialAdvertisers"}]})"),
            0);
  std::size_t loads = 0;
  // The comparison adds 1 for a load line and 0 for any other SDK call.
  for (const auto& line : Lines("admob", "sdk")) loads += line.name == "interstitial_load";
  EXPECT_EQ(loads, 2u) << "the first load and one retry";
}

// The first run is the counterpart: a quit ends it with 0, and the free-text note is accepted. In
// the second, step 0 passes after 0.1 s, step 1 waits 2 s for an event nobody sends, and the run
// ends with 1 before step 2.
TEST_F(ScenarioRunTest, AWaitThatTimesOutEndsTheRunWithOneNamingTheStep) {
  engine::Log::ClearRecent();
  EXPECT_EQ(
      Run(R"({"steps": [{"at": 0.5, "quit": true, "note": "a step may say why it is there"}]})"),
      0);
  // Empties the recent messages so that the timeout text found below must come from the second
  // run.
  engine::Log::ClearRecent();
  EXPECT_EQ(Run(R"({"steps": [{"after": 0.1}, {"wait_for": "never_sent", "timeout": 2},
                              {"quit": true}]})"),
            1);
  EXPECT_TRUE(engine::Log::Contains("step 1 (wait): wait_for 'never_sent' timed out after 2 s"));
  // The one line belongs to step 0, the bare 0.1 s wait. The wait that timed out writes none.
  EXPECT_EQ(Lines("scenario", "step").size(), 1u) << "the quit after it never ran";
}

}  // namespace
}  // namespace archery
