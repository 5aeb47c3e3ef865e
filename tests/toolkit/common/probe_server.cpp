/*
 * Runs an HTTP server on its own thread and holds a port that refuses connections, so tests can
 * get good, failing, stalled and refused answers without leaving the machine. The port is bound
 * before the thread starts, so Url works as soon as the constructor returns. Handlers run off the
 * test's thread and share atomic counters and a status with it, while the release flag is guarded
 * by a mutex. Destruction frees stalled requests before it stops the server and joins the thread.
 */
#include "tests/toolkit/common/probe_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace KobuToolKit::testing {

ProbeServer::ProbeServer() {
  server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("down", "text/plain");
  });
  server_.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
    ++probeRequests_;
    res.status = probeStatus_;
    res.set_content("probe", "text/plain");
  });
  server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
    ++stalledArrivals_;
    std::unique_lock lock(mutex_);
    // The condition also covers a release that came before this request, since released_ never
    // goes back to false. The 20 s limit keeps a forgotten release from hanging the test.
    releasedChanged_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
    res.status = 500;
    res.set_content("too late", "text/plain");
  });
  // One request per connection, so stopping never waits for the client's idle keep-alive.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  EXPECT_GT(port_, 0) << "the probe server found no free port";
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

ProbeServer::~ProbeServer() {
  ReleaseStalled();
  // stop() does nothing to a server whose accept loop has not begun yet.
  for (int i = 0; i < 5000 && port_ > 0 && !server_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string ProbeServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void ProbeServer::ReleaseStalled() {
  {
    // Setting the flag under the lock means that a handler about to sleep cannot miss the wake-up.
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  releasedChanged_.notify_all();
}

ClosedPort::ClosedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname then tells which.
  addr.sin_port = 0;
  EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ClosedPort::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace KobuToolKit::testing
