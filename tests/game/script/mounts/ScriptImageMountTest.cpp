/*
 * Follows script pictures through the places they can come from: the catalogue, the cache and the
 * server. SetUp gives the project its picture rows, and a mount made from a kind and a name looks
 * its row up there, while an emoticon brings its own data as JSON. Loading starts in the
 * constructor, so the cache, the served files and the catalogue must be ready before the mount is
 * made. Completion shows in two ways, the mount's loadComplete and the fixture's call counter; the
 * tests use the first to wait and the second to prove that a mount reports once per load.
 */
#include <memory>

#include "game/script/mounts/MountStage.h"
#include "game/script/mounts/ScriptImageMount.h"

namespace vorlane::test {
namespace {

using Vorlane::ScriptImageMount;

// Pictures of the project: one of each kind, each at its own address and cache key.
class ImageMountTest : public ::testing::Test {
 protected:
  MountStage stage;
  int calls = 0;

  // The rows share one scale (2.5) and one pair of offsets (3 and -4), so a test can tell a value
  // read from the row from a default. No test serves "nowhere", so its address answers 404.
  void SetUp() override {
    auto row = [&](int id, const std::string& name, const std::string& path) {
      return engine::Json{{"id", id},          {"image_name", name}, {"image_url", stage.Url(path)},
                          {"image_key", path}, {"game_scale", 2.5},  {"offset_x", 3},
                          {"offset_y", -4},    {"speaker", "Ari"}};
    };
    stage.Project({{"backgrounds", {row(1, "harbour", "bg/harbour.png"), row(2, "nowhere", "bg/nowhere.png")}},
                   {"minicuts", {row(3, "key", "minicut/key.png")}},
                   {"illusts", {row(4, "lights", "illust/lights.png")}}});
  }

