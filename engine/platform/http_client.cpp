// Sections:
//  [shared state]  what the client, its handles and the worker hold in common
//  [transfers]     one libcurl easy handle per request, and reading its outcome
//  [worker]        the thread that drives every transfer through one multi handle
//  [client]        the main-thread side: starting, cancelling, shutting down
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/world.h"
#include "engine/platform/file_url_reader.h"
#include "engine/platform/url.h"

namespace engine {

// ---------------------------------------------------------------------------------------
// [shared state]

namespace detail {

struct HttpJob {
  std::uint64_t id = 0;
  std::string url;
  double timeoutSeconds = 0;
};

struct HttpShared {
  explicit HttpShared(HttpClientSettings s) : settings(std::move(s)) {}

  // Safe from any thread; a wake-up sent while the worker is busy is kept for its next wait.
  void Wake() {
    if (multi != nullptr) curl_multi_wakeup(multi);
  }

  const HttpClientSettings settings;
  // Made and cleaned up by the client; only the worker drives transfers on it.
  CURLM* multi = nullptr;

  // Main thread only. A request is pending while its callback is here.
  std::unordered_map<std::uint64_t, HttpCallback> callbacks;
  std::uint64_t nextId = 1;

  // Handed from the main thread to the worker.
  std::mutex mutex;
  std::vector<HttpJob> jobs;
  std::vector<std::uint64_t> cancelled;
  bool stopping = false;
  // Requests whose result is posted to the main thread and has not run yet.
  std::unordered_set<std::uint64_t> posted;
};

}  // namespace detail

namespace {

using detail::HttpShared;

HttpResult Failure(HttpResult::Status status, std::string error) {
  HttpResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// Hands a result to the main thread. It is dropped there when the client is gone or the
// request was cancelled in the meantime; the callback is taken out before it runs so it
// can start or cancel requests itself.
void Deliver(const std::weak_ptr<HttpShared>& weak, std::uint64_t id, HttpResult result) {
  std::function<void()> task = [weak, id, result = std::move(result)] {
    const std::shared_ptr<HttpShared> shared = weak.lock();
    if (!shared) return;
    {
      std::lock_guard lock(shared->mutex);
      shared->posted.erase(id);
    }
    const auto it = shared->callbacks.find(id);
    if (it == shared->callbacks.end()) return;
    HttpCallback callback = std::move(it->second);
    shared->callbacks.erase(it);
    if (callback) callback(result);
  };
  if (const std::shared_ptr<HttpShared> shared = weak.lock()) {
    // Marked posted and posted under one lock: whoever counts the answers still in transfer
    // never finds one that is neither in transfer nor in the main thread's queue (a run that
    // waits for the transfers would otherwise tick a frame without it, now and then).
    std::lock_guard lock(shared->mutex);
    shared->posted.insert(id);
    MainThread::Post(std::move(task));
    return;
  }
  MainThread::Post(std::move(task));
}

void LogOutcome(const std::string& loggable, const HttpResult& result) {
  switch (result.status) {
    case HttpResult::Status::Success:
      Log::Debug("http: GET {} -> {} ({} bytes)", loggable, result.httpStatus, result.body.size());
      break;
    case HttpResult::Status::HttpError:
      Log::Warning("http: GET {} answered HTTP {}", loggable, result.httpStatus);
      break;
    case HttpResult::Status::Timeout:
    case HttpResult::Status::NetworkError:
      Log::Warning("http: GET {} failed: {}", loggable, result.error);
      break;
  }
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// ---------------------------------------------------------------------------------------
// [transfers]

struct Transfer {
  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
  }

  std::uint64_t id = 0;
  CURL* easy = nullptr;
  std::string url;  // libcurl keeps a pointer to it
  std::string loggable;
  double timeoutSeconds = 0;
  std::size_t maxBody = 0;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer.maxBody - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // anything short of `bytes` makes libcurl abort the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

long Milliseconds(double seconds) {
  return std::max(1L, static_cast<long>(std::ceil(seconds * 1000.0)));
}

// A configured easy handle, or null with `error` set.
std::unique_ptr<Transfer> MakeTransfer(const detail::HttpJob& job,
                                       const HttpClientSettings& settings, std::string& error) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = job.id;
  transfer->url = job.url;
  transfer->loggable = LoggableUrl(job.url);
  transfer->timeoutSeconds = job.timeoutSeconds;
  transfer->maxBody = settings.maxBodyBytes;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    error = "cannot create a transfer";
    return nullptr;
  }
  CURL* easy = transfer->easy;
  const long totalMs = Milliseconds(job.timeoutSeconds);
  const long connectMs = std::min(totalMs, Milliseconds(settings.maxConnectSeconds));
  const auto maxBody = static_cast<curl_off_t>(settings.maxBodyBytes);
  // Every option matters for safety (protocols, limits), so one that does not take refuses
  // the request rather than running it unrestricted.
  const bool configured =
      curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects)) ==
          CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBody) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      // The sandbox backend and test servers live on loopback; a user's proxy must not see them.
      curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") == CURLE_OK &&
      // Compressed bodies are limited after decoding, so a small bomb cannot grow past it.
      curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText) == CURLE_OK &&
      curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
  if (!configured) {
    error = "cannot configure the transfer";
    return nullptr;
  }
  return transfer;
}

