#include "game/core/SaveFile.h"

#include <map>
#include <variant>

namespace Vorlane {
namespace {

using Value = std::variant<std::string, int>;

std::map<std::string, Value, std::less<>>& values() {
  static std::map<std::string, Value, std::less<>> saved;
  return saved;
}

}  // namespace

bool SaveFile::HasKey(std::string_view key) { return values().find(key) != values().end(); }

std::string SaveFile::GetString(std::string_view key, std::string_view fallback) {
  auto it = values().find(key);
  if (it == values().end()) return std::string(fallback);
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::to_string(std::get<int>(it->second));
}

int SaveFile::GetInt(std::string_view key, int fallback) {
  auto it = values().find(key);
  if (it == values().end()) return fallback;
  if (auto* number = std::get_if<int>(&it->second)) return *number;
  return fallback;
}

void SaveFile::SetString(std::string_view key, std::string_view value) {
  values().insert_or_assign(std::string(key), Value(std::string(value)));
}

void SaveFile::SetInt(std::string_view key, int value) { values().insert_or_assign(std::string(key), Value(value)); }

void SaveFile::DeleteKey(std::string_view key) {
  if (auto it = values().find(key); it != values().end()) values().erase(it);
}

}  // namespace Vorlane
