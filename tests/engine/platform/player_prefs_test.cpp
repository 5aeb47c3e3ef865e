/*
 * Tests that stored preferences keep their type and value through restarts, a killed process, file
 * damage, read-only files and another program's lock, and that the static PlayerPrefs calls reach
 * the store in use. The fixtures build on each other: one gives a folder and an empty log ring,
 * another adds a store open on that folder, and a third checks that no store is left in use. Many
 * tests write, close and open again, because a read through the same store would not prove that
 * the file holds the value. Tests that count log lines clear the ring just before the step they
 * judge.
 */
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/logged_errors.h"
#include "tests/support/checks_log_only.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TempDir;
using tests::LoggedErrors;

// Tells -0.0f from 0.0f, and counts any NaN as equal to any other.
bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Comparing bits separates the two zeros, which == calls equal: 0.0f is 0x00000000 and -0.0f is
  // 0x80000000. NaN needs the branch above because its bit pattern may vary.
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A fresh data folder and a clean log ring for every test.
class StoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearRecent(); }

  TempDir dir_;
};

// A store open on the test's folder; Restart replaces it as a new run of the game would.
class PreferenceStoreTest : public StoreFolderTest {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    // An ASSERT inside Restart leaves only Restart itself; this wrapper makes the failure end the
    // caller too. Tests that call Restart wrap it for the same reason.
    ASSERT_NO_FATAL_FAILURE(Restart());
  }

  void Restart() {
    // The old store is gone before the new one opens the folder, so later reads come from the file
    // and not from state the old object held.
    store_.reset();
    store_.emplace();
    ASSERT_TRUE(store_->Open(dir_.path()));
    ASSERT_TRUE(store_->IsPersistent());
  }

  PreferenceStore& Store() { return *store_; }

  // Belongs to the derived fixture, so it is destroyed before the base's dir_ and the database is
  // closed while its folder still exists.
  std::optional<PreferenceStore> store_;
};

using Value = std::variant<int, float, std::string>;

// The type held by the variant chooses which setter writes the case and which getter reads it
// back.
struct StoredCase {
  std::string key;
  Value value;
};

// Tries int, then float; what remains must be a string, so std::get cannot throw here. Returns the
// store's own answer.
bool Write(PreferenceStore& store, const StoredCase& c) {
  if (const int* i = std::get_if<int>(&c.value)) return store.SetInt(c.key, *i);
  if (const float* f = std::get_if<float>(&c.value)) return store.SetFloat(c.key, *f);
  return store.SetString(c.key, std::get<std::string>(c.value));
}

