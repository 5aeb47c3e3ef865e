// Reading a scenario document. Sections:
//  [reader]    the first error met, with where it is
//  [members]   the top-level members
//  [steps]     waits and actions
#include "app/archery/scenario.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string_view>

#include "app/archery/scenario_calls.h"
#include "engine/assets/fields.h"
#include "sdk/common/json_reader.h"
#include "toolkit/ads/mediation/ad_settings.h"

namespace archery {
namespace {

using json = nlohmann::json;

// ---------------------------------------------------------------------------------------
// [reader]

class Reader : public sdk::JsonReader {
 public:
  using JsonReader::JsonReader;

  // A file name a step writes: a non-empty text without control characters.
  bool File(const json& value, std::string_view where, std::filesystem::path& out) {
    std::string text;
    if (!Text(value, where, text)) return false;
    if (text.empty()) return Fail(where, "must name a file");
    for (const char c : text) {
      // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would read as -61,
      // compare below 0x20 and be refused, though it is part of an ordinary letter.
      if (static_cast<unsigned char>(c) < 0x20) return Fail(where, "contains a control character");
    }
    out = text;
    return true;
  }
};

// The names a member may hold, for the error that lists them.
std::string OneOf(std::initializer_list<std::string_view> names) {
  return fmt::format("{}", fmt::join(names, ", "));
}

// ---------------------------------------------------------------------------------------
// [members]

bool ReadPrefs(Reader& read, const json& value, Scenario& out) {
  if (!read.Object(value, "prefs")) return false;
  // Items come in key order, since nlohmann::json sorts object members, so the stored pairs follow
  // that order and not the file's.
  for (const auto& [key, stored] : value.items()) {
    const std::string where = "prefs." + key;
    if (key.empty()) return read.Fail("prefs", "a key must not be empty");
    // The written form picks the stored type: 3 becomes an int, 3.0 a float and "3" a text.
    // Booleans, null, lists and objects fall through to the error.
    if (stored.is_number_integer()) {
      const auto number = stored.get<std::int64_t>();
      if (number < INT32_MIN || number > INT32_MAX) return read.Fail(where, "out of range");
      out.prefs.emplace_back(key, static_cast<int>(number));
    } else if (stored.is_number_float()) {
      out.prefs.emplace_back(key, stored.get<float>());
    } else if (stored.is_string()) {
      out.prefs.emplace_back(key, stored.get<std::string>());
    } else {
      return read.WrongKind(where, "an integer, a number or a text", stored);
    }
  }
  return true;
}

// Refuses only a null member; the object is otherwise kept whole, and the kinds of its values are
// not told apart here.
bool ReadRemote(Reader& read, const json& value, Scenario& out) {
  if (!read.Object(value, "remote")) return false;
  for (const auto& [key, member] : value.items()) {
    // Texts and numbers as the console gives them; an object or list is served as its text.
    if (member.is_null()) return read.WrongKind("remote." + key, "a text or a number", member);
  }
  out.remote = value;
  return true;
}

// The asset's fields by name, with the JSON kind each takes (an enumeration as a member name
// or its number, so either a text or a number).
bool ReadAdSettings(Reader& read, const json& value, Scenario& out) {
  if (!read.Object(value, "ad_settings")) return false;
  // Writing out a default-constructed asset gives both the valid field names and a sample value of
  // each, so a field added to the asset's field list is accepted here with no change to this
  // function.
  const json defaults = engine::WriteFields(KobuToolKit::AdSettings{});
  for (const auto& [key, member] : value.items()) {
    const std::string where = "ad_settings." + key;
    const auto known = defaults.find(key);
    if (known == defaults.end()) return read.Fail(where, "unknown field of the ad settings");
    // JSON keeps integers, unsigned integers and floats as separate kinds; folding them into one
    // lets 5 stand for a field whose default is 0.5.
    const auto kindOf = [](const json& j) {
      if (j.is_number()) return json::value_t::number_float;
      return j.type();
    };
    // A field written as a text may be given as an integer, which is how an enumeration's number
    // gets past the kind comparison. Whether a name or number is a real member is not decided
    // here.
    const bool enumField = known->is_string() && member.is_number_integer();
    const bool nullable = known->is_null();  // a template reference: a name or null
    if (!enumField && !nullable && kindOf(*known) != kindOf(member)) {
      return read.WrongKind(where, sdk::JsonKindOf(*known), member);
    }
  }
  out.adSettings = value;
  return true;
}

bool ReadNetworks(Reader& read, const json& value, Scenario& out) {
  if (!read.Object(value, "networks")) return false;
  for (const auto& [name, profile] : value.items()) {
    const std::string where = "networks." + name;
    // Parse is handed the defaults of the named network, so a new network needs its own branch
    // here before its profile can be read.
    sdk::AdNetworkDefaults defaults;
    if (name == "Admob") {
      defaults = sdk::AdNetworkDefaults::Admob();
    } else if (name == "AppLovin") {
      defaults = sdk::AdNetworkDefaults::AppLovin();
    } else {
      return read.Fail(where, "unknown network (Admob or AppLovin)");
    }
    std::string why;
    auto parsed = sdk::AdNetworkProfile::Parse(profile, defaults, where, &why);
    if (!parsed) return read.Fail(where, why.empty() ? "not a network profile" : why);
    out.networks.emplace(name, std::move(*parsed));
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// [steps]

bool ReadWaitFor(Reader& read, const json& value, std::string_view where, StepWait& wait) {
  if (value.is_string()) {
    wait.kind = StepWait::Kind::Event;
    wait.target = value.get<std::string>();
    if (wait.target.empty()) return read.Fail(where, "must name an event");
    return true;
  }
  if (!value.is_object())
    return read.WrongKind(where, "an event name or {\"active\": path}", value);
  // An empty object passes this loop untouched and is caught by the empty-target test after it, as
  // is {"active": ""}.
  for (const auto& [key, member] : value.items()) {
    if (key != "active") return read.Fail(fmt::format("{}.{}", where, key), "unknown field");
    if (!read.Text(member, fmt::format("{}.active", where), wait.target)) return false;
  }
  if (wait.target.empty()) return read.Fail(where, "needs \"active\": an object path");
  wait.kind = StepWait::Kind::Active;
  return true;
}

// Matches a text exactly, case included, against name and value pairs. `out` is written on a match
// alone, and the error lists the names in the order the caller gave them.
template <class E>
bool ReadChoice(Reader& read, const json& value, std::string_view where,
                std::initializer_list<std::pair<std::string_view, E>> choices, E& out) {
  std::string text;
  if (!read.Text(value, where, text)) return false;
  for (const auto& [name, choice] : choices) {
    if (name == text) {
      out = choice;
      return true;
    }
  }
  std::vector<std::string_view> names;
  for (const auto& [name, choice] : choices) names.push_back(name);
  return read.Fail(where,
                   fmt::format("unknown value '{}' (one of {})", text, fmt::join(names, ", ")));
}

// The caller must have found "call" in the step: indexing a const JSON object with a missing key
// is undefined in nlohmann::json. That is also why the optional members are tested with contains
// first.
bool ReadCall(Reader& read, const json& step, const std::string& where, CallAction& call) {
  if (!read.Text(step["call"], where + ".call", call.operation)) return false;
  // The pointer leads into a table that lives until the program ends, so the action can keep it
  // without owning it.
  call.call = FindScenarioCall(call.operation);
  if (!call.call) {
    return read.Fail(where + ".call", fmt::format("unknown operation '{}'", call.operation));
  }
  // Without "args" the action keeps its empty array, which passes the check below for an operation
  // that takes no parameters and fails with a count error for others.
  if (step.contains("args")) call.args = step["args"];
  std::string why;
  if (!CheckCallArgs(*call.call, call.args, &why)) {
    return read.Fail(where + ".args", fmt::format("{} {}", call.operation, why));
  }
  // Set first so that the operation's name remains when the step has no "id"; an "id" that is
  // present but empty is refused.
  call.id = call.operation;
  if (step.contains("id") && !read.Text(step["id"], where + ".id", call.id)) return false;
  if (call.id.empty()) return read.Fail(where + ".id", "must not be empty");
  return true;
}

// Works in three passes: sort the member names into waits, actions and extras, reject combinations
// that make no sense, then read the one wait and the one action. The later branches rely on the
// counts checked first.
bool ReadStep(Reader& read, const json& step, std::size_t index, ScenarioStep& out) {
  const std::string where = fmt::format("steps[{}]", index);
  if (!read.Object(step, where)) return false;
  out.index = index;
  static const std::set<std::string, std::less<>> kWaits = {"at", "after", "wait_for"};
  static const std::set<std::string, std::less<>> kActions = {
      "call", "tap", "net", "app", "autoplay", "screenshot", "dump", "quit"};
  static const std::set<std::string, std::less<>> kExtras = {"args", "id", "timeout", "note"};
  // Names are gathered before they are judged so that the error can list the clash: a step with
  // "at" and "after" is told it waits one way only, not by after and at.
  std::vector<std::string> waits;
  std::vector<std::string> actions;
  for (const auto& [key, member] : step.items()) {
    if (kWaits.contains(key)) {
      waits.push_back(key);
    } else if (kActions.contains(key)) {
      actions.push_back(key);
    } else if (!kExtras.contains(key)) {
      return read.Fail(fmt::format("{}.{}", where, key), "unknown field of a step");
    }
  }
  if (waits.size() > 1) {
    return read.Fail(where,
                     fmt::format("waits one way only, not by {}", fmt::join(waits, " and ")));
  }
  if (actions.size() > 1) {
    return read.Fail(where, fmt::format("does one thing, not {}", fmt::join(actions, " and ")));
  }
  if (waits.empty() && actions.empty()) {
    return read.Fail(
        where, "neither waits nor acts (one of at, after, wait_for; " +
                   OneOf({"call", "tap", "net", "app", "autoplay", "screenshot", "dump", "quit"}) +
                   ")");
  }
  // Empty for a bare wait, so it matches none of the action branches below and the action stays
  // monostate.
  const std::string action = actions.empty() ? std::string() : actions.front();
  if ((step.contains("args") || step.contains("id")) && action != "call") {
    return read.Fail(where, "\"args\" and \"id\" belong to a call");
  }
  if (step.contains("timeout") && !step.contains("wait_for")) {
    return read.Fail(where + ".timeout", "belongs to a wait_for");
  }

  // At most one wait is present by now, so the order of these tests does not matter. With none,
  // the kind stays None.
  if (step.contains("at")) {
    out.wait.kind = StepWait::Kind::At;
    if (!read.Seconds(step["at"], where + ".at", out.wait.seconds)) return false;
  } else if (step.contains("after")) {
    out.wait.kind = StepWait::Kind::After;
    if (!read.Seconds(step["after"], where + ".after", out.wait.seconds)) return false;
  } else if (step.contains("wait_for")) {
    if (!ReadWaitFor(read, step["wait_for"], where + ".wait_for", out.wait)) return false;
    if (step.contains("timeout") &&
        !read.Seconds(step["timeout"], where + ".timeout", out.wait.timeout)) {
      return false;
    }
  }

  const std::string at = where + "." + action;
  if (action == "call") {
    CallAction call;
    if (!ReadCall(read, step, where, call)) return false;
    out.action = std::move(call);
  } else if (action == "tap") {
    TapAction tap;
    if (!read.Text(step["tap"], at, tap.target)) return false;
    if (tap.target.empty()) return read.Fail(at, "must name an object path or a visible text");
    out.action = std::move(tap);
  } else if (action == "net") {
    NetAction net = NetAction::Online;
    if (!ReadChoice(read, step["net"], at,
                    {{"offline", NetAction::Offline}, {"online", NetAction::Online}}, net)) {
      return false;
    }
    out.action = net;
  } else if (action == "app") {
    AppAction app = AppAction::Pause;
    if (!ReadChoice(read, step["app"], at,
                    {{"pause", AppAction::Pause},
                     {"resume", AppAction::Resume},
                     {"focus_lost", AppAction::FocusLost},
                     {"focus", AppAction::Focus}},
                    app)) {
      return false;
    }
    out.action = app;
  } else if (action == "autoplay") {
    // ReadChoice needs a value to write, but "level" is the one choice and AutoplayAction carries
    // no data, so the number is dropped.
    int unused = 0;
    if (!ReadChoice(read, step["autoplay"], at, {{"level", 0}}, unused)) return false;
    out.action = AutoplayAction{};
  } else if (action == "screenshot") {
    ScreenshotAction shot;
    if (!read.File(step["screenshot"], at, shot.file)) return false;
    out.action = std::move(shot);
  } else if (action == "dump") {
    DumpAction dump;
    if (!read.File(step["dump"], at, dump.file)) return false;
    out.action = std::move(dump);
  } else if (action == "quit") {
    // The comparison is with the JSON boolean, so 1 and "true" are refused as well as false.
    if (step["quit"] != true) return read.Fail(at, "must be true");
    out.action = QuitAction{};
  }
  return true;
}

}  // namespace

std::string ScenarioStep::Kind() const {
  // Indexed by the variant's alternative, so the names must follow StepAction's order: index 0 is
  // monostate, "wait", and index 8 is QuitAction, "quit". Inserting an alternative shifts every
  // later name.
  static constexpr const char* kNames[] = {"wait",     "call",       "tap",  "net", "app",
                                           "autoplay", "screenshot", "dump", "quit"};
  return kNames[action.index()];
}

std::optional<Scenario> ParseScenario(const nlohmann::json& document, std::string* error) {
  Reader read(error);
  if (!read.Object(document, "scenario")) return std::nullopt;
  Scenario out;
  // Members are visited in sorted key order and the first failure ends the read, so of a bad
  // "steps" and a bad "prefs" the error names "prefs". Each branch fills its own part of `out`,
  // which is dropped on failure.
  for (const auto& [key, value] : document.items()) {
    bool ok = true;
    if (key == "description") {
      ok = read.Text(value, key, out.description);
    } else if (key == "remote") {
      ok = ReadRemote(read, value, out);
    } else if (key == "ad_order") {
      ok = value.is_object() || value.is_string() ||
           read.WrongKind(key, "an ad-order document (an object or its text)", value);
      if (ok) out.adOrder = value;
    } else if (key == "ad_settings") {
      ok = ReadAdSettings(read, value, out);
    } else if (key == "prefs") {
      ok = ReadPrefs(read, value, out);
    } else if (key == "networks") {
      ok = ReadNetworks(read, value, out);
    } else if (key == "steps") {
      ok = value.is_array() || read.WrongKind(key, "a list of steps", value);
      // `ok` guards the loop twice over: a value that is no list is not walked, and the first bad
      // step ends it.
      for (std::size_t i = 0; ok && i < value.size(); ++i) {
        ScenarioStep step;
        ok = ReadStep(read, value[i], i, step);
        if (ok) out.steps.push_back(std::move(step));
      }
    } else if (key == "expect") {
      out.expect = value;
    } else {
      ok = read.Fail(key, "unknown field of a scenario (" +
                              OneOf({"description", "remote", "ad_order", "ad_settings", "prefs",
                                     "networks", "steps", "expect"}) +
                              ")");
    }
    if (!ok) return std::nullopt;
  }
  return out;
}

std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{}: cannot be read", file.string());
    return std::nullopt;
  }
  // With exceptions off, bad text, an empty file included, comes back as a discarded value instead
  // of a throw.
  const json document = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    if (error) *error = fmt::format("{}: not valid JSON", file.string());
    return std::nullopt;
  }
  return ParseScenario(document, error);
}

}  // namespace archery
