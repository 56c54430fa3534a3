#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/catalog/Catalog.h"

// What the test components ask of the content catalogue and its server.
namespace Vorlane::lab {

// The content server's two catalogue addresses below its host.
inline constexpr std::string_view kCatalogPath = "/bundle/Android/catalog_1.json";
inline constexpr std::string_view kCatalog2021Path = "/bundle2021/Android/catalog_1.json";

// The fixed address of the content server: the start-up game server's host (the --server option),
// without its last "/".
std::string ContentServer();
// The content server's address with the path.
std::string ContentAddress(std::string_view path);

// The answer of a resource location query: the locations of the asset of that key, or of every asset
// of the group of that name. A key the catalogue does not know fails, with the reason.
struct LocationsAnswer {
  engine::catalog::Status status = engine::catalog::Status::None;
  std::vector<engine::catalog::Location> locations;
  std::string error;
};
LocationsAnswer AskLocations(std::string_view key);

}  // namespace Vorlane::lab
