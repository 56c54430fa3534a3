/*
 * Checks how the set of speech bubbles is cached in the save file under BubbleVer and
 * BubbleDetail. A build writes the set it receives, the next request names the saved version, and
 * a reply without a set is completed from the cache. The tests that start from a cache write the
 * save keys first and then call InitStoryInfo, which reads them into the story manager.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/core/SaveFile.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;
using Vorlane::SaveFile;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

TEST(BubbleCache, TheFirstSetIsSavedWithItsVersion) {
  GameWorld world;
  // With nothing saved the request names version 0, and merely building the request must not
  // create the key.
  EXPECT_EQ(world.story->BuildStoryInfoRequest()["userBubbleVersion"], 0);
  EXPECT_FALSE(SaveFile::HasKey("BubbleVer"));
  world.Build(GameWorld::Fixture());
  EXPECT_EQ(SaveFile::GetInt("BubbleVer"), 2);
  auto saved = engine::ParseJson(SaveFile::GetString("BubbleDetail"));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->contains("talk"));

  // The next request names the saved version.
  LogCapture log;
  world.story->RequestPackageStoryInfo();
  EXPECT_EQ(world.story->BuildStoryInfoRequest()["userBubbleVersion"], 2);
}

TEST(BubbleCache, ASetWithoutAMasterIsSavedUnderTheVersionHeld) {
  GameWorld world;
  // The world already exists at this point, so the planted keys take effect through the
  // InitStoryInfo call below.
  SaveFile::SetInt("BubbleVer", 5);
  SaveFile::SetString("BubbleDetail", R"({"talk": {"normal": []}})");
  world.story->InitStoryInfo();
  Json detail = GameWorld::Fixture();
  // The master carries the version. Without it the new set still replaces the cached one, seen by
  // the "feeling" group that the planted set lacks, while the number stays 5.
  detail.erase("bubbleMaster");
  world.Build(std::move(detail));
  EXPECT_EQ(SaveFile::GetInt("BubbleVer"), 5);
  EXPECT_TRUE(engine::ParseJson(SaveFile::GetString("BubbleDetail"))->contains("feeling"));
}

TEST(BubbleCache, AReplyWithoutASetIsCompletedFromTheCacheWhichStays) {
  GameWorld world;
  const std::string cached =
      R"({"yell":{"normal":[{"bubble_sprite_id":"40","bubble_sprite_url":"u40","bubble_sprite_key":"k40"}]}})";
  SaveFile::SetInt("BubbleVer", 3);
  SaveFile::SetString("BubbleDetail", cached);
  world.story->InitStoryInfo();
  EXPECT_EQ(world.story->CurrentBubbleSetVersion(), 3);
  Json detail = GameWorld::Fixture();
  // Both the set and its master go, so the reply brings nothing to save and the comparison with
  // the cached text can be exact.
  detail.erase("bubbleSet");
  detail.erase("bubbleMaster");
  world.Build(std::move(detail));
  EXPECT_EQ(SaveFile::GetString("BubbleDetail"), cached) << "the cache is not written";
  EXPECT_TRUE(world.story->GetNodeBubbleSet().contains("yell"));
  // Sprite 40 exists in the planted cache alone, so finding the group and its URL proves that the
  // lookups were filled from there.
  EXPECT_NE(world.story->GetBubbleGroupJSON("yell", "normal"), nullptr);
  EXPECT_EQ(*world.story->bubbleID_Dictionary.Find("40"), "u40");
}

TEST(BubbleCache, AnUnreadableCacheAsksAsAClientWithoutOne) {
  GameWorld world;
  SaveFile::SetInt("BubbleVer", 3);
  SaveFile::SetString("BubbleDetail", "{not json");
  LogCapture log;
  world.story->InitStoryInfo();
  // The saved 3 is not used, because a version without a readable set would claim bubbles that the
  // client does not hold.
  EXPECT_EQ(world.story->CurrentBubbleSetVersion(), 0);
  EXPECT_TRUE(log.Contains("the saved bubble set does not read"));
}

TEST(BubbleCache, ASetOfTheWrongTypeIsNotSaved) {
  GameWorld world;
  // The first build supplies a good set, in memory and in the save file, for the second one to
  // fall back on.
  world.Build(GameWorld::Fixture());
  Json detail = GameWorld::Fixture();
  detail["bubbleSet"] = 42;
  LogCapture log;
  world.Build(std::move(detail));
  EXPECT_TRUE(engine::ParseJson(SaveFile::GetString("BubbleDetail"))->contains("talk"));
  EXPECT_TRUE(world.story->GetNodeBubbleSet().contains("talk")) << "the set held stands in for it";
}

TEST(BubbleCache, TheCacheSurvivesARestart) {
  vorlane::test::TempFolder folder;
  {
    // The inner block plays the first run of the game. The world is destroyed before the store it
    // was declared after, and both are gone before a second store opens the same folder.
    engine::store::Store device(folder.path());
    GameWorld world;
    world.Build(GameWorld::Fixture());
  }
  engine::store::Store device(folder.path());
  GameWorld world;
  LogCapture log;
  world.story->InitStoryInfo();
  EXPECT_EQ(world.story->CurrentBubbleSetVersion(), 2);
  Json detail = GameWorld::Fixture();
  // The master stays in this reply and the set alone is missing, so the five sprites can come from
  // nowhere but the folder on disk.
  detail.erase("bubbleSet");
  world.Build(std::move(detail));
  EXPECT_EQ(world.story->bubbleID_Dictionary.size(), 5u) << "the sprites come from the saved set";
}

}  // namespace
