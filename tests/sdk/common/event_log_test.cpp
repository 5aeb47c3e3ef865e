/*
 * Checks the event log from record to disk and back. Record stamps an entry with game and real
 * time, keeps it in memory and writes it as one JSON line to the open files; ParseLine and
 * ReadFile turn such lines back into entries. The file tests use a temporary directory each and
 * cover appending, truncating and sinks that fail. The last test covers which log is current,
 * which is how code without a log of its own finds one.
 */
#include "sdk/common/event_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace sdk {
namespace {

// Reads the raw bytes instead of going through EventLog::ReadFile, so that the test can look at
// the line ending itself.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EventLogFormat, LineHasMembersInOrderWithTimesAndKindsKept) {
  engine::testing::TestWorld world(0.25);
  // Half speed makes the two clocks disagree, so a line with "t" and "rt" swapped would not match.
  engine::Time::SetTimeScale(0.5f);
  world.Frames(2);  // real time 0.5 s, game time 0.25 s
  EventLog log;
  // The integer 0 is written without a decimal point and the double 5.0 with one. That is what
  // lets a reader of the line tell the two kinds apart.
  log.Record(kServiceFirebase, kKindEvent, "level_start",
             {{"level_name", "level_1"}, {"resource_amount", 0}, {"ratio", 5.0}, {"a", -0.125}});

  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(EventLog::FormatLine(log.entries().front()),
            R"({"t": 0.25, "rt": 0.5, "service": "firebase", "kind": "event", )"
            R"("name": "level_start", "params": {"level_name": "level_1", )"
            R"("resource_amount": 0, "ratio": 5.0, "a": -0.125}})");
}

TEST(EventLogFormat, HostileTextStaysOnOneLineAndNonFiniteBecomesNull) {
  EventLogEntry entry;
  entry.service = "firebase";
  entry.kind = "event";
  entry.name = "quote\"and\nnewline";
  // The literal is split because a hex escape swallows every hex digit that follows, and "b" is
  // one.
  entry.params = {{"bad_utf8", std::string("a\xff"
                                           "b")},
                  {"nan", std::numeric_limits<double>::quiet_NaN()},
                  {"inf", std::numeric_limits<double>::infinity()}};
  const std::string line = EventLog::FormatLine(entry);

  // One entry per line is what separates entries in the file, so a raw newline inside a name would
  // cut an entry in two. It has to be written as a backslash and an "n", which is what the raw
  // string below looks for.
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_NE(line.find(R"("name": "quote\"and\nnewline")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("nan": null, "inf": null)"), std::string::npos) << line;
  // The line must parse although one value went in with a byte that is not valid UTF-8 and two
  // numbers were written as null.
  const auto parsed = EventLog::ParseLine(line);
  ASSERT_TRUE(parsed.has_value()) << line;
  EXPECT_EQ(parsed->name, entry.name);
}

TEST(EventLogFormat, ParsedLineGivesBackEachValueWithItsKind) {
  EventLogEntry entry;
  entry.t = 1.5;
  entry.rt = 2;
  entry.service = "adjust";
  entry.kind = "ad_revenue";
  entry.name = "applovin_max_sdk";
  // Names out of alphabetical order: the order must come back as written.
  entry.params = {{"z_text", "5"},
                  {"m_int", std::int64_t{5}},
                  {"a_double", 5.0},
                  {"big", std::numeric_limits<std::int64_t>::min()}};

  // The text "5", the integer 5 and the double 5.0 look alike but must come back as three kinds,
  // and the smallest 64-bit integer must come back as an integer, not a double.
  const auto parsed = EventLog::ParseLine(EventLog::FormatLine(entry));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_DOUBLE_EQ(parsed->t, 1.5);
  EXPECT_DOUBLE_EQ(parsed->rt, 2.0);
  EXPECT_EQ(parsed->service, "adjust");
  EXPECT_EQ(parsed->kind, "ad_revenue");
  ASSERT_EQ(parsed->params.size(), 4u);
  for (std::size_t i = 0; i < entry.params.size(); ++i) {
    EXPECT_EQ(parsed->params[i].name, entry.params[i].name);
    // Comparing the values also compares their kinds: an integer 5 does not equal a double 5.0.
    EXPECT_EQ(parsed->params[i].value, entry.params[i].value) << entry.params[i].name;
  }
}

TEST(EventLogFormat, LinesThatAreNotEntriesDoNotParse) {
  // Being valid JSON is not enough. The later rows each break one rule: "params" must be present,
  // it must be an object, times must be numbers, and a parameter's value cannot be a list.
  for (const char* line :
       {"", "not json", "[]", "{}",
        R"({"t": 1, "rt": 1, "service": "x", "kind": "y", "name": "z"})",
        R"({"t": 1, "rt": 1, "service": "x", "kind": "y", "name": "z", "params": []})",
        R"({"t": "1", "rt": 1, "service": "x", "kind": "y", "name": "z", "params": {}})",
        R"({"t": 1, "rt": 1, "service": "x", "kind": "y", "name": "z", "params": {"a": [1]}})"}) {
    EXPECT_FALSE(EventLog::ParseLine(line).has_value()) << line;
  }
}

TEST(EventLogFiles, EveryRecordReachesBothFilesAndOnlyTheDataFileKeepsEarlierRuns) {
  engine::testing::TempDir dir;
  const auto extra = dir.path() / "run.jsonl";
  {
    // The block closes this log before the second one opens the same paths, the way one launch
    // follows another.
    EventLog log;
    ASSERT_TRUE(log.OpenFiles(dir.path(), extra));
    log.Record(kServiceFirebase, kKindEvent, "first");
    log.Record(kServiceAdjust, kKindInit, "sdk", {{"app_token", "set"}});
    log.Record(kServiceFacebook, kKindEvent, "third", {{"n", 3}});
  }
  EventLog second;
  // Opening again appends to the data file but starts the extra file afresh, hence 3 + 1 = 4
  // entries in the first and 1 in the second.
  ASSERT_TRUE(second.OpenFiles(dir.path(), extra));
  second.Record(kServiceFirebase, kKindEvent, "next_run");

  const auto data = EventLog::ReadFile(dir.path() / EventLog::kFileName);
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0].name, "first");
  EXPECT_EQ(data[1].service, "adjust");
  EXPECT_EQ(data[2].params.at(0).value, EventValue(std::int64_t{3}));
  EXPECT_EQ(data[3].name, "next_run");
  const auto run = EventLog::ReadFile(extra);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].name, "next_run");
}

