/*
 * Converts an AdKey to and from JSON text through one table of names and members, which both
 * directions walk.
 */
#include "toolkit/remote_config/ad_key.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace KobuToolKit {
namespace {

using Json = nlohmann::json;

// A new identifier needs a row here to be read and written, and the array size raised.
constexpr std::array<std::pair<std::string_view, std::string AdKey::*>, 6> kMembers{{
    {"banner_id", &AdKey::banner_id},
    {"interstitial_id", &AdKey::interstitial_id},
    {"rewarded_id", &AdKey::rewarded_id},
    {"app_open_id", &AdKey::app_open_id},
    {"native_id", &AdKey::native_id},
    {"mrec_id", &AdKey::mrec_id},
}};

std::optional<AdKey> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<AdKey> AdKey::Parse(std::string_view json, std::string* why) {
  // The false turns exceptions off; bad text gives a discarded value instead.
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded()) return Refuse(why, "not valid JSON");
  if (!document.is_object()) return Refuse(why, "not a JSON object");
  AdKey key;
  for (const auto& [name, member] : kMembers) {
    const auto it = document.find(name);
    if (it == document.end() || it->is_null()) continue;
    // One wrong type refuses the whole record, as with a number for banner_id.
    if (!it->is_string()) return Refuse(why, "member '" + std::string(name) + "' is not a text");
    key.*member = it->get<std::string>();
  }
  return key;
}

std::string AdKey::ToJson() const {
  Json out = Json::object();
  for (const auto& [name, member] : kMembers) out[std::string(name)] = this->*member;
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace KobuToolKit