HttpResult Outcome(Transfer& transfer, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK) {
    HttpResult result;
    result.httpStatus = status;
    result.body = std::move(transfer.body);
    if (status >= 400) {
      result.status = HttpResult::Status::HttpError;
      result.error = fmt::format("HTTP {}", status);
    } else {
      result.status = HttpResult::Status::Success;
    }
    return result;
  }
  HttpResult result;
  result.httpStatus = status;
  if (code == CURLE_OPERATION_TIMEDOUT) {
    result.status = HttpResult::Status::Timeout;
    result.error = fmt::format("no complete answer within {} s", transfer.timeoutSeconds);
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.status = HttpResult::Status::NetworkError;
    result.error = fmt::format("response body larger than {} bytes", transfer.maxBody);
  } else {
    result.status = HttpResult::Status::NetworkError;
    result.error = transfer.errorText[0] != '\0' ? std::string(transfer.errorText)
                                                 : std::string(curl_easy_strerror(code));
  }
  return result;
}

// ---------------------------------------------------------------------------------------
// [worker]

// Long enough to cost nothing when idle; new jobs, cancels and shutdown wake it at once,
// and libcurl shortens the wait to its own next time-out.
constexpr int kIdleWaitMs = 1000;

class Worker {
 public:
  Worker(HttpShared& shared, std::weak_ptr<HttpShared> weak)
      : shared_(shared), weak_(std::move(weak)) {}

  void Run() {
    for (;;) {
      std::vector<detail::HttpJob> jobs;
      std::vector<std::uint64_t> cancelled;
      {
        std::lock_guard lock(shared_.mutex);
        if (shared_.stopping) break;
        jobs.swap(shared_.jobs);
        cancelled.swap(shared_.cancelled);
      }
      for (const std::uint64_t id : cancelled) Drop(id);
      for (const detail::HttpJob& job : jobs) {
        // A request cancelled before the worker saw it arrives in the same hand-over.
        if (std::find(cancelled.begin(), cancelled.end(), job.id) == cancelled.end()) Start(job);
      }
      int running = 0;
      curl_multi_perform(shared_.multi, &running);
      CollectFinished();
      curl_multi_poll(shared_.multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (auto& [id, transfer] : active_) curl_multi_remove_handle(shared_.multi, transfer->easy);
    active_.clear();
  }

 private:
  void Start(const detail::HttpJob& job) {
    if (UrlScheme(job.url) == "file") {
      HttpResult result = ReadFileUrl(job.url, shared_.settings.maxBodyBytes);
      LogOutcome(LoggableUrl(job.url), result);
      Deliver(weak_, job.id, std::move(result));
      return;
    }
    std::string error;
    std::unique_ptr<Transfer> transfer = MakeTransfer(job, shared_.settings, error);
    if (transfer && curl_multi_add_handle(shared_.multi, transfer->easy) != CURLM_OK) {
      error = "cannot start the transfer";
      transfer.reset();
    }
    if (!transfer) {
      HttpResult result = Failure(HttpResult::Status::NetworkError, error);
      LogOutcome(LoggableUrl(job.url), result);
      Deliver(weak_, job.id, std::move(result));
      return;
    }
    active_.emplace(job.id, std::move(transfer));
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(shared_.multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with its handle's removal, so read it first.
      const CURLcode code = message->data.result;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer == nullptr) continue;
      HttpResult result = Outcome(*transfer, code);
      LogOutcome(transfer->loggable, result);
      Deliver(weak_, transfer->id, std::move(result));
      Drop(transfer->id);
    }
  }

  void Drop(std::uint64_t id) {
    const auto it = active_.find(id);
    if (it == active_.end()) return;
    curl_multi_remove_handle(shared_.multi, it->second->easy);
    active_.erase(it);
  }

  HttpShared& shared_;
  std::weak_ptr<HttpShared> weak_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active_;
};

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      Log::Error("http: libcurl failed to start: {}", curl_easy_strerror(code));
    }
  });
}

