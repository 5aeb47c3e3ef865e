/*
 * Checks Firebase start-up and messaging against a sandbox that decides the answers. A dependency
 * check or a raised message is queued, and its callback runs when the world steps a later frame. A
 * successful check is also recorded in the event log, and a failed one leaves it empty.
 */
#include "sdk/firebase/app.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "sdk/common/event_log.h"
#include "sdk/firebase/messaging.h"
#include "sdk/firebase/sandbox.h"
#include "tests/support/test_world.h"

namespace sdk::firebase {
namespace {

class FirebaseAppTest : public ::testing::Test {
 protected:
  engine::testing::TestWorld world{0.125};
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox> sandbox;
};

TEST_F(FirebaseAppTest, TheDependencyAnswerComesOnALaterFrameOnTheMainThread) {
  // Starts the call in frame 1, so that the answer is expected in frame 2 and cannot be confused
  // with the initial 0.
  world.Frames(1);
  std::optional<DependencyStatus> answer;
  std::uint64_t frame = 0;
  bool mainThread = false;
  App::CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    answer = status;
    frame = engine::Time::frameCount();
    mainThread = engine::MainThread::IsMainThread();
  });
  EXPECT_FALSE(answer.has_value());
  world.Frames(1);
  ASSERT_EQ(answer, DependencyStatus::Available);
  EXPECT_EQ(frame, 2u);
  EXPECT_TRUE(mainThread);
  EXPECT_EQ(sandbox.dependencyChecks(), 1);
  ASSERT_EQ(log.Entries(kServiceFirebase, kKindInit).size(), 1u);
}

TEST_F(FirebaseAppTest, TheAnswerAndItsDelayAreTheSandboxes) {
  sandbox.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  sandbox.SetDependencyCheckDelay(0.5);
  std::optional<DependencyStatus> answer;
  App::CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
  // Three frames of 0.125 s make 0.375 s, short of the 0.5 s delay; the fourth reaches it exactly.
  world.Frames(3);
  EXPECT_FALSE(answer.has_value());
  world.Frames(1);
  EXPECT_EQ(answer, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(ToString(*answer), "UnavailableMissing");
  EXPECT_TRUE(log.Entries(kServiceFirebase).empty()) << "an unusable Firebase sends nothing";
}

TEST_F(FirebaseAppTest, AnAnswerOfASandboxThatWentAwayIsDropped) {
  bool answered = false;
  {
    // This sandbox takes the place of the fixture's for the length of the block, so the check
    // belongs to it. Once it is gone the answer must not arrive, even though frames keep running
    // and the fixture's sandbox is current again.
    engine::ScopedService<Sandbox> shortLived;
    App::CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  }
  world.Frames(3);
  EXPECT_FALSE(answered);
}

TEST_F(FirebaseAppTest, MessagingHooksHearWhatTheSandboxRaisesOnTheNextFrame) {
  std::string token;
  std::string from;
  // The hooks are connected before anything is raised. Raising does not call them at once, which
  // is why both strings are still empty until a frame has passed.
  Messaging::TokenReceived().Connect([&](const TokenReceivedEventArgs& e) { token = e.token; });
  Messaging::MessageReceived().Connect(
      [&](const MessageReceivedEventArgs& e) { from = e.message.from; });
  sandbox.RaiseTokenReceived("registration-token");
  FirebaseMessage message;
  message.from = "/topics/news";
  message.notification = FirebaseNotification{"Title", "Body"};
  sandbox.RaiseMessageReceived(message);
  EXPECT_TRUE(token.empty());
  EXPECT_TRUE(from.empty());
  world.Frames(1);
  EXPECT_EQ(token, "registration-token");
  EXPECT_EQ(from, "/topics/news");
}

}  // namespace
}  // namespace sdk::firebase
