// The Firebase stand-in's state and its controls for tests and the sandbox player: the
// dependency check's answer, the remote config instance with its document address, data
// directory, activation delay and throttling, and the messaging hooks. The class-wide calls
// (App, Analytics, RemoteConfig::DefaultInstance, Messaging) reach the Sandbox of the
// innermost open engine::ServiceScope<Sandbox>; with none open, a default one made on first
// use (Available, no address, nothing kept on disk). Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/service_scope.h"
#include "engine/core/signal.h"
#include "sdk/firebase/app.h"
#include "sdk/firebase/messaging.h"
#include "sdk/firebase/remote_config.h"

namespace sdk::firebase {

struct SandboxSettings {
  // Where remote config keeps its last activated values; empty keeps them in memory.
  std::filesystem::path dataDirectory;
  // The remote config document's address (file://, http://, https://).
  std::string remoteConfigUrl;
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  // Seconds of engine real time before the dependency check answers (0: the next frame).
  double dependencyCheckSeconds = 0;
  // Seconds of engine real time an activation takes.
  double activationSeconds = 0;
};

class Sandbox {
 public:
  explicit Sandbox(SandboxSettings settings = {});
  // Answers still on their way from this sandbox are dropped. Close its scopes first; one
  // left open is dropped (a misuse).
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The sandbox in use (see above); never null.
  static Sandbox& Current();

  // Dependency check.
  void SetDependencyStatus(DependencyStatus status) { settings_.dependencyStatus = status; }
  DependencyStatus dependencyStatus() const { return settings_.dependencyStatus; }
  void SetDependencyCheckDelay(double realSeconds) {
    settings_.dependencyCheckSeconds = realSeconds;
  }
  double dependencyCheckDelay() const { return settings_.dependencyCheckSeconds; }
  // How many checks were asked for.
  int dependencyChecks() const { return dependencyChecks_; }

  // Remote config. The data directory is read when the instance is made (first use of
  // remoteConfig); setting it later is a misuse that is logged and ignored.
  void SetDataDirectory(std::filesystem::path dir);
  void SetRemoteConfigUrl(std::string url);
  const std::string& remoteConfigUrl() const { return settings_.remoteConfigUrl; }
  void SetActivationDelay(double realSeconds);
  void ThrottleFetchesFor(double calendarSeconds) {
    remoteConfig().ThrottleFetchesFor(calendarSeconds);
  }
  void CancelPendingFetches() { remoteConfig().CancelPendingFetches(); }
  RemoteConfig& remoteConfig();

  // Messaging: the handlers hear these on the next frame.
  void RaiseTokenReceived(std::string token);
  void RaiseMessageReceived(FirebaseMessage message);
  engine::Signal<const TokenReceivedEventArgs&> tokenReceived;
  engine::Signal<const MessageReceivedEventArgs&> messageReceived;

  // Deferred answers hold it weakly and are dropped once it expires.
  std::weak_ptr<int> Lifetime() const { return lifetime_; }

 private:
  friend class App;
  SandboxSettings settings_;
  std::unique_ptr<RemoteConfig> remoteConfig_;
  int dependencyChecks_ = 0;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace sdk::firebase
