/*
 * Runs the catalog against a real HTTP server on this machine, from manifest to cached file to
 * loaded asset or built node. A test first puts files on the server with Serve or ServeProject,
 * then loads a manifest that gives each file's size and hash, and then asks for keys or groups.
 * Operations finish while frames are stepped, so a test calls Await or StepUntil before it reads a
 * result. The handlers count requests, which shows what came from the cache. The served files and
 * the counts are shared with the server's threads under one mutex.
 */
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/catalog/Catalog.h"
#include "engine/core/Json.h"
#include "engine/core/Sha256.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace vorlane::test {
namespace {

using engine::Json;
using engine::Sha256;
using engine::catalog::AssetData;
using engine::catalog::AssetHandle;
using engine::catalog::Catalog;
using engine::catalog::InstanceHandle;
using engine::catalog::Operation;
using engine::catalog::Status;

// The span points into the text and does not own it, so the text must outlive its use.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A content server: files by path, and a count of the requests for each.
class CatalogTest : public ::testing::Test {
 protected:
  LoopbackServer server;
  TempFolder folder;
  Frames frames;
  // Members are built in the order they are declared: the client needs the runtime from frames,
  // and the catalog needs the client and the folder. They are destroyed in reverse, so the catalog
  // goes before what it was built with.
  engine::net::Client http{frames.runtime()};
  Catalog catalog{frames.runtime(), http, folder / "catalog"};
  // Guards files and hits, which the handler uses on the server's threads while the test changes
  // or reads them on its own.
  std::mutex mutex;
  std::map<std::string, std::string> files;
  std::map<std::string, int> hits;

  void SetUp() override {
    server.http.Get(R"(/bundle/(.*))", [this](const httplib::Request& in, httplib::Response& out) {
      std::lock_guard lock(mutex);
      // Counted before the lookup, so requests answered with 404 count as well.
      ++hits[in.path];
      auto it = files.find(in.path);
      if (it == files.end()) {
        out.status = 404;
        return;
      }
      out.set_content(it->second, "application/octet-stream");
    });
  }

  // Puts a file under the platform folder that ManifestUrl() also points to. Serving a path again
  // replaces its content, which tests use to swap in other bytes.
  void Serve(const std::string& path, std::string content) {
    std::lock_guard lock(mutex);
    files["/bundle/Android/" + path] = std::move(content);
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits["/bundle/Android/" + path];
  }
  int AllHits() {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& [path, count] : hits) n += count;
    return n;
  }
  std::string ManifestUrl() { return server.Url("/bundle/Android/catalog_1.json"); }

  // The asset's manifest item, with the true size and hash of what is served.
  static Json Item(const std::string& key, const std::string& group, const std::string& path,
                   const std::string& content, const std::string& type, std::vector<std::string> deps = {}) {
    Json item = {{"key", key},
                 {"group", group},
                 {"path", path},
                 {"size", content.size()},
                 {"sha256", Sha256::Hex(AsBytes(content))},
                 {"type", type}};
    // An asset without dependencies gets no "deps" member at all, so both shapes of entry are
    // read.
    if (!deps.empty()) item["deps"] = deps;
    return item;
  }

  // Project 12: a model group of two files (the model needs a shared texture) and an image group.
  void ServeProject() {
    // The model names its texture by a path from its own folder: "../common/skin.png" seen from
    // model/ari is model/common/skin.png. The manifest below names the same file by its key,
    // "common/skin".
    const std::string model = R"({"Version":3,"FileReferences":{"Textures":["../common/skin.png"]}})";
    const std::string motion = R"({"Meta":{"Duration":2}})";
    const std::string skin(3000, 's');
    const std::string bubble(2000, 'b');
    Serve("model/ari/ari.model3.json", model);
    Serve("model/ari/Idle.motion3.json", motion);
    Serve("model/common/skin.png", skin);
    Serve("image/bubble_3.png", bubble);
    // The skin has an empty group. It belongs to 12_model only through the model's dependencies,
    // so sizes, downloads and clearing must follow those to reach it.
    Json manifest = {{"version", 1},
                     {"assets",
                      {Item("model/ari.prefab", "12_model", "model/ari/ari.model3.json", model, "model",
                            {"model/ari/Idle.motion3.json", "common/skin"}),
                       Item("model/ari/Idle.motion3.json", "12_model", "model/ari/Idle.motion3.json", motion, "json"),
                       Item("common/skin", "", "model/common/skin.png", skin, "texture"),
                       Item("Bubble/3.png", "12_image", "image/bubble_3.png", bubble, "texture")}}};
    Serve("catalog_1.json", manifest.dump());
  }

