/*
 * Tells the engine's field layer how the Adjust settings asset is read and written. Plain fields
 * are bound by member pointer, while the two SDK enumerations go through a JSON property: its
 * getter gives the member name and its setter hands the value to ReadMember. A value that
 * ReadMember cannot place leaves the field as it was, so the default from the struct survives a
 * bad entry.
 */
#include "toolkit/analytics/adjust_settings_data.h"

#include <array>
#include <cctype>
#include <span>
#include <string_view>

#include "engine/core/log.h"

namespace KobuToolKit {
namespace {

using sdk::adjust::AdjustEnvironment;
using sdk::adjust::AdjustLogLevel;

// A member's position in these tables is the number an asset may hold, so the order must stay: 1
// reads as Production here, and 6 as Suppress in the log levels.
constexpr std::array kEnvironments{AdjustEnvironment::Sandbox, AdjustEnvironment::Production};
constexpr std::array kLogLevels{
    AdjustLogLevel::Verbose, AdjustLogLevel::Debug,  AdjustLogLevel::Info,    AdjustLogLevel::Warn,
    AdjustLogLevel::Error,   AdjustLogLevel::Assert, AdjustLogLevel::Suppress};

// Equal sizes let one index serve both texts. The casts matter because std::tolower is undefined
// for a negative char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// An enumeration field by member name (any case) or number; anything else keeps the field.
template <class E, std::size_t N>
void ReadMember(E& field, const engine::Json& j, const std::array<E, N>& members,
                std::string_view fieldName) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    for (E member : members) {
      if (SameIgnoringCase(sdk::adjust::ToString(member), name)) {
        field = member;
        return;
      }
    }
  } else if (j.is_number_integer()) {
    const auto index = j.get<std::int64_t>();
    // Checked as a 64-bit number before the cast, so -1, or 7 for a log level, falls through to
    // the warning.
    if (index >= 0 && index < static_cast<std::int64_t>(N)) {
      field = members[static_cast<std::size_t>(index)];
      return;
    }
  }
  // Unknown names, numbers out of range and other JSON kinds such as null all end here.
  engine::Log::Warning("AdjustSettingsData: field '{}' is not a member of its enumeration; kept {}",
                       fieldName, sdk::adjust::ToString(field));
}

}  // namespace

void CustomAdjustEvent::Fields(engine::FieldSet<CustomAdjustEvent>& f) {
  // clang-format off
  f("eventName", &CustomAdjustEvent::eventName)("adjustToken", &CustomAdjustEvent::adjustToken);
  // clang-format on
}

void AdjustSettingsData::Fields(engine::FieldSet<AdjustSettingsData>& f) {
  // clang-format off
  using S = AdjustSettingsData;
  f("enableAdjust", &S::enableAdjust)
   ("adjustCSV", &S::adjustCSV)
   ("startManually", &S::startManually)
   ("appToken", &S::appToken);
  // Written by name even when it was read by number: an asset with 1 is saved as "Production".
  f.Property<engine::Json>(
      "environment", [](const S& s) { return engine::Json(sdk::adjust::ToString(s.environment)); },
      [](S& s, const engine::Json& j) {
        ReadMember(s.environment, j, kEnvironments, "environment");
      });
  f.Property<engine::Json>(
      "logLevel", [](const S& s) { return engine::Json(sdk::adjust::ToString(s.logLevel)); },
      [](S& s, const engine::Json& j) { ReadMember(s.logLevel, j, kLogLevels, "logLevel"); });
  f("sendInBackground", &S::sendInBackground)
   ("launchDeferredDeeplink", &S::launchDeferredDeeplink)
   ("costDataInAttribution", &S::costDataInAttribution)
   ("linkMe", &S::linkMe)
   ("defaultTracker", &S::defaultTracker)
   ("preinstallTracking", &S::preinstallTracking)
   ("preinstallFilePath", &S::preinstallFilePath)
   ("adServices", &S::adServices)
   ("idfaReading", &S::idfaReading)
   ("skanAttribution", &S::skanAttribution)
   ("CustomAdjustEvents", &S::CustomAdjustEvents);
  // clang-format on
}

}  // namespace KobuToolKit
