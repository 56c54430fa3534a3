/*
 * Joins catalogue paths to the content server's host, and turns a catalogue lookup into a status
 * with locations or a reason.
 */
#include "lab/Content.h"

#include <fmt/format.h>

#include "game/core/PackageSettings.h"

namespace Vorlane::lab {

std::string ContentServer() {
  std::string base = PackageSettings::Current().startupServerURL;
  while (base.ends_with('/')) base.pop_back();
  // Every trailing "/" is gone by now, so a path that starts with "/" joins with exactly one.
  return base;
}

std::string ContentAddress(std::string_view path) { return ContentServer() + std::string(path); }

LocationsAnswer AskLocations(std::string_view key) {
  using engine::catalog::Catalog;
  using engine::catalog::Status;
  if (!Catalog::Exists()) return {Status::Failed, {}, "there is no content catalogue"};
  auto locations = Catalog::Current().Locations(key);
  // An empty result counts as failure, so a succeeded answer holds at least one location.
  if (locations.empty())
    return {Status::Failed, {}, fmt::format("no asset or group of the catalogue is named {}", key)};
  return {Status::Succeeded, std::move(locations), {}};
}

}  // namespace Vorlane::lab