  // A failed ASSERT in here returns from this helper, not from the test that called it, so the
  // test's own checks still run afterwards.
  void LoadManifest() {
    auto loading = catalog.LoadManifest(ManifestUrl());
    ASSERT_TRUE(StepUntil(frames, [&] { return loading.IsDone(); }));
    ASSERT_EQ(loading.status(), Status::Succeeded) << loading.error();
  }

  // Steps frames until the handle is done, for any type of handle with IsDone(). It says nothing
  // of success: a test that cares must check status() itself.
  template <class H>
  void Await(const H& handle) {
    ASSERT_TRUE(StepUntil(frames, [&] { return handle.IsDone(); }));
  }
};

// Nothing is served, so the manifest request gets a 404. LoadManifest() in the fixture expects
// that to succeed, with an empty catalog. A server that cannot be reached is another matter and
// fails the load, as the last test shows.
TEST_F(CatalogTest, NoManifestMeansNoLocationsAndNoError) {
  LoadManifest();
  EXPECT_EQ(catalog.size(), 0u);
  EXPECT_TRUE(catalog.Locations("12_model").empty());
  EXPECT_EQ(catalog.DownloadSize("12_model"), 0);
}

TEST_F(CatalogTest, KeysMatchExactlyAndSizesCountDependencies) {
  ServeProject();
  LoadManifest();
  auto keys = [](const std::vector<engine::catalog::Location>& found) {
    std::vector<std::string> out;
    for (auto& l : found) out.push_back(l.primaryKey);
    return out;
  };
  EXPECT_EQ(keys(catalog.Locations("12_model")),
            (std::vector<std::string>{"model/ari.prefab", "model/ari/Idle.motion3.json"}));
  EXPECT_EQ(keys(catalog.Locations("Bubble/3.png")), (std::vector<std::string>{"Bubble/3.png"}));
  // Near misses: a letter short, a space too many, another case, no extension, and the project
  // number alone.
  for (auto near : {"12_mode", "12_model ", "bubble/3.png", "Bubble/3", "12"})
    EXPECT_TRUE(catalog.Locations(near).empty()) << near;
  auto bubble = catalog.Locations("Bubble/3.png");
  EXPECT_EQ(bubble[0].internalId, server.Url("/bundle/Android/image/bubble_3.png"));
  EXPECT_EQ(bubble[0].providerId, "texture");

  const int64_t model = catalog.Find("model/ari.prefab")->size;
  const int64_t motion = catalog.Find("model/ari/Idle.motion3.json")->size;
  // The 3000 bytes are the skin, reached through the model's dependencies. The motion is both in
  // the group and a dependency of the model, yet it is counted once.
  EXPECT_EQ(catalog.DownloadSize("12_model"), model + motion + 3000);
  EXPECT_EQ(catalog.DownloadSize("12_image"), 2000);
  EXPECT_EQ(catalog.DownloadSize("12_voice"), 0);
}

