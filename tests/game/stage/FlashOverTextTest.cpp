#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Node.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using vorlane::test::GameSceneWorld;

// How many pixels of the rectangle (window pixels from the lower left) differ between the two frames
// by more than a tint would move them.
int ChangedIn(const engine::gfx::Bitmap& a, const engine::gfx::Bitmap& b, engine::Rect r) {
  int changed = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++changed;
    }
  return changed;
}

// The white flash washes over the stage, never over a line of text: at its brightest the narration
// box reads as before, while the stage around it is white.
TEST(FlashOverText, TheNarrationStaysReadableThroughTheFlash) {
  auto window = engine::gfx::Window::Open({.title = "story", .size = {270, 480}, .visible = false, .vsync = false});
  ASSERT_TRUE(window);
  vorlane::test::LogCapture log;  // the fixture's project lacks some of what the story view reads
  GameSceneWorld world;
  auto display = std::make_unique<engine::gfx::Display>(world.frames.runtime(), window.get());
  world.frames.runtime().device().screenWidth = 270;
  world.frames.runtime().device().screenHeight = 480;
  ASSERT_TRUE(world.Play(engine::Json::array({GameSceneWorld::Row(1, "narration", "The lanterns are lit.")})));
  world.Run(0.5);
  auto shot = [&] {
    world.frames.Step();
    return display->Capture();
  };
  auto plain = shot();

  auto& view = *Vorlane::ViewGame::main;
  auto* canvas = engine::gfx::Canvas::All().back();
  engine::Rect box = engine::gfx::CanvasRectOf(view.boxImage->node());
  glm::vec2 low = canvas->CanvasToScreen({box.x, box.y}),
            high = canvas->CanvasToScreen({box.x + box.width, box.y + box.height});
  engine::Rect inside{low.x + 8, low.y + 8, high.x - low.x - 16, high.y - low.y - 16};
  engine::Rect above{0, high.y + 10, 270, 40};
  ASSERT_GT(inside.width, 20);
  ASSERT_LT(above.y + above.height, 480);

  Vorlane::ScreenEffectManager::main->DirectiveFlash({"시간=1"});
  world.Run(1.0);
  auto flash = shot();
  EXPECT_GT(ChangedIn(plain, flash, above), above.width * above.height / 2) << "the stage flashes white";
  EXPECT_EQ(ChangedIn(plain, flash, inside), 0) << "the narration does not";
  display.reset();
}

}  // namespace
