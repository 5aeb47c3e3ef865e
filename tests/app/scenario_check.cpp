// scenario_check SCENARIO.json EVENTS.jsonl [LOG.txt]: checks one scenario run against the
// scenario's "expect" member. Exit 0 when every expectation holds; otherwise 1, each broken
// one on stderr.
//
//   "expect": {
//     "exit": 0,                      the run's exit code (read by run_scenario.cmake)
//     "sequence": [item, ...],        entries found in this order (others may come between)
//     "counts": {"name": n | {"min": a, "max": b}},
//     "log": ["text", ...],           texts the run's log must contain
//     "dumps": {"file.json": {"/json/pointer": value}}
//   }
// A name is "event_name" (any service) or "service:event_name". A sequence item is a name or
//   {"event": name, "params": {"p": value}, "gap_min": s, "gap_max": s, "none_before": [name]}:
// gap_min / gap_max bound the game time since the previous item's entry, none_before lists
// names that must not appear between the previous item's entry and this one.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/common/event_log.h"

namespace {

using json = nlohmann::json;

struct Name {
  std::string service;  // empty: any
  std::string name;
  bool Matches(const sdk::EventLogEntry& e) const {
    return e.name == name && (service.empty() || e.service == service);
  }
};

Name ParseName(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return {"", text};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// A parameter value of the log equal to the expected JSON value (numbers by value).
bool ParamEquals(const sdk::EventValue& actual, const json& expected) {
  if (const auto* text = std::get_if<std::string>(&actual)) {
    return expected.is_string() && expected.get<std::string>() == *text;
  }
  if (!expected.is_number()) return false;
  if (const auto* i = std::get_if<std::int64_t>(&actual)) return expected.get<double>() == *i;
  return expected.get<double>() == std::get<double>(actual);
}

class Checker {
 public:
  explicit Checker(std::vector<sdk::EventLogEntry> entries) : entries_(std::move(entries)) {}

  void Sequence(const json& items) {
    std::size_t from = 0;
    std::optional<double> previousTime;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const json& item = items[i];
      const json wanted = item.is_string() ? json{{"event", item}} : item;
      const Name name = ParseName(wanted.value("event", ""));
      std::size_t found = from;
      for (; found < entries_.size(); ++found) {
        if (name.Matches(entries_[found]) && ParamsMatch(entries_[found], wanted)) break;
      }
      if (found == entries_.size()) {
        Fail("sequence[" + std::to_string(i) + "] " + wanted.dump() + ": not found after entry " +
             std::to_string(from));
        return;
      }
      const json banList = wanted.value("none_before", json::array());
      for (const json& banned : banList) {
        const Name b = ParseName(banned.get<std::string>());
        for (std::size_t k = from; k < found; ++k) {
          if (b.Matches(entries_[k])) {
            Fail("sequence[" + std::to_string(i) + "]: " + banned.get<std::string>() +
                 " came before it (entry " + std::to_string(k) + ", t " +
                 std::to_string(entries_[k].t) + ")");
          }
        }
      }
      const double t = entries_[found].t;
      if (previousTime) {
        const double gap = t - *previousTime;
        if (wanted.contains("gap_min") && gap + 1e-6 < wanted["gap_min"].get<double>()) {
          Fail("sequence[" + std::to_string(i) + "]: came " + std::to_string(gap) +
               " s after the previous item, less than " + wanted["gap_min"].dump());
        }
        if (wanted.contains("gap_max") && gap - 1e-6 > wanted["gap_max"].get<double>()) {
          Fail("sequence[" + std::to_string(i) + "]: came " + std::to_string(gap) +
               " s after the previous item, more than " + wanted["gap_max"].dump());
        }
      }
      previousTime = t;
      from = found + 1;
    }
  }

  void Counts(const json& counts) {
    for (const auto& [text, bound] : counts.items()) {
      const Name name = ParseName(text);
      long count = 0;
      for (const auto& e : entries_) count += name.Matches(e) ? 1 : 0;
      const long min = bound.is_number() ? bound.get<long>() : bound.value("min", 0L);
      const long max = bound.is_number() ? bound.get<long>() : bound.value("max", 1L << 40);
      if (count < min || count > max) {
        Fail("counts." + text + ": " + std::to_string(count) + " entries, expected " +
             bound.dump());
      }
    }
  }

  void Log(const json& texts, const std::string& log) {
    for (const json& text : texts) {
      if (log.find(text.get<std::string>()) == std::string::npos) {
        Fail("log: no line says " + text.dump());
      }
    }
  }

  void Dumps(const json& dumps) {
    for (const auto& [file, values] : dumps.items()) {
      std::ifstream in(file);
      const json dump = json::parse(in, nullptr, false);
      if (dump.is_discarded()) {
        Fail("dumps." + file + ": missing or not JSON");
        continue;
      }
      for (const auto& [pointer, expected] : values.items()) {
        const json::json_pointer at(pointer);
        if (!dump.contains(at)) {
          Fail("dumps." + file + pointer + ": missing");
        } else if (dump[at] != expected) {
          Fail("dumps." + file + pointer + ": " + dump[at].dump() + ", expected " +
               expected.dump());
        }
      }
    }
  }

  int failures() const { return failures_; }

 private:
  static bool ParamsMatch(const sdk::EventLogEntry& e, const json& wanted) {
    const json params = wanted.value("params", json::object());
    for (const auto& [param, expected] : params.items()) {
      const sdk::EventValue* actual = e.Param(param);
      if (!actual || !ParamEquals(*actual, expected)) return false;
    }
    return true;
  }
  void Fail(const std::string& what) {
    std::fprintf(stderr, "scenario_check: %s\n", what.c_str());
    ++failures_;
  }

  std::vector<sdk::EventLogEntry> entries_;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: scenario_check SCENARIO.json EVENTS.jsonl [LOG.txt]\n");
    return 2;
  }
  std::ifstream scenarioFile(argv[1]);
  const json scenario = json::parse(scenarioFile, nullptr, false);
  if (scenario.is_discarded() || !scenario.is_object()) {
    std::fprintf(stderr, "scenario_check: %s is not a JSON object\n", argv[1]);
    return 2;
  }
  const json expect = scenario.value("expect", json::object());
  Checker check(sdk::EventLog::ReadFile(argv[2]));
  if (expect.contains("sequence")) check.Sequence(expect["sequence"]);
  if (expect.contains("counts")) check.Counts(expect["counts"]);
  if (expect.contains("log")) {
    std::string log;
    if (argc > 3) {
      std::ifstream in(argv[3]);
      std::stringstream text;
      text << in.rdbuf();
      log = text.str();
    }
    check.Log(expect["log"], log);
  }
  if (expect.contains("dumps")) check.Dumps(expect["dumps"]);
  return check.failures() == 0 ? 0 : 1;
}
