#include "sdk/firebase/sandbox.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/common/current_instance.h"
#include "sdk/common/delivery.h"

namespace sdk::firebase {

Sandbox::Sandbox(SandboxSettings settings) : settings_(std::move(settings)) {
  CurrentInstance<Sandbox>::Push(this);
}

Sandbox::~Sandbox() { CurrentInstance<Sandbox>::Remove(this); }

Sandbox& Sandbox::Current() { return CurrentInstance<Sandbox>::Get(); }

void Sandbox::SetDataDirectory(std::filesystem::path dir) {
  if (remoteConfig_) {
    engine::Log::Error(
        "firebase sandbox: the data directory was set after remote config was first used; "
        "set it before (it stays {})",
        settings_.dataDirectory.string());
    return;
  }
  settings_.dataDirectory = std::move(dir);
}

void Sandbox::SetRemoteConfigUrl(std::string url) {
  settings_.remoteConfigUrl = std::move(url);
  if (remoteConfig_) remoteConfig_->SetServerUrl(settings_.remoteConfigUrl);
}

void Sandbox::SetActivationDelay(double realSeconds) {
  settings_.activationSeconds = realSeconds;
  if (remoteConfig_) remoteConfig_->SetActivationDelay(realSeconds);
}

RemoteConfig& Sandbox::remoteConfig() {
  if (!remoteConfig_) {
    remoteConfig_ = std::make_unique<RemoteConfig>(RemoteConfigOptions{
        settings_.dataDirectory, settings_.remoteConfigUrl, settings_.activationSeconds});
  }
  return *remoteConfig_;
}

void Sandbox::RaiseTokenReceived(std::string token) {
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
