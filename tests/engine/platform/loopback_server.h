// A loopback HTTP server for the HTTP client's tests, on a free port of 127.0.0.1:
//   /hello          200 "hello archer"
//   /status/<code>  that status, body "status <code>"
//   /slow           answers only once the server is destroyed (time-outs, cancels)
//   /bytes/<n>      n bytes with a Content-Length; /chunked/<n> the same without one
//   /to-hello       a redirect to /hello; /to-file a redirect to file:///etc/passwd
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine::tests {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(std::string_view path) const;
  int port() const { return port_; }
  // How many requests for /slow have arrived.
  int slowArrivals() const { return slowArrivals_; }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable releasedChanged_;
  bool released_ = false;
  std::atomic<int> slowArrivals_{0};
};

}  // namespace engine::tests
