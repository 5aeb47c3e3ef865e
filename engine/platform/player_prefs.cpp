#include "engine/platform/player_prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Stored in every row, so the numbers are part of the file format: never renumber.
enum class ValueKind : int { kInt = 1, kFloat = 2, kString = 3 };

// Another process (a second game instance, a tool inspecting the file) may hold the lock
// for a moment; waiting briefly beats failing the write.
constexpr int kBusyTimeoutMs = 2000;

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
  Log::Error("preference store: {} failed for key '{}': {} (code {})", operation, key,
             sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

void LogFailure(sqlite3* db, std::string_view operation) {
  Log::Error("preference store: {} failed: {} (code {})", operation, sqlite3_errmsg(db),
             sqlite3_extended_errcode(db));
}

// Runs the upsert with key and kind bound; `bindValue` binds parameter 3.
template <class BindValue>
bool Upsert(sqlite3* db, sqlite3_stmt* statement, std::string_view operation, std::string_view key,
            ValueKind kind, BindValue bindValue) {
  StatementScope scope(statement);
  const bool ok = BindText(statement, 1, key) == SQLITE_OK &&
                  sqlite3_bind_int(statement, 2, static_cast<int>(kind)) == SQLITE_OK &&
                  bindValue(statement) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
  if (!ok) LogFailure(db, operation, key);
  return ok;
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

// Runs a statement that returns no rows and takes the key, or nothing when `key` is null.
bool Execute(sqlite3* db, sqlite3_stmt* statement, std::string_view operation,
             const std::string_view* key) {
  StatementScope scope(statement);
  const bool ok = (key == nullptr || BindText(statement, 1, *key) == SQLITE_OK) &&
                  sqlite3_step(statement) == SQLITE_DONE;
  if (!ok && key != nullptr) LogFailure(db, operation, *key);
  if (!ok && key == nullptr) LogFailure(db, operation);
  return ok;
}

// Runs `sql`; `firstValue`, when given, receives the first column of the first row.
bool ExecuteScript(sqlite3* db, const char* sql, const std::string& location,
                   std::string* firstValue = nullptr) {
  const auto keepFirst = [](void* out, int columns, char** values, char**) {
    auto* text = static_cast<std::string*>(out);
    if (text != nullptr && text->empty() && columns > 0 && values[0] != nullptr) {
      *text = values[0];
    }
    return 0;
  };
  char* message = nullptr;
  const int result = sqlite3_exec(db, sql, keepFirst, firstValue, &message);
  if (result != SQLITE_OK) {
    Log::Error("preference store: '{}' on {} failed: {}", sql, location,
               message != nullptr ? message : sqlite3_errstr(result));
  }
  sqlite3_free(message);
  return result == SQLITE_OK;
}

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
  } else if (Connect((dir / kFileName).string(), true)) {
    return true;
  }
  Log::Error("preference store: running in memory; preferences will not be kept");
  if (!Connect(":memory:", false)) {
    Log::Error("preference store: cannot open even in memory; preferences are unavailable");
  }
  return false;
}

bool PreferenceStore::Connect(const std::string& location, bool persistent) {
  static_assert(kStatementCount == kStatementTotal);
  constexpr int kFlags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  sqlite3* db = nullptr;
  const int result = sqlite3_open_v2(location.c_str(), &db, kFlags, nullptr);
  if (result != SQLITE_OK) {
    Log::Error("preference store: cannot open {}: {}", location,
               db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  persistent_ = persistent;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // WAL with synchronous=NORMAL: a commit is appended to the write-ahead log and handed to
  // the operating system without an fsync. The OS keeps that data when the process is
  // killed, so a killed game loses no committed write; only a power cut or OS crash can
  // drop the last few commits, and even then the database stays consistent. FULL would
  // fsync on every write, milliseconds each, which is too slow for writes made mid-game.
  bool ok = true;
  if (persistent) {
    std::string journalMode;
    ok = ExecuteScript(db_, "PRAGMA journal_mode=WAL", location, &journalMode) &&
         ExecuteScript(db_, "PRAGMA synchronous=NORMAL", location);
    // Without WAL (a file system lacking shared memory) a rollback journal still keeps
    // every commit across a killed process; writes just cost more.
    if (ok && journalMode != "wal") {
      Log::Warning("preference store: {} uses journal mode '{}' instead of WAL", location,
                   journalMode);
    }
  }
  ok = ok && ExecuteScript(db_, kSchemaSql, location);
  // A write-protected file opens read-only without an error; every write would then fail.
  if (ok && sqlite3_db_readonly(db_, "main") == 1) {
    Log::Error("preference store: {} is read-only", location);
    ok = false;
  }
  for (std::size_t i = 0; ok && i < kStatementCount; ++i) {
    ok = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                            nullptr) == SQLITE_OK;
    if (!ok) {
      Log::Error("preference store: cannot prepare a query on {}: {}", location,
                 sqlite3_errmsg(db_));
    }
  }
  if (!ok) Close();
  return ok;
}

void PreferenceStore::Close() {
  for (sqlite3_stmt*& statement : statements_) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (db_ != nullptr && sqlite3_close(db_) != SQLITE_OK) {
    Log::Error("preference store: closing failed: {}", sqlite3_errmsg(db_));
  }
  db_ = nullptr;
  persistent_ = false;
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

bool PreferenceStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* statement = Statement(kUpsert, "SetInt");
  if (statement == nullptr) return false;
  return Upsert(db_, statement, "SetInt", key, ValueKind::kInt,
                [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  sqlite3_stmt* statement = Statement(kUpsert, "SetFloat");
  if (statement == nullptr) return false;
  return Upsert(db_, statement, "SetFloat", key, ValueKind::kFloat, [value](sqlite3_stmt* s) {
    return sqlite3_bind_double(s, 3, static_cast<double>(value));
  });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* statement = Statement(kUpsert, "SetString");
  if (statement == nullptr) return false;
  return Upsert(db_, statement, "SetString", key, ValueKind::kString,
                [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetInt");
  if (statement == nullptr) return def;
  return Lookup(db_, statement, "GetInt", key, ValueKind::kInt, def,
                [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetFloat");
  if (statement == nullptr) return def;
  return Lookup(db_, statement, "GetFloat", key, ValueKind::kFloat, def, [](sqlite3_stmt* s) {
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(s, 1));
  });
}

std::string PreferenceStore::GetString(std::string_view key, std::string def) const {
  sqlite3_stmt* statement = Statement(kGet, "GetString");
  if (statement == nullptr) return def;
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
  StatementScope scope(statement);
  if (BindText(statement, 1, key) != SQLITE_OK) {
    LogFailure(db_, "HasKey", key);
    return false;
  }
  const int result = sqlite3_step(statement);
  if (result != SQLITE_ROW && result != SQLITE_DONE) LogFailure(db_, "HasKey", key);
  return result == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* statement = Statement(kDelete, "DeleteKey");
  if (statement == nullptr) return false;
  return Execute(db_, statement, "DeleteKey", &key);
}

bool PreferenceStore::DeleteAll() {
  sqlite3_stmt* statement = Statement(kDeleteAll, "DeleteAll");
  if (statement == nullptr) return false;
  return Execute(db_, statement, "DeleteAll", nullptr);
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
