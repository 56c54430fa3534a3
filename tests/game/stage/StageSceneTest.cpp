#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// The stage of the real story scene: the fixture's pier_night has no picture to load, so the night sky
// stands in for it; its illustration first_meeting comes from the server.
// Saves what the screen shows when VORLANE_SHOT_DIR names a folder.
void Keep(vorlane::test::Screen& screen, const std::string& name) {
  auto picture = screen.Shot();
  if (const char* folder = std::getenv("VORLANE_SHOT_DIR"))
    engine::gfx::SavePng(picture, std::string(folder) + "/" + name + ".png");
}

TEST(StageScene, ABackgroundAndAnIllustrationOnTheRealStage) {
  GameSceneWorld world;
  vorlane::test::Screen screen(world.frames, {540, 960});
  world.frames.runtime().device().screenWidth = 540;
  world.frames.runtime().device().screenHeight = 960;
  vorlane::test::LogCapture log;  // the background that does not load says so
  ASSERT_TRUE(world.Play(
      Json::array({GameSceneWorld::Row(1, "background", "pier_night"),
                   GameSceneWorld::Row(2, "illust", "first_meeting"), GameSceneWorld::Row(3, "clear_screen")}),
      102, {{"background", {{{"image_name", "pier_night"}}}}, {"illust", {{{"image_name", "first_meeting"}}}}}));
  auto& game = world.driver();
  for (auto& channel : game.SoundGroup) EXPECT_TRUE(channel);
  EXPECT_EQ(game.PoolSpriteBG.size(), 3u);
  ASSERT_TRUE(game.DictIllusts.contains("first_meeting"));

  world.Run(0.2);
  EXPECT_TRUE(game.IsDefaultBG());
  EXPECT_TRUE(game.defaultBG->node().activeInHierarchy());
  EXPECT_EQ(world.PlayingScriptNo(), 2) << "a background needs no tap";

  auto& illust = *game.DictIllusts.at("first_meeting");
  EXPECT_TRUE(illust.node().activeInHierarchy());
  Keep(screen, "stage_scene_default_background");
  world.Run(2.2);
  EXPECT_EQ(illust.spriteRenderer->color(), glm::vec4(1));
  Keep(screen, "stage_scene_illustration");
  EXPECT_EQ(world.PlayingScriptNo(), 2) << "the illustration waits for its tap";
  world.Tap();  // the author's alert of the missing background goes first
  world.Run(0.5);
  world.Tap();
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 3);
  EXPECT_FALSE(illust.node().activeInHierarchy()) << "cleared by the next row";
  EXPECT_TRUE(game.defaultBG->node().activeInHierarchy());
}

}  // namespace
