// Firebase Remote Config: defaults, one key/value document fetched from a URL (file://,
// http:// or https://) with the caller's time-out, activation, typed reads, fetch status.
// The last activated values are kept in the data directory (remote_config.json) and are
// readable from the start of the next launch, before any new fetch.
// Every callback runs on the main thread at the start of a later frame. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/http_client.h"
#include "sdk/firebase/config_value.h"
#include "sdk/firebase/task_result.h"

namespace sdk::firebase {

struct ConfigSettings {
  // The longest a fetch may take, in milliseconds of wall-clock time (it bounds a network
  // transfer, which game time does not slow down). A fetch that runs out faults.
  std::uint64_t fetchTimeoutMs = 60000;
  // A fetch asked for without its own cache expiration is answered from the last
  // successful fetch when that is younger than this (calendar time).
  std::uint64_t minimumFetchIntervalMs = 12ull * 60 * 60 * 1000;
};

enum class LastFetchStatus { Success, Failure, Pending };
// Invalid: no fetch has failed yet. Throttled: the service refused to be asked again so
// soon (see throttledEndTime). Error: the document could not be had or read.
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  // Pending while any fetch is in flight, else how the latest fetch ended.
  LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  // Calendar time (seconds since the Unix epoch, from the world's calendar clock) of the
  // last successful fetch, also one of an earlier launch; 0 when there never was one.
  std::time_t fetchTime = 0;
  // Until when fetches are refused as throttled; 0 when they never were.
  std::time_t throttledEndTime = 0;
};

// "2026-01-01T00:00:00Z", for log lines.
std::string FormatCalendarTime(std::time_t time);

std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

// A default as the caller holds it; the service keeps its text: bools as "True" or
// "False", integers in decimal, floating point in the shortest invariant form that reads
// back to the same value ("60", "2.5"), texts unchanged.
using DefaultValue = std::variant<std::string, bool, std::int64_t, float, double>;
using ConfigDefaults = std::vector<std::pair<std::string, DefaultValue>>;
std::string DefaultText(const DefaultValue& value);

// Main thread, later frame, exactly once. `activated` is false when there were no newly
// fetched values to activate.
using ActivateCallback = std::function<void(const TaskResult& result, bool activated)>;

struct RemoteConfigOptions {
  // Where the last activated values are kept; empty keeps them in memory only.
  std::filesystem::path dataDirectory;
  // The document a fetch reads: a JSON object, key -> value; non-text values are kept as
  // their JSON text (5 -> "5", true -> "true", {"a":1} -> "{\"a\":1}"). A document nested
  // deeper than kMaxDocumentDepth is refused. Empty makes every fetch fault.
  std::string serverUrl;
  // How long an activation takes, in seconds of engine real time; the values change when
  // it completes.
  double activationSeconds = 0;
};

class RemoteConfig {
 public:
  static constexpr std::string_view kFileName = "remote_config.json";
  // Documents and the saved file nest a few levels (key -> value, a value such as an ad
  // order a few more); anything deeper is refused, as it could only be hostile.
  static constexpr int kMaxDocumentDepth = 32;

  // Reads the values activated by an earlier launch from the data directory; a missing or
  // unreadable file (logged; too deeply nested counts as unreadable) starts with none.
  explicit RemoteConfig(RemoteConfigOptions options = {});
  // Fetches and activations in flight end with it; their callbacks never run.
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // The current Sandbox's instance, made on first use from its settings.
  static RemoteConfig& DefaultInstance();

  using Values = std::map<std::string, std::string, std::less<>>;
  // The values a fetched document holds (see RemoteConfigOptions::serverUrl for their text),
  // or none, with the reason in `why`, when it is not a JSON object or nests deeper than
  // kMaxDocumentDepth. Never throws, whatever the bytes.
  static std::optional<Values> ReadDocument(std::string_view body, std::string& why);

  // Replaces every default. Readers see the new defaults at once.
  void SetDefaultsAsync(const ConfigDefaults& defaults, TaskCallback done = {});
  void SetConfigSettingsAsync(const ConfigSettings& settings, TaskCallback done = {});
  const ConfigSettings& configSettings() const { return settings_; }

  // Fetches the document unless the last successful fetch is younger than the cache
  // expiration (then it completes from the cache, with nothing new to activate). The task
  // faults when no address is set, the address cannot be read, the answer is not a JSON
  // object, the time-out passes or fetches are throttled; Info says which.
  void FetchAsync(TaskCallback done);  // cache expiration = minimum fetch interval
  void FetchAsync(double cacheExpirationSeconds, TaskCallback done);

  // Makes the last fetched values the active ones and keeps them in the data directory.
  void ActivateAsync(ActivateCallback done = {});

  // The active value, else the default, else the empty static value.
  ConfigValue GetValue(std::string_view key) const;
  // Every key with an active or a default value, sorted.
  std::vector<std::string> Keys() const;
  std::map<std::string, ConfigValue, std::less<>> AllValues() const;
  ConfigInfo Info() const;

  // Stand-in controls (the Sandbox forwards to its instance).
  void SetServerUrl(std::string url) { serverUrl_ = std::move(url); }
  const std::string& serverUrl() const { return serverUrl_; }
  void SetActivationDelay(double realSeconds) { activationSeconds_ = realSeconds; }
  // Fetches asked for in the next `calendarSeconds` fault as throttled.
  void ThrottleFetchesFor(double calendarSeconds);
  // Ends every fetch in flight as cancelled (Failure / Error in Info).
  void CancelPendingFetches();
  std::size_t pendingFetchCount() const { return pending_.size(); }

 private:
  struct PendingFetch {
    std::uint64_t id = 0;
    engine::HttpHandle handle;
    TaskCallback done;
  };

  void StartDownload(TaskCallback done);
  void FinishDownload(std::uint64_t id, const engine::HttpResult& result);
  void EndFetch(TaskCallback done, TaskResult result);
  void Load();
  void Save() const;
  std::time_t Now() const;
  std::filesystem::path FilePath() const;

  RemoteConfigOptions options_;
  std::string serverUrl_;
  double activationSeconds_ = 0;
  ConfigSettings settings_;
  Values defaults_;
  Values active_;
  std::time_t activeFetchTime_ = 0;
  std::optional<Values> fetched_;
  std::time_t fetchedTime_ = 0;
  LastFetchStatus lastStatus_ = LastFetchStatus::Failure;
  FetchFailureReason lastReason_ = FetchFailureReason::Invalid;
  std::time_t lastSuccessTime_ = 0;
  std::time_t throttledEnd_ = 0;
  std::vector<PendingFetch> pending_;
  std::uint64_t nextFetchId_ = 1;
  // Deferred answers check it, so none reaches a destroyed instance.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace sdk::firebase
