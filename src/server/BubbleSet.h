#pragma once

#include <filesystem>

#include "server/JsonText.h"

namespace server {

struct Bubbles {
  Json set;      // template -> variation -> layout entries
  Json sprites;  // sprite rows with their slicing borders
};

// Expands the few shapes of the bubble source into the full set: every template in every variation,
// size and position. `assetUrl` turns an asset path into its address.
Bubbles GenerateBubbles(const Json& source, const std::filesystem::path& file, const std::string& assetUrl);

}  // namespace server
