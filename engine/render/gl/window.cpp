/*
 * Opens an SDL window with an OpenGL context and moves pictures between the framebuffer, memory
 * and PNG files. Window::Open builds the window in stages and hands it out only when every stage
 * has succeeded; the other Window methods then use its handle without checking it. ReadPixels
 * turns the back buffer into a Pixels value, whose rows run from the top, the same layout that
 * SavePng encodes and LoadPng returns. SDL failures are logged or answered with an empty or
 * default result, not thrown.
 */
#include "engine/render/gl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/gl/gl.h"

namespace engine::gl {

Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
  // Rows are packed without padding, four bytes to a pixel. The cast widens the product before it
  // can overflow an int. In a picture 10 wide, (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Pixels::SavePng(const std::filesystem::path& file) const {
  // The surface borrows the bytes of rgba instead of copying them, so rgba must stay alive and
  // unresized until SDL_FreeSurface. The const_cast is there because SDL takes a mutable pointer;
  // the surface is only read here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("screenshot: cannot make a picture of {} x {}: {}", width, height, SDL_GetError());
    return false;
  }
  // Encoded into memory first: SDL's file stream drops the error of its final flush, so a
  // full disk (or /dev/full) would pass for a written picture.
  std::vector<char> png;
  SDL_RWops* sink = SDL_AllocRW();
  // The lambda lets a failed allocation and a failed encoding end in the same error path, and the
  // surface is freed before either is reported.
  const bool encoded = sink != nullptr && [&] {
    sink->hidden.unknown.data1 = &png;
    // The sink only appends: size and seek answer -1 for unsupported and read gives nothing, so
    // only write moves data.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
      auto* out = static_cast<std::vector<char>*>(ops->hidden.unknown.data1);
      const auto* bytes = static_cast<const char*>(data);
      out->insert(out->end(), bytes, bytes + size * count);
      // SDL expects the number of objects written, not bytes; returning less than count would
      // signal a failed write.
      return count;
    };
    sink->close = [](SDL_RWops* ops) {
      SDL_FreeRW(ops);
      return 0;
    };
    // With freedst set, SDL_image closes the sink itself, which runs the close callback and frees
    // it. Freeing it here as well would be a double free.
    return IMG_SavePNG_RW(surface, sink, /*freedst=*/1) == 0;
  }();
  SDL_FreeSurface(surface);
  if (!encoded) {
    Log::Error("screenshot: cannot encode the picture for '{}': {}", file.string(), IMG_GetError());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes what is still buffered and sets the stream's fail state if that does not work,
  // so the test has to come after it.
  out.close();
  if (!out) {
    Log::Error("screenshot: cannot write '{}': {}", file.string(),
               std::error_code(errno, std::generic_category()).message());
    return false;
  }
  return true;
}

Pixels Pixels::LoadPng(const std::filesystem::path& file) {
  Pixels out;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    // SDL may pad its rows, so the source advances by pitch while the destination advances by
    // exactly width * 4 bytes. One copy of the whole block would skew the picture whenever the two
    // differ.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + out.width * 4,
              out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

bool Window::DisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (!DisplayNamed()) {
    Log::Info("window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return nullptr;
  }
  // Created before anything can fail, so each early return below destroys it, and the destructor
  // releases just the parts that were made.
  std::unique_ptr<Window> w(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning("window: SDL cannot start its video: {}", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    Log::Warning("window: SDL cannot open a {} x {} window: {}", options.width, options.height,
                 SDL_GetError());
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Log::Warning("window: no OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and 4.6 is 46. The query needs a
  // current context, as do the glGetString calls below.
  if (epoxy_gl_version() < 33) {
    Log::Warning("window: OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10,
                 epoxy_gl_version() % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  Log::Info("window: {} x {} with {} ({})", options.width, options.height,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for. Either may be null when Open gave up
  // early.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video (and the GL driver it loaded) stays up until the process ends: a window may
  // open again, and a driver unloaded mid-run leaves allocations that no tool can name.
}

glm::ivec2 Window::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

float Window::dpi() const {
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // A negative display index, a failed query and a density of zero all lead to the default.
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
    return ddpi;
  }
  return Screen::kDefaultDpi;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

Pixels Window::ReadPixels() const {
  Pixels p;
  const glm::ivec2 size = drawableSize();
  p.width = size.x;
  p.height = size.y;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(p.width) * p.height * 4);
  // An RGBA row is a multiple of 4 bytes at any width, so this alignment adds no padding and the
  // buffer size above is exact.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(p.width) * 4;
  for (int y = 0; y < p.height; ++y) {
    // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 4,
    // output row 0 comes from input row 3.
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(p.height - 1 - y) * row, row,
                p.rgba.data() + static_cast<std::size_t>(y) * row);
  }
  // The framebuffer's alpha is whatever blending left; a picture of the screen is opaque.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

}  // namespace engine::gl
