// One committed preference write, the cost a game pays for a SetInt/SetString mid-frame.
// Runs on a real file in the temporary directory (TMPDIR), like the game's data directory.
// Beside each, BM_RawSqlite* makes the same write with SQLite alone: the store's table, its
// journal settings and its upsert, prepared once. Goal: the store's write costs at most 1.2
// times the raw one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// The same table, journal settings and upsert as the store, with SQLite alone.
class RawSqliteFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "archery-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    if (sqlite3_open_v2((dir_ / "raw.db").c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      return;
    }
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                 "kind INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(
        db_,
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  void TearDown(const benchmark::State&) override {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    upsert_ = nullptr;
    db_ = nullptr;
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
  }

 protected:
  bool Upsert(const std::string& key, int kind, const std::string* text, int number) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, kind);
    if (text) {
      sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int(upsert_, 3, number);
    }
    const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return done;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::filesystem::path dir_;
};

BENCHMARK_DEFINE_F(RawSqliteFixture, SetInt)(benchmark::State& state) {
  if (!upsert_) state.SkipWithError("no database");
  const std::string key = "best score";
  int value = 0;
  for (auto _ : state) {
    if (!Upsert(key, 0, nullptr, ++value)) {
      state.SkipWithError("the upsert failed");
      break;
    }
  }
}

BENCHMARK_DEFINE_F(RawSqliteFixture, SetString)(benchmark::State& state) {
  if (!upsert_) state.SkipWithError("no database");
  int round = 0;
  const std::string value(64, 'v');
  for (auto _ : state) {
    if (!Upsert("level/" + std::to_string(++round), 2, &value, 0)) {
      state.SkipWithError("the upsert failed");
      break;
    }
  }
}

BENCHMARK_REGISTER_F(RawSqliteFixture, SetInt)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(RawSqliteFixture, SetString)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
