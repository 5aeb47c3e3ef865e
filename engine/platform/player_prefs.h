// The preference store: typed keys (int, float, string) kept in SQLite in the data
// directory, and the class-wide PlayerPrefs facade over the store the application owns.
// Every write is committed before it returns, so killing the process never loses or
// corrupts a stored value. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/service_scope.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to `prefs.sqlite3` in a folder; closed when destroyed. Each key holds one
// value of one type; reading it as another type gives the caller's default. SQLite failures
// are logged and turned into defaults or false, never thrown. Keys and values are any bytes
// (quotes, SQL text, NULs); values are never logged.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";

  PreferenceStore() = default;
  // Closes the store. Close its scopes first; one left open is dropped (a misuse).
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens `dir`/prefs.sqlite3, creating the file (not the folder) when missing; closes a
  // store already open first. False when the file cannot be used (missing folder, not a
  // database, read-only): that is logged and the store runs in memory instead, so the game
  // keeps going but nothing it writes outlives Close.
  bool Open(const std::filesystem::path& dir);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // True when open on the file, false when closed or on the in-memory fallback.
  bool IsPersistent() const { return IsOpen() && persistent_; }

  // Replace the key's value and type. True once committed; false (logged) when closed or
  // when SQLite fails.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);  // NaN reads back as a quiet NaN
  bool SetString(std::string_view key, std::string_view value);

  // `def` when the key is missing, holds another type, or cannot be read.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string def = "") const;

  bool HasKey(std::string_view key) const;
  // True once the key is gone, including when it never existed.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Nothing to flush, every write is already committed; kept for callers written against
  // stores that buffer until saved.
  void Save() {}

 private:
  static constexpr std::size_t kStatementCount = 5;

  bool Connect(const std::string& location, bool persistent);
  // The prepared statement `index`, or null (logged once per Open) when the store is closed.
  sqlite3_stmt* Statement(std::size_t index, std::string_view operation) const;

  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements_{};
  bool persistent_ = false;
  mutable bool reportedClosed_ = false;
};

// Class-wide access to the store in use, for code that reaches preferences without holding a
// store: the owner (application, test) opens an engine::ServiceScope<PreferenceStore> over
// its store. With no store in use every call is a misuse (checked) that returns its default
// (false for writes).
class PlayerPrefs {
 public:
  // The store of the innermost open scope, or null.
  static PreferenceStore* Current();

  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string def = "");
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  static void Save();
};

}  // namespace engine
