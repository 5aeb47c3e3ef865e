/*
 * Runs RemoteConfig against a local backend over a real socket and follows values from defaults
 * through fetch and activation to the file read at the next launch. A fetched document stays out
 * of sight until it is activated, and the answers to tasks arrive on later frames, so the helpers
 * start a task and then tick the world until its callback has run. Two clocks are at work: waiting
 * for the backend uses real time, while throttling and fetch times use a calendar clock that the
 * tests set by hand. The instances made in one test share a data directory, which is how a
 * relaunch is imitated.
 */
#include "sdk/firebase/remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "sdk/firebase/sandbox.h"
#include "sdk/sandbox/backend.h"
#include "tests/support/test_world.h"

namespace sdk::firebase {
namespace {

using namespace std::chrono_literals;

// The five members cover text, boolean, number and object. The interval is 45 here while the tests
// set a default of 30, so the number read back tells which source supplied it.
constexpr const char* kDocument =
    R"({"interval_between_interstitial": "45", "use_collapsible_banner": true,
        "max_retry_load_ad": 5, "admob_key": {"bannerId": "b"}, "only_remote": "x"})";

// What one task's callback saw.
struct Outcome {
  int calls = 0;
  TaskResult result;
  bool activated = false;
  bool mainThread = false;

  // The callback keeps a pointer to this Outcome, so the object has to stay in place until the
  // callback has run or can no longer run. Counting calls instead of setting a flag lets a test
  // tell one call from two.
  TaskCallback Task() {
    return [this](const TaskResult& r) {
      ++calls;
      result = r;
      mainThread = engine::MainThread::IsMainThread();
    };
  }
  ActivateCallback Activate() {
    return [this](const TaskResult& r, bool a) {
      ++calls;
      result = r;
      activated = a;
      mainThread = engine::MainThread::IsMainThread();
    };
  }
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  // The world takes ownership of the clock, and the raw pointer is kept so that tests can still
  // move it. The document is set before the backend starts, so the first request already finds it.
  RemoteConfigTest() {
    auto calendar = std::make_unique<engine::FixedCalendarClock>();
    calendar_ = calendar.get();
    world.world().SetCalendar(std::move(calendar));
    backend.SetRemoteConfigDocument(std::string(kDocument));
    EXPECT_TRUE(backend.Start());
  }

  // Each call builds a new instance on the same data directory, so a second one in a test starts
  // from what the first one saved.
  std::unique_ptr<RemoteConfig> Make(double activationSeconds = 0) {
    return std::make_unique<RemoteConfig>(
        RemoteConfigOptions{world.dataDir(), backend.RemoteConfigUrl(), activationSeconds});
  }

  // A real socket is on the other side, so frames are ticked with short real pauses.
  bool TickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    // The limit is measured on the steady clock because the answer comes from a socket and does
    // not depend on game time.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      world.world().Tick();
      std::this_thread::sleep_for(1ms);
    }
    // The condition is asked once more after the loop, so an answer that came in the last tick
    // before the limit still counts.
    return done();
  }

  // An expiration of 0 makes the fetch go to the server even when a recent one succeeded. The
  // outcome is a local that the callback writes to, so it is returned only after the wait.
  Outcome Fetch(RemoteConfig& config, double cacheExpiration = 0) {
    Outcome outcome;
    config.FetchAsync(cacheExpiration, outcome.Task());
    EXPECT_TRUE(TickUntil([&] { return outcome.calls > 0; }));
    return outcome;
  }

  Outcome Activate(RemoteConfig& config) {
    Outcome outcome;
    config.ActivateAsync(outcome.Activate());
    EXPECT_TRUE(TickUntil([&] { return outcome.calls > 0; }));
    return outcome;
  }

  // Members are destroyed in reverse order, so the backend goes before the world. An instance made
  // inside a test is gone before either of them.
  engine::testing::TestWorld world;
  engine::FixedCalendarClock* calendar_ = nullptr;
  sandbox::Backend backend;
};

