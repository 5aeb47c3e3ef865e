// A loopback HTTP server standing in for the probe's public pages, on a free port of
// 127.0.0.1:
//   /ok     200
//   /fail   500
//   /probe  the status set with SetProbeStatus (200 at first), counting requests
//   /stall  answers 500 only once released (ReleaseStalled, or the server's destruction)
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace KobuToolKit::testing {

class ProbeServer {
 public:
  ProbeServer();
  ~ProbeServer();
  ProbeServer(const ProbeServer&) = delete;
  ProbeServer& operator=(const ProbeServer&) = delete;

  std::string Url(std::string_view path) const;
  void SetProbeStatus(int status) { probeStatus_ = status; }
  int probeRequests() const { return probeRequests_; }
  int stalledArrivals() const { return stalledArrivals_; }
  void ReleaseStalled();

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable releasedChanged_;
  bool released_ = false;
  std::atomic<int> probeStatus_{200};
  std::atomic<int> probeRequests_{0};
  std::atomic<int> stalledArrivals_{0};
};

// A port of 127.0.0.1 that is bound but not listening, so connections are refused.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  std::string Url() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace KobuToolKit::testing
