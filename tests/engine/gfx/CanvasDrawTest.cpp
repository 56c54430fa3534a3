// The interface drawn by pixels: a 180 × 320 window shows the 900 × 1600 canvas at 0.2 pixels a unit.
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::gfx::Canvas;
using engine::gfx::CanvasGroup;
using engine::gfx::Image;
using engine::gfx::RectMask;
using glm::u8vec4;
using paint::Box;

const u8vec4 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

struct CanvasScene {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames};
  Node& root = frames.root().AddChild("Canvas");
  CanvasScene() { root.Add<Canvas>(); }
  Image& Fill(Node& parent, const char* name, float x, float y, float w, float h, glm::vec4 color) {
    Node& n = Box(parent, name, x, y, w, h);
    auto image = n.Add<Image>();
    image->SetColor(color);
    return *image;
  }
};

TEST(CanvasDraw, ParentsBeforeChildrenAndLaterSiblingsInFront) {
  CanvasScene s;
  Image& back = s.Fill(s.root, "back", 0, 0, 500, 500, {1, 0, 0, 1});
  s.Fill(back.node(), "child", 250, 250, 500, 500, {0, 1, 0, 1});
  s.Fill(s.root, "front", 400, 0, 200, 200, {0, 0, 1, 1});
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 20, 20, kRed);     // back alone
  EXPECT_PIXEL(shot, 70, 70, kGreen);   // the child covers its parent
  EXPECT_PIXEL(shot, 90, 20, kBlue);    // a later sibling covers the earlier one
  EXPECT_PIXEL(shot, 150, 20, kBlack);  // nothing
  // Moving the first sibling last brings it, with its child, to the front.
  back.node().SetAsLastSibling();
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 20, kRed);
}

TEST(CanvasDraw, MasksClipTheirSubtreeAndNestedMasksIntersect) {
  CanvasScene s;
  Node& outer = Box(s.root, "outer", 100, 100, 400, 400);
  outer.Add<RectMask>();
  Node& inner = Box(outer, "inner", 200, 0, 400, 400);  // reaches past the outer mask on the right
  inner.Add<RectMask>();
  s.Fill(inner, "content", -500, -500, 2000, 2000, {1, 1, 1, 1});
  auto shot = s.screen.Shot();
  // Only canvas x 300..500, y 100..500 is left: pixels 60..100, 20..100.
  EXPECT_PIXEL(shot, 70, 50, kWhite);
  EXPECT_PIXEL(shot, 50, 50, kBlack);   // left of the inner mask
  EXPECT_PIXEL(shot, 105, 50, kBlack);  // right of the outer mask
  EXPECT_PIXEL(shot, 70, 110, kBlack);  // above both
  // The mask also decides what a tap reaches.
  auto image = inner.Child(0).Get<Image>();
  EXPECT_TRUE(image->Raycast({350, 300}));
  EXPECT_FALSE(image->Raycast({250, 300}));
  EXPECT_FALSE(image->Raycast({700, 300}));
}

TEST(CanvasDraw, NineSliceKeepsCornersAndStretchesTheMiddle) {
  CanvasScene s;
  // A 30 × 30 picture: 10-pixel red corners, green edges, a blue centre.
  engine::gfx::Bitmap b = paint::Solid(30, 30, kBlue);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      u8vec4 c = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
      std::copy(&c[0], &c[0] + 4, &b.pixels[(y * 30 + x) * 4]);
    }
  auto texture = engine::gfx::Texture::FromBitmap(b);
  texture->SetFilter(engine::gfx::Filter::Nearest);
  // Borders of 10 pixels, drawn at 5 units a pixel: 50-unit corners, 10 screen pixels.
  auto sprite = engine::gfx::MakeSprite(texture, {10, 10, 10, 10});
  Image& image = s.Fill(s.root, "panel", 0, 0, 800, 400, {1, 1, 1, 1});
  image.SetSprite(sprite);
  image.SetType(Image::Type::Sliced);
  image.SetPixelsPerUnitMultiplier(5);
  auto shot = s.screen.Shot();
  // The 160 × 80 pixel panel: corners 10 pixels wide whatever the stretch.
  EXPECT_PIXEL(shot, 5, 5, kRed);
  EXPECT_PIXEL(shot, 155, 75, kRed);
  EXPECT_PIXEL(shot, 12, 5, kGreen);  // bottom edge just past the corner
  EXPECT_PIXEL(shot, 80, 5, kGreen);  // bottom edge, stretched
  EXPECT_PIXEL(shot, 5, 40, kGreen);  // left edge
  EXPECT_PIXEL(shot, 80, 40, kBlue);  // centre
  EXPECT_PIXEL(shot, 12, 12, kBlue);  // centre starts right after the corner
  // Simple drawing stretches the same picture: its corner grows to a third of the panel.
  image.SetType(Image::Type::Simple);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 40, 5, kRed);
}