// Reads with a default that no case stores, so a missing value cannot pass for a kept one.
void ExpectHolds(const PreferenceStore& store, const StoredCase& c) {
  SCOPED_TRACE(c.key);
  EXPECT_TRUE(store.HasKey(c.key));
  if (const int* i = std::get_if<int>(&c.value)) {
    // The default moves to 8 when the stored value is 7, so a lost value differs from the expected
    // one for any int.
    EXPECT_EQ(store.GetInt(c.key, *i == 7 ? 8 : 7), *i);
  } else if (const float* f = std::get_if<float>(&c.value)) {
    const float read = store.GetFloat(c.key, 7.0f);
    EXPECT_TRUE(SameFloat(read, *f)) << "read " << read << ", wrote " << *f;
  } else {
    EXPECT_EQ(store.GetString(c.key, "<missing>"), std::get<std::string>(c.value));
  }
}

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveARestart) {
  // The values sit at the edges of each type. The explicit length 12 keeps the nul inside the
  // string: 6 characters, the nul, then 5 more; built from the literal alone it would end at
  // "before". The text "42" must come back as text, not as a number.
  const std::vector<StoredCase> cases = {
      {"int zero", 0},
      {"int negative", -1},
      {"int max", INT_MAX},
      {"int min", INT_MIN},
      {"float fraction", 0.1f},
      {"float negative zero", -0.0f},
      {"float max", std::numeric_limits<float>::max()},
      {"float subnormal", std::numeric_limits<float>::denorm_min()},
      {"float infinity", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string text", std::string("Level 3")},
      {"string looking like a number", std::string("42")},
      {"string with nul", std::string("before\0after", 12)},
      {"string utf8", std::string("弓と矢 🏹")},
      {"string large", std::string(1 << 20, 'x')},
  };
  for (const StoredCase& c : cases) ASSERT_TRUE(Write(Store(), c)) << c.key;

  // The cases were all written to one store, so this also shows that they don't overwrite each
  // other.
  ASSERT_NO_FATAL_FAILURE(Restart());
  for (const StoredCase& c : cases) ExpectHolds(Store(), c);
  EXPECT_EQ(LoggedErrors(), 0);
}

enum class Kind { kInt, kFloat, kString };

// Uses the same key for each kind, so a later call must replace both the value and the type that
// the earlier call left.
void WriteFortyTwo(PreferenceStore& store, Kind kind) {
  const std::string key = "key";
  switch (kind) {
    case Kind::kInt:
      ASSERT_TRUE(store.SetInt(key, 42));
      break;
    case Kind::kFloat:
      ASSERT_TRUE(store.SetFloat(key, 42.0f));
      break;
    case Kind::kString:
      ASSERT_TRUE(store.SetString(key, "42"));
      break;
  }
}

// True when "key" reads as 42 through `kind`; the defaults are distinct from 42.
bool ReadsFortyTwo(const PreferenceStore& store, Kind kind) {
  switch (kind) {
    case Kind::kInt:
      return store.GetInt("key", 7) == 42;
    case Kind::kFloat:
      return store.GetFloat("key", 7.5f) == 42.0f;
    case Kind::kString:
      return store.GetString("key", "fallback") == "42";
  }
  // Reached only if kind holds a value outside the enum; the switch returns for the three named
  // ones.
  return false;
}

// Holds the default of `kind` when read as another type: nothing converts "42" to 42.
bool ReadsDefault(const PreferenceStore& store, Kind kind) {
  switch (kind) {
    case Kind::kInt:
      return store.GetInt("key", 7) == 7;
    case Kind::kFloat:
      return store.GetFloat("key", 7.5f) == 7.5f;
    case Kind::kString:
      return store.GetString("key", "fallback") == "fallback";
  }
  return false;
}

// Tries three written kinds against three read kinds, before and after a restart, which makes 18
// reads. With the int 42 stored, GetInt gives 42, GetFloat gives its default 7.5 and GetString
// gives "fallback".
TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
  constexpr Kind kKinds[] = {Kind::kInt, Kind::kFloat, Kind::kString};
  for (Kind written : kKinds) {
    SCOPED_TRACE(static_cast<int>(written));
    ASSERT_NO_FATAL_FAILURE(WriteFortyTwo(Store(), written));
    for (Kind read : kKinds) {
      EXPECT_TRUE(read == written ? ReadsFortyTwo(Store(), read) : ReadsDefault(Store(), read))
          << "read as " << static_cast<int>(read);
    }
    // The type is kept in the file, not only in this connection.
    ASSERT_NO_FATAL_FAILURE(Restart());
    for (Kind read : kKinds) {
      EXPECT_TRUE(read == written ? ReadsFortyTwo(Store(), read) : ReadsDefault(Store(), read))
          << "read as " << static_cast<int>(read) << " after a restart";
    }
  }
}

TEST_F(PreferenceStoreTest, HasKeyAndDeleteKeyAffectOnlyTheNamedKey) {
  EXPECT_FALSE(Store().HasKey("coins"));
  ASSERT_TRUE(Store().SetInt("coins", 120));
  // A neighbour that shares the prefix shows whether a delete or a lookup matches more than the
  // exact key.
  ASSERT_TRUE(Store().SetInt("coins2", 5));
  EXPECT_TRUE(Store().HasKey("coins"));
  EXPECT_FALSE(Store().HasKey("coin")) << "keys match exactly, not by prefix";

  ASSERT_TRUE(Store().DeleteKey("coins"));
  EXPECT_FALSE(Store().HasKey("coins"));
  EXPECT_EQ(Store().GetInt("coins", -1), -1);
  EXPECT_EQ(Store().GetInt("coins2", -1), 5);
  // Deleting a key that does not exist counts as success, so callers need not check HasKey first.
  EXPECT_TRUE(Store().DeleteKey("never written"));

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_FALSE(Store().HasKey("coins"));
  EXPECT_EQ(Store().GetInt("coins2", -1), 5);
}

