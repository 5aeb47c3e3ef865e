/*
 * Gives the consent status and debug geography their fixed names, which the sandbox writes to its
 * event log; a value outside the enum falls back to the name of the enum's first entry.
 */
#include "sdk/mobile_ads/consent.h"

namespace sdk::mobile_ads {

std::string_view ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  return "Unknown";
}

std::string_view ToString(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::Disabled:
      return "Disabled";
    case DebugGeography::EEA:
      return "EEA";
    case DebugGeography::NotEEA:
      return "NotEEA";
  }
  return "Disabled";
}

}  // namespace sdk::mobile_ads
