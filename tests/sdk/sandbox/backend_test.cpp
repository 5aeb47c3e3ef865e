/*
 * Drives a small local HTTP server through real requests and checks what a client sees in each of
 * its modes: serving, refusing, stalling and stopped. The fixture writes its files into a
 * temporary folder and starts the server on them, so a fixture test begins with a listening
 * backend. Get turns each request into an Answer, whose reached flag separates a missing response
 * from an HTTP error. The last two tests build their own backends, to cover the default settings
 * and a port conflict.
 */
#include "sdk/sandbox/backend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/paths.h"
#include "tests/support/test_world.h"

namespace sdk::sandbox {
namespace {

using namespace std::chrono_literals;

struct Answer {
  bool reached = false;  // a response came back at all
  int status = 0;
  std::string body;
};

// Every call builds a new client, so no connection is carried over from one mode to the next. Any
// transport failure, be it a refused connection or a timeout, gives the default Answer: reached
// false, status 0.
Answer Get(const Backend& backend, const std::string& path,
           std::chrono::milliseconds timeout = 2s) {
  httplib::Client client(std::string(Backend::kHost), backend.port());
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  const httplib::Result result = client.Get(path.c_str());
  if (!result) return {};
  return Answer{true, result->status, result->body};
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BackendTest : public ::testing::Test {
 protected:
  BackendTest() {
    std::filesystem::create_directories(dir.path() / "documents");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Start runs.
    std::ofstream(dir.path() / "remote.json") << R"({"banner_type": "Adaptive"})";
    std::ofstream(dir.path() / "documents" / "ads_order.json") << R"({"inter": ["Admob"]})";
    // Sits one level above documents, exactly where a "../" in a document name would lead.
    std::ofstream(dir.path() / "secret.txt") << "outside the folder";
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and a
    // constructor does not allow that.
    EXPECT_TRUE(backend.Start());
  }

  // Must stay declared before backend, whose initializer reads its path; destruction runs in
  // reverse, so the backend goes first.
  engine::testing::TempDir dir;
  Backend backend{BackendSettings{0, dir.path() / "remote.json", dir.path() / "documents"}};
};

TEST_F(BackendTest, ServesTheRemoteConfigTheProbeAndDocumentsByName) {
  EXPECT_GT(backend.port(), 0);
  EXPECT_EQ(backend.BaseUrl(), "http://127.0.0.1:" + std::to_string(backend.port()));
  EXPECT_EQ(backend.RemoteConfigUrl(), backend.BaseUrl() + "/remote_config.json");

  const Answer config = Get(backend, "/remote_config.json");
  EXPECT_EQ(config.status, 200);
  EXPECT_EQ(config.body, R"({"banner_type": "Adaptive"})");
  EXPECT_EQ(Get(backend, "/generate_204").status, 204);
  EXPECT_EQ(Get(backend, "/probe").status, 200);
  const Answer order = Get(backend, "/documents/ads_order.json");
  EXPECT_EQ(order.status, 200);
  EXPECT_EQ(order.body, R"({"inter": ["Admob"]})");
  EXPECT_EQ(backend.RequestCount("/remote_config.json"), 1u);
}

TEST_F(BackendTest, DocumentNamesCannotReachOutsideTheFolder) {
  // %2F is an encoded slash, so the first path becomes "../secret.txt" only after decoding.
  for (const char* path :
       {"/documents/..%2Fsecret.txt", "/documents/../secret.txt", "/documents/.hidden",
        "/documents/missing.json", "/documents/", "/secret.txt", "/nothing"}) {
    const Answer answer = Get(backend, path);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_EQ(answer.body.find("outside the folder"), std::string::npos) << path;
  }
  EXPECT_TRUE(backend.DocumentUrl("../secret.txt").empty());
  EXPECT_TRUE(backend.DocumentUrl("a/b.json").empty());
  EXPECT_EQ(backend.DocumentUrl("ads_order.json"), backend.BaseUrl() + "/documents/ads_order.json");
}

TEST_F(BackendTest, DocumentsSetInMemoryAreServedInsteadOfTheFiles) {
  backend.SetRemoteConfigDocument(std::string("not json at all"));
  backend.SetDocument("ads_order.json", std::string("[]"));
  EXPECT_EQ(Get(backend, "/remote_config.json").body, "not json at all");
  EXPECT_EQ(Get(backend, "/documents/ads_order.json").body, "[]");
  // nullopt drops the in-memory document, and the file's content is served again.
  backend.SetRemoteConfigDocument(std::nullopt);
  backend.SetDocument("ads_order.json", std::nullopt);
  EXPECT_EQ(Get(backend, "/remote_config.json").body, R"({"banner_type": "Adaptive"})");
  EXPECT_EQ(Get(backend, "/documents/ads_order.json").body, R"({"inter": ["Admob"]})");
}

TEST_F(BackendTest, RefusingClosesThePortAndServingReopensTheSamePort) {
  const int port = backend.port();
  backend.Refuse();
  EXPECT_EQ(backend.mode(), BackendMode::Refuse);
  EXPECT_FALSE(Get(backend, "/generate_204").reached);
  ASSERT_TRUE(backend.Serve());
  EXPECT_EQ(backend.port(), port);
  EXPECT_EQ(Get(backend, "/generate_204").status, 204);
}

TEST_F(BackendTest, StallingHoldsAnswersPastAClientsTimeOutUntilServingAgain) {
  ASSERT_TRUE(backend.Stall());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(Get(backend, "/remote_config.json", 300ms).reached);
  // The lower bound tells a held answer from a refused connection, which would also leave reached
  // false but fail early. It allows 10 ms of slack under the 300 ms timeout.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 290ms);
  EXPECT_EQ(backend.RequestCount("/remote_config.json"), 1u) << "the request did arrive";

  ASSERT_TRUE(backend.Serve());
  EXPECT_EQ(Get(backend, "/remote_config.json").status, 200);
}

TEST_F(BackendTest, ALimitedStallDelaysTheAnswerAndThenServesIt) {
  ASSERT_TRUE(backend.Stall(0.2));
  const auto started = std::chrono::steady_clock::now();
  // The 3 s timeout outlasts the 0.2 s stall, so the answer arrives late instead of being lost.
  const Answer answer = Get(backend, "/generate_204", 3s);
  EXPECT_EQ(answer.status, 204);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 190ms);
}

TEST_F(BackendTest, StallingAfterRefusingListensAgain) {
  backend.Refuse();
  ASSERT_TRUE(backend.Stall(0.05));
  EXPECT_EQ(Get(backend, "/generate_204").status, 204);
}

TEST_F(BackendTest, StoppingReleasesHeldAnswersAndStopsListening) {
  ASSERT_TRUE(backend.Stall());
  // The client would wait 5 s by itself, so Stop returning within 2 s means it did not sit out
  // that timeout.
  std::thread client([this] { Get(backend, "/remote_config.json", 5s); });
  // Gives the request time to arrive and be held before Stop is called.
  std::this_thread::sleep_for(100ms);
  const auto started = std::chrono::steady_clock::now();
  backend.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  // Needed before the test ends: destroying a joinable std::thread terminates the process.
  client.join();
  EXPECT_FALSE(backend.IsStarted());
  EXPECT_FALSE(Get(backend, "/generate_204", 300ms).reached);
}

TEST(BackendDefaults, TheShippedRemoteConfigDocumentIsAKeyToTextObject) {
  Backend backend;
  ASSERT_TRUE(backend.Start());
  const Answer answer = Get(backend, "/remote_config.json");
  ASSERT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, ReadText(engine::AssetsDir() / "sandbox" / "remote_config.json"));
  EXPECT_NE(answer.body.find("\"interval_between_interstitial\""), std::string::npos);
}

TEST(BackendPorts, AChosenPortThatIsTakenFailsToStart) {
  Backend first;
  ASSERT_TRUE(first.Start());
  Backend second(BackendSettings{first.port()});
  EXPECT_FALSE(second.Start());
  EXPECT_FALSE(second.IsStarted());
}

}  // namespace
}  // namespace sdk::sandbox
