#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameMenu.h"
#include "game/stage/ImageSelectionButton.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "game/stage/PayChoice.h"
#include "game/stage/support/GameSceneWorld.h"
#include "scenes/kit/Kit.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// Where a node's centre is on the window, in pixels from the top left.
glm::vec2 OnWindow(const engine::Node& node, engine::Runtime& runtime) {
  // The last canvas in the list does the conversion for whichever node is passed. CanvasToScreen
  // counts y from the bottom while taps count from the top, hence the flip: on a 960 high window,
  // a centre at y 700 becomes 260.
  auto* canvas = engine::gfx::Canvas::All().back();
  glm::vec2 p = canvas->CanvasToScreen(engine::gfx::CanvasRectOf(node).Center());
  return {p.x, static_cast<float>(runtime.device().screenHeight) - p.y};
}

// The tests fill this by position, so a new or moved field must be matched in each initializer.
// The pointers refer to string literals and are never freed.
struct Words {
  const char* lang;
  const char* question;
  const char* stay;
  const char* follow;
  const char* pay;
  const char* locked;
  const char* line;
};

// Script numbers start at 101, which keeps the choices clear of the narration rows numbered up to
// 80. Control carries the price and requisite the lock; left empty, the choice has neither.
Json Choice(int no, const char* text, int target, std::string control = "", std::string requisite = "") {
  return GameSceneWorld::Row(100 + no, "selection", text,
                             {{"target_scene_id", std::to_string(target)},
                              {"control", control},
                              {"requisite", requisite},
                              {"selection_group", 1},
                              {"selection_no", no}});
}

// Plays a page with a text panel, an image panel, the menu and the back log on the real story scene,
// tapping as a reader would; with VORLANE_SHOTS set, each screen is saved there to be looked at.
void ReadThrough(glm::ivec2 size, const Words& w) {
  // The fixture's bubble set lacks two keys that the bubbles read; those lines are its own.
  vorlane::test::LogCapture capture;
  // The check sits in a destructor so that it also runs when an ASSERT leaves the function early.
  // It is declared after the capture but before the world, so it runs once the world is torn down
  // and while the capture still exists; errors logged during teardown count too.
  struct Check {
    vorlane::test::LogCapture& capture;
    ~Check() {
      for (auto& line : capture.errors())
        EXPECT_TRUE(line.find("tag_color_affect") != std::string::npos ||
                    line.find("tag_follow_nametag_color") != std::string::npos)
            << line;
    }
  } check{capture};
  GameSceneWorld world;
  auto& device = world.frames.runtime().device();
  // OnWindow flips y with this height, so it has to match the size given to the screen below, or
  // the taps land in the wrong place.
  device.screenWidth = size.x;
  device.screenHeight = size.y;
  vorlane::test::Screen screen(world.frames, size);
  world.system->currentAppLanguageCode = w.lang;
  Vorlane::kit::SetLanguage(w.lang);
  // Enough for either price on the page, 30 and 20, though the walk taps neither priced choice.
  world.user->primeCurrency = 120;
  world.user->isSelectionTutorialClear = false;
  world.user->useRecord = false;
  const char* shots = std::getenv("VORLANE_SHOTS");
  // Saving runs the world 0.1 further, so a run with pictures is slightly longer than one without.
  // A file is named like menu-EN-960.png.
  auto shot = [&](const std::string& name) {
    if (!shots) return;
    world.Run(0.1);
    screen.display().SaveShot(std::string(shots) + "/" + name + "-" + w.lang + "-" + std::to_string(size.y) + ".png");
  };

  // From row 20 on, each row that opens a scene has a script number equal to its scene id, so a
  // choice's target can be checked directly against PlayingScriptNo.
  Json rows = Json::array(
      {GameSceneWorld::Row(1, "narration", w.line, {{"scene_id", 10}}),
       GameSceneWorld::Row(2, "selection_info", w.question), Choice(1, w.stay, 20), Choice(2, w.follow, 30),
       Choice(3, w.pay, 40, "스타=30"), Choice(4, w.locked, 50, "", "99"),
       GameSceneWorld::Row(20, "narration", w.line, {{"scene_id", 20}}),
       GameSceneWorld::Row(21, "selection_info", w.question), Choice(5, "letter", 60), Choice(6, "pier", 70, "스타=20"),
       Choice(7, "tower", 80, "", "99"), GameSceneWorld::Row(30, "narration", w.line, {{"scene_id", 30}}),
       GameSceneWorld::Row(40, "narration", w.line, {{"scene_id", 40}}),
       GameSceneWorld::Row(50, "narration", w.line, {{"scene_id", 50}}),
       GameSceneWorld::Row(60, "narration", w.line, {{"scene_id", 60}}), GameSceneWorld::Row(61, "narration", w.line),
       GameSceneWorld::Row(70, "narration", w.line, {{"scene_id", 70}}),
       GameSceneWorld::Row(80, "narration", w.line, {{"scene_id", 80}})});
  for (int i = 5; i <= 7; ++i) rows[8 + i - 5]["template"] = "image_selection";
  ASSERT_TRUE(world.Play(rows));
  world.Run(1.0);
  world.Tap();
  ASSERT_TRUE(world.Until([&] { return world.driver().isSelectionInputWait; }));
  world.Run(1.2);
  shot("text-choices");

  // A copy of the list, in the order of the rows: index 2 is the priced choice and index 3 the
  // locked one.
  auto cards = Vorlane::OstraGameSelectionCtrl::ListStacks;
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_TRUE(cards[2]->payChoice->node().activeSelf());
  EXPECT_TRUE(cards[3]->isLock);
  // The price and the lock close the line: on the right, and on the left when it reads right to left.
  float lineEnd = std::string(w.lang) == "AR" ? -1.0f : 1.0f;
  auto& runtime = world.frames.runtime();
  // Multiplying by lineEnd lets one comparison serve both directions. In Arabic, a price centred
  // at 150 on a card centred at 270 gives -1 * -120 = 120, which passes.
  EXPECT_GT(lineEnd * (OnWindow(cards[2]->payChoice->node(), runtime).x - OnWindow(cards[2]->node(), runtime).x), 0)
      << w.lang;
  auto* lock = cards[3]->spriteLockBase->FindDeep("lock");
  ASSERT_TRUE(lock);
  EXPECT_GT(lineEnd * (OnWindow(*lock, runtime).x - OnWindow(cards[3]->node(), runtime).x), 0) << w.lang;
  auto at = OnWindow(cards[0]->node(), world.frames.runtime());
  world.TapAt(at.x, at.y);
  EXPECT_EQ(cards[0]->currentState, Vorlane::SelectionState::Select) << "a tap on the card picks it";
  ASSERT_TRUE(world.Until([&] { return !world.driver().isSelectionInputWait; }));
  ASSERT_TRUE(world.Until([&] { return world.PlayingScriptNo() == 20; }));
  world.Tap();
  ASSERT_TRUE(world.Until([&] { return world.driver().isSelectionInputWait; }));
  world.Run(2.5);
  shot("image-choices");
  auto pictures = Vorlane::ImageSelectionButton::ListStacks;
  ASSERT_EQ(pictures.size(), 3u);
  at = OnWindow(pictures[0]->imageSelection->node(), world.frames.runtime());
  world.TapAt(at.x, at.y);
  ASSERT_TRUE(world.Until([&] { return !world.driver().isSelectionInputWait; }));
  ASSERT_TRUE(world.Until([&] { return world.PlayingScriptNo() == 60; }));

  auto* menu = Vorlane::GameMenu::main.Get();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->skipButtonIcon->sprite(), world.driver().skipable ? menu->spriteSkipable : menu->spriteUnskipable)
      << world.driver().skipable;
  at = OnWindow(*menu->node().FindDeep("OnClickMenuButton"), world.frames.runtime());
  world.TapAt(at.x, at.y);
  world.Run(0.4);
  EXPECT_TRUE(menu->menuContainer->IsVisible());
  shot("menu");
  at = OnWindow(*menu->node().FindDeep("OpenLog"), world.frames.runtime());
  world.TapAt(at.x, at.y);
  world.Run(0.3);
  auto& log = *world.view().gameLog;
  EXPECT_TRUE(log.IsOpen());
  EXPECT_FALSE(menu->menuContainer->IsVisible());
  shot("log");
  EXPECT_EQ(log.listActiveLog.size(), 7u) << "a line, four offered choices, two more lines";

  world.frames.runtime().input().Push(engine::KeyEvent{"Escape", true});
  world.Run(0.1);
  EXPECT_FALSE(log.IsOpen()) << "the back key closes the log";
  EXPECT_TRUE(engine::ui::Popups::Active().empty()) << "and does nothing else";
}

