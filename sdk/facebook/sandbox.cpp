#include "sdk/facebook/sandbox.h"

#include "sdk/common/current_instance.h"
#include "sdk/common/delivery.h"

namespace sdk::facebook {

Sandbox::Sandbox() { CurrentInstance<Sandbox>::Push(this); }

Sandbox::~Sandbox() { CurrentInstance<Sandbox>::Remove(this); }

Sandbox& Sandbox::Current() { return CurrentInstance<Sandbox>::Get(); }

void Sandbox::SetGameShown(bool shown) {
  Delivery::NextFrame([this, weak = std::weak_ptr<int>(lifetime_), shown] {
    if (weak.expired() || !onHide_) return;
    const HideCallback listener = onHide_;
    listener(shown);
  });
}

}  // namespace sdk::facebook
