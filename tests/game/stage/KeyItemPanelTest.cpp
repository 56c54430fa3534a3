#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/stage/support/GameSceneWorld.h"
#include "game/story/records/ItemData.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using vorlane::test::GameSceneWorld;

// The key-item panel of the real story view: it fades in over half a second and only then lets the
// row go on, shows the item's picture, and fades away again.
TEST(KeyItemPanel, FadesInThenReleasesTheRowWithThePictureAndFadesOut) {
  // The fixture's bubble set lacks two master keys; those complaints are its own.
  vorlane::test::LogCapture log;
  GameSceneWorld world;
  vorlane::test::Screen screen(world.frames, {540, 960});
  ASSERT_TRUE(
      world.Play(engine::Json::array({GameSceneWorld::Row(1, "narration", "Something glints in the chart case.")})));
  auto& view = world.view();
  ASSERT_TRUE(view.keyItemCanvas && view.keyItemImage);

  Vorlane::ItemData key(
      engine::Json{{"item_name", "Brass key"}, {"image_url", world.server.Url("/cdn/key.png")}, {"image_key", "key"}});
  world.driver().isActionHold = true;
  view.ShowKeyItemUI(key);
  world.Run(0.25);
  float half = view.keyItemCanvas->alpha();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  EXPECT_TRUE(world.driver().isActionHold) << "the row waits while the panel comes in";
  world.Run(0.35);
  EXPECT_FLOAT_EQ(view.keyItemCanvas->alpha(), 1);
  EXPECT_FALSE(world.driver().isActionHold) << "and goes on once it is there";
  ASSERT_TRUE(world.Until([&] { return view.keyItemImage->isLoadComplete; }));
  ASSERT_TRUE(view.keyItemImage->targetImage);
  EXPECT_TRUE(view.keyItemImage->targetImage->sprite()) << "the item's picture is in the panel";
  world.Run(0.1);
  // At its own size the fixture's picture would be wider than the panel: it is kept inside.
  engine::Rect panel = engine::gfx::CanvasRectOf(view.keyItemCanvas->node());
  engine::Rect picture = engine::gfx::CanvasRectOf(view.keyItemImage->node());
  EXPECT_TRUE(panel.Contains(picture.Min()) && panel.Contains(picture.Max()))
      << picture.x << "," << picture.y << " " << picture.width << "x" << picture.height;
  if (const char* shots = std::getenv("VORLANE_SHOTS")) {
    world.Run(0.5);
    screen.display().SaveShot(std::string(shots) + "/key-item.png");
  }

  view.HideKeyItemUI();
  world.Run(0.6);
  EXPECT_FLOAT_EQ(view.keyItemCanvas->alpha(), 0);
}

}  // namespace
