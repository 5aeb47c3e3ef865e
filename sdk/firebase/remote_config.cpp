// Sections:
//  [texts]        enumeration names, calendar times, default values as text
//  [instance]     construction, defaults, settings, reads
//  [fetch]        cache, throttle, download and reading the document
//  [activation]   making fetched values active
//  [file]         the last activated values in the data directory
#include "sdk/firebase/remote_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/assets/json_document.h"
#include "engine/core/check.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/url.h"
#include "sdk/common/delivery.h"
#include "sdk/firebase/sandbox.h"

namespace sdk::firebase {
namespace {

using Json = nlohmann::json;

// A document member's text: texts as they are, anything else as its compact JSON.
std::string MemberText(const Json& value) {
  // Taken directly because dump() would put quotes around the text.
  if (value.is_string()) return value.get<std::string>();
  // The number 5 becomes "5", and the list [1, 2] becomes "[1,2]". The replace handler substitutes
  // invalid UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TaskResult Faulted(std::string error) {
  return TaskResult{TaskStatus::Faulted, std::move(error)};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [texts]

std::string FormatCalendarTime(std::time_t time) {
  std::tm parts{};
  // gmtime_r gives null when the year does not fit its field. Years count from 1900 and months
  // from 0, so time 0 prints as 1970-01-01T00:00:00Z.
  if (gmtime_r(&time, &parts) == nullptr) return "?";
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                     parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::string_view ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      return "Pending";
  }
  return "Failure";
}

std::string_view ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid:
      return "Invalid";
    case FetchFailureReason::Throttled:
      return "Throttled";
    case FetchFailureReason::Error:
      return "Error";
  }
  return "Invalid";
}

std::string DefaultText(const DefaultValue& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    // ParseBool ignores case, so these capitalised words read back as the same bool.
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(std::int64_t number) const { return fmt::format("{}", number); }
    // Kept apart from double so that 0.1f prints as "0.1"; widened to double first, it would print
    // as 0.10000000149011612.
    std::string operator()(float number) const { return fmt::format("{}", number); }
    std::string operator()(double number) const { return fmt::format("{}", number); }
  };
  return std::visit(Visitor{}, value);
}

// ---------------------------------------------------------------------------------------
// [instance]

RemoteConfig::RemoteConfig(RemoteConfigOptions options)
    : options_(std::move(options)),
      serverUrl_(options_.serverUrl),
      activationSeconds_(options_.activationSeconds) {
  // Runs once options_ is filled, since FilePath takes the directory from it. Values saved by an
  // earlier launch are therefore readable before any fetch.
  Load();
}

RemoteConfig::~RemoteConfig() {
  // The waiting callbacks are not answered here, unlike in CancelPendingFetches: an answer queued
  // for the next frame would find lifetime_ gone.
  for (PendingFetch& fetch : pending_) fetch.handle.Cancel();
}

RemoteConfig& RemoteConfig::DefaultInstance() {
  return Sandbox::Current().remoteConfig();
}

void RemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults, TaskCallback done) {
  // The new set replaces the old one, so a key absent from `defaults` loses its earlier default.
  // Readers see the change at once; only the callback waits a frame.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
  if (!done) return;
  Delivery::NextFrame([weak = std::weak_ptr<int>(lifetime_), done = std::move(done)] {
    if (!weak.expired()) done(TaskResult{});
  });
}

void RemoteConfig::SetConfigSettingsAsync(const ConfigSettings& settings, TaskCallback done) {
  settings_ = settings;
  if (!done) return;
  Delivery::NextFrame([weak = std::weak_ptr<int>(lifetime_), done = std::move(done)] {
    if (!weak.expired()) done(TaskResult{});
  });
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  // An active value wins over a default even when its text is empty. Values that are fetched but
  // not yet activated are not looked at.
  if (const auto it = active_.find(key); it != active_.end()) {
    return ConfigValue(it->second, ValueSource::RemoteValue);
  }
  if (const auto it = defaults_.find(key); it != defaults_.end()) {
    return ConfigValue(it->second, ValueSource::DefaultValue);
  }
  return ConfigValue();
}

