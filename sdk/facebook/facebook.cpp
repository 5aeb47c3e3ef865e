#include "sdk/facebook/facebook.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "sdk/common/delivery.h"
#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"

namespace sdk::facebook {
namespace {

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

}  // namespace

void Facebook::Init(InitCallback onInitComplete, HideCallback onHideGame) {
  Sandbox& sandbox = Sandbox::Current();
  ++sandbox.initCalls_;
  if (onHideGame) sandbox.onHide_ = std::move(onHideGame);
  if (sandbox.initialized_ || sandbox.initializing_) {
    engine::Log::Debug("facebook: Init called again; the SDK is already initialised or on its way");
    if (onInitComplete) {
      Delivery::NextFrame(
          [weak = std::weak_ptr<int>(sandbox.lifetime_), done = std::move(onInitComplete)] {
            if (!weak.expired()) done();
          });
    }
    return;
  }
  sandbox.initializing_ = true;
  Delivery::After(sandbox.initSeconds_, [&sandbox, weak = std::weak_ptr<int>(sandbox.lifetime_),
                                         done = std::move(onInitComplete)] {
    if (weak.expired()) return;
    sandbox.initializing_ = false;
    if (sandbox.initSucceeds_) {
      sandbox.initialized_ = true;
      engine::Log::Debug("facebook: SDK initialised");
      EventLog::Current().Record(kServiceFacebook, kKindInit, "sdk");
    } else {
      engine::Log::Warning("facebook: SDK initialisation failed");
    }
    if (done) done();
  });
}

bool Facebook::IsInitialized() {
  return Sandbox::Current().initialized_;
}

void Facebook::ActivateApp() {
  if (!IsInitialized()) {
    engine::Log::Warning("facebook: ActivateApp before the SDK was initialised; not sent");
    return;
  }
  EventLog::Current().Record(kServiceFacebook, "activate_app", "fb_mobile_activate_app");
}

void Facebook::SetAdvertiserTrackingEnabled(bool enabled) {
  EventLog::Current().Record(kServiceFacebook, "setting", "advertiser_tracking_enabled",
                             {{"value", std::int64_t{enabled ? 1 : 0}}});
}

void Facebook::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                           const EventParams& params) {
  if (!IsInitialized()) {
    engine::Log::Warning("facebook: app event '{}' before the SDK was initialised; not sent",
                         Printable(name));
    return;
  }
  if (name.empty()) {
    engine::Log::Warning("facebook: app event without a name; not sent");
    return;
  }
  EventParams sent = params;
  if (valueToSum) sent.push_back({"_valueToSum", *valueToSum});
  EventLog::Current().Record(kServiceFacebook, kKindEvent, name, std::move(sent));
}

}  // namespace sdk::facebook
