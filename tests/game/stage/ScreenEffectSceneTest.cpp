#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/FxStage.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Window.h"
#include "game/script/ScriptRow.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/support/GameSceneWorld.h"
#include "game/stage/support/ScreenEffectCases.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::gfx::Bitmap;
using vorlane::test::GameSceneWorld;

void Sprite(engine::Node& parent, const char* name, Bitmap bitmap, glm::vec2 at, float pixelsPerUnit, int layer) {
  auto texture = engine::gfx::Texture::FromBitmap(std::move(bitmap), name);
  auto sprite = engine::gfx::MakeSprite(texture, engine::Rect{0, 0, float(texture->width()), float(texture->height())},
                                        {0.5f, 0.5f}, {}, pixelsPerUnit);
  engine::Node& node = parent.AddChild(name);
  node.SetLayer(layer);
  node.SetLocalPosition({at, 0});
  node.Add<engine::gfx::SpriteRenderer>()->SetSprite(sprite);
}

// Runs a row on the story scene as its episode loop does.
bool PlayRow(const char* template_, const std::string& text) {
  Vorlane::ScriptRow row(0, {{"template", template_}, {"script_data", text}});
  auto& game = *Vorlane::GameManager::main;
  bool done = false;
  row.ProcessRowAction(engine::Callback::Free([&] {
                         done = true;
                         game.OnFinishedRowAction();
                       }),
                       false);
  bool waits = game.isWaitingScreenTouch;
  // The episode stays on its narration, as if the effect row had come before it.
  game.isWaitingScreenTouch = true;
  return done && !waits;
}

// Every word of the vocabulary on the story scene as the game builds it, over a backdrop with two
// characters on their model layers: each changes the frame (but the reserved word and zoom-out) and
// the frame is the plain one again once it is removed or has ended. With $VORLANE_SHOTS set, the
// contact sheet of them all is kept.
TEST(ScreenEffectScene, EveryWordShowsOnTheStoryScene) {
  auto window = engine::gfx::Window::Open({.title = "story", .size = {270, 480}, .visible = false, .vsync = false});
  ASSERT_TRUE(window);
  vorlane::test::LogCapture log;  // the fixture's project lacks some of what the story view reads
  GameSceneWorld world;
  auto display = std::make_unique<engine::gfx::Display>(world.frames.runtime(), window.get());
  world.frames.runtime().device().screenWidth = 270;
  world.frames.runtime().device().screenHeight = 480;
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "narration", "The lanterns are lit.")})));

  engine::Node& root = world.frames.root();
  using engine::gfx::Layers;
  engine::Node* stage = root.FindDeep("Stage");
  ASSERT_NE(stage, nullptr);
  Sprite(*stage, "Backdrop", fxtest::Backdrop(), {0, 0}, 10, stage->layer());
  // Stand-ins of two characters on the left and centre model layers, where their cameras look.
  engine::Node& figures = root.AddChild("Figures");
  Sprite(figures, "Ari", fxtest::Figure({0.95f, 0.78f, 0.62f}), {-2.2f, -3.6f}, 27, Layers::Index("Model-L"));
  Sprite(figures, "Bren", fxtest::Figure({0.55f, 0.7f, 0.95f}), {2.0f, -3.6f}, 27, Layers::Index("Model-C"));
  auto& view = *Vorlane::ViewGame::main;
  view.modelRenders[0]->node().SetParent(*view.modelRenderParents[1]);
  view.modelRenders[1]->node().SetParent(*view.modelRenderParents[2]);

  auto& effects = *Vorlane::ScreenEffectManager::main;
  for (auto& c : effecttest::kCases)
    if (std::string(c.row).find("틴트") == std::string::npos) effects.InstantiateEffect(c.row);
  auto shot = [&] {
    world.frames.Step();
    return display->Capture();
  };
  world.Run(0.5);
  auto plain = shot();
  std::vector<Bitmap> sheet;
  for (auto& c : effecttest::kCases) {
    SCOPED_TRACE(c.row);
    EXPECT_TRUE(PlayRow("screen_effect", c.row));
    world.Run(c.settle);
    auto on = shot();
    sheet.push_back(on);
    if (effecttest::ShowsItself(effecttest::Word(c.row)))
      EXPECT_GT(fxtest::Changed(plain, on), 0.01);
    else
      EXPECT_EQ(fxtest::Changed(plain, on, 0), 0);
    if (c.removal) EXPECT_TRUE(PlayRow("screen_effect_remove", c.removal));
    world.Run(c.ownEnd);
    EXPECT_EQ(fxtest::Changed(plain, shot(), 0), 0) << "after its end";
  }
  fxtest::Stage::Keep(plain, "story_scene_plain");
  fxtest::Stage::KeepSheet(sheet, 6, "story_scene_effects");
  EXPECT_TRUE(world.driver().isPlaying) << "the episode is still on its lines";
  display.reset();
}

}  // namespace
