/*
 * Checks events and user properties against the service's limits and passes what survives to the
 * current EventLog. The short LogEvent forms build a parameter list and go through the list form,
 * where a bad event name ends the call and Checked then filters the parameters. SetUserProperty
 * has its own path and refuses a long value instead of cutting it. Nothing is kept between calls.
 */
#include "sdk/firebase/analytics.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "sdk/common/event_log.h"

namespace sdk::firebase {
namespace {

constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Counts UTF-8 characters, not bytes, as the service does.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as C3
    // A9 counts once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The first `limit` characters, never splitting one.
std::string CutToCharacters(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Byte i begins character number limit + 1, so everything before it is exactly `limit` whole
      // characters.
      if (count == limit) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

// Names come from our own code, but a bad one must not forge a log line either.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters, line breaks among them, become '?'. Bytes of 0x80 and above pass, and
    // the 64-byte limit above may split a character.
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

EventParams Checked(std::string_view eventName, const EventParams& params) {
  EventParams out;
  for (const EventParam& param : params) {
    if (!Analytics::IsValidName(param.name)) {
      engine::Log::Warning("firebase: event '{}' parameter '{}' has an invalid name; dropped",
                           Printable(eventName), Printable(param.name));
      continue;
    }
    // Counts the parameters kept so far, so an invalid name uses up no place: of 26 parameters
    // with one bad name, 25 are kept.
    if (out.size() == Analytics::kMaxParameters) {
      engine::Log::Warning("firebase: event '{}' has more than {} parameters; '{}' dropped",
                           Printable(eventName), Analytics::kMaxParameters, Printable(param.name));
      continue;
    }
    // The caller's list is const, so any cut is made on this copy.
    EventParam kept = param;
    if (auto* text = std::get_if<std::string>(&kept.value);
        text != nullptr && CharacterCount(*text) > Analytics::kMaxTextLength) {
      engine::Log::Warning("firebase: event '{}' parameter '{}' is longer than {} characters; cut",
                           Printable(eventName), Printable(param.name), Analytics::kMaxTextLength);
      *text = CutToCharacters(*text, Analytics::kMaxTextLength);
    }
    out.push_back(std::move(kept));
  }
  return out;
}

}  // namespace

bool Analytics::IsValidName(std::string_view name, std::size_t maxLength) {
  // Length is measured in bytes here, which equals characters for any accepted name because the
  // loop below lets only ASCII through.
  if (name.empty() || name.size() > maxLength || !IsLetter(name.front())) return false;
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
  }
  // The comparison is case-sensitive: "ga_x" is refused, "GA_x" is accepted.
  for (std::string_view prefix : kReservedPrefixes) {
    if (name.starts_with(prefix)) return false;
  }
  return true;
}

void Analytics::LogEvent(std::string_view name) {
  LogEvent(name, EventParams{});
}

void Analytics::LogEvent(std::string_view name, std::string_view paramName,
                         std::string_view paramValue) {
  LogEvent(name, EventParams{{std::string(paramName), std::string(paramValue)}});
}

void Analytics::LogEvent(std::string_view name, std::string_view paramName, double paramValue) {
  LogEvent(name, EventParams{{std::string(paramName), paramValue}});
}

void Analytics::LogEvent(std::string_view name, const EventParams& params) {
  if (!IsValidName(name)) {
    engine::Log::Warning("firebase: event name '{}' is not valid; the event is dropped",
                         Printable(name));
    return;
  }
  // The event is recorded even when Checked has dropped all its parameters.
  EventLog::Current().Record(kServiceFirebase, kKindEvent, name, Checked(name, params));
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (!IsValidName(name, kMaxPropertyNameLength)) {
    engine::Log::Warning("firebase: user property name '{}' is not valid; not set",
                         Printable(name));
    return;
  }
  if (CharacterCount(value) > kMaxPropertyValueLength) {
    engine::Log::Warning("firebase: user property '{}' value is longer than {} characters; not set",
                         Printable(name), kMaxPropertyValueLength);
    return;
  }
  EventLog::Current().Record(kServiceFirebase, kKindUserProperty, name,
                             {{"value", std::string(value)}});
}

}  // namespace sdk::firebase
