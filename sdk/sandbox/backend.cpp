/*
 * Runs a loopback HTTP server whose answers can be served, held back or cut off while it runs.
 * Control calls take controlMutex_ for their whole length and mutex_ just for short reads and
 * writes of the shared state; the server's threads take mutex_ alone. That order matters, because
 * closing the server waits for running handlers, which need mutex_ to finish. A request goes
 * through Answer, which counts it, holds it if stalled, then picks an override or a file. Start
 * must come before Refuse, Stall or Serve have any effect.
 */
#include "sdk/sandbox/backend.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace sdk::sandbox {
namespace {

constexpr std::size_t kMaxDocumentName = 128;

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The type follows the name's ending, case-sensitively: "a.json" is JSON, "a.JSON" is plain text.
std::string ContentType(std::string_view name) {
  return EndsWith(name, ".json") ? "application/json" : "text/plain";
}

}  // namespace

// Both paths are settled here once; the assets folder is not looked up again later.
Backend::Backend(BackendSettings settings) : settings_(std::move(settings)) {
  const std::filesystem::path sandboxAssets = engine::AssetsDir() / "sandbox";
  remoteConfigFile_ = settings_.remoteConfigFile.empty() ? sandboxAssets / "remote_config.json"
                                                         : settings_.remoteConfigFile;
  documentsDir_ =
      settings_.documentsDir.empty() ? sandboxAssets / "documents" : settings_.documentsDir;
}

// Needed before the members go: the handlers use this object, and destroying a std::thread that is
// still joinable ends the program.
Backend::~Backend() {
  Stop();
}

// The character list leaves out '/' and '\', and the check on the first character rules out "."
// and "..", so a name stays inside the documents folder. "ads_order.json" passes; "../x" and "" do
// not.
bool Backend::IsDocumentName(std::string_view name) {
  if (name.empty() || name.size() > kMaxDocumentName || name.front() == '.') return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

// ---- control ----

bool Backend::Start() {
  std::lock_guard control(controlMutex_);
  {
    std::lock_guard lock(mutex_);
    if (started_) return true;
    // Reset before listening, since requests can be answered as soon as the server runs. This also
    // clears a Refuse or Stall left from before the last Stop.
    stopping_ = false;
    mode_ = BackendMode::Serve;
  }
  if (!Listen()) return false;
  std::lock_guard lock(mutex_);
  started_ = true;
  // Reads port_ directly: port() would lock mutex_, which is already held here and is not
  // recursive.
  engine::Log::Info("sandbox backend: serving on http://{}:{}", kHost, port_);
  return true;
}

void Backend::Stop() {
  std::lock_guard control(controlMutex_);
  {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    started_ = false;
    stopping_ = true;
  }
  // Wakes held answers before closing. CloseServer joins the server thread, which would otherwise
  // wait for handlers stalled without limit.
  changed_.notify_all();
  CloseServer();
  engine::Log::Info("sandbox backend: stopped");
}

bool Backend::IsStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

// The backend still counts as started and keeps its port, so Serve or Stall can listen on the same
// one again.
void Backend::Refuse() {
  std::lock_guard control(controlMutex_);
  {
    std::lock_guard lock(mutex_);
    if (!started_ || mode_ == BackendMode::Refuse) return;
    mode_ = BackendMode::Refuse;
  }
  // Held answers go out (to clients that have mostly given up) before the socket closes.
  changed_.notify_all();
  CloseServer();
  engine::Log::Info("sandbox backend: refusing connections on port {}", port());
}

// Also works from Refuse, by listening again first. If that fails, the mode stays Refuse.
bool Backend::Stall(double wallSeconds) {
  std::lock_guard control(controlMutex_);
  bool reopen = false;
  {
    std::lock_guard lock(mutex_);
    if (!started_) return false;
    reopen = mode_ == BackendMode::Refuse;
  }
  if (reopen && !Listen()) return false;
  {
    std::lock_guard lock(mutex_);
    mode_ = BackendMode::Stall;
    // Zero, negative and NaN values all fail the comparison and become 0, which makes the hold end
    // at once.
    stallSeconds_ = wallSeconds > 0 ? wallSeconds : 0;
  }
  changed_.notify_all();
  engine::Log::Info("sandbox backend: stalling answers");
  return true;
}

bool Backend::Serve() {
  std::lock_guard control(controlMutex_);
  bool reopen = false;
  {
    std::lock_guard lock(mutex_);
    if (!started_) return false;
    if (mode_ == BackendMode::Serve) return true;
    reopen = mode_ == BackendMode::Refuse;
  }
  if (reopen && !Listen()) return false;
  {
    std::lock_guard lock(mutex_);
    mode_ = BackendMode::Serve;
  }
  // Releases answers held by Stall, whatever time they had left.
  changed_.notify_all();
  engine::Log::Info("sandbox backend: serving again");
  return true;
}

BackendMode Backend::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

int Backend::port() const {
  std::lock_guard lock(mutex_);
  return port_;
}

std::string Backend::BaseUrl() const {
  return "http://" + std::string(kHost) + ":" + std::to_string(port());
}
std::string Backend::RemoteConfigUrl() const {
  return BaseUrl() + std::string(kRemoteConfigPath);
}
std::string Backend::ProbeUrl() const {
  return BaseUrl() + std::string(kProbePath);
}

// An unfit name gives an empty string instead of an address.
std::string Backend::DocumentUrl(std::string_view name) const {
  if (!IsDocumentName(name)) return {};
  return BaseUrl() + std::string(kDocumentsPath) + std::string(name);
}

// Applies to answers that have not yet read the override, including ones held by a stall, since
// the hold comes first.
void Backend::SetRemoteConfigDocument(std::optional<std::string> body) {
  std::lock_guard lock(mutex_);
  remoteConfigOverride_ = std::move(body);
}

void Backend::SetDocument(const std::string& name, std::optional<std::string> body) {
  if (!IsDocumentName(name)) {
    // Logs at most the first 64 characters, as a rejected name can be of any length.
    engine::Log::Error("sandbox backend: '{}' is not a plain document name; ignored",
                       name.substr(0, 64));
    return;
  }
  std::lock_guard lock(mutex_);
  if (body) {
    documentOverrides_[name] = std::move(*body);
  } else {
    documentOverrides_.erase(name);
  }
}

// Looks up with find, so asking about a path that was never requested gives 0 without adding an
// entry.
std::size_t Backend::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  const auto it = requestCounts_.find(path);
  return it == requestCounts_.end() ? 0 : it->second;
}