TEST(ChoiceScene, AReaderPicksByTapAndOpensTheMenuAndTheBackLog) {
  Words english{"EN",
                "The lantern flickers. What now?",
                "Stay by the harbour",
                "Follow the light",
                "Ask the keeper",
                "Open the sealed door",
                "Night settles over the pier."};
  ReadThrough({540, 960}, english);
}

TEST(ChoiceScene, ArabicReadsFromTheRight) {
  Words arabic{"AR",          "يرتجف الفانوس. ماذا الآن؟", "ابقَ عند الميناء",      "اتبع الضوء",
               "اسأل الحارس", "افتح الباب المختوم",        "يحلّ الليل على الرصيف."};
  ReadThrough({540, 960}, arabic);
}

// ReadThrough builds a fresh world per call, and a failed ASSERT inside it returns from that call
// alone, so the Arabic pass still runs after an English failure.
TEST(ChoiceScene, TallScreensAndArabicReadAsWell) {
  if (!std::getenv("VORLANE_SHOTS")) GTEST_SKIP() << "the screens are only saved to be looked at";
  Words english{"EN",
                "The lantern flickers. What now?",
                "Stay by the harbour",
                "Follow the light",
                "Ask the keeper",
                "Open the sealed door",
                "Night settles over the pier."};
  Words arabic{"AR",          "يرتجف الفانوس. ماذا الآن؟", "ابقَ عند الميناء",      "اتبع الضوء",
               "اسأل الحارس", "افتح الباب المختوم",        "يحلّ الليل على الرصيف."};
  ReadThrough({540, 1170}, english);
  ReadThrough({540, 1170}, arabic);
}

}  // namespace
