/*
 * Forwards each building step to the current world's TweenSystem by id, and does nothing when
 * there is no system. Each method returns a copy of the same handle, so calls chain while the
 * timeline itself lives in the system.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_system.h"

namespace engine {
namespace {

TweenSystem* System() {
  return TweenSystem::Find();
}

}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
  // A time of -1 means no explicit position was given. Insert and InsertCallback clamp theirs to 0
  // or more, so a caller's negative time cannot be mistaken for it.
  if (TweenSystem* s = System()) s->SequenceAdd(id_, tween.id(), -1, false);
  return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  if (TweenSystem* s = System()) s->SequenceAdd(id_, tween.id(), -1, true);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  if (TweenSystem* s = System())
    s->SequenceAdd(id_, tween.id(), atSeconds > 0 ? atSeconds : 0, false);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenSystem* s = System()) s->SequenceAppendInterval(id_, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> call) const {
  if (TweenSystem* s = System()) s->SequenceAddCallback(id_, std::move(call), -1);
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> call) const {
  if (TweenSystem* s = System()) {
    s->SequenceAddCallback(id_, std::move(call), atSeconds > 0 ? atSeconds : 0);
  }
  return *this;
}

}  // namespace engine
