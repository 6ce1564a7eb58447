#include "engine/platform/settings_store.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/system/file_utils.h"

namespace gd {
namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "settings";

// Stored in the `type` column; reads of another type give the default.
enum class Kind : int { Bool = 0, Int = 1, String = 2 };

std::string kindName(Kind k) {
  switch (k) {
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::String:
      return "string";
  }
  return "?";
}

bool isCorruption(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// "YYYYmmdd-HHMMSS" in UTC.
std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames `path` (and its WAL) to "<path>.corrupt-<time>[-n]"; drops the shared-memory
// index, which SQLite rebuilds. Returns the new name, or empty when the rename failed.
std::string moveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + timestamp();
  std::string target = base;
  for (int n = 1; exists(target) || exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    logError(kModule, "cannot move '" + path + "' aside: " + ec.message());
    return {};
  }
  if (exists(path + "-wal")) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return target;
}

struct Stored {
  Kind kind;
  int64_t number = 0;
  std::string text;
};

// A value the file does not hold yet: a write that failed (a full disk, a read-only file)
// and is tried again with every later write. Nothing: a removal.
using Pending = std::optional<Stored>;

}  // namespace

struct SettingsStore::Impl {
  std::mutex mutex;
  std::string configuredPath;  // empty: the writable directory
  std::string openPath;        // empty while closed or in memory
  sqlite3* db = nullptr;
  sqlite3_stmt* getStmt = nullptr;
  sqlite3_stmt* putStmt = nullptr;
  sqlite3_stmt* delStmt = nullptr;
  // Writes that have not reached the file, by key; reads see them first. A key's failed
  // write is logged when it first goes in, so a disk that stays full gives one error line
  // per key, not one per write.
  std::map<std::string, Pending> pending;
  std::atomic<bool> failWrites{false};

  ~Impl() { closeDb(); }

  void closeDb() {
    for (sqlite3_stmt** s : {&getStmt, &putStmt, &delStmt}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    openPath.clear();
  }

  // Opens and checks `file` (":memory:" too). On failure returns the SQLite code and sets
  // `why`; the connection is closed again.
  int tryOpen(const std::string& file, std::string& why) {
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
      closeDb();
      return code ? code : SQLITE_ERROR;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, config::kSettingsBusyTimeoutMs);
    // WAL + NORMAL: a commit is in the log (the kernel's page cache) when it returns, so
    // a completed write survives a crash or a kill of the process; only a power cut may
    // take back the last commits. The log is synced at checkpoints.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings("
        "  key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    if ((rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    // A file with a valid header can still have damaged pages; catch that now rather than
    // at some later read.
    std::string check;
    rc = sqlite3_exec(
        db, "PRAGMA quick_check(1);",
        [](void* out, int, char** cols, char**) {
          *static_cast<std::string*>(out) = cols[0] ? cols[0] : "";
          return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
      why = "integrity check failed: " + check;
      closeDb();
      return SQLITE_CORRUPT;
    }

    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } prepared[] = {
        {&getStmt, "SELECT type, value FROM settings WHERE key = ?1"},
        {&putStmt, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delStmt, "DELETE FROM settings WHERE key = ?1"},
    };
    for (auto& p : prepared) {
      if ((rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr)) != SQLITE_OK) {
        return fail(rc);
      }
    }
    return SQLITE_OK;
  }

  // Opens `file`, moving it aside only when the database says it is damaged; on any other
  // failure (a full disk, a read-only folder, a lock held elsewhere) the file is left as it
  // is and the store runs from memory.
  bool openFile(const std::string& file) {
    closeDb();
    std::string why;
    int rc = tryOpen(file, why);
    if (rc == SQLITE_OK) {
      openPath = file;
      return true;
    }
    if (exists(file) && isCorruption(rc)) {
      std::string aside = moveAside(file);
      if (!aside.empty()) {
        logWarn(kModule, "store '" + file + "' is unreadable (" + why + "); moved aside to '" + aside +
                             "', starting empty");
        rc = tryOpen(file, why);
        if (rc == SQLITE_OK) {
          openPath = file;
          return true;
        }
      }
    }
    logError(kModule, "cannot open store '" + file + "' (" + why +
                          "); the file is left as it is and settings are kept in memory for this run only");
    std::string memWhy;
    if (tryOpen(":memory:", memWhy) != SQLITE_OK) {
      logError(kModule, "cannot open an in-memory store (" + memWhy + "); settings are not kept");
    }
    return false;
  }

  void ensureOpen() {
    if (db) return;
    openFile(configuredPath.empty() ? FileUtils::shared().writablePath() + config::kSettingsFile
                                    : configuredPath);
  }

  // Runs one statement (already bound by `bind`) to completion or to its first row, read
  // by `row`. A corrupt file found at this point is moved aside and the statement retried
  // once on the fresh store. Returns the final step code; on failure `why` says why.
  template <class Bind, class Row>
  int run(sqlite3_stmt* Impl::*which, const Bind& bind, const Row& row, std::string& why) {
    for (int attempt = 0;; ++attempt) {
      ensureOpen();
      sqlite3_stmt* stmt = this->*which;
      if (!stmt) {
        why = "no store";
        return SQLITE_ERROR;
      }
      if (which != &Impl::getStmt && failWrites && !openPath.empty()) {
        why = "database or disk is full (simulated)";
        return SQLITE_FULL;
      }
      bind(stmt);
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) row(stmt);
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
      why = sqlite3_errmsg(db);
      if (isCorruption(rc) && attempt == 0 && !openPath.empty()) {
        std::string file = openPath;
        closeDb();
        std::string aside = moveAside(file);
        logWarn(kModule, "store '" + file + "' is corrupt (" + why + "); moved aside to '" + aside +
                             "', starting empty");
        openFile(file);
        continue;
      }
      return rc;
    }
  }

  // Stores one value (or removes the key) in the file; true when it is there. `waiting`:
  // the key's earlier write failed (and was logged) and it waits in `pending`.
  bool store(const std::string& key, const Pending& value, bool waiting) {
    std::string why;
    int rc;
    if (!value) {
      rc = run(
          &Impl::delStmt,
          [&](sqlite3_stmt* s) {
            sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
          },
          [](sqlite3_stmt*) {}, why);
    } else {
      rc = run(
          &Impl::putStmt,
          [&](sqlite3_stmt* s) {
            sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int(s, 2, static_cast<int>(value->kind));
            if (value->kind == Kind::String) {
              sqlite3_bind_text64(s, 3, value->text.data(), value->text.size(), SQLITE_STATIC, SQLITE_UTF8);
            } else {
              sqlite3_bind_int64(s, 3, value->number);
            }
          },
          [](sqlite3_stmt*) {}, why);
    }
    if (rc == SQLITE_DONE) {
      if (waiting) logInfo(kModule, "'" + key + "' is stored again");
      return true;
    }
    if (!waiting) {
      logError(kModule, "cannot write '" + key + "': " + why +
                            "; the value is kept in memory for this run and written with the next write");
    }
    return false;
  }

  // Writes every value that has not reached the file yet; those that fail again stay.
  void flushPending() {
    for (auto it = pending.begin(); it != pending.end();) {
      it = store(it->first, it->second, /*waiting=*/true) ? pending.erase(it) : std::next(it);
    }
  }

  std::optional<Stored> read(const std::string& key) {
    std::lock_guard lock(mutex);
    if (auto it = pending.find(key); it != pending.end()) return it->second;
    std::optional<Stored> out;
    std::string why;
    int rc = run(
        &Impl::getStmt,
        [&](sqlite3_stmt* s) {
          sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        },
        [&](sqlite3_stmt* s) {
          Stored v{static_cast<Kind>(sqlite3_column_int(s, 0)), 0, {}};
          if (v.kind == Kind::String) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(s, 1));
            v.text.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
          } else {
            v.number = sqlite3_column_int64(s, 1);
          }
          out = std::move(v);
        },
        why);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) logError(kModule, "cannot read '" + key + "': " + why);
    return out;
  }

  // Every read in this run sees `value` from now on. Values that could not be written
  // before are tried again first. True when the file holds the new value.
  bool write(const std::string& key, Pending value) {
    std::lock_guard lock(mutex);
    const bool waiting = pending.erase(key) > 0;  // the new value replaces one still waiting
    flushPending();
    if (store(key, value, waiting)) return true;
    pending[key] = std::move(value);
    return false;
  }
};