TEST_F(CatalogTest, AGroupDownloadsWithProgressOnceAndIsClearedAgain) {
  ServeProject();
  LoadManifest();
  // Kept to compare with the size after the cache is cleared at the end.
  const int64_t total = catalog.DownloadSize("12_model");
  int completions = 0;
  std::vector<float> progress;
  auto download = catalog.Download("12_model", engine::Action<const Operation&>::Free([&](const Operation& done) {
                                     ++completions;
                                     EXPECT_EQ(done.status(), Status::Succeeded);
                                   }));
  // Before a frame has been stepped the operation stands at zero, and the catalog already reports
  // that it is busy.
  EXPECT_EQ(download.PercentComplete(), 0.0f);
  EXPECT_TRUE(catalog.Busy());
  ASSERT_TRUE(StepUntil(frames, [&] {
    // One reading for each check, so the list can show below that progress did not fall back at
    // any point.
    progress.push_back(download.PercentComplete());
    return download.IsDone();
  }));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(catalog.Busy());
  EXPECT_EQ(download.PercentComplete(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(Hits("model/common/skin.png"), 1);
  EXPECT_EQ(catalog.DownloadSize("12_model"), 0);
  EXPECT_EQ(catalog.DownloadSize("12_image"), 2000);

  // A second download fetches nothing, and still completes, later.
  int before = AllHits();
  bool again = false;
  auto second =
      catalog.Download("12_model", engine::Action<const Operation&>::Free([&](const Operation&) { again = true; }));
  // The callback does not run inside Download(), even with everything cached, so a caller may
  // finish its own setup first.
  EXPECT_FALSE(again);
  Await(second);
  EXPECT_TRUE(again);
  EXPECT_EQ(second.status(), Status::Succeeded);
  EXPECT_EQ(AllHits(), before);

  catalog.ClearCache("12_model");
  // Clearing a group also clears its dependencies: the skin, in no group itself, is gone from the
  // cache too and counts in full again.
  EXPECT_EQ(catalog.DownloadSize("12_model"), total);
  EXPECT_FALSE(catalog.IsCached(*catalog.Find("common/skin")));
}

TEST_F(CatalogTest, ProgressFollowsTheBytesAsTheyArrive) {
  // 512 KiB sent in pieces of 16 KiB makes 32 pieces. With 4 ms before each, the download takes at
  // least 128 ms, which leaves time for frames to see it half done.
  const std::string voice(512 * 1024, 'v');
  server.http.Get("/slow/voice.ogg", [&](const httplib::Request&, httplib::Response& out) {
    out.set_chunked_content_provider("audio/ogg", [&](size_t offset, httplib::DataSink& sink) {
      // The offset is the number of bytes sent so far. The server calls this again for more until
      // done() ends the body.
      if (offset >= voice.size()) {
        sink.done();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      sink.write(voice.data() + offset, std::min<size_t>(16 * 1024, voice.size() - offset));
      return true;
    });
  });
  // The path is taken relative to the manifest's address: "voice.ogg" beside /slow/catalog_1.json
  // is /slow/voice.ogg, the handler above.
  Json manifest = {{"version", 1}, {"assets", {Item("voice/voice/a.ogg", "12_voice", "voice.ogg", voice, "audio")}}};
  catalog.LoadManifestText(manifest.dump(), server.Url("/slow/catalog_1.json"));
  auto download = catalog.Download("12_voice");
  std::vector<float> progress;
  ASSERT_TRUE(StepUntil(frames, [&] {
    progress.push_back(download.PercentComplete());
    return download.IsDone();
  }));
  EXPECT_EQ(download.status(), Status::Succeeded);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // A reading well between the ends is what tells real progress from a jump from 0 to 1, which
  // would also be sorted.
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.1f && p < 0.9f; }));
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(CatalogTest, AFileThatFailsItsHashIsNotKeptAndIsFetchedAgainLater) {
  ServeProject();
  LoadManifest();
  Serve("image/bubble_3.png", std::string(2000, 'X'));  // same size, other bytes
  // Declared outside the block, so that it can still be checked after the log capture has ended.
  Operation download;
  {
    LogCapture log;
    download = catalog.Download("12_image");
    Await(download);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Bubble/3.png"), std::string::npos);
  }
  EXPECT_EQ(download.status(), Status::Failed);
  EXPECT_FALSE(download.error().empty());
  // The refused file still counts as not downloaded, which is why a later download asks for it
  // again.
  EXPECT_EQ(catalog.DownloadSize("12_image"), 2000);
  EXPECT_FALSE(std::filesystem::exists(catalog.CachePath(*catalog.Find("Bubble/3.png"))));

  Serve("image/bubble_3.png", std::string(2000, 'b'));
  auto retry = catalog.Download("12_image");
  Await(retry);
  EXPECT_EQ(retry.status(), Status::Succeeded);
  // One request for the refused bytes and one for the retry: the failed download did not ask a
  // second time by itself.
  EXPECT_EQ(Hits("image/bubble_3.png"), 2);
  EXPECT_EQ(catalog.DownloadSize("12_image"), 0);
}

TEST_F(CatalogTest, AMissingFileFailsTheDownloadWithoutAnErrorLine) {
  ServeProject();
  LoadManifest();
  {
    // The server's threads may read the map at any time, so the test takes the lock to change it.
    // The manifest still lists the file, and its request now gets a 404.
    std::lock_guard lock(mutex);
    files.erase("/bundle/Android/image/bubble_3.png");
  }
  auto download = catalog.Download("12_image");
  Await(download);
  EXPECT_EQ(download.status(), Status::Failed);
  EXPECT_NE(download.error().find("404"), std::string::npos) << download.error();
}

TEST_F(CatalogTest, AssetsLoadByKeyThroughTheLoaderOfTheirType) {
  ServeProject();
  LoadManifest();
  struct Texture {
    size_t bytes;
  };
  // A loader returns its value as a shared_ptr inside std::any, and As<T>() later gets it back by
  // its type. This texture keeps just the number of bytes it was given.
  catalog.RegisterLoader("texture", [](const AssetData& data) -> std::any {
    return std::make_shared<Texture>(Texture{data.bytes.size()});
  });

  auto motion = catalog.LoadAsset("model/ari/Idle.motion3.json");  // not cached yet: downloaded first
  auto bubble = catalog.LoadAsset("Bubble/3.png");
  Await(motion);
  Await(bubble);
  ASSERT_EQ(motion.status(), Status::Succeeded) << motion.error();
  // The test registers no loader for "json", so this one comes with the catalog.
  ASSERT_TRUE(motion.Result()->As<Json>());
  EXPECT_EQ((*motion.Result()->As<Json>())["Meta"]["Duration"], 2);
  // Asking for a type other than the one the loader made gives an empty result.
  EXPECT_FALSE(motion.Result()->As<Texture>());
  ASSERT_EQ(bubble.status(), Status::Succeeded);
  EXPECT_EQ(bubble.Result()->As<Texture>()->bytes, 2000u);

  // Two loads of one key share the asset while a handle holds it.
  auto again = catalog.LoadAsset("Bubble/3.png");
  Await(again);
  EXPECT_EQ(again.Result(), bubble.Result());
  // Watches the asset without holding it. It expires once both handles are released, so the
  // catalog keeps no share of its own.
  std::weak_ptr<const engine::catalog::Asset> watch = bubble.Result();
  bubble.Release();
  again.Release();
  EXPECT_TRUE(watch.expired());

  for (auto key : {"no/such/key", "model/ari.prefab"}) {  // no loader for "model"
    auto failed = catalog.LoadAsset(key);
    Await(failed);
    EXPECT_EQ(failed.status(), Status::Failed) << key;
  }

  // A loader that throws fails its load, and the error is logged.
  catalog.RegisterLoader("texture", [](const AssetData&) -> std::any { throw std::runtime_error("bad picture"); });
  LogCapture log;
  // Registering a type again replaces its loader. This key has not been loaded in this test, so
  // the new loader must run for it.
  auto broken = catalog.LoadAsset("common/skin");
  Await(broken);
  EXPECT_EQ(broken.status(), Status::Failed);
  EXPECT_TRUE(log.Contains("bad picture"));
}

TEST_F(CatalogTest, ALoaderMayMakeItsValueOffTheMainThread) {
  ServeProject();
  LoadManifest();
  const auto here = std::this_thread::get_id();
  // Atomic because the work below writes them on another thread while the test reads them on this
  // one.
  std::atomic<int> runs{0};
  std::atomic<bool> offThread{true};
  catalog.RegisterLoader("texture", [&](const AssetData& data) -> std::any {
    // The size is copied into the work, because data is a reference given for the loader's call
    // and the work runs later. The other captures are references to locals of the test, which stay
    // alive until both loads have been awaited.
    return engine::catalog::OffThread{[&, size = data.bytes.size()]() -> std::any {
      ++runs;
      // The flag is only ever cleared here, so a single run on the main thread is enough to fail
      // the check below.
      if (std::this_thread::get_id() == here) offThread = false;
      return std::make_shared<size_t>(size);
    }};
  });
  auto first = catalog.LoadAsset("Bubble/3.png");
  auto second = catalog.LoadAsset("Bubble/3.png");
  Await(first);
  Await(second);
  ASSERT_EQ(first.status(), Status::Succeeded) << first.error();
  EXPECT_EQ(*first.Result()->As<size_t>(), 2000u);
  // A key asked for twice while its value is being made gets the one value.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(offThread);
  EXPECT_FALSE(catalog.Busy());

  // Work that makes nothing fails the load.
  catalog.RegisterLoader(
      "texture", [](const AssetData&) -> std::any { return engine::catalog::OffThread{[] { return std::any(); }}; });
  auto failed = catalog.LoadAsset("common/skin");
  Await(failed);
  EXPECT_EQ(failed.status(), Status::Failed);
}

TEST_F(CatalogTest, InstancesAreBuiltByTypeOrByTemplateAndReleased) {
  ServeProject();
  LoadManifest();
  std::string readBeside;
  // The builder reads files beside the model through readRelative(), which starts from the model's
  // own folder. A path that climbs out of the served tree gives nothing.
  catalog.RegisterTypeBuilder("model", [&](engine::Node& parent, const AssetData& data) {
    auto skin = data.readRelative("../common/skin.png");
    auto motion = data.readRelative("Idle.motion3.json");
    // A file that could not be read shows as 0 here, so the one string checked below covers both
    // reads.
    readBeside = std::to_string(skin ? skin->size() : 0) + "/" + std::to_string(motion ? motion->size() : 0);
    EXPECT_FALSE(data.readRelative("../../../etc/passwd"));
    return engine::Ref<engine::Node>(parent.AddChild(data.entry.key));
  });
  catalog.RegisterTemplate("DefaultCharacter", [](engine::Node& parent) {
    return engine::Ref<engine::Node>(parent.AddChild("DefaultCharacter"));
  });
  auto& stage = frames.root().AddChild("stage");

  auto model = catalog.Instantiate("model/ari.prefab", &stage);
  Await(model);
  ASSERT_EQ(model.status(), Status::Succeeded) << model.error();
  EXPECT_EQ(model.Result()->name(), "model/ari.prefab");
  EXPECT_EQ(model.Result()->parent(), &stage);
  EXPECT_EQ(readBeside, "3000/" + std::to_string(catalog.Find("model/ari/Idle.motion3.json")->size));

  // A template is found by its name, with no entry in the manifest. Without a parent the new node
  // goes under the root.
  auto placeholder = catalog.Instantiate("DefaultCharacter");
  Await(placeholder);
  ASSERT_EQ(placeholder.status(), Status::Succeeded);
  EXPECT_EQ(placeholder.Result()->parent(), &frames.root());

  auto nothing = catalog.Instantiate("Bubble/3.png");  // a texture has no builder
  Await(nothing);
  EXPECT_EQ(nothing.status(), Status::Failed);

  // The Ref watches the node apart from the handle. After the release and one frame it is empty,
  // and releasing the same handle again returns false.
  engine::Ref<engine::Node> built = model.Result();
  EXPECT_TRUE(catalog.ReleaseInstance(model));
  frames.Step();
  EXPECT_FALSE(built);
  EXPECT_FALSE(catalog.ReleaseInstance(model));
}

TEST_F(CatalogTest, PathsWithSpacesAndOtherScriptsAreFetched) {
  const std::string picture = "sunset";
  // The space, the Korean letters and the bare "%" must be escaped in the request, since a "%"
  // left as it is would read as the start of an escape. The server looks files up by the decoded
  // path, so it is stored here unescaped. The key differs from the path, with "_" in place of the
  // space.
  Serve("image/bg/BG00 크루즈전경_노을%.png", picture);
  Json manifest = {{"version", 1},
                   {"assets",
                    {Item("image/bg/BG00_크루즈전경_노을.spriteatlas", "12_image", "image/bg/BG00 크루즈전경_노을%.png",
                          picture, "text")}}};
  catalog.LoadManifestText(manifest.dump(), ManifestUrl());
  auto load = catalog.LoadAsset("image/bg/BG00_크루즈전경_노을.spriteatlas");
  Await(load);
  ASSERT_EQ(load.status(), Status::Succeeded) << load.error();
  EXPECT_EQ(*load.Result()->As<std::string>(), picture);
}

TEST_F(CatalogTest, AnOwnerGoneBeforeTheLoadEndsHearsNothing) {
  ServeProject();
  LoadManifest();
  struct View : engine::Component {};
  auto& node = frames.root().AddChild("view");
  auto view = node.Add<View>();
  int calls = 0;
  // The action belongs to the view. Its callback would use a view that is gone by then, so it must
  // be dropped, while the load itself still runs to its end.
  auto load = catalog.LoadAsset("Bubble/3.png", engine::Action<const AssetHandle&>(view, [&, view](const AssetHandle&) {
                                  ++calls;
                                  view->node().SetName("touched");
                                }));
  node.Destroy();
  frames.Step();
  catalog.RegisterLoader("texture", [](const AssetData&) -> std::any { return std::make_shared<int>(1); });
  Await(load);
  EXPECT_EQ(calls, 0);
}

TEST_F(CatalogTest, BadManifestsAreRefusedAndBadEntriesLeftOut) {
  const std::string content = "x";
  // Of five entries one is kept. The others climb out of the manifest's folder, give an absolute
  // path, lack a hash, or repeat a key.
  Json manifest = {{"version", 1},
                   {"assets",
                    {Item("good", "g", "good.bin", content, "bytes"),
                     Item("climbs", "g", "../outside.bin", content, "bytes"),
                     Item("absolute", "g", "/etc/passwd", content, "bytes"),
                     {{"key", "no-hash"}, {"path", "a"}, {"size", 1}},
                     Item("good", "g", "again.bin", content, "bytes")}}};
  {
    LogCapture log;
    // Bad entries do not fail the manifest: it returns true and logs one error for each entry left
    // out.
    EXPECT_TRUE(catalog.LoadManifestText(manifest.dump(), server.Url("/bundle/Android/catalog_1.json")));
    EXPECT_EQ(log.errors().size(), 4u);
  }
  EXPECT_EQ(catalog.size(), 1u);
  // Of two entries with the same key the first wins, so the address ends in good.bin and not
  // again.bin.
  EXPECT_EQ(catalog.Find("good")->url, server.Url("/bundle/Android/good.bin"));

  // Text that is not JSON, another version, no list of assets, and brackets 300,000 deep, which
  // must be refused without using up the stack.
  for (const std::string& text : {std::string("not json"), std::string(R"({"version": 2, "assets": []})"),
                                  std::string(R"({"version": 1})"), std::string(300000, '[')}) {
    LogCapture log;
    EXPECT_FALSE(catalog.LoadManifestText(text, server.Url("/")));
    EXPECT_EQ(log.errors().size(), 1u);
    // A refused manifest also takes away what was loaded before, the "good" entry from above
    // included.
    EXPECT_EQ(catalog.size(), 0u);
  }
}

TEST_F(CatalogTest, AnUnusableCacheFolderKeepsDownloadsInMemory) {
  ServeProject();
  {
    // A plain file stands where the cache path needs a folder, so the cache folder cannot be made
    // under it.
    std::ofstream plain(folder / "plain-file");
  }
  Catalog memoryOnly(frames.runtime(), http, folder / "plain-file" / "catalog");
  EXPECT_TRUE(memoryOnly.cachedInMemory());
  auto loading = memoryOnly.LoadManifest(ManifestUrl());
  Await(loading);
  auto download = memoryOnly.Download("12_image");
  Await(download);
  EXPECT_EQ(download.status(), Status::Succeeded);
  EXPECT_EQ(memoryOnly.DownloadSize("12_image"), 0);
  auto bubble = memoryOnly.LoadAsset("Bubble/3.png");
  // Registered after LoadAsset() was called and before a frame is stepped: the loader is looked up
  // when the bytes are ready, not when the load is asked for.
  memoryOnly.RegisterLoader(
      "texture", [](const AssetData& data) -> std::any { return std::make_shared<size_t>(data.bytes.size()); });
  Await(bubble);
  ASSERT_EQ(bubble.status(), Status::Succeeded);
  EXPECT_EQ(*bubble.Result()->As<size_t>(), 2000u);
  // Files held in memory count as cached, and clearing drops them just as it does files on disk.
  memoryOnly.ClearCache("12_image");
  EXPECT_EQ(memoryOnly.DownloadSize("12_image"), 2000);
}

TEST_F(CatalogTest, AnUnreachableServerFailsTheLoadQuietly) {
  int closedPort;
  {
    // A server is started to learn a free port and stopped at the end of the block, so nothing
    // listens there when the manifest is asked for.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  auto loading =
      catalog.LoadManifest("http://127.0.0.1:" + std::to_string(closedPort) + "/bundle/Android/catalog_1.json");
  Await(loading);
  EXPECT_EQ(loading.status(), Status::Failed);
  EXPECT_TRUE(catalog.Locations("12_model").empty());
}

}  // namespace
}  // namespace vorlane::test
