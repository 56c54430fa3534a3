/*
 * Keeps typed values in one SQLite table and raw files in a folder beside the database, with a
 * second table recording the size of each file written. Setters go through Put and getters through
 * Find, and the stored kind decides how a value is read back. Raw file calls turn a key into a
 * path with Checked, and reads then compare sizes in Whole. The flag writable_ steers it all: once
 * false, the database lives in memory and neither raw files nor the device id are written. It must
 * therefore be settled before the device id is loaded.
 */
#include "engine/store/Store.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine::store {
namespace {

// The store constructed last, not owned. Each constructor overwrites it.
Store* current = nullptr;
constexpr const char* kDatabaseName = "store.db";
constexpr const char* kDeviceIdName = "device-id";

// These numbers are stored in the kind column, so renumbering them would make existing rows read
// as another kind.
enum Kind { kInt = 1, kFloat = 2, kBool = 3, kString = 4, kBytes = 5 };

// Local time as eight digits, a dash and six digits, 15 characters in all, so it fits the buffer
// and sorts by time as text.
std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string NewDeviceId() {
  std::random_device entropy;
  std::string id;
  // Each round adds one 32-bit number padded to 8 hex digits, so four rounds give the 32
  // characters IsDeviceId asks for.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
  return id;
}

bool IsDeviceId(std::string_view text) {
  // Uppercase digits or a trailing newline fail too, so the file must hold exactly what
  // NewDeviceId made.
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
  // A relative XDG_DATA_HOME is passed over, as is an empty HOME; with neither usable, the data
  // goes below the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "vorlane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vorlane";
  return std::filesystem::current_path() / "vorlane-data";
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // A failed prepare leaves a null handle. SQLite's bind calls then only return an error and
    // Step gives SQLITE_ERROR, so callers need to check just the result of Step.
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }
  Statement& Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before Step. Bind
    // places count from 1, while result columns count from 0.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

struct Store::Impl {
  sqlite3* db = nullptr;
  // Once the database has failed a write, further failures go to the debug log: one error is enough.
  bool reportedWriteFailure = false;

  ~Impl() { Close(); }
  void Close() {
    if (db) sqlite3_close_v2(db);
    // Clearing the pointer lets Close run again without harm, as it does when the destructor
    // follows an earlier Close.
    db = nullptr;
  }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  void WriteFailed(std::string_view what) {
    if (reportedWriteFailure) {
      log::Debug("store: {} failed: {}", what, sqlite3_errmsg(db));
      return;
    }
    reportedWriteFailure = true;
    log::Error("store: {} failed: {}; saved values may not last", what, sqlite3_errmsg(db));
  }
};

// The order matters: the folder check and OpenDatabase may both clear writable_, which
// LoadDeviceId and the leftover sweep then read. The sweep runs before the store is published as
// current, because it would also take the temporary file of a write still under way.
Store::Store(std::filesystem::path folder) : folder_(std::move(folder)), impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_, ec)) {
    writable_ = false;
    log::Error("the data folder {} cannot be used ({}); nothing is kept after this run", folder_.string(),
               ec ? ec.message() : "not a folder");
  }
  OpenDatabase();
  LoadDeviceId();
  if (writable_) RemoveLeftovers(filesFolder());
  current = this;
}

void Store::DeleteEverything() {
  // The connection is closed first, so that SQLite holds no open files while they are deleted.
  // Values objects stay usable afterwards, since they reach the database through impl_ on each
  // call instead of keeping the handle.
  impl_->Close();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    // Each entry has its own error code, so one that cannot be deleted is logged and the loop goes
    // on to the next.
    std::error_code removeError;
    std::filesystem::remove_all(it->path(), removeError);
    if (removeError) log::Warning("{} not deleted: {}", it->path().string(), removeError.message());
  }
  OpenDatabase();
  LoadDeviceId();
}

Store::~Store() {
  // With store A made before store B, destroying A leaves B current.
  if (current == this) current = nullptr;
}

Store& Store::Current() {
  if (!current) throw std::logic_error("no store");
  return *current;
}

bool Store::Exists() { return current != nullptr; }

