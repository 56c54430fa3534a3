/*
 * Checks how a canvas turns window pixels into its own units, how rectangles and taps follow that
 * layout, and how tweens fade what is drawn. The window size is set on the runtime's device, and a
 * `Step` must follow before sizes and rectangles are read, since layout catches up with the device
 * in a frame.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "support/Frames.h"

namespace {

using engine::gfx::Canvas;

TEST(Canvas, WidthStaysOnTallerScreensAndWideOnesAreLetterboxed) {
  struct Case {
    glm::vec2 pixels;
    glm::vec2 units;
    engine::Rect drawn;  // pixels
  };
  // The width is 900 units and the height at least 1600. 450 × 1000 gives 0.5 pixels a unit, so
  // 2000 units high. 1000 × 800 is too wide: 1600 units fit at 0.5 pixels, 450 pixels across,
  // leaving (1000 - 450) / 2 = 275 at each side.
  for (auto [pixels, units, drawn] :
       {Case{{540, 960}, {900, 1600}, {0, 0, 540, 960}}, Case{{450, 1000}, {900, 2000}, {0, 0, 450, 1000}},
        Case{{1000, 800}, {900, 1600}, {275, 0, 450, 800}}}) {
    vorlane::test::Frames frames;
    frames.runtime().device().screenWidth = int(pixels.x);
    frames.runtime().device().screenHeight = int(pixels.y);
    auto& node = frames.root().AddChild("Canvas");
    auto canvas = node.Add<Canvas>();
    frames.Step();
    EXPECT_EQ(canvas->size(), units);
    EXPECT_EQ(node.Size(), units);
    engine::Rect r = canvas->PixelRect();
    EXPECT_NEAR(r.x, drawn.x, 1e-3);
    EXPECT_NEAR(r.width, drawn.width, 1e-3);
    EXPECT_NEAR(r.height, drawn.height, 1e-3);
    glm::vec2 mid = canvas->ScreenToCanvas(pixels / 2.0f);
    EXPECT_NEAR(mid.x, units.x / 2, 1e-3);
    EXPECT_NEAR(mid.y, units.y / 2, 1e-3);
    // In the letterboxed case this point lies in the left bar, outside the drawn area, and must
    // still map back to itself.
    glm::vec2 round = canvas->CanvasToScreen(canvas->ScreenToCanvas({17, 33}));
    EXPECT_NEAR(round.x, 17, 1e-3);
    EXPECT_NEAR(round.y, 33, 1e-3);
  }
}

TEST(Canvas, FollowsAResizeAndGivesRectanglesInCanvasSpace) {
  vorlane::test::Frames frames;
  auto& node = frames.root().AddChild("Canvas");
  auto canvas = node.Add<Canvas>();
  // Stretched to the top of the canvas, 100 high: it follows the canvas's height.
  auto& bar = node.AddChild("bar");
  bar.SetRect({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 100}});
  auto image = bar.Add<engine::gfx::Image>();
  frames.Step();
  engine::Rect r = image->CanvasRect();
  // The bar hangs from the top edge: 1600 - 100 = 1500.
  EXPECT_NEAR(r.y, 1500, 1e-3);
  EXPECT_NEAR(r.width, 900, 1e-3);
  EXPECT_EQ(image->canvas(), canvas.Get());
  frames.runtime().device().screenHeight = 1200;  // 540 × 1200: 900 × 2000 units
  frames.Step();
  EXPECT_NEAR(image->CanvasRect().y, 1900, 1e-3);
  EXPECT_TRUE(image->Raycast({450, 1950}));
  image->SetRaycastTarget(false);
  EXPECT_FALSE(image->Raycast({450, 1950}));
  // Turned back on first, so the next miss can only come from the inactive node.
  image->SetRaycastTarget(true);
  bar.SetActive(false);
  EXPECT_FALSE(image->Raycast({450, 1950}));
}

TEST(Canvas, GraphicsGroupsAndSpritesFadeThroughTweens) {
  vorlane::test::Frames frames;
  auto& node = frames.root().AddChild("Canvas");
  node.Add<Canvas>();
  auto image = node.AddChild("image").Add<engine::gfx::Image>();
  auto label = node.AddChild("label").Add<engine::text::Label>();
  auto group = node.AddChild("group").Add<engine::gfx::CanvasGroup>();
  auto sprite = frames.root().AddChild("sprite").Add<engine::gfx::SpriteRenderer>();
  engine::tween::Fade(*image, 0.0f, 1.0f);
  engine::tween::Fade(*label, 0.0f, 1.0f);
  engine::tween::Fade(*group, 0.0f, 1.0f);
  engine::tween::Color(*sprite, glm::vec4(1, 0, 0, 1), 1.0f);
  // Read after the tweens are created, so a higher count later comes from the frames that run
  // them.
  auto changes = frames.runtime().changes();
  // A little past the one-second tweens, so the end values are reached exactly.
  frames.Run(1.1);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  EXPECT_FLOAT_EQ(label->color().a, 0);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_EQ(sprite->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_GT(frames.runtime().changes(), changes);
}

}  // namespace
