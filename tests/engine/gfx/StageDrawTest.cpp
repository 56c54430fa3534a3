// The stage drawn by pixels: orthographic cameras of size 8 over a 180 × 320 window, so a unit is 20
// pixels and the window's centre is the world's origin.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::gfx::Blend;
using engine::gfx::Camera;
using engine::gfx::Layers;
using engine::gfx::SpriteRenderer;
using glm::u8vec4;

const u8vec4 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

struct Stage {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames};
  engine::gfx::SpritePtr white = paint::SolidSprite({255, 255, 255, 255}, 200, 200);
  Camera& AddCamera(const char* name, float depth, std::optional<glm::vec4> clear = glm::vec4(0, 0, 0, 1)) {
    Node& n = frames.root().AddChild(name);
    auto camera = n.Add<Camera>();
    camera->SetDepth(depth);
    camera->SetClearColor(clear);
    return *camera;
  }
  // A 2 × 2 unit square (a 200-pixel sprite) at x, y.
  SpriteRenderer& Square(const char* name, glm::vec4 color, float x, float y, int layer = 0) {
    Node& n = frames.root().AddChild(name);
    n.SetLocalPosition({x, y, 0});
    n.SetLayer(layer);
    auto sprite = n.Add<SpriteRenderer>();
    sprite->SetSprite(white);
    sprite->SetColor(color);
    return *sprite;
  }
  // A stage camera that shows nothing but red, and a camera that draws into a clear 90 × 160 texture,
  // which an image over the whole screen shows.
  struct Layer {
    std::shared_ptr<engine::gfx::RenderTexture> texture;
    Camera& camera;
  };
  Layer LayerOverRed() {
    AddCamera("stage", 0, glm::vec4(1, 0, 0, 1)).SetCullingMask(0);
    auto texture = engine::gfx::RenderTexture::Create({90, 160});
    Camera& camera = AddCamera("layerCamera", -1, glm::vec4(0, 0, 0, 0));
    camera.SetTargetTexture(texture);
    Node& canvas = frames.root().AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    paint::Box(canvas, "image", 0, 0, 900, 1600).Add<engine::gfx::RawImage>()->SetTexture(texture);
    return {texture, camera};
  }
};

TEST(StageDraw, SortingOrderThenDistanceThenTreeOrder) {
  Stage s;
  s.AddCamera("camera", 0);
  auto& a = s.Square("a", {1, 0, 0, 1}, 0, 0);
  auto& b = s.Square("b", {0, 1, 0, 1}, 0, 0);
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, kGreen);  // later in the tree, in front
  EXPECT_PIXEL(shot, 10, 10, kBlack);   // outside the squares
  a.SetSortingOrder(1);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, kRed);
  // A sorting layer in front wins over any order.
  b.SetSortingLayer("Models");
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, kGreen);
  // Equal layer and order: the nearer one (smaller z) is in front.
  b.SetSortingLayer("Default");
  a.SetSortingOrder(0);
  b.node().SetLocalPosition({0, 0, 5});
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, kRed);
}

TEST(StageDraw, CamerasByDepthEachWithItsLayersAndViewport) {
  Stage s;
  int models = Layers::Index("Model-C");
  ASSERT_GE(models, 0);
  Camera& stage = s.AddCamera("stage", 0);
  stage.SetCullingMask(Layers::Bit(0));
  Camera& front = s.AddCamera("front", 1, std::nullopt);
  front.SetCullingMask(Layers::Bit(models));
  s.Square("background", {1, 0, 0, 1}, 0, 0);
  s.Square("model", {0, 0, 1, 1}, 1, 0, models);
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 80, 160, kRed);    // only the stage camera sees the background
  EXPECT_PIXEL(shot, 100, 160, kBlue);  // the front camera draws over it
  // Lower the front camera below the stage camera: the stage clears over it.
  front.SetDepth(-1);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 100, 160, kRed);
  EXPECT_PIXEL(shot, 120, 160, kBlack);
  // A camera drawing into the left half of the window sees a half as wide world, squeezed.
  front.SetDepth(1);
  front.SetViewport({0, 0, 0.5f, 1});
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 60, 160, kBlue);  // x 0..2 of a 90-pixel-wide view: 45..85
  EXPECT_PIXEL(shot, 100, 160, kRed);
  // A camera with nothing on its layers still shows its clear colour.
  Camera& empty = s.AddCamera("empty", 2, glm::vec4(0, 0, 1, 1));
  empty.SetCullingMask(Layers::Bit(Layers::Index("Particles")));
  empty.SetViewport({0.75f, 0.75f, 0.25f, 0.25f});
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 170, 310, kBlue);
  EXPECT_PIXEL(shot, 100, 160, kRed);
  empty.SetEnabled(false);
  // Main: marked, else the lowest depth.
  EXPECT_EQ(Camera::Main(), &stage);
  front.SetMain(true);
  EXPECT_EQ(Camera::Main(), &front);
}

