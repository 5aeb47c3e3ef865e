/*
 * Runs an HTTP server inside the test process, so client tests need no outside network. The
 * constructor registers the routes, binds a port and starts a thread that accepts connections;
 * tests build addresses with Url() from that port. Handlers for /slow block on a condition
 * variable that the destructor signals, which is why it releases them before it stops the server
 * and joins the thread.
 */
#include "tests/engine/platform/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace engine::tests {

LoopbackServer::LoopbackServer() {
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello archer", "text/plain");
  });
  server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::atoi(req.matches[1].str().c_str());
    res.set_content("status " + req.matches[1].str(), "text/plain");
  });
  // The arrival is counted before the handler blocks, so a test can wait for the request to be in
  // flight and then cancel it. The predicate lets a request that comes after the release return at
  // once.
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    ++slowArrivals_;
    std::unique_lock lock(mutex_);
    releasedChanged_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    res.set_content("too late", "text/plain");
  });
  server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::string(std::stoul(req.matches[1].str()), 'b'), "text/plain");
  });
  // Sends at most 16 KiB per call: for 40000 bytes the chunks are 16384, 16384 and 7232, then
  // offset equals total and done() ends the body.
  server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    const std::size_t total = std::stoul(req.matches[1].str());
    res.set_chunked_content_provider(
        "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
          if (offset >= total) {
            sink.done();
            return true;
          }
          const std::string chunk(std::min<std::size_t>(16 * 1024, total - offset), 'c');
          return sink.write(chunk.data(), chunk.size());
        });
  });
  server_.Get("/to-hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/passwd");
  });
  // Listening starts here, so clients may connect before the accept loop runs.
  port_ = server_.bind_to_any_port("127.0.0.1");
  EXPECT_GT(port_, 0) << "the loopback server found no free port";
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  // Wakes the blocked /slow handlers; otherwise the join below could last until their 30 second
  // limit.
  releasedChanged_.notify_all();
  // stop() does nothing to a server whose accept loop has not begun yet, and the join
  // would then wait forever.
  for (int i = 0; i < 5000 && port_ > 0 && !server_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace engine::tests
