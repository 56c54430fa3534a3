#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Files.h"

// What the game keeps on the device: preferences, the save file's typed values, and raw files.
//
// Values live in one SQLite database in the data folder; every write is its own transaction, so a
// kill at any moment loses at most that write and never damages what was there. Raw files lie under
// filesFolder() and are replaced whole (see WriteFileAtomically).
namespace engine::store {

// $XDG_DATA_HOME/vorlane, else ~/.local/share/vorlane.
std::filesystem::path DefaultDataFolder();

// How a raw file is written. Files are stored as they are given; there is no other kind.
enum class Encryption { None };
struct FileSettings {
  Encryption encryption = Encryption::None;
};

class Store;

// Typed values by key. Reading a key that is missing, or that holds another kind of value, gives the
// fallback; numbers and bools read as one another.
class Values {
 public:
  void SetInt(std::string_view key, int64_t value);
  void SetFloat(std::string_view key, double value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);
  void SetBytes(std::string_view key, std::span<const uint8_t> value);

  int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
  double GetFloat(std::string_view key, double fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  std::optional<Bytes> GetBytes(std::string_view key) const;

  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  void Clear();
  std::vector<std::string> Keys() const;
  // Writes are saved as they are made; this exists for callers that save at a point of their choosing.
  void Save() {}

 private:
  friend class Store;
  Values(Store& store, const char* scope) : store_(store), scope_(scope) {}
  Store& store_;
  const char* scope_;
};

// One data folder. The app makes one; tests make their own. A database that does not open or fails
// its check, and a raw file cut short, are set aside (renamed) with one error line, and the game goes
// on with an empty one. A folder that cannot be written gives one error line; values then last only
// for this run and raw files are not kept.
class Store {
 public:
  explicit Store(std::filesystem::path folder = DefaultDataFolder());
  ~Store();
  Store(const Store&) = delete;

  static Store& Current();
  static bool Exists();

  const std::filesystem::path& folder() const { return folder_; }
  // Where raw files lie: the file of key K is filesFolder() / K.
  std::filesystem::path filesFolder() const { return folder_ / "files"; }
  bool writable() const { return writable_; }

  // Local preferences (the game keeps ints, floats and texts there) and the save file.
  Values& preferences() { return preferences_; }
  Values& saveFile() { return saveFile_; }

  // --- raw files by key; a key is a relative path ("12/char/Idle.motion3.json")
  bool SaveRaw(std::string_view key, std::span<const uint8_t> bytes, FileSettings settings = {});
  bool SaveRaw(std::string_view key, std::string_view text, FileSettings settings = {}) {
    return SaveRaw(key, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, settings);
  }
  std::optional<Bytes> LoadRaw(std::string_view key);
  bool FileExists(std::string_view key);
  bool DeleteFile(std::string_view key);
  // Where the file of a key lies, for readers that open it by path; empty for a refused key.
  std::filesystem::path PathOf(std::string_view key) const;

  // Deletes every file and folder in the data folder, the database and the device id among them, and
  // starts again empty, as on a first run: values and raw files are gone, a new device id is made.
  void DeleteEverything();

  // Stable across runs: made once for this data folder.
  const std::string& deviceId() const { return deviceId_; }

  struct Impl;

 private:
  friend class Values;
  void OpenDatabase();
  void LoadDeviceId();
  // The file's path, or empty with an error line for a key that would leave the folder.
  std::filesystem::path Checked(std::string_view key) const;
  // Whether the file is whole: its size is the one recorded when it was written.
  bool Whole(std::string_view key, const std::filesystem::path& path);
  void SetAside(const std::filesystem::path& path, std::string_view why);

  std::filesystem::path folder_;
  bool writable_ = true;
  std::string deviceId_;
  std::unique_ptr<Impl> impl_;
  Values preferences_{*this, "preferences"};
  Values saveFile_{*this, "save"};
};

}  // namespace engine::store