TEST_F(PreferenceStoreTest, DeleteAllRemovesEveryKeyForGood) {
  ASSERT_TRUE(Store().SetInt("level", 4));
  ASSERT_TRUE(Store().SetFloat("volume", 0.5f));
  ASSERT_TRUE(Store().SetString("name", "Robin"));

  ASSERT_TRUE(Store().DeleteAll());
  // Reopening shows that the rows left the file and not just the view of the open store.
  ASSERT_NO_FATAL_FAILURE(Restart());
  for (const char* key : {"level", "volume", "name"}) EXPECT_FALSE(Store().HasKey(key)) << key;
  ASSERT_TRUE(Store().SetInt("level", 1)) << "the store stays usable after DeleteAll";
  EXPECT_EQ(Store().GetInt("level"), 1);
}

TEST_F(PreferenceStoreTest, KeysWithQuotesOrSqlTextAreStoredVerbatim) {
  // These keys would break a statement built by joining text, or match other rows if compared as
  // patterns. "a" stands beside the three-byte "a\0b" because a key cut at the nul would land on
  // the same row, and "a" would then read back as "a\0b".
  const std::vector<std::string> keys = {
      "it's",
      "\"double quoted\"",
      "'); DROP TABLE prefs; --",
      "' OR '1'='1",
      "x' WHERE 1; DELETE FROM prefs; --",
      "%",
      "_",
      "?1",
      "a",
      std::string("a\0b", 3),
      "",
      "  padded  ",
      "名前",
      std::string(4096, 'k'),
  };
  // Each key stores itself, so a key that reached another row reads back wrong.
  for (const std::string& key : keys) ASSERT_TRUE(Store().SetString(key, key));
  // The reads start after the last write, so a key that overwrote an earlier one shows up when the
  // earlier one is read.
  ASSERT_NO_FATAL_FAILURE(Restart());
  for (const std::string& key : keys) {
    EXPECT_EQ(Store().GetString(key, "<missing>"), key);
  }

  // Wildcard-looking and always-true keys delete only themselves.
  const std::vector<std::string> deleted = {"%", "' OR '1'='1"};
  for (const std::string& key : deleted) ASSERT_TRUE(Store().DeleteKey(key));
  for (const std::string& key : keys) {
    // The two deleted keys must be gone and the others still there, which fails if "%" matches as
    // a wildcard or the quoted text is run as a condition.
    const bool wasDeleted = key == deleted[0] || key == deleted[1];
    EXPECT_EQ(Store().HasKey(key), !wasDeleted) << key;
  }
}

// Ends the writer if no kill arrives. The largest value stored, about 70 million from round * 7,
// still fits in 32 bits.
constexpr std::int32_t kWriterRoundLimit = 10'000'000;
constexpr std::size_t kRoundsBeforeKill = 300;

// The child process: each round writes every type plus an overwritten counter, then reports
// the round number through `reportFd` once all those writes have returned. Never returns.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int reportFd) {
  // The child leaves through _exit, which skips the exit handlers and buffered output it inherited
  // from the test process. The codes 1, 2 and 3 tell a failed open, a failed write and a failed
  // report apart.
  PreferenceStore store;
  if (!store.Open(dir)) _exit(1);
  for (std::int32_t round = 0; round < kWriterRoundLimit; ++round) {
    const std::string suffix = std::to_string(round);
    if (!store.SetInt("int/" + suffix, round * 7) ||
        !store.SetFloat("float/" + suffix, static_cast<float>(round) * 0.5f) ||
        !store.SetString("string/" + suffix, "round " + suffix) ||
        !store.SetInt("last round", round)) {
      _exit(2);
    }
    // Reporting comes after the four writes have returned, so a number in the pipe is a promise
    // that its round is stored. Reported earlier, a round could be cut off by the kill and wrongly
    // count as lost.
    if (write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) _exit(3);
  }
  _exit(0);
}