void Store::OpenDatabase() {
  static constexpr const char* kSchema =
      "CREATE TABLE IF NOT EXISTS entries(scope TEXT NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value,"
      " PRIMARY KEY(scope, key)) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS files(key TEXT PRIMARY KEY NOT NULL, size INTEGER NOT NULL) WITHOUT ROWID;";
  // The same schema in memory lets Values work unchanged; the contents vanish with the connection.
  auto openMemory = [&] {
    impl_->Close();
    sqlite3_open(":memory:", &impl_->db);
    impl_->Exec(kSchema);
  };
  if (!writable_) return openMemory();

  auto path = folder_ / kDatabaseName;
  // Returns an empty text when the database opens and passes its check, else what is wrong.
  auto tryOpen = [&]() -> std::string {
    impl_->Close();
    // FULLMUTEX has SQLite serialize calls on this connection, so threads may share it.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr) != SQLITE_OK) return "cannot open";
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(impl_->db, 2000);
    // The verdict is copied out of the block so that the check statement is finalized before the
    // journal mode changes; SQLite refuses that change while another statement is running.
    std::string verdict;
    {
      Statement check(impl_->db, "PRAGMA quick_check");
      if (!check || check.Step() != SQLITE_ROW) return sqlite3_errmsg(impl_->db);
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
      verdict = text ? text : "";
    }
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes part of the log text.
    if (verdict != "ok") return "failed its check: " + verdict;
    // WAL with normal syncing: a commit survives a killed process, and the file never tears.
    if (!impl_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") || !impl_->Exec(kSchema))
      return sqlite3_errmsg(impl_->db);
    return {};
  };

  auto problem = tryOpen();
  if (problem.empty()) return;
  std::error_code ec;
  // Only a file with content is worth setting aside. If it is missing or empty, the code goes
  // straight to the in-memory database.
  bool exists = std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0;
  if (exists) {
    // tryOpen may leave a connection open after a failure, so it is closed before the file is
    // renamed under it.
    impl_->Close();
    auto aside = path;
    aside += ".damaged-" + Stamp();
    std::filesystem::rename(path, aside, ec);
    // Its journal goes with it: it belongs to the damaged file and must not be replayed into a new one.
    for (auto suffix : {"-wal", "-shm"}) {
      auto side = path, sideAside = aside;
      // The suffix ends both names, so a renamed "-wal" file still matches the renamed database in
      // the way SQLite pairs them.
      side += suffix;
      sideAside += suffix;
      if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideAside, ec);
    }
    log::Error("saved values in {} were damaged ({}); set aside as {}, starting empty", path.string(), problem,
               aside.filename().string());
    // With the old file out of the way, this try creates a new database. A second failure falls
    // through to memory.
    problem = tryOpen();
    if (problem.empty()) return;
  }
  writable_ = false;
  log::Error("the data folder {} cannot keep saved values ({}); nothing is kept after this run", folder_.string(),
             problem);
  openMemory();
}

void Store::LoadDeviceId() {
  auto path = folder_ / kDeviceIdName;
  if (writable_) {
    // A file that is missing, unreadable or malformed is treated alike: a new id is made and
    // written over it. Without a writable folder the id lasts only as long as this store.
    if (auto bytes = ReadFile(path)) {
      std::string text(bytes->begin(), bytes->end());
      if (IsDeviceId(text)) {
        deviceId_ = text;
        return;
      }
    }
  }
  deviceId_ = NewDeviceId();
  if (writable_) {
    std::string error;
    if (!WriteFileAtomically(path, std::string_view(deviceId_), &error)) log::Warning("device id not kept: {}", error);
  }
}

// --- values

namespace {

// Replaces the value of one key; `bind` puts the value into the statement's fourth place.
void Put(Store::Impl& impl, const char* scope, std::string_view key, Kind kind,
         const std::function<void(sqlite3_stmt*)>& bind) {
  // The primary key is scope and key, so a key holds one value of one kind: setting an int and
  // then a string under the same key leaves only the string row.
  Statement s(impl.db, "INSERT OR REPLACE INTO entries(scope, key, kind, value) VALUES(?, ?, ?, ?)");
  s.Bind(1, scope).Bind(2, key).Bind(3, int64_t{kind});
  bind(s.get());
  if (s.Step() != SQLITE_DONE) impl.WriteFailed("saving " + std::string(key));
}

}  // namespace

void Values::SetInt(std::string_view key, int64_t value) {
  // The lambda may capture by reference because Put calls it before returning.
  Put(*store_.impl_, scope_, key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 4, value); });
}

void Values::SetBool(std::string_view key, bool value) {
  Put(*store_.impl_, scope_, key, kBool, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 4, value ? 1 : 0); });
}

void Values::SetFloat(std::string_view key, double value) {
  Put(*store_.impl_, scope_, key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 4, value); });
}

