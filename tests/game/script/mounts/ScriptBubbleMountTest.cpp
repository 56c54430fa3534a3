/*
 * Loads bubble pictures from the local cache, the content catalogue and the server, and checks the
 * stretch borders they take from the project's bubbleSprite rows. SetUp builds those rows before a
 * mount is made, since the mount finds its row by id. Loading starts in the mount's constructor,
 * so a test has to save, serve or catalogue the bytes before it calls Mount. Completions add to a
 * shared counter, which the tests wait on by stepping frames.
 */
#include <memory>

#include "game/script/mounts/MountStage.h"
#include "game/script/mounts/ScriptBubbleMount.h"

namespace vorlane::test {
namespace {

using Vorlane::ScriptBubbleMount;

class BubbleMountTest : public ::testing::Test {
 protected:
  MountStage stage;
  int calls = 0;

  void SetUp() override {
    // The values mix strings and numbers on purpose: "12" and 8 both have to be read, and "wide"
    // has to give 0. Row 2 has a border of 12 that must not show, because its is_slice is "true"
    // and not 1.
    stage.Project({{"bubbleSprite",
                    {{{"bubble_sprite_id", 1},
                      {"is_slice", "1"},
                      {"border_left", "12"},
                      {"border_right", 8},
                      {"border_top", "6.5"},
                      {"border_bottom", "wide"}},
                     {{"bubble_sprite_id", 2}, {"is_slice", "true"}, {"border_left", 12}},
                     {{"bubble_sprite_id", 3}, {"is_slice", 0}}}}});
  }
  // The key serves twice, as the cache key and as the path in the server address.
  std::shared_ptr<ScriptBubbleMount> Mount(const std::string& id, const std::string& key) {
    return std::make_shared<ScriptBubbleMount>(id, stage.Url(key), key, engine::Callback::Free([this] { ++calls; }));
  }
};

TEST_F(BubbleMountTest, OnlyAnExactOneSlicesAndBadBordersReadZero) {
  struct Case {
    const char* id;
    bool sliced;
    glm::vec4 border;  // left, bottom, right, top
  };
  // No row has id 9, so that mount gets its picture with zero borders.
  for (auto [id, sliced, border] : {Case{"1", true, {12, 0, 8, 6.5f}}, Case{"2", false, {0, 0, 0, 0}},
                                    Case{"3", false, {0, 0, 0, 0}}, Case{"9", false, {0, 0, 0, 0}}}) {
    std::string key = std::string("bubble/") + id + ".png";
    stage.store.SaveRaw(key, Png(40, 30));
    auto mount = Mount(id, key);
    ASSERT_TRUE(mount->isMounted) << id;  // from the cache, at once
    EXPECT_EQ(mount->IsSliced(), sliced) << id;
    ASSERT_TRUE(mount->sprite);
    EXPECT_EQ(mount->sprite->border, border) << id;
    EXPECT_EQ(mount->sprite->size(), glm::vec2(40, 30));
    EXPECT_EQ(mount->sprite->pivot, glm::vec2(0.5f, 0.5f));
  }
  EXPECT_EQ(calls, 4);
  // Every picture was in the cache, so the server was never asked.
  EXPECT_EQ(stage.AllHits(), 0);
}

TEST_F(BubbleMountTest, TheCatalogueKeyFollowsTheStorageKeysExtension) {
  // The key is built from the bubble's id and the extension: the folder "b" is dropped, and
  // without an extension nothing is added.
  for (auto [key, catalogueKey] :
       {std::pair{"b/1.png", "Bubble/1.png"}, {"b/1.jpg", "Bubble/1.jpg"}, {"b/1", "Bubble/1"}}) {
    stage.store.SaveRaw(key, Png());
    EXPECT_EQ(Mount("1", key)->addressableKey, catalogueKey);
  }
}

// The catalogue holds the picture; how it stretches comes from the project's bubble set either way.
TEST_F(BubbleMountTest, FromTheCatalogueSlicedAsTheSetSaysElseDownloadedAndCached) {
  // The bytes are served first because Catalogue reads them to write their size and digest, and
  // throws for a path that isn't served.
  stage.Serve("cat/1.png", Png());
  stage.Catalogue({{"Bubble/1.png", "cat/1.png", "texture"}});
  auto fromCatalogue = Mount("1", "b/1.png");
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  EXPECT_TRUE(fromCatalogue->isMounted && fromCatalogue->isAddressable);
  EXPECT_EQ(fromCatalogue->sprite->border, glm::vec4(12, 0, 8, 6.5f));
  fromCatalogue->DestroyAddressable();
  EXPECT_FALSE(fromCatalogue->sprite);

  stage.Serve("b/3.png", Png());
  auto downloaded = Mount("3", "b/3.png");
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 2; }));
  EXPECT_TRUE(downloaded->isMounted);
  EXPECT_FALSE(downloaded->isAddressable);
  EXPECT_TRUE(stage.store.FileExists("b/3.png"));
  downloaded->DestroyAddressable();  // a downloaded sprite stays
  EXPECT_TRUE(downloaded->sprite);
}

TEST_F(BubbleMountTest, BytesThatAreNoPictureCompleteUnmountedOnce) {
  LogCapture log;
  stage.Serve("b/1.png", Bytes("<html>"));
  auto mount = Mount("1", "b/1.png");
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  // Goes on for another 1.5 seconds so that a late second completion would be counted.
  stage.world.frames.Run(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(mount->isMounted);
  // Bytes that don't decode must not stay in the cache, where the next mount would find them.
  EXPECT_FALSE(stage.store.FileExists("b/1.png"));
}

}  // namespace
}  // namespace vorlane::test
