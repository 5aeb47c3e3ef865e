/*
 * Checks that KeyFromSdl turns SDL key codes into the engine's Key values, that two SDL keys may
 * share one Key, and that a key without a counterpart gives Key::None.
 */
#include "engine/render/gl/sdl_input_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::gl {
namespace {

TEST(SdlInputBackendTest, KeysMapToTheGameKeysAndEscapeIsBack) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // Letters, digits and function keys are checked at both ends of their ranges, which would show a
  // range mapped with the wrong offset.
  const std::vector<Case> cases = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},
      {SDLK_9, Key::Alpha9},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_LEFT, Key::LeftArrow},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_SPACE, Key::Space},
      {SDLK_CAPSLOCK, Key::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
}  // namespace engine::gl
