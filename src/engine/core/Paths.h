#pragma once

#include <filesystem>

namespace engine {

// The folder of the programs' assets: $VORLANE_ASSETS when set (tests point it into the build),
// else `assets` beside the program's `bin` folder, so the programs find them from any working
// directory.
std::filesystem::path AssetsFolder();

}  // namespace engine
