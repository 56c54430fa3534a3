// A camera's picture shown whole by an opaque image is drawn straight into the image's place, with no
// pass into its texture: the screen must look as it would through the texture. 180 × 320 window; the
// texture camera films 9 × 16 units into 90 × 160 pixels, and the image shows that over the window.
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
using engine::gfx::Blend;
using engine::gfx::Camera;
using engine::gfx::SpriteRenderer;
using glm::u8vec4;

const u8vec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// A red screen; a camera draws into a texture that an image on the canvas shows.
struct Film {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames};
  engine::gfx::SpritePtr white = paint::SolidSprite({255, 255, 255, 255}, 200, 200);
  std::shared_ptr<engine::gfx::RenderTexture> texture = engine::gfx::RenderTexture::Create({90, 160});
  engine::Ref<engine::gfx::RawImage> image;

  explicit Film(float imageWidth = 900) {
    Node& stage = frames.root().AddChild("stage");
    auto camera = stage.Add<Camera>();
    camera->SetClearColor(glm::vec4(1, 0, 0, 1));
    camera->SetCullingMask(0);
    Node& film = frames.root().AddChild("film");
    auto filmCamera = film.Add<Camera>();
    filmCamera->SetDepth(-1);
    filmCamera->SetClearColor(glm::vec4(0, 0, 0, 0));
    filmCamera->SetTargetTexture(texture);
    Node& canvas = frames.root().AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    image = paint::Box(canvas, "image", 0, 0, imageWidth, 1600).Add<engine::gfx::RawImage>();
    image->SetTexture(texture);
  }
  // A 2 × 2 unit square filmed at x, y.
  SpriteRenderer& Square(glm::vec4 color, float x, float y) {
    Node& n = frames.root().AddChild("square");
    n.SetLocalPosition({x, y, 0});
    auto sprite = n.Add<SpriteRenderer>();
    sprite->SetSprite(white);
    sprite->SetColor(color);
    return *sprite;
  }
  int DrawCalls() { return screen.display().lastDrawCalls(); }
};

// Two half-clear squares overlap at the centre: green at -1..1, blue at 0..2 (window x 70..110, 90..130).
TEST(StraightDraw, LooksAsThroughTheTextureAndSparesItsPass) {
  struct Case {
    const char* what;
    glm::vec4 color;
    bool grey;
    u8vec4 overlap;
    int drawCalls;  // straight: the squares' one batch; through the texture, the picture's too
  };
  for (auto c : {Case{"opaque", {1, 1, 1, 1}, false, {64, 64, 128, 255}, 1},
                 // The picture (0, 64, 128) at 0.75 alpha, tinted and grey: 52, then over red.
                 Case{"tinted and grey", {0.5f, 1, 1, 1}, true, {116, 52, 52, 255}, 1},
                 // Seen through, it is blended as one picture: at half alpha over red.
                 Case{"half clear", {1, 1, 1, 0.5f}, false, {159, 32, 64, 255}, 2}}) {
    Film film;
    film.Square({0, 1, 0, 0.5f}, 0, 0);
    film.Square({0, 0, 1, 0.5f}, 1, 0);
    film.image->SetColor(c.color);
    film.image->SetGrey(c.grey);
    auto shot = film.screen.Shot();
    EXPECT_PIXEL(shot, 100, 160, c.overlap) << c.what;
    EXPECT_PIXEL(shot, 60, 160, kRed) << c.what;
    EXPECT_EQ(film.DrawCalls(), c.drawCalls) << c.what;
    // The texture, read afterwards, holds the camera's picture either way.
    EXPECT_PIXEL(film.texture->ReadPixels(), 50, 80, u8vec4(0, 64, 128, 191)) << c.what;
    EXPECT_PIXEL(film.texture->ReadPixels(), 10, 10, u8vec4(0, 0, 0, 0)) << c.what;
  }
}

// Multiplied into a clear texture a square leaves nothing; drawn straight it would darken the red.
TEST(StraightDraw, ADrawableThatDoesNotBlendOverKeepsTheTexture) {
  Film film;
  film.Square({0, 1, 0, 1}, -2, 0);
  film.Square({0.5f, 0.5f, 0.5f, 1}, 2, 0).SetBlend(Blend::Multiply);
  auto shot = film.screen.Shot();
  EXPECT_PIXEL(shot, 50, 160, kGreen);
  EXPECT_PIXEL(shot, 130, 160, kRed);
  EXPECT_EQ(film.DrawCalls(), 3);
}

// The image fills the window's left half, so ten pixels a unit; the square at 3..5 units leaves the
// filmed world at 4.5, and the picture ends there.
TEST(StraightDraw, WhatTheCameraDoesNotSeeStaysOutside) {
  Film film(450);
  film.Square({0, 1, 0, 1}, 4, 0);
  auto shot = film.screen.Shot();
  EXPECT_EQ(film.DrawCalls(), 1);
  EXPECT_PIXEL(shot, 80, 160, kGreen);
  EXPECT_PIXEL(shot, 88, 160, kGreen);
  EXPECT_PIXEL(shot, 92, 160, kRed);
  // Of the texture's right half only, stretched over the image: twenty pixels a unit, the square at 60..90.
  film.image->SetUvRect({0.5f, 0, 0.5f, 1});
  shot = film.screen.Shot();
  EXPECT_EQ(film.DrawCalls(), 1);
  EXPECT_PIXEL(shot, 55, 160, kRed);
  EXPECT_PIXEL(shot, 65, 160, kGreen);
  EXPECT_PIXEL(shot, 92, 160, kRed);
}

}  // namespace