// Reads round numbers until the writer's end closes; kills the writer once enough arrived.
std::vector<std::int32_t> CollectReports(int fd, pid_t writer) {
  std::vector<std::int32_t> rounds;
  std::vector<char> pending;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // A signal can interrupt read before data comes; that is no end of input, so the call is
    // repeated. Zero means that the write end is closed.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // A read may end in the middle of a number. Of 10 bytes, 8 become two round numbers and the
    // last 2 wait in pending for the next read.
    pending.insert(pending.end(), buffer, buffer + got);
    std::size_t used = 0;
    for (; pending.size() - used >= sizeof(std::int32_t); used += sizeof(std::int32_t)) {
      std::int32_t round = 0;
      std::copy_n(pending.data() + used, sizeof round, reinterpret_cast<char*>(&round));
      rounds.push_back(round);
      // Equality sends the signal once. Reading goes on afterwards until the pipe is empty,
      // because rounds reported before the writer died are promises as well.
      if (rounds.size() == kRoundsBeforeKill) kill(writer, SIGKILL);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
  }
  return rounds;
}

TEST_F(StoreFolderTest, AWriterKilledMidLoopLosesNoValueItReported) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t writer = fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    close(fds[0]);
    RunWriter(dir_.path(), fds[1]);
  }
  // The parent must close its own copy of the write end; while that stays open, read would not see
  // the end of the pipe after the writer dies and CollectReports would hang.
  close(fds[1]);
  const std::vector<std::int32_t> reported = CollectReports(fds[0], writer);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  // Only a death by SIGKILL proves the point. A writer that ended by itself would have closed its
  // store or failed, and the reads below would say nothing about a crash.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended on its own with status " << status << " after " << reported.size()
      << " rounds";
  ASSERT_GE(reported.size(), kRoundsBeforeKill);

  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_.path()));
  ASSERT_TRUE(store.IsPersistent());
  std::size_t lost = 0;
  std::optional<std::int32_t> firstLost;
  for (std::size_t i = 0; i < reported.size(); ++i) {
    const std::int32_t round = reported[i];
    const std::string suffix = std::to_string(round);
    // Comparing round with i checks that the reports came in order without gaps. For round 10 the
    // store must hold 70, 5.0 and "round 10"; the defaults of -1 cannot match, as rounds start at
    // 0.
    const bool kept =
        round == static_cast<std::int32_t>(i) && store.GetInt("int/" + suffix, -1) == round * 7 &&
        store.GetFloat("float/" + suffix, -1.0f) == static_cast<float>(round) * 0.5f &&
        store.GetString("string/" + suffix) == "round " + suffix;
    if (!kept && !firstLost) firstLost = round;
    lost += kept ? 0 : 1;
  }
  EXPECT_EQ(lost, 0u) << "first lost round " << firstLost.value_or(-1) << " of " << reported.size();
  // The round after the last report may have landed too, but never less than reported.
  EXPECT_GE(store.GetInt("last round", -1), reported.back());
  EXPECT_TRUE(store.SetInt("after the kill", 1)) << "the recovered store takes writes";
}

void MakeFolderInPlaceOfFile(const std::filesystem::path& dir) {
  std::filesystem::create_directory(dir / PreferenceStore::kFileName);
}

// Makes a folder unusable for the store in one way.
struct UnusableCase {
  // The spoil step is a plain function pointer, so a case may use a named function or a lambda
  // without captures.
  const char* name;
  void (*spoil)(const std::filesystem::path& dir);
  const char* openAt;  // relative to the spoiled folder
};

TEST_F(StoreFolderTest, AnUnusableFileFallsBackToAnInMemoryStore) {
  const UnusableCase cases[] = {
      {"a folder where the file should be", MakeFolderInPlaceOfFile, ""},
      {"a missing folder", [](const std::filesystem::path&) {}, "missing"},
  };
  for (const UnusableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.spoil(dir.path());
    Log::ClearRecent();
    {
      PreferenceStore store;
      // Open returns false, yet the store must still take and return values; false here means that
      // nothing will be kept after the run. An empty openAt names the spoiled folder itself.
      EXPECT_FALSE(store.Open(dir.path() / c.openAt));
      EXPECT_GT(LoggedErrors(), 0);
      ASSERT_TRUE(store.IsOpen()) << "the game keeps a working store";
      EXPECT_FALSE(store.IsPersistent());
      ASSERT_TRUE(store.SetString("name", "Robin"));
      EXPECT_EQ(store.GetString("name"), "Robin");
    }
  }
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files beside the store whose names start with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Matches on the file name alone, and the result follows the directory's order, which is not
    // sorted.
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
  }
  return out;
}

