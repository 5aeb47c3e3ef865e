/*
 * Gives each test its own temp folder and a world driven by a manual clock, with random seed,
 * screen and recent log reset on construction.
 */
#include "tests/support/test_world.h"

#include <unistd.h>

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"

namespace engine::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("archery-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process with the same pid may have left this folder behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(double frameSeconds) {
  auto clock = std::make_unique<ManualClock>(frameSeconds);
  clock_ = clock.get();
  world_ = std::make_unique<World>(std::move(clock));
  Random::Seed(1234);
  Screen::Reset();  // the phone-sized default, whatever an earlier test set
  Log::ClearRecent();
}

TestWorld::~TestWorld() {
  world_.reset();
}

void TestWorld::Advance(double seconds) {
  // The small slack absorbs rounding in the summed frame times, which could otherwise cost an
  // extra tick.
  const double end = clock_->Now() + seconds - 1e-9;
  do {
    world_->Tick();
  } while (clock_->Now() < end);
}

void TestWorld::Frames(int count) {
  world_->RunFrames(count);
}

}  // namespace engine::testing