TEST_F(RemoteConfigTest, DefaultsAreKeptAsTheServicesTextAndReplacedAsAWhole) {
  auto config = Make();
  Outcome done;
  config->SetDefaultsAsync({{"flag", true},
                            {"count", std::int64_t{30}},
                            {"fraction", 2.5f},
                            {"tenth", 0.1f},
                            {"whole", 60.0},
                            {"name", std::string("Adaptive")}},
                           done.Task());
  // The callback must not run inside the call that starts the task, even though setting defaults
  // needs no network. It runs on the next frame.
  EXPECT_EQ(done.calls, 0);
  world.Frames(1);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(done.result.IsCompletedSuccessfully());

  EXPECT_EQ(config->GetValue("flag").StringValue(), "True");
  EXPECT_EQ(config->GetValue("count").StringValue(), "30");
  EXPECT_EQ(config->GetValue("fraction").StringValue(), "2.5");
  // The float 0.1f has to come out in its shortest form and not as the digits of its widened
  // double.
  EXPECT_EQ(config->GetValue("tenth").StringValue(), "0.1");
  EXPECT_EQ(config->GetValue("whole").StringValue(), "60");
  // A whole double is written without a fraction. As "60.0" it would have no reading as a whole
  // number.
  EXPECT_EQ(config->GetValue("whole").LongValue(), 60);
  EXPECT_EQ(config->GetValue("name").Source(), ValueSource::DefaultValue);
  EXPECT_EQ(config->GetValue("absent").Source(), ValueSource::StaticValue);
  EXPECT_EQ(config->GetValue("absent").StringValue(), "");

  config->SetDefaultsAsync({{"name", std::string("Banner")}});
  // No frame has passed since the second call, so new defaults apply at once and only the callback
  // waits. The old "flag" is gone because the new set is not merged into the old one.
  EXPECT_EQ(config->GetValue("flag").Source(), ValueSource::StaticValue);
  EXPECT_EQ(config->Keys(), (std::vector<std::string>{"name"}));
}

TEST_F(RemoteConfigTest, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
  auto config = Make();
  config->SetDefaultsAsync({{"interval_between_interstitial", std::int64_t{30}}});
  const Outcome fetched = Fetch(*config);
  ASSERT_TRUE(fetched.result.IsCompletedSuccessfully()) << fetched.result.error;
  EXPECT_TRUE(fetched.mainThread);
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
  // The calendar clock stands still while frames are ticked, so the time can be compared exactly.
  EXPECT_EQ(config->Info().fetchTime, calendar_->Now());
  // The fetched 45 is already held at this point, but readers keep seeing the default until
  // activation.
  EXPECT_EQ(config->GetValue("interval_between_interstitial").StringValue(), "30");

  const Outcome activated = Activate(*config);
  EXPECT_TRUE(activated.activated);
  const ConfigValue interval = config->GetValue("interval_between_interstitial");
  EXPECT_EQ(interval.Source(), ValueSource::RemoteValue);
  EXPECT_EQ(interval.LongValue(), 45);
  // Non-text members keep their JSON text.
  EXPECT_EQ(config->GetValue("use_collapsible_banner").StringValue(), "true");
  EXPECT_EQ(config->GetValue("max_retry_load_ad").StringValue(), "5");
  // The object is written out again from its parsed form, which drops the blank after the colon in
  // the document.
  EXPECT_EQ(config->GetValue("admob_key").StringValue(), R"({"bannerId":"b"})");
  // The default's key is also in the document and is counted once, so the total stays at five.
  EXPECT_EQ(config->Keys().size(), 5u);

  EXPECT_FALSE(Activate(*config).activated) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, ARefusingServerFaultsTheFetchAndKeepsTheValues) {
  auto config = Make();
  config->SetDefaultsAsync({{"interval_between_interstitial", std::int64_t{30}}});
  // Refusing connections makes the fetch fail without waiting for a time out.
  backend.Refuse();
  const Outcome fetched = Fetch(*config);
  EXPECT_TRUE(fetched.result.IsFaulted());
  EXPECT_FALSE(fetched.result.error.empty());
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);
  // Only a successful fetch sets the fetch time, so it is still zero after this first failure.
  EXPECT_EQ(config->Info().fetchTime, 0);
  EXPECT_FALSE(Activate(*config).activated);
  EXPECT_EQ(config->GetValue("interval_between_interstitial").StringValue(), "30");
}

TEST_F(RemoteConfigTest, AStalledServerFaultsTheFetchAtTheCallersTimeOutAndRecovers) {
  auto config = Make();
  // The first number is the fetch time out in milliseconds, which the bounds on the elapsed time
  // below rely on.
  config->SetConfigSettingsAsync({300, 0});
  backend.Stall();
  Outcome outcome;
  const auto started = std::chrono::steady_clock::now();
  config->FetchAsync(0, outcome.Task());
  // Two frames are far shorter than the time out, so the fetch must still be under way.
  world.Frames(2);
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Pending);
  ASSERT_TRUE(TickUntil([&] { return outcome.calls > 0; }));
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(outcome.result.IsFaulted());
  // The lower bound shows that the fetch waited for the time out and did not fail early, with 10
  // ms of slack. The upper bound is loose so that a slow machine still passes.
  EXPECT_GE(took, 290ms);
  EXPECT_LT(took, 3s);
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);

  // The same instance is used again, so a timed-out fetch must leave nothing behind that blocks
  // the next one.
  ASSERT_TRUE(backend.Serve());
  EXPECT_TRUE(Fetch(*config).result.IsCompletedSuccessfully());
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
}