void Values::SetString(std::string_view key, std::string_view value) {
  // The length is passed explicitly, so the text need not end in a NUL.
  Put(*store_.impl_, scope_, key, kString,
      [&](sqlite3_stmt* s) { sqlite3_bind_text64(s, 4, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8); });
}

void Values::SetBytes(std::string_view key, std::span<const uint8_t> value) {
  Put(*store_.impl_, scope_, key, kBytes,
      [&](sqlite3_stmt* s) { sqlite3_bind_blob64(s, 4, value.data(), value.size(), SQLITE_TRANSIENT); });
}

namespace {

// Looks the key up; the statement's row holds kind and value when found.
bool Find(Statement& s, const char* scope, std::string_view key) {
  s.Bind(1, scope).Bind(2, key);
  return s.Step() == SQLITE_ROW;
}

// Find binds scope and key in this order, and the getters read kind from column 0 and value from
// column 1.
constexpr const char* kSelect = "SELECT kind, value FROM entries WHERE scope = ? AND key = ?";

}  // namespace

int64_t Values::GetInt(std::string_view key, int64_t fallback) const {
  Statement s(store_.impl_->db, kSelect);
  if (!Find(s, scope_, key)) return fallback;
  switch (sqlite3_column_int(s.get(), 0)) {
    case kInt:
    case kBool:
      return sqlite3_column_int64(s.get(), 1);
    case kFloat:
      // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
      return static_cast<int64_t>(sqlite3_column_double(s.get(), 1));
    default:
      return fallback;
  }
}

double Values::GetFloat(std::string_view key, double fallback) const {
  Statement s(store_.impl_->db, kSelect);
  if (!Find(s, scope_, key)) return fallback;
  switch (sqlite3_column_int(s.get(), 0)) {
    case kInt:
    case kBool:
    case kFloat:
      // SQLite converts a stored integer to double here, so an int 3 or a true reads as 3.0 or
      // 1.0.
      return sqlite3_column_double(s.get(), 1);
    default:
      return fallback;
  }
}

bool Values::GetBool(std::string_view key, bool fallback) const {
  Statement s(store_.impl_->db, kSelect);
  if (!Find(s, scope_, key)) return fallback;
  switch (sqlite3_column_int(s.get(), 0)) {
    case kInt:
    case kBool:
      return sqlite3_column_int64(s.get(), 1) != 0;
    case kFloat:
      // Compared as a double, so 0.5 reads as true even though GetInt gives 0 for it.
      return sqlite3_column_double(s.get(), 1) != 0;
    default:
      return fallback;
  }
}

std::string Values::GetString(std::string_view key, std::string_view fallback) const {
  Statement s(store_.impl_->db, kSelect);
  // The kind is read only after Find has reached a row. Numbers are not turned into text; they
  // give the fallback.
  if (!Find(s, scope_, key) || sqlite3_column_int(s.get(), 0) != kString) return std::string(fallback);
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
  // The size is asked for after the text, as SQLite advises, because fetching the text may convert
  // the value. A null text gives an empty string, not the fallback, since the key was found.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), 1))) : std::string();
}

std::optional<Bytes> Values::GetBytes(std::string_view key) const {
  Statement s(store_.impl_->db, kSelect);
  if (!Find(s, scope_, key) || sqlite3_column_int(s.get(), 0) != kBytes) return std::nullopt;
  auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s.get(), 1));
  // SQLite returns null for an empty blob. With a size of 0 the range is then empty, so an empty
  // value comes back as empty Bytes and not as nullopt.
  return Bytes(data, data + sqlite3_column_bytes(s.get(), 1));
}

bool Values::Has(std::string_view key) const {
  Statement s(store_.impl_->db, kSelect);
  // A row of any kind counts, so Has can be true while a getter for another kind gives its
  // fallback.
  return Find(s, scope_, key);
}

void Values::Delete(std::string_view key) {
  Statement s(store_.impl_->db, "DELETE FROM entries WHERE scope = ? AND key = ?");
  s.Bind(1, scope_).Bind(2, key);
  // Deleting a missing key also ends in SQLITE_DONE and is no failure.
  if (s.Step() != SQLITE_DONE) store_.impl_->WriteFailed("deleting " + std::string(key));
}

void Values::Clear() {
  // Only this object's scope is emptied: clearing the preferences leaves the save file's values
  // alone.
  Statement s(store_.impl_->db, "DELETE FROM entries WHERE scope = ?");
  s.Bind(1, scope_);
  if (s.Step() != SQLITE_DONE) store_.impl_->WriteFailed("clearing values");
}

