#include "engine/platform/player_prefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Stored in every row, so the numbers are part of the file format: never renumber.
enum class ValueKind : int { kInt = 1, kFloat = 2, kString = 3 };

// `value` has no declared type so SQLite keeps each value exactly as bound (no text-to-
// number conversion); the kind column says which Get may read it.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID";

enum StatementIndex : std::size_t { kGet, kHas, kUpsert, kDelete, kDeleteAll, kStatementTotal };

constexpr std::array<const char*, kStatementTotal> kStatementSql = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Leaves a cached statement ready for its next use on every path out of a call, and drops
// the bindings, which point into the caller's buffers.
class StatementScope {
 public:
  explicit StatementScope(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementScope() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// A default string_view has no buffer, and SQLite binds a null buffer as NULL, not "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void LogFailure(sqlite3* db, std::string_view operation, std::string_view key) {
  Log::Error("preference store: {} failed for key '{}': {} (code {})", operation, LoggableText(key),
             sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

// Binds key, kind and value and runs the upsert: SQLITE_DONE, or the failing result.
template <class Value>
int RunUpsert(sqlite3_stmt* statement, std::string_view key, const Value& value) {
  StatementScope scope(statement);
  struct Binder {
    sqlite3_stmt* s;
    int operator()(int v) const { return sqlite3_bind_int(s, 3, v); }
    int operator()(float v) const { return sqlite3_bind_double(s, 3, static_cast<double>(v)); }
    int operator()(const std::string& v) const { return BindText(s, 3, v); }
  };
  const int kind = static_cast<int>(value.index()) + static_cast<int>(ValueKind::kInt);
  int result = BindText(statement, 1, key);
  if (result == SQLITE_OK) result = sqlite3_bind_int(statement, 2, kind);
  if (result == SQLITE_OK) result = std::visit(Binder{statement}, value);
  return result == SQLITE_OK ? sqlite3_step(statement) : result;
}

// Runs a statement that returns no rows and takes the key, or nothing when `key` is null:
// SQLITE_DONE, or the failing result.
int RunStatement(sqlite3_stmt* statement, const std::string_view* key) {
  StatementScope scope(statement);
  const int bound = key == nullptr ? SQLITE_OK : BindText(statement, 1, *key);
  return bound == SQLITE_OK ? sqlite3_step(statement) : bound;
}

// Looks `key` up; `readValue` reads column 1 of a row of `kind`, anything else gives `def`.
template <class T, class ReadValue>
T Lookup(sqlite3* db, sqlite3_stmt* statement, std::string_view operation, std::string_view key,
         ValueKind kind, T def, ReadValue readValue) {
  StatementScope scope(statement);
  if (BindText(statement, 1, key) != SQLITE_OK) {
    LogFailure(db, operation, key);
    return def;
  }
  const int result = sqlite3_step(statement);
  if (result == SQLITE_ROW) {
    if (sqlite3_column_int(statement, 0) != static_cast<int>(kind)) return def;
    return readValue(statement);
  }
  if (result != SQLITE_DONE) LogFailure(db, operation, key);
  return def;
}

// Runs `sql`: SQLITE_OK or the failing result, with SQLite's words in `message`. `firstValue`,
// when given, receives the first column of the first row.
int ExecuteScript(sqlite3* db, const char* sql, std::string& message,
                  std::string* firstValue = nullptr) {
  const auto keepFirst = [](void* out, int columns, char** values, char**) {
    auto* text = static_cast<std::string*>(out);
    if (text != nullptr && text->empty() && columns > 0 && values[0] != nullptr) {
      *text = values[0];
    }
    return 0;
  };
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql, keepFirst, firstValue, &error);
  if (result != SQLITE_OK) {
    message =
        fmt::format("'{}' failed: {}", sql, error != nullptr ? error : sqlite3_errstr(result));
  }
  sqlite3_free(error);
  return result;
}

// A file that holds no sound database says so with one of these.
bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// "20260101-000000" in UTC.
std::string UtcStamp(std::time_t time) {
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return "unknown-time";
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", parts.tm_year + 1900, parts.tm_mon + 1,
                     parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Renames the damaged file (with its write-ahead log, which belongs to it and must never be
// replayed into the fresh file) to <file>.damaged-<UTC time>; drops the shared-memory index.
// The new path, or empty (logged) when the file cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  World* world = World::TryCurrent();
  const std::time_t now = world != nullptr ? world->calendar().Now() : CalendarClock().Now();
  const std::string base = file.string() + ".damaged-" + UtcStamp(now);
  std::error_code error;
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside, error) && n < 100; ++n) {
    aside = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, error);
  if (error) {
    Log::Error("preference store: cannot move the damaged {} aside: {}", file.string(),
               error.message());
    return {};
  }
  for (const char* sidecar : {"-wal", "-journal"}) {
    std::filesystem::path from = file.string() + sidecar;
    if (std::filesystem::exists(from, error)) {
      std::filesystem::rename(from, aside.string() + sidecar, error);
      if (error) std::filesystem::remove(from, error);
    }
  }
  std::filesystem::remove(file.string() + "-shm", error);
  return aside;
}

// file: URI of an absolute path, every byte outside the unreserved set percent-encoded.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(path).string()) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    uri += plain ? std::string(1, c) : fmt::format("%{:02X}", u);
  }
  return uri;
}