TEST(CanvasDraw, FillAmountShowsThePartByMethodAndOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<glm::ivec2, bool>> lit;  // pixel in the 100 × 100 image, shown?
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {M::Horizontal, Image::Left, true, 0.3f, {{{20, 50}, true}, {{40, 50}, false}}},
      {M::Horizontal, Image::Right, true, 0.3f, {{{80, 50}, true}, {{60, 50}, false}}},
      {M::Vertical, Image::Bottom, true, 0.5f, {{{50, 40}, true}, {{50, 60}, false}}},
      {M::Vertical, Image::Top, true, 0.5f, {{{50, 60}, true}, {{50, 40}, false}}},
      // From the top, clockwise a quarter: the upper right quarter only.
      {M::Radial360, 2, true, 0.25f, {{{75, 75}, true}, {{25, 75}, false}, {{75, 25}, false}, {{25, 25}, false}}},
      // From the top, counter-clockwise a quarter: the upper left quarter.
      {M::Radial360, 2, false, 0.25f, {{{25, 75}, true}, {{75, 75}, false}}},
      // Three quarters from the bottom, clockwise: all but the lower right quarter.
      {M::Radial360, 0, true, 0.75f, {{{25, 25}, true}, {{25, 75}, true}, {{75, 75}, true}, {{75, 25}, false}}},
      // Around the lower left corner, half: the half next to the left edge.
      {M::Radial90, 0, true, 0.5f, {{{20, 80}, true}, {{80, 20}, false}}},
      // Around the middle of the bottom edge, half: the left half.
      {M::Radial180, 0, true, 0.5f, {{{25, 50}, true}, {{75, 50}, false}}},
  };
  for (const Case& c : cases) {
    CanvasScene s;
    Image& image = s.Fill(s.root, "fill", 0, 0, 500, 500, {1, 1, 1, 1});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    auto shot = s.screen.Shot();
    for (auto [p, lit] : c.lit)
      EXPECT_EQ(shot.At(p.x, p.y).r > 128, lit) << "method " << int(c.method) << " origin " << c.origin << " amount "
                                                << c.amount << " at " << p.x << "," << p.y;
  }
}

TEST(CanvasDraw, TintGreyAndGroupAlpha) {
  CanvasScene s;
  auto white = paint::SolidSprite(kWhite);
  auto red = paint::SolidSprite(kRed);
  Image& tinted = s.Fill(s.root, "tinted", 0, 0, 200, 200, {1, 0.5f, 0, 0.5f});
  tinted.SetSprite(white);
  Image& grey = s.Fill(s.root, "grey", 200, 0, 200, 200, {1, 1, 1, 1});
  grey.SetSprite(red);
  grey.SetGrey(true);
  Node& group = Box(s.root, "group", 400, 0, 200, 200);
  group.Add<CanvasGroup>()->SetAlpha(0.5f);
  s.Fill(group, "faded", 0, 0, 200, 200, {0, 0, 1, 1});
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 20, 20, u8vec4(128, 64, 0, 255));  // half of orange over black
  EXPECT_PIXEL(shot, 60, 20, u8vec4(76, 76, 76, 255));  // red's luminance
  EXPECT_PIXEL(shot, 100, 20, u8vec4(0, 0, 128, 255));  // the group halves its children
  EXPECT_NEAR(group.Child(0).Get<Image>()->VisibleAlpha(), 0.5f, 1e-6);
}

TEST(CanvasDraw, PreserveAspectFitsTheSpriteInside) {
  CanvasScene s;
  Image& image = s.Fill(s.root, "wide", 0, 0, 500, 500, {1, 1, 1, 1});
  image.SetSprite(paint::SolidSprite(kRed, 20, 10));
  image.SetPreserveAspect(true);
  // The fitted picture sits where the pivot says: centred.
  image.node().SetPivot({0.5f, 0.5f});
  image.node().SetAnchoredPosition({250, 250});
  auto shot = s.screen.Shot();
  // A 2:1 picture in a square: 100 × 50 pixels from y 25 to 75.
  EXPECT_PIXEL(shot, 50, 50, kRed);
  EXPECT_PIXEL(shot, 50, 15, kBlack);
  EXPECT_PIXEL(shot, 50, 85, kBlack);
}

TEST(CanvasDraw, OnACameraInItsViewportAfterItsStage) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen(frames);
  auto camera = frames.root().AddChild("camera").Add<engine::gfx::Camera>();
  camera->SetViewport({0.5f, 0, 0.5f, 1});
  Node& n = frames.root().AddChild("square");
  n.Add<engine::gfx::SpriteRenderer>()->SetSprite(paint::SolidSprite({255, 0, 0, 255}, 200, 200));
  Node& canvasNode = frames.root().AddChild("canvas");
  auto canvas = canvasNode.Add<engine::gfx::Canvas>();
  canvas->SetCamera(camera);
  // The left half of the canvas, in the camera's 90 × 320 viewport: 900 × 3200 units.
  Node& panel = paint::Box(canvasNode, "panel", 0, 0, 450, 3200);
  panel.Add<engine::gfx::Image>()->SetColor({0, 0, 1, 1});
  auto shot = screen.Shot();
  EXPECT_EQ(canvas->size(), glm::vec2(900, 3200));
  EXPECT_PIXEL(shot, 100, 160, u8vec4(0, 0, 255, 255));  // the panel over the square
  EXPECT_PIXEL(shot, 150, 160, u8vec4(255, 0, 0, 255));  // the square beside it
  EXPECT_PIXEL(shot, 40, 160, u8vec4(0, 0, 0, 255));     // outside the viewport
  // A tap there, in window pixels, lands on the panel.
  glm::vec2 at = canvas->ScreenToCanvas({100, 160});
  EXPECT_TRUE(panel.Get<engine::gfx::Image>()->Raycast(at));
}

}  // namespace
