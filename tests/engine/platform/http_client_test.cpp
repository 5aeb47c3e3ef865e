#include "engine/platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "tests/engine/platform/logged_errors.h"
#include "tests/engine/platform/loopback_server.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Status = HttpResult::Status;
using tests::LoggedErrors;
using tests::LoopbackServer;

constexpr auto kWallLimit = 5s;

// Waits in real time (no frames) until `done` holds or the limit passes.
bool WaitWithoutFrames(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = kWallLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  return done();
}

// Ticks frames with short real pauses, since a real socket is on the other side.
bool TickUntil(testing::TestWorld& world, const std::function<bool()>& done,
               std::chrono::milliseconds limit = kWallLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    world.world().Tick();
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

void TickFor(testing::TestWorld& world, std::chrono::milliseconds wall) {
  TickUntil(
      world, [] { return false; }, wall);
}

// What one request's callback saw.
struct Reply {
  int calls = 0;
  HttpResult result;
  bool onMainThread = false;
  std::uint64_t frame = 0;

  HttpCallback Callback() {
    return [this](const HttpResult& r) {
      ++calls;
      result = r;
      onMainThread = MainThread::IsMainThread() && std::this_thread::get_id() == testThread;
      frame = Time::frameCount();
    };
  }
  std::thread::id testThread = std::this_thread::get_id();
};

// A port on 127.0.0.1 that is bound but not listening, so connecting is refused; kept
// bound so no other process can take it during the test.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Starts a GET and ticks until it answers; fails the test unless the callback ran exactly
  // once, not inside Get, on the main thread and during a frame after the request.
  HttpResult Fetch(const std::string& url, double timeoutSeconds = 5) {
    Reply reply;
    const std::uint64_t requestFrame = Time::frameCount();
    client_->Get(url, timeoutSeconds, reply.Callback());
    EXPECT_EQ(reply.calls, 0) << "the callback ran inside Get for " << url;
    EXPECT_TRUE(TickUntil(world_, [&] { return reply.calls > 0; })) << "no answer for " << url;
    TickFor(world_, 20ms);
    EXPECT_EQ(reply.calls, 1) << url;
    EXPECT_TRUE(reply.onMainThread) << url;
    EXPECT_GT(reply.frame, requestFrame) << url;
    return reply.result;
  }

  // The server goes last: it waits for its clients' kept-alive connections to close, and
  // the world's own client (behind Http::Get) closes them only when the world ends.
  LoopbackServer server_;
  testing::TestWorld world_;
  std::optional<HttpClient> client_{std::in_place};
};

