#pragma once

#include <string>
#include <string_view>

namespace Vorlane {

// The save-file store as the game uses it: typed values by key, in the device's store. Without a store
// (a tool or a test that makes none) the values last for the run only.
struct SaveFile {
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void DeleteKey(std::string_view key);
};

}  // namespace Vorlane