std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : active_) keys.push_back(key);
  for (const auto& [key, value] : defaults_) {
    // A key present in both maps is listed once. With active {b} and defaults {a, b} the list is
    // b, a before sorting and a, b after it.
    if (!active_.contains(key)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::map<std::string, ConfigValue, std::less<>> RemoteConfig::AllValues() const {
  std::map<std::string, ConfigValue, std::less<>> values;
  for (const std::string& key : Keys()) values.emplace(key, GetValue(key));
  return values;
}

ConfigInfo RemoteConfig::Info() const {
  ConfigInfo info;
  // Pending is worked out from the running downloads and not stored, so lastStatus_ keeps the
  // previous outcome meanwhile. A success does not reset lastReason_, so the reason means
  // something only beside a Failure status.
  info.lastFetchStatus = pending_.empty() ? lastStatus_ : LastFetchStatus::Pending;
  info.lastFetchFailureReason = lastReason_;
  info.fetchTime = lastSuccessTime_;
  info.throttledEndTime = throttledEnd_;
  return info;
}

std::time_t RemoteConfig::Now() const {
  // The world's calendar is preferred. The fallback clock lets throttle and cache checks work with
  // no world running.
  if (engine::World* world = engine::World::TryCurrent()) return world->calendar().Now();
  return engine::CalendarClock().Now();
}

// ---------------------------------------------------------------------------------------
// [fetch]

void RemoteConfig::ThrottleFetchesFor(double calendarSeconds) {
  // Rounded up to whole seconds so that the throttle does not end early: 1.2 becomes 2. Zero or a
  // negative value sets the end to now, which FetchAsync treats as already over, so it lifts a
  // throttle.
  throttledEnd_ = Now() + static_cast<std::time_t>(std::ceil(std::max(0.0, calendarSeconds)));
}

void RemoteConfig::FetchAsync(TaskCallback done) {
  FetchAsync(static_cast<double>(settings_.minimumFetchIntervalMs) / 1000.0, std::move(done));
}

// The order of the tests matters: a throttle refuses the fetch even if the cache is fresh, and a
// fresh cache answers even if no address is set. Each early answer goes through EndFetch, so
// `done` does not run inside this call.
void RemoteConfig::FetchAsync(double cacheExpirationSeconds, TaskCallback done) {
  const std::time_t now = Now();
  if (throttledEnd_ != 0 && now < throttledEnd_) {
    engine::Log::Debug("firebase: remote config fetch throttled until {}",
                       FormatCalendarTime(throttledEnd_));
    lastStatus_ = LastFetchStatus::Failure;
    lastReason_ = FetchFailureReason::Throttled;
    EndFetch(std::move(done), Faulted("fetch throttled"));
    return;
  }
  // With a last success at 1000 and an expiration of 60, a call at 1059 is answered from the cache
  // and one at 1060 downloads. An expiration of zero or less skips the cache.
  if (lastSuccessTime_ != 0 && cacheExpirationSeconds > 0 &&
      static_cast<double>(now - lastSuccessTime_) < cacheExpirationSeconds) {
    engine::Log::Debug("firebase: remote config fetch answered from the cache of {}",
                       FormatCalendarTime(lastSuccessTime_));
    // A cache answer leaves fetched_ alone. If those values were already activated, a following
    // ActivateAsync reports false.
    lastStatus_ = LastFetchStatus::Success;
    EndFetch(std::move(done), TaskResult{});
    return;
  }
  if (serverUrl_.empty()) {
    engine::Log::Warning("firebase: remote config fetch failed: no document address is set");
    lastStatus_ = LastFetchStatus::Failure;
    lastReason_ = FetchFailureReason::Error;
    EndFetch(std::move(done), Faulted("no remote config address is set"));
    return;
  }
  StartDownload(std::move(done));
}

void RemoteConfig::StartDownload(TaskCallback done) {
  ARCHERY_CHECK(engine::World::TryCurrent() != nullptr,
                "firebase: remote config fetch needs a running world; create it first")
  return;
  // Several downloads can run at once and pending_ moves its entries as it grows or shrinks, so
  // each is found by id and not by address or index.
  const std::uint64_t id = nextFetchId_++;
  double timeoutSeconds = static_cast<double>(settings_.fetchTimeoutMs) / 1000.0;
  // A zero or negative time-out falls back to the default in ConfigSettings.
  if (!(timeoutSeconds > 0)) timeoutSeconds = ConfigSettings{}.fetchTimeoutMs / 1000.0;
  engine::Log::Debug("firebase: remote config fetch from {} (time-out {} ms)",
                     engine::LoggableUrl(serverUrl_), settings_.fetchTimeoutMs);
  // From here until the entry is removed, Info reports Pending.
  pending_.push_back(PendingFetch{id, {}, std::move(done)});
  // The handle is stored after Get returns; its answer comes in a later frame at the
  // earliest, so the entry is found by then.
  engine::HttpHandle handle = engine::Http::Get(
      serverUrl_, timeoutSeconds,
      [this, id, weak = std::weak_ptr<int>(lifetime_)](const engine::HttpResult& result) {
        if (!weak.expired()) FinishDownload(id, result);
      });
  for (PendingFetch& fetch : pending_) {
    if (fetch.id == id) fetch.handle = handle;
  }
}

void RemoteConfig::FinishDownload(std::uint64_t id, const engine::HttpResult& result) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [id](const PendingFetch& fetch) { return fetch.id == id; });
  // No entry means the fetch was cancelled and its callback has been dealt with, so a late answer
  // changes nothing.
  if (it == pending_.end()) return;
  // The callback is taken out and the entry erased before anything is called. Inside `done`, Info
  // then shows the final status, and a new fetch can change pending_ without harm to this one.
  TaskCallback done = std::move(it->done);
  pending_.erase(it);

  if (!result.ok()) {
    const std::string why = result.status == engine::HttpResult::Status::Timeout
                                ? fmt::format("no answer within {} ms", settings_.fetchTimeoutMs)
                                : result.error;
    engine::Log::Warning("firebase: remote config fetch failed: {}", why);
    lastStatus_ = LastFetchStatus::Failure;
    lastReason_ = FetchFailureReason::Error;
    // Called directly, without EndFetch, because the HTTP answer already arrives in a later frame
    // than the request.
    if (done) done(Faulted(why));
    return;
  }
  std::string why;
  std::optional<Values> values = ReadDocument(result.body, why);
  if (!values) {
    engine::Log::Warning("firebase: remote config fetch failed: {}", why);
    lastStatus_ = LastFetchStatus::Failure;
    lastReason_ = FetchFailureReason::Error;
    if (done) done(Faulted(why));
    return;
  }
  engine::Log::Debug("firebase: remote config fetched {} values", values->size());
  // Replaces earlier fetched values still waiting for activation. The failure paths return before
  // this point, so a failed fetch keeps those values and the last success time.
  fetched_ = std::move(values);
  // Taken on arrival, so the cache age does not include the download time.
  fetchedTime_ = Now();
  lastSuccessTime_ = fetchedTime_;
  lastStatus_ = LastFetchStatus::Success;
  if (done) done(TaskResult{});
}