TEST_F(HttpClientTest, AnswerWaitsForTheNextFrameAndRunsOnTheMainThread) {
  Reply reply;
  const std::uint64_t requestFrame = Time::frameCount();
  const HttpHandle handle = client_->Get(server_.Url("/hello"), 5, reply.Callback());
  EXPECT_TRUE(handle.IsPending());

  // The result is posted, but without a frame nobody may see it.
  ASSERT_TRUE(WaitWithoutFrames([] { return MainThread::Pending() > 0; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(reply.calls, 0);

  world_.world().Tick();
  ASSERT_EQ(reply.calls, 1);
  EXPECT_TRUE(reply.onMainThread);
  EXPECT_EQ(reply.frame, requestFrame + 1);
  EXPECT_FALSE(handle.IsPending());
  EXPECT_EQ(reply.result.status, Status::Success);
  EXPECT_EQ(reply.result.httpStatus, 200);
  EXPECT_EQ(reply.result.body, "hello archer");
  EXPECT_EQ(reply.result.error, "");
}

TEST_F(HttpClientTest, ErrorStatusesComeBackAsHttpErrorWithTheServersBody) {
  for (const long code : {400L, 404L, 500L, 503L}) {
    SCOPED_TRACE(code);
    const HttpResult result = Fetch(server_.Url("/status/" + std::to_string(code)));
    EXPECT_EQ(result.status, Status::HttpError);
    EXPECT_EQ(result.httpStatus, code);
    EXPECT_EQ(result.body, "status " + std::to_string(code));
    EXPECT_NE(result.error, "");
  }
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
  const ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  const HttpResult result = Fetch("http://127.0.0.1:" + std::to_string(closed.port()) + "/hello");
  EXPECT_EQ(result.status, Status::NetworkError);
  EXPECT_EQ(result.httpStatus, 0);
  EXPECT_NE(result.error, "");
}

TEST_F(HttpClientTest, ServerSlowerThanTheTimeoutGivesTimeout) {
  const auto start = std::chrono::steady_clock::now();
  const HttpResult result = Fetch(server_.Url("/slow"), 0.3);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.status, Status::Timeout);
  EXPECT_EQ(result.body, "");
  EXPECT_GE(elapsed, 250ms);
  EXPECT_LT(elapsed, 3s);
}

TEST_F(HttpClientTest, SlowRequestDoesNotHoldUpOthers) {
  Reply slow;
  Reply fast;
  client_->Get(server_.Url("/slow"), 10, slow.Callback());
  ASSERT_TRUE(WaitWithoutFrames([&] { return server_.slowArrivals() == 1; }));
  client_->Get(server_.Url("/hello"), 5, fast.Callback());
  ASSERT_TRUE(TickUntil(world_, [&] { return fast.calls > 0; }));
  EXPECT_EQ(fast.result.body, "hello archer");
  EXPECT_EQ(slow.calls, 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedToWebAddressesOnly) {
  const HttpResult followed = Fetch(server_.Url("/to-hello"));
  EXPECT_EQ(followed.status, Status::Success);
  EXPECT_EQ(followed.body, "hello archer");

  const HttpResult toFile = Fetch(server_.Url("/to-file"));
  EXPECT_EQ(toFile.status, Status::NetworkError);
  EXPECT_EQ(toFile.body.find("root:"), std::string::npos);
}

TEST_F(HttpClientTest, BodiesPastTheLimitFailInsteadOfFillingMemory) {
  constexpr std::size_t kLimit = 64 * 1024;
  client_.reset();
  client_.emplace(HttpClientSettings{.maxBodyBytes = kLimit});
  struct Case {
    std::string path;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"/bytes/" + std::to_string(kLimit), true},
      {"/chunked/" + std::to_string(kLimit), true},
      {"/bytes/" + std::to_string(kLimit + 1), false},
      {"/chunked/" + std::to_string(kLimit + 1), false},
      {"/chunked/" + std::to_string(kLimit * 16), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult result = Fetch(server_.Url(c.path));
    if (c.fits) {
      EXPECT_EQ(result.status, Status::Success);
      EXPECT_EQ(result.body.size(), kLimit);
    } else {
      EXPECT_EQ(result.status, Status::NetworkError);
      EXPECT_EQ(result.body, "");
      EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
    }
  }
}

TEST_F(HttpClientTest, FileAddressesAreReadLikeDownloads) {
  const std::filesystem::path dir = world_.dataDir();
  std::ofstream(dir / "config.json") << R"({"level": 3})";
  std::ofstream(dir / "with space.json") << "spaced";
  const std::string base = "file://" + dir.string();
  struct Case {
    std::string url;
    Status status;
    std::string body;  // for Success; otherwise a part of the error text
  };
  const std::vector<Case> cases = {
      {base + "/config.json", Status::Success, R"({"level": 3})"},
      {base + "/with%20space.json", Status::Success, "spaced"},
      {"file://localhost" + dir.string() + "/config.json", Status::Success, R"({"level": 3})"},
      {base + "/missing.json", Status::NetworkError, "No such file"},
      {base, Status::NetworkError, "not a regular file"},
      {"file://elsewhere" + dir.string() + "/config.json", Status::NetworkError, "another host"},
      {base + "/config%2", Status::NetworkError, "percent-escape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpResult result = Fetch(c.url);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.httpStatus, 0);
    if (c.status == Status::Success) {
      EXPECT_EQ(result.body, c.body);
    } else {
      EXPECT_EQ(result.body, "");
      EXPECT_NE(result.error.find(c.body), std::string::npos) << result.error;
    }
  }
}

TEST_F(HttpClientTest, RefusedAddressesAreLoggedAndAnsweredOnALaterFrame) {
  const std::vector<std::string> refused = {
      "ftp://127.0.0.1/file",
      "gopher://127.0.0.1/",
      "javascript:alert(1)",
      "data:text/plain,hello",
      "; rm -rf ~",
      "",
      server_.Url("/hello\r\nX-Injected: 1"),
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    Log::ClearRecent();
    const HttpResult result = Fetch(url);
    EXPECT_EQ(result.status, Status::NetworkError);
    EXPECT_NE(result.error, "");
    EXPECT_GE(LoggedErrors(), 1);
  }
}

TEST_F(HttpClientTest, LogLinesCarryNeitherUserInfoNorQuery) {
  Log::ClearRecent();
  const std::string url = "http://archer:hunter2@127.0.0.1:" + std::to_string(server_.port()) +
                          "/status/500?token=s3cr3t#part";
  EXPECT_EQ(Fetch(url).status, Status::HttpError);
  bool mentionsPath = false;
  for (const LogEntry& entry : Log::Recent()) {
    EXPECT_EQ(entry.text.find("hunter2"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("s3cr3t"), std::string::npos) << entry.text;
    mentionsPath = mentionsPath || entry.text.find("127.0.0.1:" + std::to_string(server_.port()) +
                                                   "/status/500") != std::string::npos;
  }
  EXPECT_TRUE(mentionsPath);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  // In flight: the server holds the request.
  Reply inFlight;
  HttpHandle slow = client_->Get(server_.Url("/slow"), 10, inFlight.Callback());
  ASSERT_TRUE(WaitWithoutFrames([&] { return server_.slowArrivals() == 1; }));
  slow.Cancel();
  EXPECT_FALSE(slow.IsPending());

  // Answered but not yet delivered: the result already waits in the main-thread queue.
  Reply posted;
  HttpHandle fast = client_->Get(server_.Url("/hello"), 5, posted.Callback());
  ASSERT_TRUE(WaitWithoutFrames([] { return MainThread::Pending() > 0; }));
  fast.Cancel();

  TickFor(world_, 300ms);
  EXPECT_EQ(inFlight.calls, 0);
  EXPECT_EQ(posted.calls, 0);
  EXPECT_EQ(client_->pendingCount(), 0u);
}

// A run that wants every answer on the next frame waits for the transfers, not for the
// answers already posted (they run in the next frame anyway).
TEST_F(HttpClientTest, AwaitedCountsOnlyTheRequestsStillInTransfer) {
  EXPECT_EQ(Http::AwaitedCount(), 0u) << "no request in this world yet";
  Reply held;
  Reply answered;
  HttpHandle slow = Http::Get(server_.Url("/slow"), 10, held.Callback());
  EXPECT_EQ(Http::AwaitedCount(), 1u);
  client_->Get(server_.Url("/hello"), 5, answered.Callback());
  EXPECT_EQ(client_->awaitedCount() + Http::AwaitedCount(), 2u);
  ASSERT_TRUE(WaitWithoutFrames([&] { return client_->awaitedCount() == 0; }))
      << "the answer never reached the main-thread queue";
  EXPECT_EQ(client_->pendingCount(), 1u) << "posted, its callback not run yet";
  EXPECT_EQ(Http::AwaitedCount(), 1u) << "the held request is still in transfer";
  slow.Cancel();
  EXPECT_EQ(Http::AwaitedCount(), 0u);
  world_.Frames(1);
  EXPECT_EQ(answered.calls, 1);
  EXPECT_EQ(client_->pendingCount(), 0u);
}

// Once nothing is in transfer, every answer is in the main thread's queue: a run that waits
// for the transfers and then ticks gets each answer on that very frame, every time.
TEST_F(HttpClientTest, AnAnswerNoLongerInTransferIsAlreadyQueued) {
  for (int i = 0; i < 300; ++i) {
    Reply reply;
    client_->Get(server_.Url("/hello"), 5, reply.Callback());
    // A busy wait, as a run's frame pace does: the moment the count drops is the moment
    // that matters.
    const auto end = std::chrono::steady_clock::now() + kWallLimit;
    while (client_->awaitedCount() != 0 && std::chrono::steady_clock::now() < end) {
    }
    ASSERT_EQ(client_->awaitedCount(), 0u) << "answer " << i << " never came";
    ASSERT_EQ(MainThread::Pending(), 1u) << "answer " << i << " was neither awaited nor queued";
    world_.Frames(1);
    ASSERT_EQ(reply.calls, 1) << "answer " << i;
  }
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsItsRequests) {
  Reply inFlight;
  Reply posted;
  client_->Get(server_.Url("/slow"), 10, inFlight.Callback());
  client_->Get(server_.Url("/hello"), 5, posted.Callback());
  ASSERT_TRUE(
      WaitWithoutFrames([&] { return server_.slowArrivals() == 1 && MainThread::Pending() > 0; }));

  const auto start = std::chrono::steady_clock::now();
  client_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "the worker did not let go";

  TickFor(world_, 100ms);
  EXPECT_EQ(inFlight.calls, 0);
  EXPECT_EQ(posted.calls, 0);
}

TEST_F(HttpClientTest, ClassWideGetAnswersThroughTheWorldAndEndsWithIt) {
  Reply viaWorld;
  Http::Get(server_.Url("/hello"), 5, viaWorld.Callback());
  ASSERT_TRUE(TickUntil(world_, [&] { return viaWorld.calls > 0; }));
  EXPECT_TRUE(viaWorld.onMainThread);
  EXPECT_EQ(viaWorld.result.body, "hello archer");

  Reply orphan;
  {
    testing::TestWorld shortLived;
    Http::Get(server_.Url("/hello"), 5, orphan.Callback());
    ASSERT_TRUE(WaitWithoutFrames([] { return MainThread::Pending() > 0; }));
  }
  // The answer is still queued, but the world that asked for it is gone.
  TickFor(world_, 100ms);
  EXPECT_EQ(orphan.calls, 0);
}

}  // namespace
}  // namespace engine