// The stores whose kept changes the world retries at the end of every frame.
std::vector<PreferenceStore*>& Retried() {
  static std::vector<PreferenceStore*> stores;
  return stores;
}

class PreferenceRetrySystem final : public WorldSystem {
 public:
  void EndFrame() override {
    const std::vector<PreferenceStore*> stores = Retried();  // a landed store leaves the list
    for (PreferenceStore* store : stores) store->WritePending(0);
  }
};

// The store in use, or null (a misuse, reported once per run) when no scope is open.
PreferenceStore* FacadeStore() {
  PreferenceStore* store = PlayerPrefs::Current();
  ARCHERY_CHECK(store != nullptr,
                "PlayerPrefs: no store in use; open an engine::ServiceScope<PreferenceStore> "
                "over an open store first")
  return nullptr;
  return store;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
  Close();
  ARCHERY_CHECK(!Service<PreferenceStore>::IsScoped(this),
                "close the preference store's ServiceScope before destroying the store")
  Service<PreferenceStore>::Withdraw(*this);
}

bool PreferenceStore::Open(const std::filesystem::path& dir) {
  Close();
  reportedClosed_ = false;
  if (dir.empty()) {
    Log::Error("preference store: no data directory given");
  } else {
    const std::string location = (dir / kFileName).string();
    std::string why;
    Connection connection = Connect(location, true, false, false, &why);
    if (connection == Connection::ReadOnly) {
      connection = Connect(location, true, true, false, &why);
      // Without write access to the folder SQLite cannot make the index its write-ahead log
      // shares between readers; nobody can write such a file, so it is read as it stands.
      if (connection == Connection::Failed) connection = Connect(location, true, true, true, &why);
      if (connection == Connection::Ok) {
        Log::Warning(
            "preference store: {} cannot be written; the game reads what it holds, and "
            "what this run changes is kept only until it ends",
            location);
        return false;
      }
    }
    if (connection == Connection::Damaged) {
      const std::filesystem::path aside = MoveAside(location);
      if (!aside.empty()) {
        Log::Error(
            "preference store: {} is damaged ({}); it is kept as {} and a fresh store "
            "starts",
            location, why, aside.filename().string());
        connection = Connect(location, true, false, false, &why);
      }
    }
    if (connection == Connection::Ok) return true;
    if (!why.empty()) Log::Error("preference store: cannot use {}: {}", location, why);
  }
  Log::Error("preference store: running in memory; preferences will not be kept");
  if (Connect(":memory:", false, false, false, nullptr) != Connection::Ok) {
    Log::Error("preference store: cannot open even in memory; preferences are unavailable");
  }
  return false;
}

