// The sandbox backend: a loopback HTTP server that stands in for the services' servers, so
// the player runs end to end on one machine. It serves
//   GET /remote_config.json   the remote config document (key -> text value), from a file
//   GET /generate_204         the connectivity probe page (204, empty), also GET /probe (200)
//   GET /documents/<name>     any other document by name from a folder (e.g. ads_order.json)
// on 127.0.0.1 only, at a chosen or a free port. Tests switch it to refuse connections or to
// stall its answers (longer than a client's time-out) and back, for offline and slow
// networks. It answers on threads of its own; every operation here is thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace sdk::sandbox {

enum class BackendMode {
  Serve,   // answers at once
  Refuse,  // not listening: connections are refused
  Stall,   // accepts, then holds each answer (see Stall)
};

struct BackendSettings {
  // 0 picks a free port when started.
  int port = 0;
  // Empty: remote_config.json in the assets' sandbox folder.
  std::filesystem::path remoteConfigFile;
  // Empty: the documents folder in the assets' sandbox folder.
  std::filesystem::path documentsDir;
};

class Backend {
 public:
  static constexpr std::string_view kHost = "127.0.0.1";
  static constexpr std::string_view kRemoteConfigPath = "/remote_config.json";
  static constexpr std::string_view kProbePath = "/generate_204";
  static constexpr std::string_view kDocumentsPath = "/documents/";
  // Stall without a limit: answers wait until the mode changes or the backend stops.
  static constexpr double kUntilServe = std::numeric_limits<double>::infinity();

  explicit Backend(BackendSettings settings = {});
  // Stops it; held answers are released first.
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Binds 127.0.0.1 at the settings' port (or a free one) and starts answering. False
  // (logged) when the port cannot be bound. Starting a running backend does nothing.
  bool Start();
  void Stop();
  // Started and not stopped (refusing included).
  bool IsStarted() const;

  // The port in use (kept while refusing); 0 before the first Start.
  int port() const;
  // "http://127.0.0.1:<port>", and the addresses of the pages below it.
  std::string BaseUrl() const;
  std::string RemoteConfigUrl() const;
  std::string ProbeUrl() const;
  // Empty when `name` is not a plain file name (see IsDocumentName).
  std::string DocumentUrl(std::string_view name) const;

  // Closes the listening socket, so connecting is refused, until Serve or Stall.
  void Refuse();
  // Accepts connections but holds each answer for `wallSeconds` of wall-clock time after
  // it arrived (or until the mode changes), longer than a client's time-out if wanted.
  // False when the backend could not listen again after refusing.
  bool Stall(double wallSeconds = kUntilServe);
  // Answers at once again. False when the backend could not listen again after refusing.
  bool Serve();
  BackendMode mode() const;

  // Serves `body` instead of the file (none: the file again).
  void SetRemoteConfigDocument(std::optional<std::string> body);
  // Serves `body` under /documents/<name> instead of the folder's file (none: the file).
  // Ignored (logged) when `name` is not a plain file name.
  void SetDocument(const std::string& name, std::optional<std::string> body);

  // Requests that reached the given path ("/remote_config.json"), held ones included.
  std::size_t RequestCount(std::string_view path) const;

  // Letters, digits, '.', '_' and '-', not starting with '.', at most 128 characters: no
  // path can be named through it.
  static bool IsDocumentName(std::string_view name);

 private:
  struct Reply {
    int status = 404;
    std::string body;
    std::string contentType = "text/plain";
  };

  bool Listen();       // caller holds no lock
  void CloseServer();  // caller holds no lock
  Reply Answer(const std::string& path, const std::string* documentName);
  void HoldIfStalled();
  Reply FileReply(const std::filesystem::path& file, const std::optional<std::string>& override);

  BackendSettings settings_;
  std::filesystem::path remoteConfigFile_;
  std::filesystem::path documentsDir_;

  // Start, Stop, Refuse, Serve and Stall run one at a time.
  std::mutex controlMutex_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  BackendMode mode_ = BackendMode::Serve;
  double stallSeconds_ = 0;
  bool started_ = false;
  bool stopping_ = false;
  int port_ = 0;
  std::optional<std::string> remoteConfigOverride_;
  std::map<std::string, std::string, std::less<>> documentOverrides_;
  std::map<std::string, std::size_t, std::less<>> requestCounts_;
};

}  // namespace sdk::sandbox
