// InputSystem: turns the raw events of a frame (from the backend and from scripts) into the
// state that Input reports for that frame. Runs in the input step, first in the frame.
//
// Each press source (a finger, a mouse button, a key) changes state at most once a frame: a
// press and its release that arrive in the same frame are seen in two frames (Down, then Up),
// so no tap is ever lost between two reads. When an event would change a source a second
// time, it and every later event wait for the next frame, keeping their order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class InputSystem final : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;

  // The system of the current world (made on first use).
  static InputSystem& Current();

  // The backend polled at the start of every frame. Not owned: the caller keeps it alive
  // until it sets another one (or null) or the world ends.
  void SetBackend(InputBackend* backend) { backend_ = backend; }
  // Queues an event for the next input step (or a later one, see the file comment).
  void Inject(InputEvent event);
  std::size_t pendingEventCount() const { return queue_.size(); }

  void Input() override;

  // ---- the state of the current frame ----
  // Touches in the order their fingers landed; Ended and Canceled ones stay for one frame.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // The finger that drives the primary pointer: the one that landed while no other finger
  // was down. It stays primary until it lifts; -1 when there is none.
  int primaryFingerId() const { return primaryFinger_; }

  // Button 0 also reads the primary finger; out-of-range buttons read false.
  bool MouseButtonHeld(int button) const;
  bool MouseButtonDown(int button) const;
  bool MouseButtonUp(int button) const;
  // The last position of the mouse or of the primary finger, whichever moved last (pixels).
  Vector2 pointerPosition() const { return pointerPosition_; }
  Vector2 scrollDelta() const { return scrollDelta_; }

  bool KeyHeld(Key key) const { return Index(key) < kKeyCount && keyHeld_[Index(key)]; }
  bool KeyDown(Key key) const { return Index(key) < kKeyCount && keyDown_[Index(key)]; }
  bool KeyUp(Key key) const { return Index(key) < kKeyCount && keyUp_[Index(key)]; }
  // Text typed this frame, UTF-8, in typing order ("\b" for a deletion, "\n" for submit).
  const std::string& typedText() const { return typedText_; }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  void BeginFrame();
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ClaimSource(int source);
  Touch* FindLive(int fingerId);
  void FinishTouches();

  InputBackend* backend_ = nullptr;
  std::vector<InputEvent> queue_;
  std::vector<int> changedSources_;  // press sources that changed in this frame

  std::vector<Touch> touches_;
  std::vector<Vector2> frameStart_;  // each touch's position when the frame began
  int primaryFinger_ = -1;
  bool primaryDown_ = false;
  bool primaryUp_ = false;

  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  Vector2 pointerPosition_{0, 0};
  Vector2 scrollDelta_{0, 0};

  std::array<bool, kKeyCount> keyHeld_{};
  std::array<bool, kKeyCount> keyDown_{};
  std::array<bool, kKeyCount> keyUp_{};
  std::string typedText_;
};

}  // namespace engine
