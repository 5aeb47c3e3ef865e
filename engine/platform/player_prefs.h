// The preference store: typed keys (int, float, string) kept in SQLite in the data
// directory, and the class-wide PlayerPrefs facade over the store the application owns.
// On a writable store every write is committed before it returns, so killing the process
// never loses or corrupts a stored value. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/service_scope.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One connection to `prefs.sqlite3` in a folder; closed when destroyed. Each key holds one
// value of one type; reading it as another type gives the caller's default. SQLite failures
// are logged and turned into defaults or false, never thrown. Keys and values are any bytes
// (quotes, SQL text, NULs); values are never logged.
//
// A file that is not a sound database is moved aside (kept as prefs.sqlite3.damaged-<UTC
// time>) and a fresh store starts in its place. A file that cannot be written is opened
// read-only: reads see what it holds and what this run changes lasts until the store closes.
// A write that cannot land now (another program holds the lock, the disk is full) waits at
// most kBusyWaitMs, then is kept in memory, where reads see it, and retried without waiting
// at the end of every frame until it lands; Close makes a last, longer attempt and says what
// it could not write.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.sqlite3";
  // Another program (a second game instance, a tool inspecting the file) may hold the lock
  // for a moment; a write waits this long before it is kept for later, a fraction of a frame
  // budget more than a few times over.
  static constexpr int kBusyWaitMs = 50;
  // Close's last attempt at kept writes may wait this long: the game is ending.
  static constexpr int kCloseWaitMs = 1000;

  PreferenceStore() = default;
  // Closes the store. Close its scopes first; one left open is dropped (a misuse).
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens `dir`/prefs.sqlite3, creating the file (not the folder) when missing, and moving a
  // damaged one aside first; closes a store already open first. True when what is written
  // will be kept. False for a read-only file (opened read-only, logged once) and when no
  // file can be used (missing folder, a folder in its place): that is logged and the store
  // runs in memory instead, so the game keeps going but nothing it writes outlives Close.
  bool Open(const std::filesystem::path& dir);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  // True when open on a file that takes writes; false when closed, read-only or in memory.
  bool IsPersistent() const { return IsOpen() && persistent_ && !readOnly_; }
  // True when open on a file that cannot be written.
  bool IsReadOnly() const { return IsOpen() && readOnly_; }

  // Replace the key's value and type. True once committed; false when closed (logged) or
  // when the value is kept in memory instead (read-only, or the file did not take it now:
  // see the class comment).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);  // NaN reads back as a quiet NaN
  bool SetString(std::string_view key, std::string_view value);

  // `def` when the key is missing, holds another type, or cannot be read.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string def = "") const;

  bool HasKey(std::string_view key) const;
  // Every key holding a value, with the value, in key order (changes kept in memory
  // included); empty when closed. For state dumps: the caller decides what may be shown.
  using StoredValue = std::variant<int, float, std::string>;
  std::map<std::string, StoredValue, std::less<>> Entries() const;
  // True once the key is gone, including when it never existed; false as for Set.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Nothing to flush, every write is already committed or retried each frame; kept for
  // callers written against stores that buffer until saved.
  void Save() {}

  // Changes kept in memory that the file has not taken yet (keys; DeleteAll counts one).
  std::size_t PendingChanges() const { return kept_.size() + (keptDeleteAll_ ? 1 : 0); }
  // One attempt, waiting at most `waitMs`, to write the kept changes in one transaction;
  // true when none are left. The world calls it at the end of every frame.
  bool WritePending(int waitMs = 0);

 private:
  static constexpr std::size_t kStatementCount = 5;

  enum class Connection { Ok, ReadOnly, Damaged, Failed };
  using Value = std::variant<int, float, std::string>;
  // A change the file has not taken: a value, or (no value) a deletion.
  struct Kept {
    bool deleted = false;
    Value value;
  };

  Connection Connect(const std::string& location, bool persistent, bool readOnly, bool immutable,
                     std::string* why);
  // The prepared statement `index`, or null (logged once per Open) when the store is closed.
  sqlite3_stmt* Statement(std::size_t index, std::string_view operation) const;
  bool Write(std::string_view operation, std::string_view key, const Kept& change);
  bool ClearAll();
  void Keep(std::string_view key, const Kept& change);
  // Puts the store on the world's list of stores retried at the end of every frame.
  void RetryEachFrame();
  // The kept change of `key`, or null (a kept DeleteAll still hides the file's value).
  const Kept* KeptFor(std::string_view key) const;
  void ForgetKept();

  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements_{};
  std::string location_;
  bool persistent_ = false;
  bool readOnly_ = false;
  mutable bool reportedClosed_ = false;
  std::map<std::string, Kept, std::less<>> kept_;
  bool keptDeleteAll_ = false;
  bool reportedKeeping_ = false;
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
