// The consent platform that comes with the AdMob SDK stand-in: the consent information
// update, its status, and the consent form the user answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::mobile_ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view ToString(ConsentStatus status);

// Makes the platform treat the device as inside or outside the EEA (test devices only).
enum class DebugGeography { Disabled, EEA, NotEEA };
std::string_view ToString(DebugGeography geography);

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct FormError {
  int code = 0;
  std::string message;
};

using ConsentCallback = std::function<void(const std::optional<FormError>& error)>;

// A loaded consent form; it can be shown once.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // Puts the form up; `dismissed` runs once, after the user answered (no error) or when the
  // form cannot be shown.
  virtual void Show(ConsentCallback dismissed) = 0;
};

using ConsentFormPtr = std::shared_ptr<ConsentForm>;
// Exactly one of `form` and `error` is set.
using ConsentFormCallback =
    std::function<void(ConsentFormPtr form, const std::optional<FormError>& error)>;

}  // namespace sdk::mobile_ads