PreferenceStore::Connection PreferenceStore::Connect(const std::string& location, bool persistent,
                                                     bool readOnly, bool immutable,
                                                     std::string* why) {
  static_assert(kStatementCount == kStatementTotal);
  int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = location;
  if (immutable) {
    flags |= SQLITE_OPEN_URI;
    name = FileUri(location) + "?immutable=1";
  }
  std::string message;
  const auto fail = [&](int result, Connection connection) {
    if (why != nullptr) *why = message.empty() ? sqlite3_errstr(result) : message;
    Close();
    return connection;
  };
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (opened != SQLITE_OK) {
    message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    sqlite3_close(db);
    return fail(opened, IsDamage(opened) ? Connection::Damaged : Connection::Failed);
  }
  db_ = db;
  location_ = location;
  persistent_ = persistent;
  readOnly_ = readOnly;
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  // A write-protected file opens read-only without an error; the caller opens it read-only.
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1)
    return fail(SQLITE_READONLY, Connection::ReadOnly);

  int result = SQLITE_OK;
  // WAL with synchronous=NORMAL: a commit is appended to the write-ahead log and handed to
  // the operating system without an fsync. The OS keeps that data when the process is
  // killed, so a killed game loses no committed write; only a power cut or OS crash can
  // drop the last few commits, and even then the database stays consistent. FULL would
  // fsync on every write, milliseconds each, which is too slow for writes made mid-game.
  if (persistent && !readOnly) {
    std::string journalMode;
    result = ExecuteScript(db_, "PRAGMA journal_mode=WAL", message, &journalMode);
    if (result == SQLITE_OK) result = ExecuteScript(db_, "PRAGMA synchronous=NORMAL", message);
    // Without WAL (a file system lacking shared memory) a rollback journal still keeps
    // every commit across a killed process; writes just cost more.
    if (result == SQLITE_OK && journalMode != "wal") {
      Log::Warning("preference store: {} uses journal mode '{}' instead of WAL", location,
                   journalMode);
    }
  }
  // A cut or overwritten file often opens fine and fails only where the damage lies; the
  // check reads every page once (the store is small), so damage is found now, not mid-game.
  if (result == SQLITE_OK && persistent) {
    std::string verdict;
    result = ExecuteScript(db_, "PRAGMA quick_check(1)", message, &verdict);
    if (result == SQLITE_OK && verdict != "ok") {
      message = verdict;
      return fail(SQLITE_CORRUPT, Connection::Damaged);
    }
  }
  if (result == SQLITE_OK && !readOnly) result = ExecuteScript(db_, kSchemaSql, message);
  for (std::size_t i = 0; result == SQLITE_OK && i < kStatementCount; ++i) {
    result = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                &statements_[i], nullptr);
    if (result != SQLITE_OK)
      message = fmt::format("cannot prepare a query: {}", sqlite3_errmsg(db_));
  }
  if (result != SQLITE_OK) {
    return fail(result, IsDamage(result) ? Connection::Damaged : Connection::Failed);
  }
  return Connection::Ok;
}

void PreferenceStore::Close() {
  if (db_ != nullptr && PendingChanges() > 0 && !readOnly_ && !WritePending(kCloseWaitMs)) {
    Log::Error("preference store: {} changes could not be written to {} and are lost",
               PendingChanges(), location_);
  }
  ForgetKept();
  for (sqlite3_stmt*& statement : statements_) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (db_ != nullptr && sqlite3_close(db_) != SQLITE_OK) {
    Log::Error("preference store: closing failed: {}", sqlite3_errmsg(db_));
  }
  db_ = nullptr;
  persistent_ = false;
  readOnly_ = false;
  location_.clear();
}

sqlite3_stmt* PreferenceStore::Statement(std::size_t index, std::string_view operation) const {
  if (db_ == nullptr) {
    if (!reportedClosed_) {
      reportedClosed_ = true;
      Log::Error("preference store: {} on a closed store; Open it first", operation);
    }
    return nullptr;
  }
  return statements_[index];
}

void PreferenceStore::Keep(std::string_view key, const Kept& change) {
  kept_.insert_or_assign(std::string(key), change);
  RetryEachFrame();
}