// Fills `why` only when it returns no values.
std::optional<RemoteConfig::Values> RemoteConfig::ReadDocument(std::string_view body,
                                                               std::string& why) {
  const engine::JsonDocument parsed = engine::ParseJsonDocument(body, kMaxDocumentDepth);
  if (parsed.error == engine::JsonDocument::Error::TooDeep) {
    why = "the remote config document is " + parsed.Why(kMaxDocumentDepth) + "; it is ignored";
    return std::nullopt;
  }
  if (!parsed.ok() || !parsed.value.is_object()) {
    why = "the remote config document is not a JSON object";
    return std::nullopt;
  }
  Values values;
  // Only the top level is split into keys: {"a":1,"b":{"c":2}} gives a = 1 and b = {"c":2}, both
  // as text. An empty object is valid and gives no values.
  for (const auto& [key, value] : parsed.value.items()) values[key] = MemberText(value);
  return values;
}

// Callers set lastStatus_ and lastReason_ first, so Info is already up to date while the callback
// waits for its frame.
void RemoteConfig::EndFetch(TaskCallback done, TaskResult result) {
  if (!done) return;
  Delivery::NextFrame(
      [weak = std::weak_ptr<int>(lifetime_), done = std::move(done), result = std::move(result)] {
        if (!weak.expired()) done(result);
      });
}

void RemoteConfig::CancelPendingFetches() {
  std::vector<PendingFetch> cancelled;
  // Emptied before any Cancel, so FinishDownload finds no entry for these ids and no callback is
  // answered twice. With nothing pending, the last status stays as it was.
  cancelled.swap(pending_);
  for (PendingFetch& fetch : cancelled) {
    fetch.handle.Cancel();
    lastStatus_ = LastFetchStatus::Failure;
    lastReason_ = FetchFailureReason::Error;
    EndFetch(std::move(fetch.done), TaskResult{TaskStatus::Canceled, "fetch cancelled"});
  }
}

// ---------------------------------------------------------------------------------------
// [activation]