SettingsStore& SettingsStore::shared() {
  static SettingsStore instance;
  return instance;
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(std::string path) : impl_(std::make_unique<Impl>()) {
  impl_->configuredPath = std::move(path);
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::getBool(const std::string& key, bool def) {
  auto v = impl_->read(key);
  return v && v->kind == Kind::Bool ? v->number != 0 : def;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t def) {
  auto v = impl_->read(key);
  return v && v->kind == Kind::Int ? static_cast<int32_t>(v->number) : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) {
  auto v = impl_->read(key);
  return v && v->kind == Kind::String ? std::move(v->text) : def;
}

// Every write is traced, also one that is only held in memory: the trace shows what the
// game reads back.
bool SettingsStore::setBool(const std::string& key, bool value) {
  bool stored = impl_->write(key, Stored{Kind::Bool, value ? 1 : 0, {}});
  trace::emit("set", {{"key", key}, {"type", kindName(Kind::Bool)}, {"value", value}});
  return stored;
}

bool SettingsStore::setInt(const std::string& key, int32_t value) {
  bool stored = impl_->write(key, Stored{Kind::Int, value, {}});
  trace::emit("set", {{"key", key}, {"type", kindName(Kind::Int)}, {"value", static_cast<double>(value)}});
  return stored;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
  bool stored = impl_->write(key, Stored{Kind::String, 0, value});
  trace::emit("set", {{"key", key}, {"type", kindName(Kind::String)}, {"value", value}});
  return stored;
}

bool SettingsStore::has(const std::string& key) { return impl_->read(key).has_value(); }

void SettingsStore::remove(const std::string& key) { impl_->write(key, std::nullopt); }

bool SettingsStore::openAt(const std::string& path) {
  std::lock_guard lock(impl_->mutex);
  if (path != impl_->configuredPath) {
    if (!impl_->pending.empty()) {
      logWarn(kModule, std::to_string(impl_->pending.size()) + " value(s) never reached '" +
                           (impl_->openPath.empty() ? impl_->configuredPath : impl_->openPath) + "'");
    }
    impl_->pending.clear();
  }
  impl_->configuredPath = path;
  bool opened = impl_->openFile(path);
  impl_->flushPending();
  return opened;
}

void SettingsStore::close() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->db) impl_->flushPending();  // a last try for what is still waiting
  impl_->closeDb();
}

std::string SettingsStore::path() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->openPath;
}

void SettingsStore::failWritesForTesting(bool on) { impl_->failWrites = on; }

size_t SettingsStore::pendingCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pending.size();
}

}  // namespace gd
