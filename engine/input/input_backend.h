// Where raw input comes from: the window backend implements this; headless runs have none
// and rely on injected events.
#pragma once

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Called once at the start of every frame, on the main thread: append every event that
  // arrived since the last call, oldest first. Besides the key events, Backspace and Return
  // also go into the text stream as "\b" and "\n", where text fields read them.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
