// The operations a scenario's "call" step may make, by name ("Advertisements.LoadAdsManual",
// "NoluMobileAdImplement.<Operation>"): each with its parameters, so a scenario is checked
// before it runs, and what it does. The table itself is in scenario_calls.cpp; adding an
// operation is one entry there.
//
// Arguments are the JSON values of the step's "args", in the operation's order, callbacks
// left out: the runner supplies each callback, which writes one event-log line
// {"service": "scenario", "kind": "callback", "name": <id>, "params": {<its arguments>}}
// when called (with "callback": <its parameter name> first when the operation takes more
// than one). An operation that answers something writes {"kind": "result", "name": <id>,
// "params": {"value": ...}}. Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/common/event_param.h"

namespace KobuToolKit {
class Advertisements;
}
namespace game {
class NoluMobileAdImplement;
}

namespace archery {

// What an argument must be. Member: a text naming a member of `members`.
struct CallParam {
  enum class Kind { Bool, Int, Number, Text, Member, Json };
  std::string name;
  Kind kind = Kind::Json;
  std::vector<std::string> members;
};

// One call being made: its arguments, the runner's callbacks and what the operation acts on.
class CallInvocation {
 public:
  CallInvocation(const nlohmann::json& args, std::string id, KobuToolKit::Advertisements* ads,
                 game::NoluMobileAdImplement* facade);

  bool Bool(std::size_t i) const { return args_.at(i).get<bool>(); }
  int Int(std::size_t i) const { return args_.at(i).get<int>(); }
  float Float(std::size_t i) const { return args_.at(i).get<float>(); }
  std::string Text(std::size_t i) const { return args_.at(i).get<std::string>(); }
  const nlohmann::json& Json(std::size_t i) const { return args_.at(i); }

  // Callbacks that write their line when called. `which` names the callback among several
  // (empty when the operation has one).
  std::function<void()> Callback(std::string_view which = {}) const;
  std::function<void(bool)> BoolCallback(std::string_view param, std::string_view which = {}) const;
  std::function<void(std::string)> TextCallback(std::string_view param,
                                                std::string_view which = {}) const;
  // The operation's answer, as a result line.
  void Result(sdk::EventValue value) const;

  // Not null: the runner checks that the call's target exists before it runs.
  KobuToolKit::Advertisements& ads() const { return *ads_; }
  game::NoluMobileAdImplement& facade() const { return *facade_; }

 private:
  void Write(std::string_view kind, sdk::EventParams params) const;

  const nlohmann::json& args_;
  std::string id_;
  KobuToolKit::Advertisements* ads_;
  game::NoluMobileAdImplement* facade_;
};

struct ScenarioCall {
  enum class Target { Advertisements, Facade };
  Target target = Target::Advertisements;
  std::vector<CallParam> params;
  std::function<void(const CallInvocation&)> run;
};

// The operation named `name`, or null.
const ScenarioCall* FindScenarioCall(std::string_view name);
// Every operation name, sorted (for error texts and the README).
std::vector<std::string> ScenarioCallNames();
// Whether `args` fit `call`'s parameters; false with `error` naming the first that does not.
bool CheckCallArgs(const ScenarioCall& call, const nlohmann::json& args, std::string* error);

}  // namespace archery
