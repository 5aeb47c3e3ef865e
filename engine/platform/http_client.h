// HTTP GET for game code. Transfers run on one worker thread per client (libcurl's multi
// interface, so a slow server never holds up other requests); every completion reaches the
// caller on the main thread during a later frame, through MainThread::Post. file://
// addresses are read on the worker and delivered the same way, so callers treat local and
// remote documents alike. Only http, https and file addresses are accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct HttpResult {
  enum class Status { Success, NetworkError, HttpError, Timeout };

  // NetworkError also covers refused addresses, unreadable files and oversized bodies.
  Status status = Status::NetworkError;
  // The server's status code; 0 when no HTTP response arrived, and for file:// reads.
  long httpStatus = 0;
  // The response body (kept for HttpError too, servers explain themselves there) or the
  // file's bytes; empty when the transfer failed.
  std::string body;
  // Why it failed, fit for a log line; empty on Success.
  std::string error;

  bool ok() const { return status == Status::Success; }
};

// Runs on the main thread, at most once, never from inside the call that started the request.
using HttpCallback = std::function<void(const HttpResult&)>;

struct HttpClientSettings {
  // A longer body fails the request (NetworkError) instead of exhausting memory.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  // Cap on the connect phase in seconds; each request's own time-out bounds it too.
  double maxConnectSeconds = 10;
  int maxRedirects = 5;
  std::string userAgent = "archery/0.1";
};

namespace detail {
struct HttpShared;
}

// A started request. Copyable; a default-made handle names no request. Main thread only.
class HttpHandle {
 public:
  HttpHandle() = default;
  // Aborts the transfer; the callback will not run once this returns. Harmless when the
  // request already finished or its client is gone.
  void Cancel();
  // True until the callback ran, the request was cancelled or its client was destroyed.
  bool IsPending() const;

 private:
  friend class HttpClient;
  std::weak_ptr<detail::HttpShared> shared_;
  std::uint64_t id_ = 0;
};

// Owns the worker thread. Create, use and destroy it on the main thread.
class HttpClient {
 public:
  // Used in place of a time-out that is not a positive number of seconds.
  static constexpr double kDefaultTimeoutSeconds = 30;

  explicit HttpClient(HttpClientSettings settings = {});
  // Aborts the transfers in flight and joins the worker; no callback of this client runs
  // afterwards, not even one whose result was already posted.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url`. `timeoutSeconds` (real time) bounds the whole transfer, connect
  // included; running out gives Status::Timeout. Redirects are followed to http(s) only.
  // A refused address is logged and answered with NetworkError, also on a later frame.
  HttpHandle Get(std::string_view url, double timeoutSeconds, HttpCallback callback);

  // Requests whose callback has not run yet (nor been cancelled).
  std::size_t pendingCount() const;
  // Of those, the ones still in transfer: their result has not been posted to the main
  // thread yet. A run that wants every answer on the next frame, whatever the wall clock
  // did (a deterministic headless run), waits for this to reach 0 before it ticks.
  std::size_t awaitedCount() const;

 private:
  std::shared_ptr<detail::HttpShared> shared_;
  std::thread worker_;
};

// Class-wide GET through the current world's client, made on first use and destroyed with
// the world, so no callback outlives the world that asked for it.
class Http {
 public:
  // As HttpClient::Get. With no current world this logs an error and returns an empty
  // handle; the callback never runs.
  static HttpHandle Get(std::string_view url, double timeoutSeconds, HttpCallback callback);
  // awaitedCount of the current world's client; 0 without a world or before its first request.
  static std::size_t AwaitedCount();
};

}  // namespace engine