std::vector<std::string> Values::Keys() const {
  Statement s(store_.impl_->db, "SELECT key FROM entries WHERE scope = ? ORDER BY key");
  s.Bind(1, scope_);
  std::vector<std::string> keys;
  while (s.Step() == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  return keys;
}

// --- raw files

std::filesystem::path Store::PathOf(std::string_view key) const {
  // Refuses the same keys as Checked but logs nothing, and does not look whether the file exists.
  if (!IsSafeKey(key)) return {};
  return filesFolder() / std::filesystem::path(std::string(key));
}

std::filesystem::path Store::Checked(std::string_view key) const {
  std::string why;
  if (!IsSafeKey(key, &why)) {
    // The reasons from IsSafeKey are worded to follow "it", as in "it holds a backslash".
    log::Error("refused the file key \"{}\": it {}", Printable(key), why);
    return {};
  }
  return filesFolder() / std::filesystem::path(std::string(key));
}

bool Store::SaveRaw(std::string_view key, std::span<const uint8_t> bytes, FileSettings) {
  auto path = Checked(key);
  if (path.empty() || !writable_) return false;
  std::string error;
  if (!WriteFileAtomically(path, bytes, &error)) {
    log::Error("could not keep the file {}", error);
    return false;
  }
  // The size is recorded only once the new file is in place, so a failed file write leaves the old
  // file with its old size.
  Statement s(impl_->db, "INSERT OR REPLACE INTO files(key, size) VALUES(?, ?)");
  s.Bind(1, key).Bind(2, static_cast<int64_t>(bytes.size()));
  if (s.Step() != SQLITE_DONE) impl_->WriteFailed("recording the file " + std::string(key));
  return true;
}

bool Store::Whole(std::string_view key, const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // A missing file ends here as not whole, without being set aside.
  if (ec) return false;
  Statement s(impl_->db, "SELECT size FROM files WHERE key = ?");
  s.Bind(1, key);
  // A file that was never recorded was placed by someone else; it is taken as it is.
  if (s.Step() != SQLITE_ROW) return true;
  auto recorded = sqlite3_column_int64(s.get(), 0);
  if (static_cast<int64_t>(size) == recorded) return true;
  // With 1200 bytes recorded and 1000 on disk, the file is moved away, its row is dropped and the
  // caller sees no file.
  SetAside(path, fmt::format("{} bytes where {} were written", size, recorded));
  // Without this, a file placed under the key later would be measured against the old size; with
  // no row it is taken as it is.
  Statement forget(impl_->db, "DELETE FROM files WHERE key = ?");
  forget.Bind(1, key).Step();
  return false;
}

void Store::SetAside(const std::filesystem::path& path, std::string_view why) {
  std::error_code ec;
  // The path below the files folder is kept: "files/12/a.json" goes to "damaged/12/a.json." plus
  // the stamp, outside the folder that keys reach.
  auto relative = std::filesystem::relative(path, filesFolder(), ec);
  auto aside = folder_ / "damaged" / relative;
  aside += "." + Stamp();
  std::filesystem::create_directories(aside.parent_path(), ec);
  std::filesystem::rename(path, aside, ec);
  // If the file cannot be moved it is removed, so that later reads do not meet it again.
  if (ec) std::filesystem::remove(path, ec);
  log::Error("the stored file {} was damaged ({}); set aside", path.string(), why);
}

std::optional<Bytes> Store::LoadRaw(std::string_view key) {
  auto path = Checked(key);
  if (path.empty() || !Whole(key, path)) return std::nullopt;
  return ReadFile(path);
}

bool Store::FileExists(std::string_view key) {
  auto path = Checked(key);
  if (path.empty()) return false;
  std::error_code ec;
  // The type is tested first, so a key that names a folder gives false. Whole may set a damaged
  // file aside, so this question can change the disk.
  return std::filesystem::is_regular_file(path, ec) && Whole(key, path);
}

bool Store::DeleteFile(std::string_view key) {
  auto path = Checked(key);
  if (path.empty()) return false;
  std::error_code ec;
  bool removed = std::filesystem::remove(path, ec);
  // The size row goes even when no file was there, so a stale size cannot outlive its file.
  Statement s(impl_->db, "DELETE FROM files WHERE key = ?");
  s.Bind(1, key).Step();
  return removed;
}

}  // namespace engine::store