// Damages the file the store left, in one way a crash, a bad disk or a tool might.
struct DamageCase {
  // Takes the bytes of an intact file and returns the bytes to put in its place, so the test can
  // later compare the moved file with exactly what it wrote.
  const char* name;
  std::string (*damage)(const std::string& file);
};

TEST_F(StoreFolderTest, ADamagedFileIsMovedAsideAndTheNextLaunchKeepsWhatThisOneWins) {
  // SQLite's file header is 100 bytes long: the cut at 60 ends inside it, while the zeroed case
  // keeps those 100 bytes and clears the rest. So damage is tried both where the header shows it
  // and where only the pages do.
  const DamageCase cases[] = {
      {"truncated to half", [](const std::string& f) { return f.substr(0, f.size() / 2); }},
      {"truncated to its first page", [](const std::string& f) { return f.substr(0, 4096); }},
      {"truncated inside the header", [](const std::string& f) { return f.substr(0, 60); }},
      {"random bytes",
       [](const std::string& f) {
         std::string bytes(f.size(), '\0');
         // A fixed start value gives the same noise in each run, so a failure can be repeated. It
         // must not be zero, since shifts and xors of zero stay zero.
         std::uint32_t x = 2463534242u;
         for (char& c : bytes) {
           x ^= x << 13;
           x ^= x >> 17;
           x ^= x << 5;
           c = static_cast<char>(x);
         }
         return bytes;
       }},
      {"the header intact, the pages zeroed",
       [](const std::string& f) { return f.substr(0, 100) + std::string(f.size() - 100, '\0'); }},
      {"a text file", [](const std::string&) { return std::string(4096, '#'); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
    {
      PreferenceStore first;
      ASSERT_TRUE(first.Open(dir.path()));
      // Fills the file with rows, so that the cuts and the zeroed part hit stored data. The block
      // then closes the store before its bytes are read.
      for (int i = 0; i < 200; ++i) ASSERT_TRUE(first.SetInt("filler " + std::to_string(i), i));
      ASSERT_TRUE(first.SetInt("KeySelectedLevel", 4));
    }
    const std::string damaged = c.damage(ReadBytes(file));
    WriteBytes(file, damaged);

    // With a fixed calendar the time stamp in the moved file's name is known beforehand and can be
    // checked as text.
    testing::TestWorld world;
    world.world().SetCalendar(
        std::make_unique<FixedCalendarClock>(LocalDate{2026, 1, 1}, 1767225600));
    Log::ClearRecent();
    {
      PreferenceStore second;
      // Unlike an unusable path, a damaged file still ends in a store that persists, so Open
      // returns true and the log line is the sign that data was set aside.
      EXPECT_TRUE(second.Open(dir.path())) << "a fresh store that persists takes its place";
      EXPECT_TRUE(second.IsPersistent());
      EXPECT_EQ(LoggedErrors(), 1) << "one line says so";
      EXPECT_TRUE(Log::Contains("prefs.sqlite3.damaged-20260101-000000"));
      ASSERT_TRUE(second.SetInt("KeySelectedLevel", 5));
    }
    const std::vector<std::filesystem::path> aside =
        FilesStartingWith(dir.path(), "prefs.sqlite3.damaged-20260101-000000");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside.front()), damaged) << "the damaged file is kept as it was";

    // Clears the line about the damage, so the zero below shows that the third launch finds a
    // sound file and does not move it aside again.
    Log::ClearRecent();
    PreferenceStore third;
    ASSERT_TRUE(third.Open(dir.path()));
    EXPECT_EQ(third.GetInt("KeySelectedLevel", -1), 5) << "the launch after keeps what was won";
    EXPECT_EQ(LoggedErrors(), 0);
  }
}

// What a child process that opened the store reports back.
enum ReadOnlyReport : int {
  kReadLevel = 1 << 0,      // the stored level read back
  kSaidReadOnly = 1 << 1,   // IsReadOnly and not IsPersistent
  kSeesItsChange = 1 << 2,  // a change of this run reads back
  kSaidOnce = 1 << 3,       // exactly one warning, no error
  kCannotDropPrivileges = 1 << 6,
};