void RemoteConfig::ActivateAsync(ActivateCallback done) {
  const std::weak_ptr<int> weak = lifetime_;
  // Nothing to activate is not an error: the task succeeds and the flag is false.
  if (!fetched_) {
    Delivery::NextFrame([weak, done = std::move(done)] {
      if (!weak.expired() && done) done(TaskResult{}, false);
    });
    return;
  }
  // The values change when the activation completes, not when it is asked for, so a slow
  // activation leaves readers on the earlier values meanwhile.
  auto values = std::make_shared<Values>(std::move(*fetched_));
  // Copied because a fetch that completes during the delay overwrites fetchedTime_.
  const std::time_t fetchTime = fetchedTime_;
  // A moved-from optional still holds a value, so without the reset a second ActivateAsync would
  // activate the emptied map. A fetch that completes during the delay can fill fetched_ again for
  // the next activation.
  fetched_.reset();
  Delivery::After(activationSeconds_, [this, weak, values, fetchTime, done = std::move(done)] {
    if (weak.expired()) return;
    // The whole map is replaced, not merged. If a and b were active and the document held only a,
    // b now reads as its default.
    active_ = std::move(*values);
    activeFetchTime_ = fetchTime;
    // Saved before the callback runs, so the write has been tried by the time the caller hears of
    // the activation.
    Save();
    engine::Log::Debug("firebase: remote config activated {} values", active_.size());
    if (done) done(TaskResult{}, true);
  });
}

// ---------------------------------------------------------------------------------------
// [file]

std::filesystem::path RemoteConfig::FilePath() const {
  // Without a data directory the path is empty, which turns off both Load and Save.
  return options_.dataDirectory.empty() ? std::filesystem::path()
                                        : options_.dataDirectory / kFileName;
}

void RemoteConfig::Load() {
  const std::filesystem::path path = FilePath();
  std::error_code error;
  // A missing file is normal on a first launch and gives no warning. The error_code form of exists
  // reports trouble without throwing.
  if (path.empty() || !std::filesystem::exists(path, error)) return;
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const engine::JsonDocument parsed = engine::ParseJsonDocument(text.str(), kMaxDocumentDepth);
  const Json& json = parsed.value;
  // `json` is const, and operator[] on a const object must not be given an absent key, so contains
  // is tested first.
  const bool readable = parsed.ok() && json.is_object() && json.contains("activeValues") &&
                        json["activeValues"].is_object();
  if (!readable) {
    const std::string why = parsed.error == engine::JsonDocument::Error::TooDeep
                                ? " (" + parsed.Why(kMaxDocumentDepth) + ")"
                                : std::string();
    engine::Log::Warning("firebase: {} is not readable{}; starting without activated values",
                         path.string(), why);
    return;
  }
  for (const auto& [key, value] : json["activeValues"].items()) active_[key] = MemberText(value);
  // The time is optional: without it the values are still used, but the last success time is left
  // unset by this file.
  if (json.contains("fetchTime") && json["fetchTime"].is_number_integer()) {
    activeFetchTime_ = json["fetchTime"].get<std::time_t>();
    // Lets the cache rule carry over between launches: a restored time that is recent enough makes
    // FetchAsync answer without a download.
    lastSuccessTime_ = activeFetchTime_;
    lastStatus_ = LastFetchStatus::Success;
  }
  engine::Log::Debug("firebase: remote config restored {} activated values", active_.size());
}

void RemoteConfig::Save() const {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return;
  Json json = Json::object();
  json["activeValues"] = Json::object();
  for (const auto& [key, value] : active_) json["activeValues"][key] = value;
  // The time belongs to the activated values, not to the latest fetch. Values fetched but never
  // activated are lost at exit, and their time with them, so they do not hold back the next
  // launch's fetch.
  json["fetchTime"] = activeFetchTime_;
  // Written aside and renamed over, so a process killed mid-write leaves the old file whole.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner block closes the file before the rename below.
    std::ofstream file(temporary, std::ios::out | std::ios::trunc);
    file << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Pushes buffered text out now, so that a full disk shows up in the stream state tested next.
    file.flush();
    if (!file) {
      engine::Log::Warning("firebase: cannot write {}; activated values last this launch only",
                           temporary.string());
      // Leaves before the rename, so the previous file stays in place.
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  // The values in memory stay active either way; only the next launch is affected.
  if (error) {
    engine::Log::Warning("firebase: cannot replace {}: {}; activated values last this launch only",
                         path.string(), error.message());
  }
}

}  // namespace sdk::firebase
