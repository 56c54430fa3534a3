/*
 * Draws the test stage with camera filters on, off and removed, compares the pictures, and checks
 * the filters' settings through their setters and getters. A picture test takes a shot, changes
 * the filters, shoots again and measures the share of pixels that moved, so the stage itself has
 * to stay still between shots. AddCameraFilters puts a set of filters on one node and returns a
 * stack of handles, through which the table of cases turns them on. Where the filter's camera sits
 * decides its reach: the upper camera's filters work on the whole stage, the lower one's leave
 * later drawing alone.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "FxStage.h"
#include "engine/fx/CameraFilters.h"
#include "engine/fx/EffectLibrary.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Frames.h"

namespace {

using namespace engine::fx;
using vorlane::test::Frames;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of the table. The name labels failures and the kept picture, and `turnOn` sets only what
// should differ from the defaults, so a row gives its own look only on a fresh stack.
struct FilterCase {
  const char* name;
  std::function<void(CameraFilterStack&)> turnOn;
};

// Each filter as the story turns it on, with the settings it uses.
const std::vector<FilterCase> kFilters = {
    {"grayscale", [](auto& s) { s.grayscale->SetEnabled(true); }},
    {"blur", [](auto& s) { s.blur->SetAmount(2.5f), s.blur->SetEnabled(true); }},
    {"glitch", [](auto& s) { s.glitch->SetNoise(5), s.glitch->SetEnabled(true); }},
    {"bloom", [](auto& s) { s.bloom->SetEnabled(true); }},
    {"old_film", [](auto& s) { s.oldFilm->SetFramesPerSecond(15), s.oldFilm->SetEnabled(true); }},
    {"broken_glass", [](auto& s) { s.brokenGlass->SetEnabled(true); }},
    {"dream", [](auto& s) { s.dream->SetDistortion(6), s.dream->SetSpeed(5), s.dream->SetEnabled(true); }},
    {"snow", [](auto& s) { s.snow->SetEnabled(true); }},
    {"heavy_rain", [](auto& s) { s.rain->SetStormFlash(0), s.rain->SetEnabled(true); }},
    {"rain_2d", [](auto& s) { s.rain2D->SetEnabled(true); }},
    // The story's other levels still show.
    {"glitch_light", [](auto& s) { s.glitch->SetNoise(-5), s.glitch->SetEnabled(true); }},
    {"glitch_middle", [](auto& s) { s.glitch->SetEnabled(true); }},
    {"half_broken_lit",
     [](auto& s) { s.brokenGlass->SetAmount(0.5f), s.brokenGlass->SetShadow(-1), s.brokenGlass->SetEnabled(true); }},
    {"dream_light", [](auto& s) { s.dream->SetDistortion(4), s.dream->SetSpeed(2.5f), s.dream->SetEnabled(true); }},
    {"old_film_fast", [](auto& s) { s.oldFilm->SetFramesPerSecond(25), s.oldFilm->SetEnabled(true); }},
    {"rain_2d_near", [](auto& s) { s.rain2D->SetZoom(1), s.rain2D->SetSpeed(2), s.rain2D->SetEnabled(true); }},
    {"grey_and_blur", [](auto& s) { s.grayscale->SetEnabled(true), s.blur->SetEnabled(true); }},
};

TEST(CameraFilters, EachChangesTheScreenWhenOnAndLeavesItExactlyWhenOff) {
  Frames frames;
  fxtest::Stage stage(frames, {270, 480});
  ASSERT_TRUE(stage.ok());
  auto plain = stage.Shot();
  std::vector<engine::gfx::Bitmap> sheet;
  for (auto& filter : kFilters) {
    auto stack = AddCameraFilters(stage.effectsCamera->node());
    frames.runtime().MarkChanged();
    auto off = stage.Shot();
    // A tolerance of 0 counts a pixel as soon as one colour channel differs by a single step, so
    // filters that are off must leave the picture exactly alone.
    EXPECT_EQ(fxtest::Changed(plain, off, 0), 0) << filter.name << ": a stack of filters that are off";
    filter.turnOn(stack);
    // Some filters move with time, so they get half a second of frames before the picture is
    // taken.
    frames.Run(0.5);
    auto on = stage.Shot();
    sheet.push_back(on);
    fxtest::Stage::Keep(on, std::string("filter_") + filter.name);
    // More than a twentieth of the picture must move: at 270 by 480 that is over 6480 of 129600
    // pixels, each by more than the default tolerance of 3.
    EXPECT_GT(fxtest::Changed(plain, on), 0.05) << filter.name;
    // Asking for the base type finds the filters whatever their kind, including those this row
    // never turned on. The next row then starts from a bare camera.
    for (auto& component : stage.effectsCamera->node().GetAll<engine::gfx::CameraFilter>()) component->Destroy();
    frames.Step();
    // The shot from before the loop is the yardstick for each row, so anything a removed filter
    // left behind would also show up in the rows that follow.
    EXPECT_EQ(fxtest::Changed(plain, stage.Shot(), 0), 0) << filter.name << " removed";
  }
  fxtest::Stage::KeepSheet(sheet, 5, "filters");
}

TEST(CameraFilters, AFilterThatIsOffCostsNoPass) {
  Frames frames;
  fxtest::Stage stage(frames);
  ASSERT_TRUE(stage.ok());
  // The draw call count belongs to the last picture drawn, so one must be drawn before the
  // baseline is read.
  stage.Shot();
  auto& display = *engine::gfx::Display::Current();
  int plain = display.lastDrawCalls();
  auto stack = AddCameraFilters(stage.effectsCamera->node());
  frames.runtime().MarkChanged();
  stage.Shot();
  EXPECT_EQ(display.lastDrawCalls(), plain);
  stack.grayscale->SetEnabled(true);
  // An enabled filter whose amount makes it a no-op must be skipped as well, not drawn as a pass
  // that copies the picture.
  stack.grayscale->SetAmount(0);
  stage.Shot();
  EXPECT_EQ(display.lastDrawCalls(), plain) << "grey at 0 draws nothing more";
  stack.grayscale->SetAmount(1);
  stack.blur->SetEnabled(true);
  stage.Shot();
  // Grey at 1 and blur at its default amount are both on now, and each adds one draw call to the
  // baseline.
  EXPECT_EQ(display.lastDrawCalls(), plain + 2) << "one pass a filter";
}

TEST(CameraFilters, AStageFilterLeavesWhatIsDrawnAfterItAlone) {
  Frames frames;
  fxtest::Stage stage(frames, {180, 320});
  ASSERT_TRUE(stage.ok());
  // A warm glow on the effects layer, drawn by the camera above the stage camera.
  auto* glow = EffectLibrary::Shared().Instantiate("flashback_light", *stage.effects);
  ASSERT_NE(glow, nullptr);
  frames.Run(0.5);
  auto before = stage.Shot();
  // The filter goes on the lower camera. The effects camera has depth 10 and does not clear, so it
  // draws its glow over a stage that is already grey.
  auto grey = stage.stageCamera->node().Add<GrayscaleFilter>();
  auto after = stage.Shot();
  // The top left corner holds the glow's warm light over the grey stage: still warm.
  auto corner = after.At(20, 300);
  // Grey has equal red and blue, so a red lead of more than 8 can only come from light added after
  // the filter. Rows count from the bottom, which puts y = 300 of 320 near the top.
  EXPECT_GT(int(corner.r) - int(corner.b), 8) << "the effects camera's light is not greyed";
  auto middle = after.At(90, 200);
  // The glow may tint this spot too, so the gap between red and blue need not vanish, only shrink
  // against the picture taken before the filter.
  EXPECT_LT(std::abs(int(middle.r) - int(middle.b)), std::abs(int(before.At(90, 200).r) - int(before.At(90, 200).b)));
}

// Talk bubbles, choices and the menu sit on an overlay canvas: the screen filters never reach them.
TEST(CameraFilters, ScreenFiltersLeaveTheOverlayInterfaceAlone) {
  Frames frames;
  fxtest::Stage stage(frames, {180, 320});
  ASSERT_TRUE(stage.ok());
  engine::Node& canvas = frames.root().AddChild("Interface");
  canvas.Add<engine::gfx::Canvas>();
  engine::Node& bubble = canvas.AddChild("Bubble");
  bubble.SetRect({.anchorMin = {0, 0},
                  .anchorMax = {0, 0},
                  .pivot = {0, 0},
                  .anchoredPosition = {100, 100},
                  .sizeDelta = {700, 300}});
  bubble.Add<engine::gfx::Image>()->SetColor({0.98f, 0.95f, 0.88f, 1});
  auto plain = stage.Shot();
  auto stack = AddCameraFilters(stage.effectsCamera->node());
  // All rows act on one stack here, so ten different filters end up on together and later rows
  // override earlier settings: the noise, for example, goes from 5 to -5.
  for (auto& filter : kFilters) filter.turnOn(stack);
  frames.Run(0.3);
  auto filtered = stage.Shot();
  EXPECT_GT(fxtest::Changed(plain, filtered), 0.5) << "the stage is filtered";
  // Samples 11 columns (x from 30 to 140) in 6 rows (y from 30 to 65) and wants them equal to the
  // unfiltered picture, with no tolerance.
  for (int y = 30; y < 70; y += 7)
    for (int x = 30; x < 150; x += 11) EXPECT_EQ(filtered.At(x, y), plain.At(x, y)) << x << "," << y;
}

// A character's camera draws into a picture of its own; a filter there greys that character alone.
TEST(CameraFilters, AFilterOnACameraThatDrawsIntoATextureChangesThatTexture) {
  Frames frames;
  fxtest::Stage stage(frames, {180, 320});
  ASSERT_TRUE(stage.ok());
  int layer = engine::gfx::Layers::Index("Model-C");
  engine::Node& figure = frames.root().AddChild("Figure");
  // The layer keeps the two worlds apart: the stage's cameras do not have it in their masks, and
  // the camera below sees nothing else, so the backdrop cannot get into its picture.
  figure.SetLayer(layer);
  auto sprite = figure.Add<engine::gfx::SpriteRenderer>();
  sprite->SetSprite(engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(fxtest::Figure({1, 0.5f, 0.2f})),
                                            engine::Rect{0, 0, 120, 240}, {0.5f, 0.5f}, {0, 0, 0, 0}, 30));
  engine::Node& cameraNode = frames.root().AddChild("ModelCamera");
  cameraNode.SetLocalPosition({0, 0, -10});
  auto camera = cameraNode.Add<engine::gfx::Camera>();
  camera->SetCullingMask(engine::gfx::Layers::Bit(layer));
  // Clearing to fully transparent leaves alpha 0 wherever the figure does not draw, which the
  // check of the free corner depends on.
  camera->SetClearColor(glm::vec4(0));
  camera->SetDepth(-5);
  auto texture = engine::gfx::RenderTexture::Create({90, 160});
  camera->SetTargetTexture(texture);
  auto grey = cameraNode.Add<GrayscaleFilter>();
  grey->SetAmount(1);
  stage.Shot();
  auto picture = texture->ReadPixels();
  ASSERT_FALSE(picture.empty());
  auto body = picture.At(45, 60);
  EXPECT_EQ(body.a, 255);
  // Two steps of difference are allowed for rounding.
  EXPECT_LE(std::abs(int(body.r) - int(body.b)), 2) << "grey";
  // The filter may change colour but must keep alpha, or the empty part of the texture would cover
  // what lies behind it when the picture is shown.
  EXPECT_EQ(picture.At(2, 150).a, 0) << "what the character leaves free stays clear";
  grey->SetAmount(0);
  stage.Shot();
  body = texture->ReadPixels().At(45, 60);
  // The figure's tone of 1, 0.5, 0.2 is shaded by 0.86 at its middle, which makes red about 219
  // and blue about 44 in the source picture. The gap of some 175 leaves ample room above 100.
  EXPECT_GT(int(body.r) - int(body.b), 100) << "back to colour";
}

TEST(CameraFilters, BrokenGlassAnimatesAHundredthAFrameAndSwitchesItselfOffWhenWhole) {
  Frames frames;
  auto glass = frames.root().AddChild("camera").Add<BrokenGlassFilter>();
  glass->StartAnimation(BrokenGlassFilter::Animation::Break);
  // Starting the break sets the amount to 0 at once, before any frame has run.
  EXPECT_EQ(glass->amount(), 0);
  frames.Step();  // the component's first frame starts it
  for (int i = 0; i < 50; ++i) frames.Step();
  // Fifty frames of 0.01 make 0.5; the tolerance lets the count be one frame off.
  EXPECT_NEAR(glass->amount(), 0.5f, 0.011f);
  for (int i = 0; i < 60; ++i) frames.Step();
  // With 110 frames the animation has run past its hundred steps, so the amount must stop at
  // exactly 1 and the animation must end by itself.
  EXPECT_EQ(glass->amount(), 1);
  EXPECT_TRUE(glass->enabled()) << "broken stays on";
  EXPECT_EQ(glass->animation(), BrokenGlassFilter::Animation::None);

  glass->StartAnimation(BrokenGlassFilter::Animation::Restore);
  EXPECT_EQ(glass->amount(), 1);
  // After 99 frames about 0.01 is still left, so the filter has to be on. The three frames that
  // follow carry it past 0 and leave room for rounding in the repeated subtraction.
  for (int i = 0; i < 99; ++i) frames.Step();
  EXPECT_TRUE(glass->enabled());
  for (int i = 0; i < 3; ++i) frames.Step();
  EXPECT_EQ(glass->amount(), 0);
  EXPECT_FALSE(glass->enabled()) << "whole again, it switches itself off";
}

TEST(CameraFilters, BadSettingsFallBackOrAreClamped) {
  Frames frames;
  auto stack = AddCameraFilters(frames.root().AddChild("camera"));
  // Reaches one setting through its setter and getter, so that a single loop can test filters of
  // different types.
  struct Case {
    const char* what;
    std::function<void(float)> set;
    std::function<float()> get;
    float nan, low, high;  // what NaN, -1000 and +1000 become
  };
  const std::vector<Case> cases = {
      {"grey", [&](float v) { stack.grayscale->SetAmount(v); }, [&] { return stack.grayscale->amount(); }, 1, 0, 1},
      {"blur", [&](float v) { stack.blur->SetAmount(v); }, [&] { return stack.blur->amount(); }, 2, 0, 10},
      {"noise", [&](float v) { stack.glitch->SetNoise(v); }, [&] { return stack.glitch->noise(); }, 0, -10, 10},
      {"fps", [&](float v) { stack.oldFilm->SetFramesPerSecond(v); }, [&] { return stack.oldFilm->framesPerSecond(); },
       15, 1, 60},
      {"glass", [&](float v) { stack.brokenGlass->SetAmount(v); }, [&] { return stack.brokenGlass->amount(); }, 1, 0,
       1},
      {"shadow", [&](float v) { stack.brokenGlass->SetShadow(v); }, [&] { return stack.brokenGlass->shadow(); }, 1, -1,
       1},
      {"wave", [&](float v) { stack.dream->SetDistortion(v); }, [&] { return stack.dream->distortion(); }, 6, 0, 20},
      {"snow", [&](float v) { stack.snow->SetIntensity(v); }, [&] { return stack.snow->intensity(); }, 0.95f, 0, 1},
      {"rain", [&](float v) { stack.rain->SetDirection(v); }, [&] { return stack.rain->direction(); }, 0.12f, -1, 1},
      {"zoom", [&](float v) { stack.rain2D->SetZoom(v); }, [&] { return stack.rain2D->zoom(); }, 2, 0.25f, 10},
  };
  for (auto& c : cases) {
    c.set(kNaN);
    EXPECT_EQ(c.get(), c.nan) << c.what;
    // No row has the same value for low and fallback, so this also moves the setting away from its
    // fallback. A setter that merely ignored infinity would then fail the next check.
    c.set(-1000);
    EXPECT_EQ(c.get(), c.low) << c.what;
    // Infinity counts as no number at all and gives the fallback, not the upper limit: blur
    // becomes 2, while a finite 1000 becomes 10.
    c.set(std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.get(), c.nan) << c.what;
    c.set(1000);
    EXPECT_EQ(c.get(), c.high) << c.what;
  }
}

}  // namespace
