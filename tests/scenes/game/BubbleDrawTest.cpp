// The bubbles as drawn: each kind in its built-in art, in a window of a phone's shape.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/SystemManager.h"
#include "scenes/game/support/BubbleStage.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Json;
using vorlane::test::BubbleStage;

struct Look {
  const char* language;
  glm::ivec2 window;
};

class BubbleDraw : public ::testing::TestWithParam<Look> {};

struct Line {
  const char* template_;
  const char* en;
  const char* ar;
  const char* speaker;
  int reverse;
};

// Lays every kind out down the screen, left and right by turns, and draws it.
TEST_P(BubbleDraw, EveryKindIsDrawnInItsOwnColours) {
  auto [language, window] = GetParam();
  // A project without bubble set: every line takes the built-in art.
  BubbleStage stage(
      [](Json& detail) {
        detail["bubbleSet"] = Json::object();
        for (auto& tag : detail["nametag"]) tag["AR"] = tag.value("EN", "");
      },
      language);
  vorlane::test::Screen screen(stage.world.frames, window);
  Vorlane::SystemManager::screenRatio = static_cast<float>(window.x) / window.y;
  {
    engine::BuildScope scope;
    engine::Node& backdrop = stage.view->node().AddChild("Backdrop");
    backdrop.Stretch();
    backdrop.SetAsFirstSibling();
    backdrop.Add<engine::gfx::Image>()->SetColor({0.08f, 0.1f, 0.21f, 1});
  }
  const Line lines[] = {
      {"talk", "Hm.", "حسنًا.", "Ari", 0},
      {"whisper", "Don't turn around. Someone is listening.", "لا تلتفت. أحدهم يسمعنا.", "Bren", 1},
      {"yell", "Run!", "اركض!", "Ari", 0},
      {"feeling", "Why does the lantern still burn?", "لماذا ما زال الفانوس مشتعلاً؟", "Bren", 1},
      {"monologue", "I have been here before.", "كنت هنا من قبل.", "Ari", 0},
      {"speech", "Welcome, travellers, to the harbour of Vorlane.", "مرحباً أيها المسافرون في ميناء فورلان.", "Bren", 1},
  };
  vorlane::test::LogCapture log;  // the empty set is reported by every line
  float height = stage.view->node().Size().y;
  for (int i = 0; i < 6; ++i) {
    const Line& line = lines[i];
    auto row = stage.Row({{"template", line.template_},
                          {"script_data", std::string(language) == "AR" ? line.ar : line.en},
                          {"speaker", line.speaker},
                          {"bubble_size", 2},
                          {"bubble_pos", line.reverse ? 3 : 1},
                          {"bubble_reverse", line.reverse}});
    auto& bubble = stage.Ring(i);
    stage.Show(bubble, *row);
    // Down the screen from its middle, whatever line the bubbles hang from on the stage.
    bubble.rtransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bubble.rtransform->SetAnchoredPosition({line.reverse ? 90 : -90, height / 2 - 170 - i * (height - 200) / 6});
  }
  stage.world.frames.Run(0.5);
  auto shot = screen.Shot();
  if (const char* dir = std::getenv("VORLANE_SHOTS"))
    screen.display().SaveShot(std::string(dir) + "/bubbles_" + language + "_" + std::to_string(window.x) + "x" +
                              std::to_string(window.y) + ".png");

  // Inside each body, clear of its text and name, the body's own fill shows.
  float scale = static_cast<float>(window.x) / 900;
  for (int i = 0; i < 6; ++i) {
    auto& bubble = stage.Ring(i);
    engine::Rect rect = engine::gfx::CanvasRectOf(*bubble.imageBubble->node().parent());
    auto x = static_cast<int>((rect.x + rect.width * 0.25f) * scale),
         y = static_cast<int>((rect.y + rect.height * 0.7f) * scale);
    glm::vec4 fill = bubble.ColorFill;
    glm::u8vec4 pixel = shot.StraightAt(x, y);
    EXPECT_NEAR(pixel.r, fill.r * fill.a * 255 + 0.08f * (1 - fill.a) * 255, 24) << lines[i].template_;
    EXPECT_NEAR(pixel.b, fill.b * fill.a * 255 + 0.21f * (1 - fill.a) * 255, 24) << lines[i].template_;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, BubbleDraw,
                         ::testing::Values(Look{"EN", {540, 960}}, Look{"AR", {540, 960}}, Look{"EN", {540, 1170}},
                                           Look{"AR", {540, 1170}}),
                         [](const auto& info) {
                           return std::string(info.param.language) + "_" + std::to_string(info.param.window.y);
                         });

}  // namespace