// A member nested `depth` deep, as a hostile server would send it to crash the reader.
std::string NestedDocument(int depth) {
  // A depth of 3 gives {"ads_order": [[[]]]}, which is valid JSON. Only its depth can be the
  // reason to refuse it.
  return R"({"ads_order": )" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST_F(RemoteConfigTest, DocumentsThatAreNotAKeyValueObjectFaultTheFetch) {
  auto config = Make();
  // Some of these are valid JSON, such as the array and the number, but have no keys at the top
  // level and so must fail just like broken text.
  const std::vector<std::string> bodies = {
      "[1, 2]", "not json at all", "", "\"text\"", "{\"a\": ", "42", NestedDocument(100000)};
  for (const std::string& body : bodies) {
    // Failure messages show at most 40 characters, since the deep document holds 200,000 brackets.
    const std::string shown = body.substr(0, 40);
    backend.SetRemoteConfigDocument(body);
    const Outcome fetched = Fetch(*config);
    EXPECT_TRUE(fetched.result.IsFaulted()) << shown;
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error) << shown;
  }
  EXPECT_TRUE(engine::Log::Contains("nested deeper than")) << "the deep one says why";
  EXPECT_FALSE(Activate(*config).activated);
  EXPECT_TRUE(config->Keys().empty());
}

TEST_F(RemoteConfigTest, AFileAddressIsReadLikeADownload) {
  const auto file = world.dataDir() / "document.json";
  // The stream is a temporary that is closed at the end of this statement, so the text is on disk
  // before the fetch reads it.
  std::ofstream(file) << R"({"banner_type": "Banner"})";
  RemoteConfig config(RemoteConfigOptions{world.dataDir(), "file://" + file.string()});
  ASSERT_TRUE(Fetch(config).result.IsCompletedSuccessfully());
  Activate(config);
  EXPECT_EQ(config.GetValue("banner_type").StringValue(), "Banner");
}

TEST_F(RemoteConfigTest, WithoutAnAddressEveryFetchFaults) {
  RemoteConfig config(RemoteConfigOptions{world.dataDir(), ""});
  EXPECT_TRUE(Fetch(config).result.IsFaulted());
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, ThrottledFetchesFaultWithoutAskingTheServerUntilTheThrottleEnds) {
  auto config = Make();
  config->ThrottleFetchesFor(60);
  const Outcome throttled = Fetch(*config);
  EXPECT_TRUE(throttled.result.IsFaulted());
  EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(config->Info().throttledEndTime, calendar_->Now() + 60);
  // The count of zero shows that the refusal was decided locally and no request was sent.
  EXPECT_EQ(backend.RequestCount(sandbox::Backend::kRemoteConfigPath), 0u);

  // The throttle runs on the calendar clock, so moving it 61 seconds ahead passes the 60-second
  // end without any waiting.
  calendar_->SetNow(calendar_->Now() + 61);
  EXPECT_TRUE(Fetch(*config).result.IsCompletedSuccessfully());
}

TEST_F(RemoteConfigTest, AYoungSuccessfulFetchIsAnsweredFromTheCacheUnlessExpiryIsZero) {
  auto config = Make();
  ASSERT_TRUE(Fetch(*config).result.IsCompletedSuccessfully());
  // This is the base for the counts below: a cached answer leaves it at 1, and a forced fetch
  // raises it to 2.
  ASSERT_EQ(backend.RequestCount(sandbox::Backend::kRemoteConfigPath), 1u);

  Outcome cached;
  config->FetchAsync(cached.Task());  // the minimum fetch interval, 12 hours by default
  ASSERT_TRUE(TickUntil([&] { return cached.calls > 0; }));
  EXPECT_TRUE(cached.result.IsCompletedSuccessfully());
  EXPECT_EQ(backend.RequestCount(sandbox::Backend::kRemoteConfigPath), 1u);

  Fetch(*config, 0);
  EXPECT_EQ(backend.RequestCount(sandbox::Backend::kRemoteConfigPath), 2u);
}

TEST_F(RemoteConfigTest, CancelledFetchesEndCancelledOnALaterFrame) {
  auto config = Make();
  backend.Stall();
  Outcome outcome;
  config->FetchAsync(0, outcome.Task());
  world.Frames(1);
  // Cancelling does not call back from inside the call. The callback follows on the next frame,
  // and the fetch status then reads as a failure although the task itself reads as cancelled.
  config->CancelPendingFetches();
  EXPECT_EQ(outcome.calls, 0);
  world.Frames(1);
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.result.IsCanceled());
  EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(RemoteConfigTest, ASlowActivationKeepsTheEarlierValuesUntilItCompletes) {
  auto config = Make(2.0);
  config->SetDefaultsAsync({{"interval_between_interstitial", std::int64_t{30}}});
  ASSERT_TRUE(Fetch(*config).result.IsCompletedSuccessfully());
  Outcome outcome;
  config->ActivateAsync(outcome.Activate());
  // Activation takes 2 seconds of game time here. After 1.0 the old value must still be served,
  // and after 2.1 in total the change is complete.
  world.Advance(1.0);
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(config->GetValue("interval_between_interstitial").StringValue(), "30");
  world.Advance(1.1);
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.activated);
  EXPECT_EQ(config->GetValue("interval_between_interstitial").StringValue(), "45");
}