  std::shared_ptr<ScriptImageMount> Mount(const std::string& kind, const std::string& name) {
    return std::make_shared<ScriptImageMount>(kind, name, engine::Callback::Free([this] { ++calls; }));
  }
  std::shared_ptr<ScriptImageMount> Emoticon(engine::Json element, const std::string& kind = "emoticon") {
    return std::make_shared<ScriptImageMount>(kind, element, engine::Callback::Free([this] { ++calls; }));
  }
  // Waits on the mount's own flag and not on the counter, so it works with several mounts at once.
  // It says nothing about success: a mount that gave up has settled too.
  bool Settle(const std::shared_ptr<ScriptImageMount>& mount) {
    return stage.StepUntil([&] { return mount->loadComplete; });
  }
};

TEST_F(ImageMountTest, CataloguePicturesComeAsTheirAtlasSprite) {
  stage.Serve("bg/harbour.png", Png(8, 6));
  stage.Serve("illust/lights.png", Png());
  stage.Catalogue({{"image/bg/harbour.spriteatlas", "bg/harbour.png", "texture"},
                   {"image/illust/lights.spriteatlas", "illust/lights.png", "texture"}});

  auto background = Mount("background", "harbour");
  // Settling them one after the other is fine, as both go on loading while frames are stepped for
  // the first.
  auto illust = Mount("illust", "lights");
  ASSERT_TRUE(Settle(background) && Settle(illust));
  for (auto& mount : {background, illust}) {
    EXPECT_TRUE(mount->isMounted && mount->isAddressable);
    ASSERT_TRUE(mount->sprite);
    EXPECT_EQ(mount->sprite->name, mount->imageName);
  }
  EXPECT_EQ(background->sprite->size(), glm::vec2(8, 6));
  EXPECT_EQ(background->gameScale, 1);  // a catalogue background is drawn at its own size
  EXPECT_EQ(illust->gameScale, 2.5f);
  EXPECT_EQ(illust->offsetY, -4);
  EXPECT_EQ(calls, 2);
  // Releasing drops both the sprite and the atlas handle, so it comes after the checks that read
  // the sprite.
  background->DestroyAddressable();
  EXPECT_FALSE(background->sprite);
  EXPECT_FALSE(background->mountedAtalsAddressable.IsValid());
}

TEST_F(ImageMountTest, ACatalogueAssetThatDoesNotLoadFallsBackToTheAddress) {
  // Catalogue takes size and digest from these same bytes, so the manifest matches the file and
  // what fails is turning it into a picture.
  stage.Serve("cat/lights.png", Bytes("not a picture"));
  stage.Serve("illust/lights.png", Png());
  stage.Catalogue({{"image/illust/lights.spriteatlas", "cat/lights.png", "texture"}});
  LogCapture log;
  auto mount = Mount("illust", "lights");
  ASSERT_TRUE(Settle(mount));
  EXPECT_TRUE(mount->isMounted && mount->sprite);
  EXPECT_FALSE(mount->isAddressable);
  EXPECT_TRUE(log.Contains(">> Failed LoadAssetAsync lights / "));
  // The one request for the project's own address shows that the fallback downloaded the picture.
  EXPECT_EQ(stage.Hits("illust/lights.png"), 1);
}

// For these kinds being mounted means that the file is in the cache; the texture doesn't exist
// until CreateRealtimeSprite is called.
TEST_F(ImageMountTest, DownloadedBackgroundsAndMinicutsAreOnlyCachedUntilTheirFirstShow) {
  stage.Serve("bg/harbour.png", Png());
  stage.Serve("minicut/key.png", Png());
  auto background = Mount("background", "harbour");
  auto moveIn = Mount("move_in", "harbour");  // never from the catalogue: the same picture by address
  auto minicut = Mount("minicut", "key");
  ASSERT_TRUE(Settle(background) && Settle(moveIn) && Settle(minicut));
  for (auto& mount : {background, moveIn, minicut}) {
    EXPECT_TRUE(mount->isMounted);
    EXPECT_FALSE(mount->isAddressable);
    EXPECT_FALSE(mount->texture) << mount->template_;
  }
  EXPECT_EQ(background->gameScale, 2.5f);
  EXPECT_TRUE(stage.store.FileExists("bg/harbour.png"));
  EXPECT_TRUE(stage.store.FileExists("minicut/key.png"));

  // Reads the cached file and makes texture and sprite together, without stepping a frame.
  ASSERT_TRUE(background->CreateRealtimeSprite());
  EXPECT_TRUE(background->sprite && background->texture);

  // The next page finds it in the cache and asks nobody.
  int before = stage.AllHits();
  auto again = Mount("background", "harbour");
  // Checked right after the constructor with no frame stepped: a cached picture completes inside
  // it.
  EXPECT_TRUE(again->isMounted && again->loadComplete);
  EXPECT_EQ(stage.AllHits(), before);
}

TEST_F(ImageMountTest, IllustrationsFromTheCacheOrByAddressHaveTheirSpriteAtOnce) {
  // The cached picture is 5 by 5 and the one served later 3 by 3, so the size tells which source
  // was used.
  stage.store.SaveRaw("illust/lights.png", Png(5, 5));
  auto cached = Mount("illust", "lights");
  EXPECT_TRUE(cached->isMounted);
  ASSERT_TRUE(cached->sprite);
  EXPECT_EQ(cached->sprite->size(), glm::vec2(5, 5));
  EXPECT_EQ(stage.Hits("illust/lights.png"), 0);

  // A second load goes through the cache again and reports again.
  cached->LoadImage();
  // One call from the constructor and one from LoadImage: completion is reported per load, not
  // once per mount.
  EXPECT_EQ(calls, 2);

  // With the file gone the next mount has to go to the server, and it must write the file back.
  stage.store.DeleteFile("illust/lights.png");
  stage.Serve("illust/lights.png", Png(3, 3));
  auto fetched = Mount("illust", "lights");
  ASSERT_TRUE(Settle(fetched));
  ASSERT_TRUE(fetched->isMounted && fetched->sprite);
  EXPECT_EQ(fetched->sprite->size(), glm::vec2(3, 3));
  EXPECT_TRUE(stage.store.FileExists("illust/lights.png"));
}

TEST_F(ImageMountTest, ADamagedCacheFileIsFetchedOnceMore) {
  // The file exists, so the cache is tried first; its bytes don't decode, and the mount turns to
  // the address.
  stage.store.SaveRaw("illust/lights.png", std::string_view("not a picture"));
  stage.Serve("illust/lights.png", Png());
  LogCapture log;
  auto mount = Mount("illust", "lights");
  ASSERT_TRUE(Settle(mount));
  EXPECT_TRUE(mount->isMounted && mount->sprite);
  EXPECT_EQ(stage.Hits("illust/lights.png"), 1);
  EXPECT_EQ(calls, 1);
  // The download has replaced the damaged file. Png gives the same bytes for the same size, so
  // they can be compared directly.
  EXPECT_EQ(*stage.store.LoadRaw("illust/lights.png"), Png());
}

TEST_F(ImageMountTest, EmoticonsTakeTheirKeyFromTheStorageKeysExtension) {
  auto element = [&](const std::string& key) {
    return engine::Json{{"image_name", "heart"}, {"image_url", stage.Url(key)}, {"image_key", key}, {"speaker", "Ari"}};
  };
  stage.Serve("emo/heart.png", Png());
  stage.Catalogue({{"image/emoticon/heart.png", "emo/heart.png", "texture"}});
  auto fromCatalogue = Emoticon(element("emo/heart.png"));
  ASSERT_TRUE(Settle(fromCatalogue));
  EXPECT_TRUE(fromCatalogue->isAddressable && fromCatalogue->sprite);
  // The element gives no scale; 10 is what an emoticon gets.
  EXPECT_EQ(fromCatalogue->gameScale, 10);

  // No ".png" or ".jpg" in the key: no catalogue key, so the address serves it.
  stage.Serve("emo/heart.img", Png());
  auto byAddress = Emoticon(element("emo/heart.img"));
  EXPECT_EQ(byAddress->addressableKey, "");
  ASSERT_TRUE(Settle(byAddress));
  EXPECT_TRUE(byAddress->isMounted);
  EXPECT_FALSE(byAddress->isAddressable);
  EXPECT_EQ(byAddress->speaker, "Ari");
}

TEST_F(ImageMountTest, BadDataCompletesOnceUnmounted) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ScriptImageMount>()> make;
  };
  // Each entry breaks one step of the lookup: the kind, the name, the pairing of emoticon data
  // with its kind, the speaker, and the address. The mounts are made inside the loop so that their
  // calls fall after the counter is reset.
  std::vector<Case> cases = {
      {"unknown kind", [&] { return Mount("poster", "harbour"); }},
      {"no such picture", [&] { return Mount("background", "moon"); }},
      {"emoticon of another kind", [&] { return Emoticon({{"image_name", "x"}, {"speaker", "Ari"}}, "image"); }},
      {"emoticon without a speaker", [&] { return Emoticon({{"image_name", "x"}, {"image_key", "x.png"}}); }},
      {"emoticon without an address", [&] { return Emoticon({{"image_name", "x"}, {"speaker", "Ari"}}); }},
  };
  for (auto& c : cases) {
    LogCapture log;
    calls = 0;
    auto mount = c.make();
    // A few frames more, so that a second completion would show up in the count.
    stage.world.frames.Run(0.1);
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_FALSE(mount->isMounted) << c.what;
    EXPECT_TRUE(mount->loadComplete) << c.what;
  }
}