TEST(StageDraw, RenderTextureShownThroughARawImage) {
  Stage s;
  auto texture = engine::gfx::RenderTexture::Create({90, 160});
  Camera& layerCamera = s.AddCamera("layerCamera", -1, glm::vec4(0, 0, 0, 0));
  layerCamera.SetTargetTexture(texture);
  s.Square("model", {0, 1, 0, 1}, 0, 0);
  Node& canvas = s.frames.root().AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  Node& image = paint::Box(canvas, "image", 0, 0, 900, 1600);
  auto raw = image.Add<engine::gfx::RawImage>();
  raw->SetTexture(texture);
  raw->SetColor({1, 1, 1, 0.5f});
  auto shot = s.screen.Shot();
  // Only the camera into the texture exists, so the window shows the texture at half alpha.
  EXPECT_PIXEL(shot, 90, 160, u8vec4(0, 128, 0, 255));
  EXPECT_PIXEL(shot, 10, 10, kBlack);
  // Reading the texture back gives the camera's picture.
  auto pixels = texture->ReadPixels();
  EXPECT_PIXEL(pixels, 45, 80, kGreen);
  EXPECT_PIXEL(pixels, 2, 2, u8vec4(0, 0, 0, 0));
}

// A camera's picture is blended only where the camera drew, and cleared only there: what moves leaves
// no trail, and a picture with nothing left in it shows nothing.
TEST(StageDraw, ACameraPictureIsShownAndClearedOnlyWhereItDrew) {
  Stage s;
  auto texture = s.LayerOverRed().texture;
  auto& square = s.Square("model", {0, 1, 0, 1}, -2, 0);

  // Ten texture pixels a unit, shown twice as large: the square spans 30..70 on screen at the left.
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 50, 160, kGreen);
  EXPECT_PIXEL(shot, 130, 160, kRed);
  EXPECT_PIXEL(shot, 10, 10, kRed);
  ASSERT_TRUE(texture->drawnBox());
  EXPECT_LT(texture->drawnBox()->z, 40) << "the box holds the square, not the whole texture";

  square.node().SetLocalPosition({2, 0, 0});
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 50, 160, kRed);
  EXPECT_PIXEL(shot, 130, 160, kGreen);
  EXPECT_PIXEL(texture->ReadPixels(), 25, 80, u8vec4(0, 0, 0, 0));

  square.node().SetActive(false);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 130, 160, kRed);
  ASSERT_TRUE(texture->drawnBox());
  EXPECT_EQ(texture->drawnBox()->z * texture->drawnBox()->w, 0);
  EXPECT_PIXEL(texture->ReadPixels(), 65, 80, u8vec4(0, 0, 0, 0));
}

// A camera with nothing to show into a texture of its own leaves the texture without pixels, all clear,
// until it draws again: a layer that shows no one holds no memory.
TEST(StageDraw, ATextureWithNothingDrawnHoldsNoPixels) {
  Stage s;
  auto [texture, layerCamera] = s.LayerOverRed();
  layerCamera.SetCullingMask(Layers::Bit(1));
  auto& square = s.Square("model", {0, 1, 0, 1}, 0, 0, 1);
  square.node().SetActive(false);

  for (bool shown : {false, true, false, true}) {
    square.node().SetActive(shown);
    auto shot = s.screen.Shot();
    EXPECT_PIXEL(shot, 90, 160, shown ? kGreen : kRed);
    EXPECT_PIXEL(shot, 10, 10, kRed);
    // Shown through an opaque image, the layer is drawn straight onto the screen; the texture gets its
    // pixels when something reads it.
    if (shown)
      EXPECT_PIXEL(texture->ReadPixels(), 45, 80, kGreen);
    else
      EXPECT_FALSE(texture->uploaded());
  }
}