// Opens the store as a user that may not write it (root may write anything, so a root test
// run drops to nobody first), then reports through the exit status.
[[noreturn]] void OpenAsReader(const std::filesystem::path& dir) {
  // The group goes first: once the user id is dropped, the process may no longer change its group.
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
    _exit(kCannotDropPrivileges);
  Log::ClearRecent();
  Log::SetConsoleEnabled(false);
  // The inner block destroys the store before the log is counted, so lines logged while closing
  // count towards the single warning too.
  int report = 0;
  {
    PreferenceStore store;
    const bool persistent = store.Open(dir);
    if (store.GetInt("KeySelectedLevel", -1) == 7 && store.GetInt("KeyUserCash", -1) == 300) {
      report |= kReadLevel;
    }
    if (!persistent && store.IsReadOnly() && !store.IsPersistent()) report |= kSaidReadOnly;
    // The results are ignored because the reads that follow decide: the new values 8 and 350 must
    // be visible in this run although the file cannot take them.
    store.SetInt("KeySelectedLevel", 8);
    store.SetInt("KeyUserCash", 350);
    if (store.GetInt("KeySelectedLevel", -1) == 8 && store.GetInt("KeyUserCash", -1) == 350) {
      report |= kSeesItsChange;
    }
  }
  int warnings = 0;
  int errors = 0;
  for (const LogEntry& e : Log::Recent()) {
    warnings += e.level == LogLevel::Warning;
    errors += e.level == LogLevel::Error;
  }
  if (warnings == 1 && errors == 0) report |= kSaidOnce;
  _exit(report);
}

struct ReadOnlyCase {
  const char* name;
  std::filesystem::perms folder;
};

TEST_F(StoreFolderTest, AReadOnlyFileIsReadAsItIsSoThePlayerKeepsLevelAndCash) {
  using std::filesystem::perms;
  // The folder matters because SQLite may create journal files beside the database. The first case
  // lets it do so, the second does not.
  const ReadOnlyCase cases[] = {
      {"the file alone read-only", perms::all},
      {"the folder read-only too", perms::owner_read | perms::owner_exec | perms::group_read |
                                       perms::group_exec | perms::others_read | perms::others_exec},
  };
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path file = dir.path() / PreferenceStore::kFileName;
    {
      PreferenceStore first;
      ASSERT_TRUE(first.Open(dir.path()));
      ASSERT_TRUE(first.SetInt("KeySelectedLevel", 7));
      ASSERT_TRUE(first.SetInt("KeyUserCash", 300));
    }
    const std::string before = ReadBytes(file);
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
    std::filesystem::permissions(dir.path(), c.folder);

    // A child is needed because a process that gives up root cannot take it back, and the
    // remaining tests run in this one.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) OpenAsReader(dir.path());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write access comes back before the checks, since the store is opened normally below and the
    // folder has to be removable. The file was read-only for the child's whole run.
    std::filesystem::permissions(dir.path(), perms::all);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    const int report = WEXITSTATUS(status);
    if (report == kCannotDropPrivileges)
      GTEST_SKIP() << "cannot run as a user without write access";
    EXPECT_TRUE(report & kReadLevel) << "the level and cash of the launch before are read";
    EXPECT_TRUE(report & kSaidReadOnly);
    EXPECT_TRUE(report & kSeesItsChange) << "this run's win lasts the run";
    EXPECT_TRUE(report & kSaidOnce) << "one warning, whatever the run writes";
    EXPECT_EQ(ReadBytes(file), before) << "nothing is written to the file";
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.damaged").empty());

    // The child set the level to 8 for its own run only, so this launch must read the 7 from
    // before.
    PreferenceStore next;
    ASSERT_TRUE(next.Open(dir.path()));
    EXPECT_EQ(next.GetInt("KeySelectedLevel", -1), 7) << "the next launch keeps the level";
  }
}