// ---- the server ----

bool Backend::Listen() {
  auto server = std::make_unique<httplib::Server>();
  // One request per connection: a refusing backend must not go on answering over a
  // connection a client kept open from before.
  server->set_keep_alive_max_count(1);
  // Address reuse lets Serve listen again on the port Refuse closed; port sharing (the
  // library's default) is left off, so a second backend cannot take the same port and
  // split the requests with this one.
  server->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // Copied into each route's handler, so it outlives this call; it captures just the backend,
  // which stops the server before it is destroyed.
  const auto handle = [this](const httplib::Request& request, httplib::Response& response,
                             const std::string* documentName) {
    const Reply reply = Answer(request.path, documentName);
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
  };
  server->Get(std::string(kRemoteConfigPath),
              [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
  server->Get(std::string(kProbePath),
              [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
  server->Get("/probe",
              [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
  server->Get(R"(/documents/([^/]+))", [handle](const httplib::Request& q, httplib::Response& r) {
    const std::string name = q.matches[1];
    handle(q, r, &name);
  });
  // Routes are tried in the order they were added, so this catch-all must stay last. It sends
  // unknown paths through Answer too, where they are counted and can be stalled before their 404.
  server->Get(R"(.*)",
              [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });

  int port = 0;
  {
    std::lock_guard lock(mutex_);
    // A port once bound wins over the settings. With port 0 in the settings and, say, 50123 picked
    // at first, listening again asks for 50123, so addresses already handed out stay valid.
    port = port_ != 0 ? port_ : settings_.port;
  }
  const std::string host(kHost);
  bool bound = false;
  if (port == 0) {
    port = server->bind_to_any_port(host);
    bound = port > 0;
  } else {
    bound = server->bind_to_port(host, port);
  }
  if (!bound) {
    engine::Log::Error("sandbox backend: cannot listen on {}:{}", host, port);
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    port_ = port;
  }
  // The socket listens once bound, so connections wait in its queue until the thread
  // accepts them; nobody is refused in between.
  httplib::Server* raw = server.get();
  server_ = std::move(server);
  thread_ = std::thread([raw] { raw->listen_after_bind(); });
  // A stop that comes before the thread runs its accept loop would be lost and the loop
  // would never end, so the loop must be up before anyone can stop it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!raw->is_running() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!raw->is_running()) engine::Log::Error("sandbox backend: the server thread did not start");
  return true;
}

// Stop, join, then free: the thread runs inside the server object. Does nothing when there is no
// server, as on a Stop after Refuse. Must be called without mutex_, which handlers may need in
// order to finish.
void Backend::CloseServer() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

// Blocks the calling server thread while the mode is Stall. The wait gives up mutex_, so control
// calls and other requests go on. The condition is tested again on each wake-up, so a spurious one
// does not let an answer out early.
void Backend::HoldIfStalled() {
  std::unique_lock lock(mutex_);
  if (mode_ != BackendMode::Stall) return;
  const auto released = [this] { return mode_ != BackendMode::Stall || stopping_; };
  // An infinite duration cannot be converted to the clock's integer ticks, so it gets a wait
  // without a deadline.
  if (std::isinf(stallSeconds_)) {
    changed_.wait(lock, released);
    return;
  }
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(stallSeconds_));
  changed_.wait_until(lock, until, released);
}

Backend::Reply Backend::Answer(const std::string& path, const std::string* documentName) {
  {
    // Counted before the hold, so a test can see that a request has arrived while its answer is
    // still stalled.
    std::lock_guard lock(mutex_);
    ++requestCounts_[path];
  }
  HoldIfStalled();
  if (path == kProbePath) return Reply{204, "", "text/plain"};
  if (path == "/probe") return Reply{200, "ok", "text/plain"};
  if (path == kRemoteConfigPath) {
    std::optional<std::string> override;
    {
      std::lock_guard lock(mutex_);
      // Copied under the lock, so the file is read and the reply built without blocking other
      // threads.
      override = remoteConfigOverride_;
    }
    return FileReply(remoteConfigFile_, override);
  }
  if (documentName != nullptr) {
    // The route lets through any name without a slash, so the name is checked again before it
    // becomes part of a file path.
    if (!IsDocumentName(*documentName)) return Reply{404, "not a document name", "text/plain"};
    std::optional<std::string> override;
    {
      std::lock_guard lock(mutex_);
      if (const auto it = documentOverrides_.find(*documentName); it != documentOverrides_.end()) {
        override = it->second;
      }
    }
    Reply reply = FileReply(documentsDir_ / *documentName, override);
    reply.contentType = ContentType(*documentName);
    return reply;
  }
  return Reply{404, "no such page", "text/plain"};
}

// An override is served even if the file does not exist; the file's name then just decides the
// content type. Without one, the file is read anew for each request, so edits show up at once.
Backend::Reply Backend::FileReply(const std::filesystem::path& file,
                                  const std::optional<std::string>& override) {
  if (override) return Reply{200, *override, ContentType(file.filename().string())};
  // With an error code passed, a failed lookup counts as a missing file and gives 404 instead of
  // throwing on a server thread.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    engine::Log::Warning("sandbox backend: {} is missing", file.string());
    return Reply{404, "no such document", "text/plain"};
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream body;
  body << in.rdbuf();
  // Tests the input stream, which is in a failed state if the file could not be opened. An empty
  // file marks just the output stream as failed, so it is served as 200 with an empty body.
  if (!in) {
    engine::Log::Warning("sandbox backend: cannot read {}", file.string());
    return Reply{500, "the document cannot be read", "text/plain"};
  }
  return Reply{200, body.str(), ContentType(file.filename().string())};
}

}  // namespace sdk::sandbox
