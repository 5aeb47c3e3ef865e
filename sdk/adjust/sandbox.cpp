/*
 * Picks the sandbox that class-wide calls reach, the scoped one or else a fallback made on demand,
 * and plays an attribution change through a task for a later frame, which looks at the sandbox's
 * state when it runs and not when it was queued.
 */
#include "sdk/adjust/sandbox.h"

#include <utility>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "sdk/common/delivery.h"

namespace sdk::adjust {

Sandbox::Sandbox() = default;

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

void Sandbox::RaiseAttributionChanged(AdjustAttribution attribution) {
  Delivery::NextFrame(
      [this, weak = std::weak_ptr<int>(lifetime_), attribution = std::move(attribution)] {
        // `lifetime_` ends with the sandbox, so an expired `weak` means that `this` dangles; the
        // test has to come before any member is read.
        if (weak.expired()) return;
        if (config_) attribution_ = attribution;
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