// Lives as long as its world, so the world's requests end with it.
class HttpSystem final : public WorldSystem {
 public:
  HttpClient client;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// [client]

void HttpHandle::Cancel() {
  const std::shared_ptr<HttpShared> shared = shared_.lock();
  if (!shared || shared->callbacks.erase(id_) == 0) return;
  {
    std::lock_guard lock(shared->mutex);
    shared->cancelled.push_back(id_);
  }
  shared->Wake();
}

bool HttpHandle::IsPending() const {
  const std::shared_ptr<HttpShared> shared = shared_.lock();
  return shared && shared->callbacks.contains(id_);
}

HttpClient::HttpClient(HttpClientSettings settings)
    : shared_(std::make_shared<HttpShared>(std::move(settings))) {
  InitCurlOnce();
  shared_->multi = curl_multi_init();
  if (shared_->multi == nullptr) {
    Log::Error("http: cannot create the transfer queue; every request will fail");
    return;
  }
  // libcurl would otherwise open an unbounded number of sockets for a burst of requests.
  curl_multi_setopt(shared_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 8L);
  worker_ = std::thread([shared = shared_.get(), weak = std::weak_ptr<HttpShared>(shared_)] {
    Worker(*shared, weak).Run();
  });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->Wake();
  if (worker_.joinable()) worker_.join();
  if (shared_->multi != nullptr) curl_multi_cleanup(shared_->multi);
  shared_->multi = nullptr;
  shared_->callbacks.clear();
}

HttpHandle HttpClient::Get(std::string_view url, double timeoutSeconds, HttpCallback callback) {
  ARCHERY_CHECK(MainThread::IsMainThread(),
                "http: Get called off the main thread; post to the main thread and call it there")
  return {};
  HttpShared& shared = *shared_;
  const std::uint64_t id = shared.nextId++;
  shared.callbacks.emplace(id, std::move(callback));
  HttpHandle handle;
  handle.shared_ = shared_;
  handle.id_ = id;

  const std::string scheme = UrlScheme(url);
  std::string refusal;
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    refusal = "refused address: only http, https and file addresses are fetched";
  } else if (HasControlCharacter(url)) {
    refusal = "refused address: it contains control characters";
  } else if (shared.multi == nullptr) {
    refusal = "the HTTP client could not start";
  }
  if (!refusal.empty()) {
    Log::Error("http: GET {}: {}", LoggableUrl(url), refusal);
    Deliver(shared_, id, Failure(HttpResult::Status::NetworkError, std::move(refusal)));
    return handle;
  }
  if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) {
    Log::Error("http: GET {}: time-out {} is not a positive number of seconds; using {} s",
               LoggableUrl(url), timeoutSeconds, kDefaultTimeoutSeconds);
    timeoutSeconds = kDefaultTimeoutSeconds;
  }
  {
    std::lock_guard lock(shared.mutex);
    shared.jobs.push_back({id, std::string(url), timeoutSeconds});
  }
  shared.Wake();
  return handle;
}

std::size_t HttpClient::pendingCount() const {
  return shared_->callbacks.size();
}

std::size_t HttpClient::awaitedCount() const {
  std::lock_guard lock(shared_->mutex);
  return static_cast<std::size_t>(
      std::count_if(shared_->callbacks.begin(), shared_->callbacks.end(),
                    [&](const auto& entry) { return !shared_->posted.contains(entry.first); }));
}

std::size_t Http::AwaitedCount() {
  const World* world = World::TryCurrent();
  const HttpSystem* system = world ? world->FindSystem<HttpSystem>() : nullptr;
  return system ? system->client.awaitedCount() : 0;
}

HttpHandle Http::Get(std::string_view url, double timeoutSeconds, HttpCallback callback) {
  World* world = World::TryCurrent();
  ARCHERY_CHECK(world != nullptr, "http: Http::Get needs a current world; create the world first")
  return {};
  return world->GetSystem<HttpSystem>().client.Get(url, timeoutSeconds, std::move(callback));
}

}  // namespace engine
