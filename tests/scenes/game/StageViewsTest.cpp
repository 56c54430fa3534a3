/*
 * Builds the stage's views offscreen in a hidden window and checks what they draw by reading
 * single pixels. The fixture opens the window, puts a display over it, then makes a camera, a
 * canvas and the nodes handed to BuildStageViews, which fills the driver `game`. A test sets a
 * background, minicut or illustration on that driver, runs one frame through Shot and compares
 * colours from the bitmap. The test that needs sample pictures is skipped when they cannot be
 * loaded.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Window.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/support/GameWorld.h"
#include "scenes/game/GameViews.h"
#include "scenes/theme/Theme.h"
#include "support/LogGuard.h"

namespace {

using engine::gfx::Bitmap;
using Vorlane::GameManager;

// The stage as the story scene builds it, drawn offscreen at the phone's shape.
class StageScreen : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{270, 480};
  // Declared first because `game` is initialised from it and because members die in reverse order,
  // so it outlives the display built on its runtime.
  vorlane::test::GameWorld world;
  std::unique_ptr<engine::gfx::Window> window;
  std::unique_ptr<engine::gfx::Display> display;
  GameManager& game = *world.game;

  void SetUp() override {
    window = engine::gfx::Window::Open({.title = "stage", .size = kSize, .visible = false, .vsync = false});
    ASSERT_TRUE(window);
    display = std::make_unique<engine::gfx::Display>(world.frames.runtime(), window.get());
    // Set before the views are built, so that a view reading the device's screen size during the
    // build finds the window's 270 by 480.
    auto& device = world.frames.runtime().device();
    device.screenWidth = kSize.x;
    device.screenHeight = kSize.y;
    engine::BuildScope scope;
    auto& root = world.frames.root();
    auto camera = root.AddChild("MainCamera").Add<engine::gfx::Camera>();
    camera->SetMain(true);
    camera->SetClearColor(Vorlane::theme::kNight);
    auto& canvas = root.AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    auto& pictures = canvas.AddChild("Pictures");
    pictures.Stretch();
    Vorlane::scenes::BuildStageViews({.stage = &root.AddChild("Stage"),
                                      .pictures = &pictures,
                                      .sounds = &root.AddChild("Sounds"),
                                      .cameras = &root.AddChild("Cameras"),
                                      .mainCam = camera},
                                     game);
  }
  void TearDown() override {
    // The display was given the window as a raw pointer, so it has to go before the window does.
    display.reset();
    window.reset();
  }
  Bitmap Shot(const std::string& name) {
    // One frame runs before the capture, so that what a test has just set on the driver gets
    // drawn.
    world.frames.Step();
    auto picture = display->Capture();
    // The picture is written to disk only when the variable names a folder; the checks use the
    // bitmap in memory either way.
    if (const char* folder = std::getenv("VORLANE_SHOT_DIR"))
      engine::gfx::SavePng(picture, (std::filesystem::path(folder) / (name + ".png")).string());
    return picture;
  }
  // A sample picture as a mounted background, minicut or illustration; none when the sample is not built.
  std::shared_ptr<Vorlane::ScriptImageMount> SamplePicture(const std::string& type, const std::string& file) {
    const char* sample = std::getenv("VORLANE_SAMPLE");
    // Without the variable the texture stays null, and the null result is what the caller turns
    // into a skip.
    auto texture = sample ? engine::gfx::Texture::FromFile(std::string(sample) + "/assets/image/" + file) : nullptr;
    if (!texture) return nullptr;
    vorlane::test::LogCapture quiet;  // made blank, then given the picture
    auto mount = std::make_shared<Vorlane::ScriptImageMount>("none", file, engine::Callback());
    mount->template_ = type;
    mount->texture = texture;
    mount->sprite = engine::gfx::MakeSprite(texture, {0, 0, 0, 0}, file);
    mount->gameScale = 1;
    mount->isMounted = true;
    return mount;
  }
  static glm::vec3 At(const Bitmap& picture, float fx, float fy) {
    // Places are fractions of the picture with y growing upwards: at 270 by 480, (0.5, 0.56) is
    // pixel (135, 268). Keep both below 1, since 1 itself would be one past the last pixel.
    auto p = picture.At(static_cast<int>(fx * picture.width), static_cast<int>(fy * picture.height));
    return glm::vec3(p.r, p.g, p.b) / 255.0f;
  }
};

TEST_F(StageScreen, TheBuilderSetsTheDriversObjects) {
  EXPECT_EQ(game.PoolSpriteBG.size(), 3u);
  EXPECT_EQ(game.PoolIllust.size(), 8u);
  for (auto& channel : game.SoundGroup) EXPECT_TRUE(channel && channel->audioSource);
  EXPECT_TRUE(game.defaultBG && game.currentMinicut && game.illustCover && game.liveObjectTexture);
  EXPECT_TRUE(game.defaultMinicutSprite);
}

TEST_F(StageScreen, TheDefaultBackgroundIsANightSky) {
  // No background was added under this name, so the default one is shown.
  game.SetGameBackground("nowhere");
  auto sky = Shot("stage_default_background");
  glm::vec3 high = At(sky, 0.2f, 0.9f), low = At(sky, 0.5f, 0.25f), hills = At(sky, 0.5f, 0.05f);
  EXPECT_GT(high.b, high.r) << "a blue night above";
  // Channels are summed, so the limit is 0.6 out of 3, an average of 0.2 for each.
  EXPECT_LT(high.r + high.g + high.b, 0.6f);
  EXPECT_GT(low.r + low.g + low.b, high.r + high.g + high.b) << "lighter towards the horizon";
  EXPECT_LT(hills.r + hills.g + hills.b, low.r + low.g + low.b) << "dark hills at the foot";
}

TEST_F(StageScreen, ABackgroundWithAMinicutAndAnIllustration) {
  auto harbour = SamplePicture("background", "bg/harbour_dusk.png");
  auto key = SamplePicture("image", "minicut/brass_key.png");
  auto illust = SamplePicture("illust", "illust/illust_first_bell.png");
  if (!harbour || !key || !illust) GTEST_SKIP() << "the sample's pictures are not built";
  game.AddBackgroundMount("harbour_dusk", harbour);
  game.AddMinicutImage("brass_key", key);
  game.AddIllustSprite("illust_first_bell", illust->sprite);

  auto bg = game.SetGameBackground("harbour_dusk");
  ASSERT_TRUE(bg);
  bg->node().SetActive(true);
  game.SetMinicutImage("brass_key");
  auto withMinicut = Shot("stage_background_minicut");
  // The middle lies on the minicut and the other point near the left edge at the same height, so
  // unequal colours show the minicut over the background.
  EXPECT_NE(At(withMinicut, 0.5f, 0.56f), At(withMinicut, 0.05f, 0.56f));

  {
    vorlane::test::LogCapture quiet;  // the alert of the missing picture has no popup here
    game.SetMinicutImage("absent");
  }
  auto missing = Shot("stage_missing_minicut");
  glm::vec3 card = At(missing, 0.5f, 0.56f);
  // The sum can reach 3 at most, so 2.2 asks for a light card.
  EXPECT_GT(card.r + card.g + card.b, 2.2f) << "the cream card of the missing picture";

  game.HideImageResources();
  auto holder = game.SetGameIllust("illust_first_bell");
  holder->node().SetActive(true);
  // The result is dropped: this step only draws the illustration and saves it when a folder is
  // set.
  Shot("stage_illustration");
}

}  // namespace