TEST(EventLogFiles, LinesAreOnDiskAsSoonAsRecorded) {
  engine::testing::TempDir dir;
  EventLog log;
  ASSERT_TRUE(log.OpenFiles(dir.path()));
  log.Record(kServiceFirebase, kKindEvent, "loading_start");
  // Read while the log is still open: a killed process must not lose the line.
  const std::string text = ReadText(dir.path() / EventLog::kFileName);
  EXPECT_NE(text.find("loading_start"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST(EventLogFiles, AnUnopenableFileIsReportedAndTheOtherSinksGoOn) {
  engine::testing::TempDir dir;
  EventLog log;
  // The parent directory "missing" does not exist, so the extra file cannot be opened. The false
  // result means that some sink failed, not that the log is unusable: memory and the data file
  // still take the record.
  EXPECT_FALSE(log.OpenFiles(dir.path(), dir.path() / "missing" / "run.jsonl"));
  log.Record(kServiceFirebase, kKindEvent, "still_recorded");
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(EventLog::ReadFile(dir.path() / EventLog::kFileName).size(), 1u);
}

// Counts error-level lines in the engine's recent log, adding each comparison as 0 or 1. Callers
// clear that log first, otherwise errors from earlier steps would be counted too.
int LoggedErrorsContaining(std::string_view needle) {
  int count = 0;
  for (const engine::LogEntry& e : engine::Log::Recent()) {
    count += e.level == engine::LogLevel::Error && e.text.find(needle) != std::string::npos;
  }
  return count;
}

TEST(EventLogFiles, AFileThatStopsTakingLinesIsSaidOnceAndTheOtherSinksGoOn) {
  engine::testing::TempDir dir;
  EventLog log;
  // On Linux /dev/full opens normally and then fails writes with "no space left", so opening
  // succeeds and the trouble starts at the first record.
  ASSERT_TRUE(log.OpenFiles(dir.path(), "/dev/full"));
  engine::Log::ClearRecent();
  for (const char* name : {"first", "second", "third"})
    log.Record(kServiceFirebase, kKindEvent, name);
  // Three records fail to reach the file but one error is logged, which keeps a full disk from
  // flooding the log.
  EXPECT_EQ(LoggedErrorsContaining("cannot write to /dev/full"), 1);
  EXPECT_EQ(log.entries().size(), 3u);
  EXPECT_EQ(EventLog::ReadFile(dir.path() / EventLog::kFileName).size(), 3u);
}

TEST(EventLogFiles, TheDataDirectorysOwnLogIsRefusedAsTheRunsFileAndKeepsItsHistory) {
  engine::testing::TempDir dir;
  const auto data = dir.path() / EventLog::kFileName;
  // The link is created before its target exists. The data file appears in the first pass of the
  // loop, so the link leads to a real file by the time it is tried.
  std::filesystem::create_symlink(data, dir.path() / "link.jsonl");
  // Three spellings of one file: the plain path, one with a "." step, and a symbolic link.
  // Comparing path text alone would miss the link. Accepting any of them would empty the history,
  // because the run's file starts afresh at each opening.
  const std::vector<std::filesystem::path> sameFile = {data, dir.path() / "." / EventLog::kFileName,
                                                       dir.path() / "link.jsonl"};
  std::size_t lines = 0;
  for (const auto& extra : sameFile) {
    SCOPED_TRACE(extra.string());
    EventLog log;
    engine::Log::ClearRecent();
    EXPECT_FALSE(log.OpenFiles(dir.path(), extra));
    EXPECT_EQ(LoggedErrorsContaining("is the data directory's own event log"), 1);
    log.Record(kServiceFirebase, kKindEvent, "kept");
    ++lines;
    // The count grows by one per pass, 1, 2, 3, which shows that no refused opening truncated the
    // file.
    EXPECT_EQ(EventLog::ReadFile(data).size(), lines) << "earlier launches stay";
  }
}

TEST(EventLogMemory, KeepsTheNewestEntriesUpToItsLimit) {
  EventLog log;
  // Three records more than the limit push out e0, e1 and e2, so the oldest one left is e3.
  for (std::size_t i = 0; i < EventLog::kMemoryLimit + 3; ++i) {
    log.Record(kServiceFirebase, kKindEvent, "e" + std::to_string(i));
  }
  EXPECT_EQ(log.entries().size(), EventLog::kMemoryLimit);
  EXPECT_EQ(log.entries().front().name, "e3");
  EXPECT_EQ(log.entries().back().name, "e" + std::to_string(EventLog::kMemoryLimit + 2));
}

TEST(EventLogMemory, EntriesFilterByServiceAndKind) {
  EventLog log;
  log.Record(kServiceFirebase, kKindEvent, "a");
  log.Record(kServiceFirebase, kKindUserProperty, "day_count", {{"value", "day_0"}});
  log.Record(kServiceAdjust, kKindEvent, "b");
  // Without a kind the filter matches on the service alone and returns both the event and the user
  // property.
  EXPECT_EQ(log.Entries(kServiceFirebase).size(), 2u);
  ASSERT_EQ(log.Entries(kServiceFirebase, kKindUserProperty).size(), 1u);
  EXPECT_EQ(log.Entries(kServiceFirebase, kKindUserProperty)[0].name, "day_count");
}

TEST(EventLogCurrent, TheInnermostScopedLogIsCurrentAndTheFallbackWhenNoneIsOpen) {
  EventLog& fallback = EventLog::Current();
  EventLog unscoped;
  EXPECT_EQ(&EventLog::Current(), &fallback) << "making a log does not put it in use";
  {
    // ScopedService holds a log of its own and puts it in use, while ServiceScope below puts an
    // existing log in use. They nest like a stack: closing the inner scope brings back the outer
    // log, and closing the outer one brings back the fallback.
    engine::ScopedService<EventLog> outer;
    EXPECT_EQ(&EventLog::Current(), &outer);
    {
      engine::ServiceScope<EventLog> inner(unscoped);
      EXPECT_EQ(&EventLog::Current(), &unscoped);
    }
    EXPECT_EQ(&EventLog::Current(), &outer);
  }
  EXPECT_EQ(&EventLog::Current(), &fallback);
}

}  // namespace
}  // namespace sdk