void PreferenceStore::RetryEachFrame() {
  if (readOnly_) return;
  std::vector<PreferenceStore*>& retried = Retried();
  if (std::find(retried.begin(), retried.end(), this) == retried.end()) retried.push_back(this);
  // Made in the world of the moment, which may be newer than the one the first kept change
  // saw.
  if (World* world = World::TryCurrent()) world->GetSystem<PreferenceRetrySystem>();
}

const PreferenceStore::Kept* PreferenceStore::KeptFor(std::string_view key) const {
  const auto it = kept_.find(key);
  return it != kept_.end() ? &it->second : nullptr;
}

void PreferenceStore::ForgetKept() {
  kept_.clear();
  keptDeleteAll_ = false;
  reportedKeeping_ = false;
  std::erase(Retried(), this);
}

bool PreferenceStore::Write(std::string_view operation, std::string_view key, const Kept& change) {
  sqlite3_stmt* statement = Statement(change.deleted ? kDelete : kUpsert, operation);
  if (statement == nullptr) return false;
  // Kept changes land in the order of the map, so a newer write of a key must join them
  // rather than overtake them.
  if (readOnly_ || PendingChanges() > 0) {
    Keep(key, change);
    return !readOnly_ && WritePending(0);
  }
  const int result =
      change.deleted ? RunStatement(statement, &key) : RunUpsert(statement, key, change.value);
  if (result == SQLITE_DONE) return true;
  if (!reportedKeeping_) {
    reportedKeeping_ = true;
    if (IsBusy(result)) {
      Log::Warning(
          "preference store: {} is locked by another program; changes wait in memory "
          "and are written once it is free",
          location_);
    } else {
      Log::Error(
          "preference store: {} failed for key '{}': {} (code {}); the change waits in "
          "memory and is retried every frame",
          operation, LoggableText(key), sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
    }
  }
  Keep(key, change);
  return false;
}

bool PreferenceStore::WritePending(int waitMs) {
  if (PendingChanges() == 0) return true;
  if (db_ == nullptr || readOnly_) return false;
  const std::size_t count = PendingChanges();
  sqlite3_busy_timeout(db_, std::max(0, waitMs));
  std::string message;
  int result = ExecuteScript(db_, "BEGIN IMMEDIATE", message);
  if (result == SQLITE_OK && keptDeleteAll_) {
    result = RunStatement(statements_[kDeleteAll], nullptr);
    if (result == SQLITE_DONE) result = SQLITE_OK;
  }
  for (auto it = kept_.begin(); result == SQLITE_OK && it != kept_.end(); ++it) {
    const std::string_view key = it->first;
    result = it->second.deleted ? RunStatement(statements_[kDelete], &key)
                                : RunUpsert(statements_[kUpsert], key, it->second.value);
    if (result == SQLITE_DONE) result = SQLITE_OK;
  }
  if (result == SQLITE_OK) result = ExecuteScript(db_, "COMMIT", message);
  if (result != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) {
    ExecuteScript(db_, "ROLLBACK", message);
  }
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  if (result != SQLITE_OK) {
    RetryEachFrame();
    return false;
  }
  const bool reported = reportedKeeping_;
  ForgetKept();
  if (reported)
    Log::Info("preference store: the {} waiting changes are written to {}", count, location_);
  return true;
}

bool PreferenceStore::ClearAll() {
  sqlite3_stmt* statement = Statement(kDeleteAll, "DeleteAll");
  if (statement == nullptr) return false;
  const bool keep = readOnly_ || PendingChanges() > 0;
  const int result = keep ? SQLITE_OK : RunStatement(statement, nullptr);
  if (!keep && result == SQLITE_DONE) return true;
  if (!keep && !reportedKeeping_) {
    reportedKeeping_ = true;
    Log::Error(
        "preference store: DeleteAll failed: {} (code {}); it waits and is retried every "
        "frame",
        sqlite3_errmsg(db_), sqlite3_extended_errcode(db_));
  }
  // Every change kept before it is void.
  kept_.clear();
  keptDeleteAll_ = true;
  RetryEachFrame();
  return keep && !readOnly_ && WritePending(0);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Write("SetInt", key, Kept{false, value});
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return Write("SetFloat", key, Kept{false, value});
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write("SetString", key, Kept{false, std::string(value)});
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetInt");
  if (statement == nullptr) return def;
  if (const Kept* kept = KeptFor(key)) {
    const int* value = std::get_if<int>(&kept->value);
    return !kept->deleted && value != nullptr ? *value : def;
  }
  if (keptDeleteAll_) return def;
  return Lookup(db_, statement, "GetInt", key, ValueKind::kInt, def,
                [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetFloat");
  if (statement == nullptr) return def;
  if (const Kept* kept = KeptFor(key)) {
    const float* value = std::get_if<float>(&kept->value);
    return !kept->deleted && value != nullptr ? *value : def;
  }
  if (keptDeleteAll_) return def;
  return Lookup(db_, statement, "GetFloat", key, ValueKind::kFloat, def, [](sqlite3_stmt* s) {
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(s, 1));
  });
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetString");
  if (statement == nullptr) return def;
  if (const Kept* kept = KeptFor(key)) {
    const std::string* value = std::get_if<std::string>(&kept->value);
    return !kept->deleted && value != nullptr ? *value : def;
  }
  if (keptDeleteAll_) return def;
  return Lookup(
      db_, statement, "GetString", key, ValueKind::kString, std::move(def), [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const int size = sqlite3_column_bytes(s, 1);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
      });
}

bool PreferenceStore::HasKey(std::string_view key) const {
  sqlite3_stmt* statement = Statement(kHas, "HasKey");
  if (statement == nullptr) return false;
  if (const Kept* kept = KeptFor(key)) return !kept->deleted;
  if (keptDeleteAll_) return false;
  StatementScope scope(statement);
  if (BindText(statement, 1, key) != SQLITE_OK) {
    LogFailure(db_, "HasKey", key);
    return false;
  }
  const int result = sqlite3_step(statement);
  if (result != SQLITE_ROW && result != SQLITE_DONE) LogFailure(db_, "HasKey", key);
  return result == SQLITE_ROW;
}

std::map<std::string, PreferenceStore::StoredValue, std::less<>> PreferenceStore::Entries() const {
  std::map<std::string, StoredValue, std::less<>> entries;
  if (db_ == nullptr) return entries;
  const auto text = [](sqlite3_stmt* s, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return chars != nullptr ? std::string(chars, static_cast<std::size_t>(size)) : std::string();
  };
  if (!keptDeleteAll_) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) !=
        SQLITE_OK) {
      LogFailure(db_, "Entries", "");
      sqlite3_finalize(statement);
      return entries;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      std::string key = text(statement, 0);
      switch (static_cast<ValueKind>(sqlite3_column_int(statement, 1))) {
        case ValueKind::kInt:
          entries[std::move(key)] = sqlite3_column_int(statement, 2);
          break;
        case ValueKind::kFloat:
          // SQLite stores a NaN as NULL.
          entries[std::move(key)] = sqlite3_column_type(statement, 2) == SQLITE_NULL
                                        ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(sqlite3_column_double(statement, 2));
          break;
        case ValueKind::kString:
          entries[std::move(key)] = text(statement, 2);
          break;
      }
    }
    if (result != SQLITE_DONE) LogFailure(db_, "Entries", "");
    sqlite3_finalize(statement);
  }
  for (const auto& [key, kept] : kept_) {
    if (kept.deleted) {
      entries.erase(key);
    } else {
      entries[key] = kept.value;
    }
  }
  return entries;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  return Write("DeleteKey", key, Kept{true, 0});
}

bool PreferenceStore::DeleteAll() {
  return ClearAll();
}

PreferenceStore* PlayerPrefs::Current() {
  return Service<PreferenceStore>::TryCurrent();
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->SetInt(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->SetFloat(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->SetString(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr ? store->GetInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr ? store->GetFloat(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string def) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr ? store->GetString(key, std::move(def)) : def;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->HasKey(key);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->DeleteKey(key);
}

bool PlayerPrefs::DeleteAll() {
  PreferenceStore* store = FacadeStore();
  return store != nullptr && store->DeleteAll();
}

void PlayerPrefs::Save() {
  if (PreferenceStore* store = FacadeStore()) store->Save();
}

}  // namespace engine
