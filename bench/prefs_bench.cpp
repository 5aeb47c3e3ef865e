// One committed preference write, the cost a game pays for a SetInt/SetString mid-frame.
// Runs on a real file in the temporary directory (TMPDIR), like the game's data directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/player_prefs.h"

namespace {

class PrefsFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "archery-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    store_.Open(dir_);
  }
  void TearDown(const benchmark::State&) override {
    store_.Close();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

 protected:
  engine::PreferenceStore store_;
  std::filesystem::path dir_;
};

// Overwrites one key, as a score or settings write does.
BENCHMARK_DEFINE_F(PrefsFixture, SetInt)(benchmark::State& state) {
  if (!store_.IsPersistent()) state.SkipWithError("the store is not on a file");
  int value = 0;
  for (auto _ : state) {
    if (!store_.SetInt("best score", ++value)) {
      state.SkipWithError("SetInt failed");
      break;
    }
  }
}

// Adds a new key each time, so the table grows while measured.
BENCHMARK_DEFINE_F(PrefsFixture, SetString)(benchmark::State& state) {
  if (!store_.IsPersistent()) state.SkipWithError("the store is not on a file");
  int round = 0;
  const std::string value(64, 'v');
  for (auto _ : state) {
    if (!store_.SetString("level/" + std::to_string(++round), value)) {
      state.SkipWithError("SetString failed");
      break;
    }
  }
}

// Wall time: a write's cost is mostly system calls, which CPU time would hide.
BENCHMARK_REGISTER_F(PrefsFixture, SetInt)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(PrefsFixture, SetString)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
