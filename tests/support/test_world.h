// The test world: the runtime on a manual clock (1/60 s a frame), a fresh temporary data
// directory, and helpers to advance time. One per test; it becomes the current world.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace engine::testing {

// A fresh folder under the system's temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestWorld {
 public:
  explicit TestWorld(double frameSeconds = 1.0 / 60.0);
  ~TestWorld();

  World& world() { return *world_; }
  ManualClock& clock() { return *clock_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // Ticks frames until `seconds` of clock time have passed (at least one frame).
  void Advance(double seconds);
  void Frames(int count);
  // Ticks until `done` holds or `maxSeconds` of clock time passed; returns `done()`.
  template <class F>
  bool RunUntil(F&& done, double maxSeconds = 10) {
    const double end = clock_->Now() + maxSeconds;
    while (!done() && clock_->Now() < end) world_->Tick();
    return done();
  }

 private:
  TempDir dataDir_;
  ManualClock* clock_;
  std::unique_ptr<World> world_;
};

}  // namespace engine::testing
