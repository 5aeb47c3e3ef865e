/*
 * Drains SDL's event queue once per Poll and sorts it three ways. Mouse events are scaled to
 * drawable pixels and go through mouse_, which appends to the same list as keys and text, so the
 * order of arrival is kept. Window events go to the current World, and a size change goes to
 * ReportScreen. Without a World, input is still delivered and only the World calls are skipped.
 */
#include "engine/render/gl/sdl_input_backend.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/screen_size.h"

namespace engine::gl {

// Letters, digits and function keys are mapped by offset, so Key must keep A to Z, Alpha0 to
// Alpha9 and F1 to F12 in unbroken runs: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
Key KeyFromSdl(int sdlKeycode) {
  const auto k = static_cast<SDL_Keycode>(sdlKeycode);
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  }
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    // Android's back arrives as AC Back where SDL runs on a phone.
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

SdlInputBackend::SdlInputBackend(Window& window) : window_(window) {
  mouse_.SetScreenHeight(window_.drawableSize().y);
  // SDL sends SDL_TEXTINPUT events only while text input is on.
  SDL_StartTextInput();
}

void SdlInputBackend::ReportScreen() {
  const glm::ivec2 size = window_.drawableSize();
  // Keeps the last real size, so nothing is told of a zero-sized screen.
  if (size.x <= 0 || size.y <= 0) return;  // minimised
  mouse_.SetScreenHeight(size.y);
  Screen::Set(size.x, size.y, window_.dpi());
  // ScreenSize is reached through the current World, so it is set only when there is one.
  if (World::TryCurrent()) ui::ScreenSize::Current().Set(size.x, size.y);
}

// SDL reports the mouse in window units, which differ from pixels on high-density displays: in a
// window 800 wide with a drawable 1600 wide, x = 100 becomes 200. A window side of zero gives a
// scale of 1 instead of a division by zero. The y still counts down from the top.
Vector2 SdlInputBackend::ToDrawable(int x, int y) const {
  const glm::ivec2 win = window_.windowSize();
  const glm::ivec2 px = window_.drawableSize();
  const float sx = win.x > 0 ? static_cast<float>(px.x) / win.x : 1.f;
  const float sy = win.y > 0 ? static_cast<float>(px.y) / win.y : 1.f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  World* world = World::TryCurrent();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (world) world->Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL sends this for resizes by the user and by the program alike, while
            // SDL_WINDOWEVENT_RESIZED leaves out the latter.
            ReportScreen();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (world) world->SetApplicationPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            // Leaving the maximised state also arrives as a restore, so only a paused application
            // is resumed.
            if (world && world->applicationPaused()) world->SetApplicationPause(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (world) world->SetApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button let go while another window has the focus may send no release here, so the
            // emulator is told to cancel now.
            mouse_.CancelAll(out);
            if (world) world->SetApplicationFocus(false);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a real touch screen's echo
        // Left is 0, right is 1, and the middle and side buttons all share 2.
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
        const Vector2 at = ToDrawable(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          mouse_.ButtonDown(button, at, out);
        } else {
          mouse_.ButtonUp(button, at, out);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_.Motion(ToDrawable(e.motion.x, e.motion.y), out);
        break;
      case SDL_MOUSEWHEEL: {
        // With flipped (natural) scrolling SDL reports the opposite sign, which is turned back
        // here: 0.5 becomes -0.5. The precise value keeps the part steps of touchpads.
        const float steps =
            e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
        mouse_.Wheel(steps, out);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = KeyFromSdl(e.key.keysym.sym);
        // Characters of unmapped keys are not lost, as they come separately through SDL_TEXTINPUT.
        if (key == Key::None) break;
        const bool down = e.type == SDL_KEYDOWN;
        out.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        // Editing keys also reach text fields through the text stream, repeats included.
        if (down && key == Key::Backspace) out.push_back(InputEvent::Text("\b"));
        // Keypad Enter lands here too, since KeyFromSdl maps it to Return.
        if (down && key == Key::Return) out.push_back(InputEvent::Text("\n"));
        break;
      }
      case SDL_TEXTINPUT:
        out.push_back(InputEvent::Text(e.text.text));
        break;
      default:
        break;
    }
  }
  // Runs after the queue is empty, on each Poll, even when no event came.
  mouse_.EndPoll(out);
}

}  // namespace engine::gl