// Another program holding the write lock, as a second instance mid-transaction would.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open((file).string().c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
    // and leave the store under test free to commit.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~LockHolder() { Release(); }
  void Release() {
    // Makes a second call harmless, so a test can release the lock early and the destructor can
    // still run.
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Uses the steady clock, so a change of the system time cannot bend the measured span.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(PreferenceStoreTest, ALockedStoreNeverHoldsTheFrameAndStoresTheWinOnceTheLockGoes) {
  testing::TestWorld world;
  ASSERT_TRUE(Store().SetInt("KeySelectedLevel", 3));
  LockHolder other(dir_.path() / PreferenceStore::kFileName);
  Log::ClearRecent();

  // Wall time, because the fault is a wait on the wall clock: 2 s per write before.
  const auto start = std::chrono::steady_clock::now();
  // False means not yet in the file, not refused: the value waits in memory and reads already see
  // it. The three calls after this one leave their results unchecked, and the pending count covers
  // them.
  EXPECT_FALSE(Store().SetInt("KeySelectedLevel", 4)) << "not committed yet";
  Store().SetInt("KeyUserCash", 120);
  Store().SetString("KobuFirebaseUserActive", "{}");
  Store().DeleteKey("KeyRewardVideo");
  world.Frames(30);
  EXPECT_LT(SecondsSince(start), 1.0) << "four writes and 30 frames under the lock";

  EXPECT_EQ(Store().GetInt("KeySelectedLevel"), 4) << "reads see the waiting value";
  EXPECT_EQ(Store().GetInt("KeyUserCash"), 120);
  // Four different keys wait, one of them a delete of a key that was not stored in this test.
  // Deletes are queued like writes, so that their effect is not lost.
  EXPECT_EQ(Store().PendingChanges(), 4u);
  int warnings = 0;
  for (const LogEntry& e : Log::Recent()) warnings += e.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1) << "said once, not once per write or frame";

  other.Release();
  // One frame is enough to write the waiting changes, without another call on the store. The
  // restart then proves that they reached the file.
  world.Frames(1);
  EXPECT_EQ(Store().PendingChanges(), 0u) << "the frame after the lock goes writes them";
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Store().GetInt("KeySelectedLevel"), 4) << "the win is stored";
  EXPECT_EQ(Store().GetInt("KeyUserCash"), 120);
  EXPECT_EQ(Store().GetString("KobuFirebaseUserActive"), "{}");
}

TEST_F(PreferenceStoreTest, ChangesTheLockStillHoldsWhenTheStoreClosesAreReportedLost) {
  LockHolder other(dir_.path() / PreferenceStore::kFileName);
  Store().SetInt("KeySelectedLevel", 4);
  // Drops what the blocked write logged, so the text found below comes from Close.
  Log::ClearRecent();
  Store().Close();
  EXPECT_TRUE(Log::Contains("1 changes could not be written"));
  // The lock is held through Close on purpose; released earlier, the change could still be written
  // and there would be no loss to report.
  other.Release();
}

// A state dump lists what a reader would get, key by key, also for changes still waiting
// for the file.
TEST_F(PreferenceStoreTest, EntriesListEveryStoredValueWithItsTypeIncludingWaitingChanges) {
  ASSERT_TRUE(Store().SetInt("KeyUserCash", 120));
  ASSERT_TRUE(Store().SetFloat("currentNewSkinProgress", 0.25f));
  ASSERT_TRUE(Store().SetString("name", "it's \"me\""));
  ASSERT_TRUE(Store().SetInt("gone", 1));
  // Leaves a key that was written and then deleted, which the listing must omit.
  ASSERT_TRUE(Store().DeleteKey("gone"));
  using Entries = std::map<std::string, PreferenceStore::StoredValue, std::less<>>;
  EXPECT_EQ(Store().Entries(), (Entries{{"KeyUserCash", 120},
                                        {"currentNewSkinProgress", 0.25f},
                                        {"name", std::string("it's \"me\"")}}));

  // The lock keeps the next three changes waiting: one replaces a stored value, one deletes a
  // stored key and one adds a new key. The expected listing is the file's content with these laid
  // over it, so the untouched float still appears and "name" does not.
  LockHolder other(dir_.path() / PreferenceStore::kFileName);
  Store().SetInt("KeyUserCash", 130);
  Store().DeleteKey("name");
  Store().SetString("KeyRewardVideo", "1");
  ASSERT_EQ(Store().PendingChanges(), 3u);
  EXPECT_EQ(Store().Entries(), (Entries{{"KeyRewardVideo", std::string("1")},
                                        {"KeyUserCash", 130},
                                        {"currentNewSkinProgress", 0.25f}}));
}

