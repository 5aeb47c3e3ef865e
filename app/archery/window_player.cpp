/*
 * Connects one SDL window to a world and drives its frames. Open makes the window and input
 * backend, MakeClock picks the clock the world is built with, Attach installs the backends, and
 * Run paces the frames and watches for the capture. A non-empty screenshot path changes the later
 * stages: manual clock, no sound, no pacing, and a stop once the picture is captured.
 */
#include "app/archery/window_player.h"

#include <SDL.h>

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/sdl_audio_backend.h"
#include "engine/render/gl/sdl_input_backend.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_system.h"

namespace archery {
namespace {

// The pace of play where the display does not hold frames to its refresh (no vsync, Xvfb).
constexpr std::uint64_t kFrameMilliseconds = 16;

}  // namespace

std::unique_ptr<WindowPlayer> WindowPlayer::Open(const WindowPlayerOptions& options) {
  engine::gl::WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  auto window = engine::gl::Window::Open(w);
  if (!window) return nullptr;
  std::unique_ptr<WindowPlayer> player(new WindowPlayer());
  player->options_ = options;
  player->window_ = std::move(window);
  // Built on the window; `input_` is declared after `window_`, so it is destroyed first.
  player->input_ = std::make_unique<engine::gl::SdlInputBackend>(*player->window_);
  return player;
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
WindowPlayer::~WindowPlayer() = default;

std::unique_ptr<engine::Clock> WindowPlayer::MakeClock() const {
  if (!options_.screenshot.empty() || options_.fixedStep) {
    return std::make_unique<engine::ManualClock>(1.0 / 60.0);
  }
  return std::make_unique<engine::WallClock>();
}

bool WindowPlayer::Attach(engine::World& world) {
  auto renderer = engine::gl::GlRenderBackend::Create(*window_);
  if (!renderer) return false;
  // Kept before the move hands ownership to the RenderSystem; Run and Screenshot reach the
  // renderer through it.
  renderer_ = renderer.get();
  world.GetSystem<engine::RenderSystem>().SetBackend(std::move(renderer));
  world.GetSystem<engine::InputSystem>().SetBackend(input_.get());
  // A screenshot run is silent: it must not depend on whether the machine has a sound card.
  if (options_.screenshot.empty()) {
    if (auto audio = engine::gl::SdlAudioBackend::Open()) {
      world.GetSystem<engine::AudioSystem>().SetBackend(std::move(audio));
    }
  }
  input_->ReportScreen();
  return true;
}

void WindowPlayer::Pace() {
  if (!options_.screenshot.empty()) return;
  const std::uint64_t now = SDL_GetTicks64();
  // Zero means no frame has been paced yet. With the last frame at 1000 ms and now at 1010, 10 ms
  // have passed and the delay is 6; after 16 ms or more there is no delay.
  if (lastFrameTicks_ != 0 && now - lastFrameTicks_ < kFrameMilliseconds) {
    SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - (now - lastFrameTicks_)));
  }
  lastFrameTicks_ = SDL_GetTicks64();
}

engine::RunEnd WindowPlayer::Run(engine::World& world, const engine::RunLimits& limits,
                                 std::function<bool()> eachFrame) {
  // Counted from here, so the time spent loading (which follows the network) never moves
  // the picture.
  if (!options_.screenshot.empty()) {
    renderer_->CaptureAt(engine::Time::time() + options_.screenshotAt, options_.screenshot);
  }
  // False here drops the callback before the first frame; the loop then skips the emptied function
  // and runs on.
  if (eachFrame && !eachFrame()) eachFrame = nullptr;
  const engine::RunEnd end = engine::Application::Run(world, limits, [&] {
    Pace();
    if (eachFrame && !eachFrame()) eachFrame = nullptr;
    return !options_.screenshot.empty() && renderer_ && renderer_->captured();
  });
  if (!options_.screenshot.empty() && renderer_ && !renderer_->captured()) {
    engine::Log::Error("screenshot: the run ended before {:.2f} s of game time; no picture taken",
                       options_.screenshotAt);
  }
  return end;
}

bool WindowPlayer::screenshotWritten() const {
  return renderer_ && renderer_->captureWritten();
}

void WindowPlayer::Screenshot(const std::filesystem::path& file) {
  // Before a successful Attach there is no renderer, and the request is dropped.
  if (renderer_) renderer_->CaptureAt(engine::Time::time(), file);
}

}  // namespace archery
