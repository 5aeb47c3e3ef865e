/*
 * Finds the sandbox that class-wide calls act on, either the innermost scoped one or a shared
 * fallback, and reports hide changes to the game one frame later.
 */
#include "sdk/facebook/sandbox.h"

#include "engine/core/check.h"
#include "engine/core/service_scope.h"
#include "sdk/common/delivery.h"

namespace sdk::facebook {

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

void Sandbox::SetGameShown(bool shown) {
  // The callback is looked up when the frame arrives, so one registered after this call still
  // hears it.
  Delivery::NextFrame([this, weak = std::weak_ptr<int>(lifetime_), shown] {
    if (weak.expired() || !onHide_) return;
    const HideCallback listener = onHide_;
    listener(shown);
  });
}

}  // namespace sdk::facebook
