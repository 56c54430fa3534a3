/*
 * Takes the variable unless it is unset or empty, else climbs two levels from the running program:
 * /x/bin/game gives /x/assets.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path AssetsFolder() {
  if (const char* assets = std::getenv("VORLANE_ASSETS"); assets && *assets) return assets;
  std::error_code failure;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) return "assets";
  return program.parent_path().parent_path() / "assets";
}

}  // namespace engine
