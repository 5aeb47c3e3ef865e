/*
 * Builds each frame's input state by replaying queued events in order. Input() resets the
 * one-frame state, lets the backend append behind events already waiting, then applies events
 * until a frame break, a refusal or the end of the queue, and last works out touch movement.
 * Apply() refuses an event whose press source has already changed this frame. Held states and live
 * touches carry over between frames, while down and up flags, scroll and text do not.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Press sources share one id space: fingers are >= 0, mouse buttons and keys below.
int MouseSource(int button) {
  // Buttons 0 to 2 become -1 to -3, clear of the keys, which start at -100.
  return -1 - button;
}
int KeySource(Key key) {
  return -100 - static_cast<int>(key);
}

bool ValidButton(int button) {
  return button >= 0 && button < InputSystem::kMouseButtons;
}

}  // namespace

InputSystem& InputSystem::Current() {
  return World::Current().GetSystem<InputSystem>();
}

void InputSystem::Inject(InputEvent event) {
  queue_.push_back(std::move(event));
}

// Also finds a touch that ended or was canceled this frame, which FindLive skips.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

Touch* InputSystem::FindLive(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      return &t;
    }
  }
  return nullptr;
}

bool InputSystem::MouseButtonHeld(int button) const {
  if (!ValidButton(button)) return false;
  const bool fingerHeld = button == 0 && primaryFinger_ >= 0;
  return mouseHeld_[static_cast<std::size_t>(button)] || fingerHeld;
}

bool InputSystem::MouseButtonDown(int button) const {
  if (!ValidButton(button)) return false;
  return mouseDown_[static_cast<std::size_t>(button)] || (button == 0 && primaryDown_);
}

bool InputSystem::MouseButtonUp(int button) const {
  if (!ValidButton(button)) return false;
  return mouseUp_[static_cast<std::size_t>(button)] || (button == 0 && primaryUp_);
}

void InputSystem::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // Rebuilt after the erase so that entry i belongs to touches_[i]; FinishTouches relies on that
  // match.
  frameStart_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    frameStart_.push_back(t.position);
  }
  changedSources_.clear();
  primaryDown_ = primaryUp_ = false;
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  scrollDelta_ = {0, 0};
  typedText_.clear();
}

void InputSystem::Input() {
  BeginFrame();
  if (backend_) backend_->Poll(queue_);
  std::size_t used = 0;
  while (used < queue_.size()) {
    const InputEvent& e = queue_[used];
    if (e.type == InputEventType::FrameBreak) {
      ++used;
      break;
    }
    // A refused event is not counted as used, so it stays at the head of the queue and is tried
    // again next frame.
    if (!Apply(e)) break;
    ++used;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
  FinishTouches();
}

// Returns false when the source has already changed this frame. Callers must ask before altering
// any state, since a refused event is applied again later.
bool InputSystem::ClaimSource(int source) {
  if (std::find(changedSources_.begin(), changedSources_.end(), source) != changedSources_.end()) {
    return false;
  }
  changedSources_.push_back(source);
  return true;
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::MouseMove:
      pointerPosition_ = e.position;
      return true;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
      if (!ValidButton(e.button)) {
        Log::Warning("input: mouse button {} is not tracked; the event is dropped", e.button);
        return true;
      }
      const auto b = static_cast<std::size_t>(e.button);
      const bool down = e.type == InputEventType::MouseDown;
      if (mouseHeld_[b] == down) return true;  // a repeat changes nothing
      // When button 0 goes down and up in one batch, the down claims source -1 and shows now; the
      // up is refused here and shows next frame.
      if (!ClaimSource(MouseSource(e.button))) return false;
      mouseHeld_[b] = down;
      (down ? mouseDown_ : mouseUp_)[b] = true;
      pointerPosition_ = e.position;
      return true;
    }
    case InputEventType::Scroll:
      scrollDelta_ += e.scroll;
      return true;
    case InputEventType::TouchDown: {
      if (e.fingerId < 0) {
        Log::Warning("input: finger ids are never negative (got {}); the touch is dropped",
                     e.fingerId);
        return true;
      }
      if (FindLive(e.fingerId)) {
        Log::Warning("input: finger {} landed twice; the second landing is dropped", e.fingerId);
        return true;
      }
      // The Ended touch of the same finger must show its frame before the new one lands.
      if (FindTouch(e.fingerId) || !ClaimSource(e.fingerId)) return false;
      touches_.push_back(Touch{e.fingerId, e.position, {0, 0}, TouchPhase::Began});
      // Keeps frameStart_ in step with touches_.
      frameStart_.push_back(e.position);
      const auto live = std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      });
      // The count includes the new finger, so 1 means it landed alone. If fingers 0 and 1 are
      // down, 0 lifts and 2 lands, the count is 2 and there is still no primary finger.
      if (primaryFinger_ < 0 && live == 1) {
        primaryFinger_ = e.fingerId;
        primaryDown_ = true;
        pointerPosition_ = e.position;
      }
      return true;
    }
    case InputEventType::TouchMove: {
      Touch* t = FindLive(e.fingerId);
      if (!t) return true;  // a finger we never saw land: nothing to move
      // Only the position is stored; FinishTouches derives delta and phase, so several moves in a
      // frame merge into one.
      t->position = e.position;
      if (e.fingerId == primaryFinger_) pointerPosition_ = e.position;
      return true;
    }
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: {
      Touch* t = FindLive(e.fingerId);
      if (!t) return true;
      if (!ClaimSource(e.fingerId)) return false;
      t->position = e.position;
      t->phase = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        primaryUp_ = true;
        pointerPosition_ = e.position;
      }
      return true;
    }
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      const std::size_t k = Index(e.key);
      // Guards the key arrays' bounds; returning true consumes the event, so it cannot block the
      // queue.
      if (e.key == Key::None || k >= kKeyCount) return true;
      const bool down = e.type == InputEventType::KeyDown;
      if (keyHeld_[k] == down) return true;  // auto-repeat
      if (!ClaimSource(KeySource(e.key))) return false;
      keyHeld_[k] = down;
      (down ? keyDown_ : keyUp_)[k] = true;
      return true;
    }
    case InputEventType::Text:
      // Text claims no source, so several pieces can join up in one frame.
      typedText_ += e.text;
      return true;
    case InputEventType::FrameBreak:
      return true;
  }
  return true;
}

// Compares each touch with its position at frame start: x going 10, 14, 12 gives a delta of 2 and
// Moved, while ending back at 10 stays Stationary. Ended and Canceled touches get a delta but keep
// their phase. A touch that just began is skipped, so its delta stays zero even if it moved after
// landing.
void InputSystem::FinishTouches() {
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Began) continue;
    t.deltaPosition = t.position - frameStart_[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2(0, 0)) {
      t.phase = TouchPhase::Moved;
    }
  }
}

}  // namespace engine