// A store that was not opened and one that was closed must behave the same, so both run through
// the same checks.
TEST_F(StoreFolderTest, AClosedStoreGivesDefaultsRefusesWritesAndLogsOnce) {
  PreferenceStore neverOpened;
  PreferenceStore closed;
  ASSERT_TRUE(closed.Open(dir_.path()));
  ASSERT_TRUE(closed.SetInt("level", 3));
  closed.Close();
  Log::ClearRecent();

  for (PreferenceStore* store : {&neverOpened, &closed}) {
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(store->SetInt("level", 4));
    EXPECT_FALSE(store->SetString("name", "Robin"));
    EXPECT_EQ(store->GetInt("level", 9), 9);
    EXPECT_EQ(store->GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_FALSE(store->DeleteKey("level"));
    EXPECT_FALSE(store->DeleteAll());
  }
  // Nine calls that need an open store are made on each of the two, yet each logs one error, which
  // keeps a game that plays on without a store from flooding its log.
  EXPECT_EQ(LoggedErrors(), 2) << "one line per store, not one per call";

  ASSERT_TRUE(closed.Open(dir_.path()));
  EXPECT_EQ(closed.GetInt("level"), 3) << "a refused write changes nothing";
}

// Every test starts and ends with no store in use.
class PlayerPrefsTest : public StoreFolderTest {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    // The store in use is shared by the whole process, so one left behind would serve the next
    // test's calls.
    ASSERT_EQ(PlayerPrefs::Current(), nullptr);
  }
  // Runs after the test body's locals are destroyed, so scopes opened there have already closed.
  void TearDown() override { EXPECT_EQ(PlayerPrefs::Current(), nullptr); }
};

TEST_F(PlayerPrefsTest, CallsGoToTheStoreInUse) {
  TempDir otherDir;
  PreferenceStore first;
  PreferenceStore second;
  ASSERT_TRUE(first.Open(dir_.path()));
  ASSERT_TRUE(second.Open(otherDir.path()));

  // The scopes are declared after the stores and therefore destroyed before them, so a store
  // leaves use while it still exists.
  ServiceScope<PreferenceStore> firstScope(first);
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 10));
  ASSERT_TRUE(PlayerPrefs::SetFloat("volume", 0.75f));
  ASSERT_TRUE(PlayerPrefs::SetString("name", "Robin"));
  EXPECT_EQ(first.GetInt("coins"), 10);
  EXPECT_EQ(first.GetFloat("volume"), 0.75f);
  EXPECT_EQ(first.GetString("name"), "Robin");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Robin");

  // From here calls reach second, which is empty: "coins" is unknown although first holds 10.
  // DeleteAll below clears second alone.
  ServiceScope<PreferenceStore> secondScope(second);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 20));
  ASSERT_TRUE(PlayerPrefs::SetInt("gems", 2));
  ASSERT_TRUE(PlayerPrefs::DeleteKey("coins"));
  EXPECT_FALSE(second.HasKey("coins"));
  ASSERT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(second.HasKey("gems"));

  EXPECT_EQ(first.GetInt("coins"), 10) << "the other store is untouched";
  EXPECT_TRUE(first.HasKey("name"));

  secondScope.Close();
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 10) << "closing the inner scope hands back the outer";
}

// Seven calls in a row without a store give defaults or false, and together they log one error.
TEST_F(PlayerPrefsTest, WithoutAStoreCallsGiveDefaultsAndLogOnce) {
  testing::ChecksLogOnly misuse;
  EXPECT_FALSE(PlayerPrefs::SetInt("coins", 10));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_FALSE(PlayerPrefs::DeleteAll());
  PlayerPrefs::Save();
  EXPECT_EQ(LoggedErrors(), 1);
}

TEST_F(PlayerPrefsTest, DestroyingAStoreWhoseScopeIsStillOpenDetachesIt) {
  testing::ChecksLogOnly misuse;
  // The scope is declared outside the block, so it outlives the store. The store has to take
  // itself out of use when it is destroyed, or Current() would point to a dead object.
  ServiceScope<PreferenceStore> scope;
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_.path()));
    scope.Open(store);
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 10));
  }
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  scope.Close();  // closes nothing: the store already left
  // The 10 written earlier is still in the file, but without a store in use the call returns its
  // default.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
  EXPECT_FALSE(PlayerPrefs::SetInt("coins", 11));
}

}  // namespace
}  // namespace engine