TEST_F(ImageMountTest, AFailedDownloadIsResentUntilItComes) {
  LogCapture log;
  auto mount = Mount("illust", "lights");  // not served yet
  // The second request proves a resend after the first 404. The counter must still be 0 then,
  // because a failed try is not a completion.
  ASSERT_TRUE(stage.StepUntil([&] { return stage.Hits("illust/lights.png") >= 2; }));
  EXPECT_EQ(calls, 0);
  stage.Serve("illust/lights.png", Png());
  ASSERT_TRUE(Settle(mount));
  EXPECT_TRUE(mount->isMounted);
  EXPECT_EQ(calls, 1);
  // The failure count is static, shared by all downloads, and a success sets it back to 0.
  EXPECT_EQ(Vorlane::NetworkLoader::downloadFailCount, 0);
}

TEST_F(ImageMountTest, WhenTheDownloadCheckGivesUpTheMountCompletesUnmounted) {
  LogCapture log;
  // Set before the mount is made, since its constructor starts the download. One failure takes the
  // count from 9 to 10, so a single request is enough to reach the limit.
  Vorlane::NetworkLoader::downloadFailCount = 9;  // the next failure is the tenth
  auto mount = Mount("background", "nowhere");
  ASSERT_TRUE(Settle(mount));
  EXPECT_FALSE(mount->isMounted);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Vorlane::NetworkLoader::isDownloadFailMessageShow);
  stage.world.frames.Run(2);
  EXPECT_EQ(stage.Hits("bg/nowhere.png"), 1);  // given up: not sent again
  EXPECT_EQ(calls, 1);
}

TEST_F(ImageMountTest, AfterThePopupAMountStillGivesUpItsOwnDownload) {
  LogCapture log;
  // With the message already shown, the shared count no longer ends the download; the mount stops
  // after ten tries of its own.
  Vorlane::NetworkLoader::isDownloadFailMessageShow = true;  // told once, in an earlier episode
  auto mount = Mount("minicut", "key");
  ASSERT_TRUE(Settle(mount));
  EXPECT_FALSE(mount->isMounted);
  EXPECT_EQ(calls, 1);
  int tries = stage.Hits("minicut/key.png");
  EXPECT_EQ(tries, 10);
  stage.world.frames.Run(3);
  EXPECT_LE(stage.Hits("minicut/key.png"), tries + 1);  // at most the resend already on its way
}

}  // namespace
}  // namespace vorlane::test
