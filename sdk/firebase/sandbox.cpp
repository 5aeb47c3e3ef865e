#include "sdk/firebase/sandbox.h"

#include <utility>

#include "engine/core/check.h"
#include "engine/core/service_scope.h"
#include "sdk/common/delivery.h"

namespace sdk::firebase {

Sandbox::Sandbox(SandboxSettings settings) : settings_(std::move(settings)) {}

Sandbox::~Sandbox() {
  ARCHERY_CHECK(!engine::Service<Sandbox>::IsScoped(this),
                "close the ServiceScope over this sandbox before destroying it")
  engine::Service<Sandbox>::Withdraw(*this);
}

Sandbox& Sandbox::Current() {
  if (Sandbox* scoped = engine::Service<Sandbox>::TryCurrent()) return *scoped;
  // Never destroyed: class-wide calls during shutdown still find it.
  static Sandbox* const fallback = new Sandbox();
  return *fallback;
}

void Sandbox::SetDataDirectory(std::filesystem::path dir) {
  ARCHERY_CHECK(!remoteConfig_,
                "firebase sandbox: set the data directory before remote config is first used; "
                "it stays as it was")
  return;
  settings_.dataDirectory = std::move(dir);
}

void Sandbox::SetRemoteConfigUrl(std::string url) {
  settings_.remoteConfigUrl = std::move(url);
  // Passing the address on only to an existing instance keeps this call from creating one, which
  // would fix the data directory too early.
  if (remoteConfig_) remoteConfig_->SetServerUrl(settings_.remoteConfigUrl);
}

void Sandbox::SetActivationDelay(double realSeconds) {
  settings_.activationSeconds = realSeconds;
  if (remoteConfig_) remoteConfig_->SetActivationDelay(realSeconds);
}

RemoteConfig& Sandbox::remoteConfig() {
  if (!remoteConfig_) {
    // The braces fill RemoteConfigOptions by position, so this order must match its members.
    remoteConfig_ = std::make_unique<RemoteConfig>(RemoteConfigOptions{
        settings_.dataDirectory, settings_.remoteConfigUrl, settings_.activationSeconds});
  }
  return *remoteConfig_;
}

void Sandbox::RaiseTokenReceived(std::string token) {
  // The closure owns the token and tests the weak handle before touching this, because the sandbox
  // may be destroyed before the next frame.
  Delivery::NextFrame([this, weak = Lifetime(), token = std::move(token)] {
    if (!weak.expired()) tokenReceived.Raise(TokenReceivedEventArgs{token});
  });
}

void Sandbox::RaiseMessageReceived(FirebaseMessage message) {
  Delivery::NextFrame([this, weak = Lifetime(), message = std::move(message)] {
    if (!weak.expired()) messageReceived.Raise(MessageReceivedEventArgs{message});
  });
}

}  // namespace sdk::firebase
