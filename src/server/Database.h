#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value bound to or read from a statement; SQL text never carries request data.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view value);
  template <typename... Values>
  Statement& BindAll(const Values&... values) {
    int index = 1;
    (BindOne(index++, values), ...);
    return *this;
  }
  // True while a row is there to read.
  bool Step();
  int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  void BindOne(int index, int64_t value) { Bind(index, value); }
  void BindOne(int index, int value) { Bind(index, static_cast<int64_t>(value)); }
  void BindOne(int index, std::string_view value) { Bind(index, value); }
  void BindOne(int index, const std::string& value) { Bind(index, std::string_view(value)); }
  void BindOne(int index, const char* value) { Bind(index, std::string_view(value)); }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(std::string_view sql);
  Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
  // One statement, its parameters bound in order; returns the number of rows changed.
  template <typename... Values>
  int Run(std::string_view sql, const Values&... values) {
    auto statement = Prepare(sql);
    statement.BindAll(values...);
    while (statement.Step()) {
    }
    return Changes();
  }
  // The first column of the first row, or nothing.
  template <typename... Values>
  std::optional<int64_t> QueryInt(std::string_view sql, const Values&... values) {
    auto statement = Prepare(sql);
    statement.BindAll(values...);
    if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
    return statement.Int(0);
  }
  int Changes() const;
  int64_t LastInsertId() const;

 private:
  sqlite3* db_ = nullptr;
};

// Commits when Commit() is called; rolls back when it goes out of scope otherwise.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }
  ~Transaction();
  void Commit() {
    db_.Execute("COMMIT");
    done_ = true;
  }

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace server
