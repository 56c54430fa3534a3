#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/WavData.h"
#include "engine/catalog/Catalog.h"
#include "engine/core/Json.h"
#include "engine/core/Sha256.h"
#include "engine/gfx/Bitmap.h"
#include "engine/net/Http.h"
#include "engine/store/Files.h"
#include "engine/store/Store.h"
#include "game/core/NetworkLoader.h"
#include "game/script/mounts/ContentLoaders.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace vorlane::test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The game's managers with a data folder, an HTTP client, a content catalogue and a content server
// on the loopback address, for the mounts and the page.
class MountStage {
 public:
  // What the server serves, and how often each path was asked for; it goes after the server.
  std::mutex mutex;
  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, int> hits;
  TempFolder folder;
  LoopbackServer server;
  GameWorld world;
  engine::store::Store store{folder / "data"};
  engine::net::Client http{world.frames.runtime()};
  engine::catalog::Catalog catalog{world.frames.runtime(), http, folder / "catalog"};

  MountStage() {
    Vorlane::RegisterContentLoaders(catalog);
    server.http.Get(R"(/files/(.*))", [this](const httplib::Request& in, httplib::Response& out) {
      std::lock_guard lock(mutex);
      ++hits[in.path];
      auto it = files.find(in.path);
      if (it == files.end()) {
        out.status = 404;
        return;
      }
      out.set_content(std::string(it->second.begin(), it->second.end()), "application/octet-stream");
    });
  }

  // Serves the bytes at /files/ + path and returns their address.
  std::string Serve(const std::string& path, std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex);
    files["/files/" + path] = std::move(bytes);
    return Url(path);
  }
  std::string Url(const std::string& path) const { return server.Url("/files/" + path); }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits["/files/" + path];
  }
  int AllHits() {
    std::lock_guard lock(mutex);
    int total = 0;
    for (auto& [path, count] : hits) total += count;
    return total;
  }

  // Puts the served files under these keys into the catalogue (key, served path, type, deps).
  struct Asset {
    std::string key, path, type;
    std::vector<std::string> deps = {};
  };
  void Catalogue(const std::vector<Asset>& assets) {
    engine::Json list = engine::Json::array();
    for (auto& asset : assets) {
      std::lock_guard lock(mutex);
      auto& bytes = files.at("/files/" + asset.path);
      list.push_back({{"key", asset.key},
                      {"path", asset.path},
                      {"size", bytes.size()},
                      {"sha256", engine::Sha256::Hex(bytes)},
                      {"type", asset.type},
                      {"deps", asset.deps}});
    }
    engine::Json manifest = {{"version", 1}, {"assets", list}};
    ASSERT_TRUE(catalog.LoadManifestText(manifest.dump(), Url("catalog_1.json")));
  }

  // Builds the test project (7) with these nodes in place of its own.
  void Project(const engine::Json& nodes) {
    engine::Json detail = GameWorld::Fixture();
    for (auto& [key, value] : nodes.items()) detail[key] = value;
    world.Build(std::move(detail));
    ASSERT_TRUE(world.story->isDetailLoaded) << world.story->detailLoadError;
  }

  bool StepUntil(const std::function<bool()>& done, double seconds = 20) {
    return vorlane::test::StepUntil(world.frames, done, seconds);
  }
};

// A picture in PNG form.
inline std::vector<uint8_t> Png(int width = 4, int height = 4) {
  engine::gfx::Bitmap bitmap{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4, 255)};
  TempFolder scratch;
  auto path = (scratch / "picture.png").string();
  EXPECT_TRUE(engine::gfx::SavePng(bitmap, path));
  auto bytes = engine::store::ReadFile(path);
  return bytes.value_or(std::vector<uint8_t>{});
}

}  // namespace vorlane::test
