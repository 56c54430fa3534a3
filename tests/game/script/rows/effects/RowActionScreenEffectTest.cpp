/*
 * Checks how a screen effect row is parsed, started, removed and left out while skipping. The
 * Commands fixture puts a ScreenEffectManager with two visible tints into a GameWorld. Most tests
 * send single rows through Play, which completes them as the episode loop would, and then look at
 * the effect nodes. The last test builds a whole page instead, because leaving an effect out
 * depends on the rows that follow it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::RowActionScreenEffect;
using Vorlane::ScriptRow;

// These are the only two fields a row played on its own needs here; the page test below adds
// script_no to its rows itself.
Json Row(const char* template_, const std::string& text) { return {{"template", template_}, {"script_data", text}}; }

// The story scene's managers with a screen-effect manager whose two tints can be seen.
class Commands : public ::testing::Test {
 protected:
  // Both tints start inactive, so a tint found active later was switched on by a command.
  Commands() {
    engine::BuildScope scope;
    engine::Node& node = world.frames.root().AddChild("ScreenEffect");
    effects = node.Add<Vorlane::ScreenEffectManager>();
    effects->bgTint = node.AddChild("BackgroundTint").Add<engine::gfx::SpriteRenderer>();
    effects->screenTint = node.AddChild("ScreenTint").Add<engine::gfx::SpriteRenderer>();
    effects->bgTint->node().SetActive(false);
    effects->screenTint->node().SetActive(false);
  }
  // Runs the row as the loop does; true when it completed and waits for no tap.
  bool Play(const char* template_, const std::string& text, bool instant = false) {
    ScriptRow row(0, Row(template_, text));
    auto& game = *world.game;
    // The callback refers to this local, so Play suits rows that complete inside ProcessRowAction.
    // For a row that has not completed by then it returns false.
    bool done = false;
    row.ProcessRowAction(engine::Callback::Free([&] {
                           done = true;
                           game.OnFinishedRowAction();
                         }),
                         instant);
    return done && !game.isActionHold && !game.isWaitingScreenTouch;
  }
  // An effect whose node was never made counts as not shown. A test that must tell the two apart
  // has to check the node itself.
  bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }

  vorlane::test::GameWorld world;
  engine::Ref<Vorlane::ScreenEffectManager> effects;
};

TEST_F(Commands, ARowIsReadWithoutBlanks) {
  struct Case {
    std::string text;
    std::string command, param1, param2;
    size_t items;
    bool valid;
    glm::vec4 colour;
    float time;
  };
  // A row without a readable colour keeps this opaque black.
  const glm::vec4 black{0, 0, 0, 1};
  // Blanks around words and items are dropped, and so is anything behind a second colon. In
  // FF000080 the last pair is the alpha, 0x80 = 128, so 128 / 255 or about 0.5. A three-digit
  // colour such as F00 makes the row invalid though both items are kept. A colon with nothing
  // behind it gives one empty item, no colon gives none. The time stays 0 unless a valid tint
  // carries one.
  const Case cases[] = {
      {" 틴트 : FF0000 , 2 ", "틴트", "FF0000", "2", 2, true, {1, 0, 0, 1}, 2},
      {"틴트스크린:FF000080", "틴트스크린", "FF000080", "", 1, true, {1, 0, 0, 128 / 255.0f}, 0},
      {"틴트인물:F00,1", "틴트인물", "F00", "1", 2, false, black, 0},
      {"틴트", "틴트", "", "", 0, false, black, 0},
      {"흑백:애니메이션=흑백,시간=3:dropped", "흑백", "애니메이션=흑백", "시간=3", 2, true, black, 0},
      {"줌인:", "줌인", "", "", 1, true, black, 0},
      {"미정", "미정", "", "", 0, true, black, 0},
      {"무지개", "무지개", "", "", 0, false, black, 0},
      {"", "", "", "", 0, false, black, 0},
  };
  for (auto& c : cases) {
    ScriptRow row(0, Row("screen_effect", c.text));
    auto* action = dynamic_cast<RowActionScreenEffect*>(row.RowAction());
    // The casts yield null if the template were mapped to another action type, so the test stops
    // here before the fields are read.
    ASSERT_NE(action, nullptr) << c.text;
    EXPECT_EQ(action->command, c.command) << c.text;
    EXPECT_EQ(action->param1, c.param1) << c.text;
    EXPECT_EQ(action->param2, c.param2) << c.text;
    EXPECT_EQ(action->paramArray.size(), c.items) << c.text;
    EXPECT_EQ(action->isValidCommand, c.valid) << c.text;
    EXPECT_EQ(action->effectColor, c.colour) << c.text;
    EXPECT_EQ(action->effectTime, c.time) << c.text;
  }
  // The general and camera lists add up to the full one, 16 + 17 = 33. A new command word changes
  // the total and one of the two parts.
  EXPECT_EQ(RowActionScreenEffect::ListAllCommands.size(), 33u);
  EXPECT_EQ(RowActionScreenEffect::ListGeneralEffect.size(), 16u);
  EXPECT_EQ(RowActionScreenEffect::ListCameraEffect.size(), 17u);
}

TEST_F(Commands, ATintWhoseTimeDoesNotReadStaysUntilRemoved) {
  vorlane::test::LogCapture log;
  EXPECT_TRUE(Play("screen_effect", "틴트:FF0000,soon"));
  EXPECT_TRUE(log.Contains("Wrong param2 : soon"));
  // Five seconds pass to show that the unreadable time did not become a short one that ends the
  // tint.
  world.frames.Run(5);
  EXPECT_TRUE(effects->bgTint->node().activeSelf());
  EXPECT_EQ(effects->bgTint->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(Play("screen_effect_remove", "틴트"));
  EXPECT_FALSE(effects->bgTint->node().activeSelf());
}

TEST_F(Commands, ABadRowAlertsOutsideSkipAndStartsNothing) {
  for (bool skipping : {false, true}) {
    vorlane::test::LogCapture log;
    world.game->isSkipping = skipping;
    // Both rows still complete, so a bad command never holds up the episode; only the alert
    // depends on skipping.
    EXPECT_TRUE(Play("screen_effect", "틴트스크린:FFF"));
    EXPECT_TRUE(Play("screen_effect", "번개"));
    EXPECT_FALSE(effects->screenTint->node().activeSelf());
    EXPECT_EQ(log.Contains("screen_effect : 틴트스크린"), !skipping);
    EXPECT_EQ(log.Contains("screen_effect : 번개"), !skipping);
  }
  vorlane::test::LogCapture log;
  world.game->isSkipping = false;
  EXPECT_TRUE(Play("screen_effect", "미정"));
  EXPECT_FALSE(log.Contains("screen_effect : 미정")) << "the reserved word is no fault";
}

TEST_F(Commands, RemovalGoesByTheWordsList) {
  // The nodes are made ahead of the rows that start them, as a page does when it is prepared.
  for (const char* text : {"출혈:타입=2", "눈", "타격:검"}) effects->InstantiateEffect(text);
  auto startAll = [&] {
    for (const char* text : {"출혈:타입=2,시간=30", "눈:단계=3", "타격:검", "틴트스크린:00000080"})
      EXPECT_TRUE(Play("screen_effect", text)) << text;
  };
  startAll();
  EXPECT_TRUE(Shown(effects->bleeding_2));
  EXPECT_EQ(effects->snowParticles.at(0)->settings.rateOverTime, 8) << "snow is started without the row's items";

  // Removal compares the text as it stands, unlike a screen_effect row, whose blanks are stripped
  // before the word is looked up.
  EXPECT_TRUE(Play("screen_effect_remove", "출혈 "));
  EXPECT_TRUE(Shown(effects->bleeding_2)) << "a blank behind the word names nothing";
  EXPECT_TRUE(Play("screen_effect_remove", "출혈"));
  EXPECT_FALSE(Shown(effects->bleeding_2)) << "started as a particle effect, removed as a camera effect";
  EXPECT_TRUE(Shown(effects->snow));

  // An empty text removes whatever is running, particle effects and tints alike.
  EXPECT_TRUE(Play("screen_effect_remove", ""));
  EXPECT_FALSE(Shown(effects->snow) || Shown(effects->blade) || effects->screenTint->node().activeSelf());

  // A new episode's stage starts without the last one's effects.
  startAll();
  world.game->InitGameResourceObjects();
  EXPECT_FALSE(Shown(effects->snow) || Shown(effects->bleeding_2) || effects->screenTint->node().activeSelf());
}

// While skipping, an effect whose stage is painted over before the reader must act is left out.
TEST_F(Commands, ASkippedEffectBeforeABackgroundChangeIsLeftOut) {
  world.Build(vorlane::test::GameWorld::Fixture());
  world.story->CurrentEpisodeID = 102;
  auto& game = *world.game;
  game.currentEpisodeData = world.story->FindEpisode(102);
  // The two rows are the whole episode; its end asks for texts and popups that this world lacks.
  vorlane::test::LogCapture log;
  // A background repaints the stage before the reader has to act, so the snow would not be seen
  // and is left out. A selection stops for the reader with the snow still in view, so it must be
  // started.
  for (auto [cover, shows] : {std::pair{"background", false}, {"selection", true}}) {
    Json rows = Json::array({{{"script_no", 1}, {"template", "screen_effect"}, {"script_data", "눈"}},
                             {{"script_no", 2}, {"template", cover}, {"script_data", "harbour"}}});
    // The script and the skip flag have to be in place before InitGamePage, which builds the page
    // from them.
    game.scriptDataJson = {{"script", rows}};
    game.isSkipping = true;
    game.InitGamePage();
    for (int i = 0; i < 10; ++i) world.frames.Step();
    // Shown is also false for a node that does not exist, so this check is what gives the "left
    // out" case its meaning.
    ASSERT_TRUE(effects->snow) << "the page prepared it";
    EXPECT_EQ(Shown(effects->snow), shows) << cover;
    // Both rounds share one effects manager, so it is emptied before the next page.
    effects->RemoveAllScreenEffect();
  }
}

}  // namespace
