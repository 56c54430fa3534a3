#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/catalog/Catalog.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "engine/store/Store.h"
#include "game/core/NetworkLoader.h"

// The steps that every resource mount takes in the same way: the catalogue, the cache of the save-file
// store and the download by address.
namespace Vorlane::mount {

// Looks the key up in the content catalogue and loads the asset by the same key. `loaded` hears the
// asset; `fallback` runs instead when there is no catalogue, the key has no location, or the load
// fails (then with the log line ">> Failed LoadAssetAsync " + name, and " / " + the reason when
// `withReason`). A key without a location falls back at once; a load reports later, and not at all
// once the owner is gone.
void LoadFromCatalog(const engine::Object& owner, const std::string& key, const std::string& name, bool withReason,
                     std::function<void(const engine::catalog::AssetHandle&)> loaded, std::function<void()> fallback);

// Whether the catalogue holds the key (any asset type).
bool CatalogHas(const std::string& key);

// The save-file store, when there is one.
engine::store::Store* Store();
bool CacheHas(const std::string& key);
std::optional<engine::store::Bytes> CacheRead(const std::string& key);
void CacheDrop(const std::string& key);
bool CacheWrite(const std::string& key, std::span<const uint8_t> bytes);

// An address that a GET can be sent to.
bool IsDownloadable(std::string_view url);

// How a download ended for the mount that asked for it.
enum class Fetched { Ok, Failed };
// Sends a GET and hands the reply to `done` once the download check has let it through (Ok) or given
// up on it (Failed). While the check resends, nothing is heard. Requires a downloadable address and
// an HTTP client; without one `done` hears Failed at once.
void Download(const engine::Object& owner, const std::string& url, double timeout, std::string tag,
              std::function<void(Fetched, const engine::net::RequestPtr&, const engine::net::ResponsePtr&)> done);

// The extension that a cache key names, of those offered in order; empty when it names none.
std::string ExtensionIn(std::string_view key, std::initializer_list<std::string_view> extensions);

}  // namespace Vorlane::mount