TEST_F(RemoteConfigTest, AnInstanceDestroyedMidFetchNeverCallsBack) {
  auto config = Make(1.0);
  Outcome fetch;
  backend.Stall();
  config->FetchAsync(0, fetch.Task());
  world.Frames(1);
  // The fetch is still stalled when its instance goes. The server is then let loose so that a late
  // answer has the chance to reach the callback if anything still held it.
  config.reset();
  ASSERT_TRUE(backend.Serve());
  // The condition is never met, so this ticks for the full 200 ms. Its false result is expected
  // and ignored.
  TickUntil([] { return false; }, 200ms);
  EXPECT_EQ(fetch.calls, 0);

  auto activating = Make(1.0);
  ASSERT_TRUE(Fetch(*activating).result.IsCompletedSuccessfully());
  Outcome activation;
  activating->ActivateAsync(activation.Activate());
  // The second half destroys the instance during the one-second activation, then advances 2
  // seconds so that the time at which it would have completed has passed.
  activating.reset();
  world.Advance(2);
  EXPECT_EQ(activation.calls, 0);
}

TEST_F(RemoteConfigTest, TheLastActivatedValuesAreReadableAtTheNextLaunchBeforeAnyFetch) {
  {
    // The first instance is destroyed at the end of this block, so whatever the second one knows
    // must come from the data directory.
    auto first = Make();
    ASSERT_TRUE(Fetch(*first).result.IsCompletedSuccessfully());
    ASSERT_TRUE(Activate(*first).activated);
  }
  backend.Refuse();  // the next launch is offline
  auto second = Make();
  second->SetDefaultsAsync({{"interval_between_interstitial", std::int64_t{30}}});
  const ConfigValue interval = second->GetValue("interval_between_interstitial");
  // The saved remote value wins over a default set during this launch, just as a freshly activated
  // one would.
  EXPECT_EQ(interval.Source(), ValueSource::RemoteValue);
  EXPECT_EQ(interval.StringValue(), "45");
  // The fetch time is saved along with the values and is not reset by a relaunch.
  EXPECT_EQ(second->Info().fetchTime, calendar_->Now());
  EXPECT_TRUE(Fetch(*second).result.IsFaulted());
  EXPECT_EQ(second->GetValue("interval_between_interstitial").StringValue(), "45");
}

TEST_F(RemoteConfigTest, TheSandboxesInstanceKeepsItsValuesInItsDataDirectory) {
  {
    engine::ScopedService<Sandbox> firebase(
        SandboxSettings{world.dataDir(), backend.RemoteConfigUrl()});
    // The shared accessor must lead to the instance owned by the running sandbox and not create
    // another.
    RemoteConfig& config = RemoteConfig::DefaultInstance();
    EXPECT_EQ(&config, &firebase.remoteConfig());
    ASSERT_TRUE(Fetch(config).result.IsCompletedSuccessfully());
    ASSERT_TRUE(Activate(config).activated);
  }
  // The relaunched sandbox is given only the directory, and nothing is fetched or activated, so
  // the value read next can only come from the saved file.
  engine::ScopedService<Sandbox> relaunched(SandboxSettings{world.dataDir()});
  EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("only_remote").StringValue(), "x");
}

TEST_F(RemoteConfigTest, AnUnreadableFileOfEarlierValuesIsLoggedAndIgnored) {
  // The texts fail at different stages: not JSON, a wrong top level, a member of the wrong type,
  // and nesting that is too deep.
  const std::vector<std::string> texts = {"not json", "[]", R"({"activeValues": 3})",
                                          R"({"activeValues": )" + NestedDocument(100000) + "}"};
  for (const std::string& text : texts) {
    const std::string shown = text.substr(0, 40);
    // The file has to be written and closed before the instance is made, because saved values are
    // read during construction. Truncating removes the text of the round before.
    std::ofstream(world.dataDir() / RemoteConfig::kFileName, std::ios::trunc) << text;
    // Clearing the log for each text keeps a message from an earlier round from satisfying the
    // check. It also means that the check after the loop sees only the last text's messages.
    engine::Log::ClearRecent();
    auto config = Make();
    EXPECT_TRUE(config->Keys().empty()) << shown;
    EXPECT_TRUE(engine::Log::Contains("not readable")) << shown;
  }
  EXPECT_TRUE(engine::Log::Contains("nested deeper than")) << "the last one says why";
}

}  // namespace
}  // namespace sdk::firebase
