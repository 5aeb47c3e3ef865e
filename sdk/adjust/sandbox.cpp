#include "sdk/adjust/sandbox.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/common/current_instance.h"
#include "sdk/common/delivery.h"

namespace sdk::adjust {

Sandbox::Sandbox() { CurrentInstance<Sandbox>::Push(this); }

Sandbox::~Sandbox() { CurrentInstance<Sandbox>::Remove(this); }

Sandbox& Sandbox::Current() { return CurrentInstance<Sandbox>::Get(); }

void Sandbox::RaiseAttributionChanged(AdjustAttribution attribution) {
  Delivery::NextFrame([this, weak = std::weak_ptr<int>(lifetime_),
                       attribution = std::move(attribution)] {
    if (weak.expired()) return;
    if (!config_ || !config_->attributionChanged) {
      engine::Log::Debug("adjust: attribution changed, but no listener is set");
      return;
    }
    // A copy: the listener may destroy this sandbox while it runs.
    const AttributionCallback listener = config_->attributionChanged;
    listener(attribution);
  });
}

}  // namespace sdk::adjust
