/*
 * Reads and writes saved values by key, in the device's save file when a store exists and
 * otherwise in a map that lasts as long as the process. Each call asks for the store anew, and
 * values in the map are not copied over if a store appears later.
 */
#include "game/core/SaveFile.h"

#include <map>
#include <variant>

#include "engine/store/Store.h"

namespace Vorlane {
namespace {

using Value = std::variant<std::string, int>;

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Value, std::less<>>& runValues() {
  static std::map<std::string, Value, std::less<>> saved;
  return saved;
}

engine::store::Values* Device() {
  return engine::store::Store::Exists() ? &engine::store::Store::Current().saveFile() : nullptr;
}

}  // namespace

bool SaveFile::HasKey(std::string_view key) {
  if (auto* values = Device()) return values->Has(key);
  return runValues().find(key) != runValues().end();
}

std::string SaveFile::GetString(std::string_view key, std::string_view fallback) {
  if (auto* values = Device()) return values->GetString(key, fallback);
  auto it = runValues().find(key);
  if (it == runValues().end()) return std::string(fallback);
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  // A number reads back as text, so 7 becomes "7".
  return std::to_string(std::get<int>(it->second));
}

int SaveFile::GetInt(std::string_view key, int fallback) {
  if (auto* values = Device()) return static_cast<int>(values->GetInt(key, fallback));
  auto it = runValues().find(key);
  if (it == runValues().end()) return fallback;
  if (auto* number = std::get_if<int>(&it->second)) return *number;
  // Text is not converted the other way: a stored "7" gives the fallback.
  return fallback;
}

void SaveFile::SetString(std::string_view key, std::string_view value) {
  if (auto* values = Device()) return values->SetString(key, value);
  runValues().insert_or_assign(std::string(key), Value(std::string(value)));
}

void SaveFile::SetInt(std::string_view key, int value) {
  if (auto* values = Device()) return values->SetInt(key, value);
  runValues().insert_or_assign(std::string(key), Value(value));
}

void SaveFile::DeleteKey(std::string_view key) {
  if (auto* values = Device()) return values->Delete(key);
  if (auto it = runValues().find(key); it != runValues().end()) runValues().erase(it);
}

}  // namespace Vorlane