// A decoded picture keeps only the pixels a small screen can show, and draws as it would whole: its
// size, its sprites and where its colours fall do not change.
TEST(StageDraw, APictureOnASmallScreenDrawsAsItWouldWhole) {
  Stage s;
  Camera& stage = s.AddCamera("stage", 0, glm::vec4(0, 0, 0, 1));
  stage.SetCullingMask(0);
  engine::gfx::Bitmap halves = paint::Solid(400, 800, {255, 0, 0, 255});
  for (int y = 0; y < 800; ++y)
    for (int x = 200; x < 400; ++x) std::copy(&kGreen[0], &kGreen[0] + 4, &halves.pixels[(y * 400 + x) * 4]);
  std::string path = testing::TempDir() + "/halves.png";
  ASSERT_TRUE(engine::gfx::SavePng(halves, path));
  auto picture = engine::gfx::Texture::FromFile(path);
  std::remove(path.c_str());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), glm::ivec2(400, 800));
  Node& canvas = s.frames.root().AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  // The picture's right half only, over the whole window: green everywhere but a sliver at the seam.
  auto image = paint::Box(canvas, "image", 0, 0, 900, 1600).Add<engine::gfx::RawImage>();
  image->SetTexture(picture);
  image->SetUvRect({0.5f, 0, 0.5f, 1});
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, kGreen);
  EXPECT_PIXEL(shot, 170, 300, kGreen);
  image->SetUvRect({0, 0, 1, 1});
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 40, 160, kRed);
  EXPECT_PIXEL(shot, 140, 160, kGreen);
}

TEST(StageDraw, BlendModes) {
  struct Case {
    Blend blend;
    u8vec4 expected;  // a half-strength red square over mid grey
  };
  for (auto [blend, expected] :
       {Case{Blend::Alpha, {191, 64, 64, 255}}, Case{Blend::Additive, {255, 128, 128, 255}},
        Case{Blend::SoftAdditive, {191, 128, 128, 255}}, Case{Blend::Multiply, {128, 64, 64, 255}}}) {
    Stage s;
    s.AddCamera("camera", 0, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    s.Square("square", {1, 0, 0, 0.5f}, 0, 0).SetBlend(blend);
    auto shot = s.screen.Shot();
    EXPECT_PIXEL(shot, 90, 160, expected) << "blend " << int(blend);
  }
}

TEST(StageDraw, FlipAndGrey) {
  Stage s;
  s.AddCamera("camera", 0);
  // Left half red, right half blue.
  engine::gfx::Bitmap b = paint::Solid(200, 200, kRed);
  for (int y = 0; y < 200; ++y)
    for (int x = 100; x < 200; ++x) std::copy(&kBlue[0], &kBlue[0] + 4, &b.pixels[(y * 200 + x) * 4]);
  Node& n = s.frames.root().AddChild("sprite");
  auto sprite = n.Add<SpriteRenderer>();
  sprite->SetSprite(engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(b)));
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 75, 160, kRed);
  EXPECT_PIXEL(shot, 105, 160, kBlue);
  sprite->SetFlip(true, false);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 75, 160, kBlue);
  sprite->SetGrey(true);
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 75, 160, u8vec4(29, 29, 29, 255));
}

TEST(StageDraw, UnchangedFramesAreNotDrawnAgain) {
  Stage s;
  s.screen.display().drawInFrames = true;
  s.AddCamera("camera", 0);
  auto& square = s.Square("square", {1, 0, 0, 1}, 0, 0);
  s.frames.Step();
  long long drawn = s.screen.display().framesDrawn();
  EXPECT_GE(drawn, 1);
  s.frames.Run(0.5);
  EXPECT_EQ(s.screen.display().framesDrawn(), drawn);
  square.SetColor({0, 1, 0, 1});
  s.frames.Step();
  EXPECT_EQ(s.screen.display().framesDrawn(), drawn + 1);
  square.node().SetLocalPosition({1, 0, 0});
  s.frames.Step();
  EXPECT_EQ(s.screen.display().framesDrawn(), drawn + 2);
  // Squares of one texture and state go to the device together.
  for (int i = 0; i < 5; ++i) s.Square("more", {0, 0, 1, 1}, float(i) - 2, -3);
  s.frames.Step();
  EXPECT_EQ(s.screen.display().lastDrawCalls(), 1);
  s.Square("additive", {0, 0, 1, 1}, 0, 3).SetBlend(Blend::Additive);
  s.frames.Step();
  EXPECT_EQ(s.screen.display().lastDrawCalls(), 2);
}

TEST(StageDraw, ScreenAndWorldPositions) {
  Stage s;
  Camera& camera = s.AddCamera("camera", 0);
  camera.node().SetLocalPosition({2, 1, -10});
  EXPECT_NEAR(camera.ViewSize().y, 16, 1e-4);
  EXPECT_NEAR(camera.ViewSize().x, 9, 1e-4);
  glm::vec3 centre = camera.ScreenToWorld({90, 160});
  EXPECT_NEAR(centre.x, 2, 1e-4);
  EXPECT_NEAR(centre.y, 1, 1e-4);
  glm::vec2 back = camera.WorldToScreen({3, 2, 0});
  EXPECT_NEAR(back.x, 110, 1e-3);
  EXPECT_NEAR(back.y, 180, 1e-3);
}

}  // namespace
