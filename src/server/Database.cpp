/*
 * Wraps an SQLite connection and its prepared statements, so that a failure to open, prepare, step
 * or execute arrives as DatabaseError and destructors release the handles. Parameters count from 1
 * and columns from 0. A Statement must be gone before its Database closes.
 */
#include "server/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace server {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
    throw DatabaseError(fmt::format("cannot prepare '{}': {}", sql, sqlite3_errmsg(db)));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so a caller may bind a temporary string.
  sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

bool Statement::Step() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  throw DatabaseError(fmt::format("statement failed: {}", sqlite3_errmsg(db_)));
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
  auto text = sqlite3_column_text(statement_, column);
  // NULL reads as an empty string; IsNull tells the two apart.
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
    // The message is copied before the close that frees it. The close is needed here because a
    // constructor that throws gets no destructor call.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DatabaseError(fmt::format("cannot open {}: {}", file.string(), message));
  }
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA foreign_keys=ON");
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(std::string_view sql) {
  char* error = nullptr;
  // sqlite3_exec needs a terminated string, which a view does not promise, and it runs several
  // statements in one call.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(fmt::format("'{}' failed: {}", sql.substr(0, 60), message));
  }
}

// A skipped INSERT OR IGNORE counts 0, which callers use to detect repeats.
int Database::Changes() const { return sqlite3_changes(db_); }
int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Transaction::~Transaction() {
  // An exception must not leave a destructor, so a failed rollback is swallowed.
  if (!done_) {
    try {
      db_.Execute("ROLLBACK");
    } catch (const DatabaseError&) {
    }
  }
}

}  // namespace server
