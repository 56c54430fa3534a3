/*
 * Checks that a talk line asked for while a staged character still moves is held back, appears
 * once the character stands still, and is dropped if its callback's owner dies first. Dialogue
 * starts a page of rows through the game itself; the test then calls MakeTalkBubble directly and
 * steps the frames by hand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/script/ScriptPage.h"
#include "game/stage/GameModelCtrl.h"
#include "scenes/game/support/BubbleStage.h"

namespace {

using engine::Json;
using Vorlane::GameManager;
using vorlane::test::BubbleStage;

Json Row(const char* template_, std::string text, std::string speaker = "Ari") {
  return {{"script_no", 0},     {"template", template_}, {"script_data", std::move(text)},
          {"speaker", speaker}, {"bubble_size", 1},      {"bubble_pos", 1}};
}

// The story scene's loop over a page of rows, with the real bubbles: a talk line of a staged character
// waits until the characters stand still.
class Dialogue {
 public:
  Dialogue() {
    stage.world.story->CurrentEpisodeID = 102;
    game().currentEpisodeData = stage.world.story->FindEpisode(102);
  }
  GameManager& game() { return *stage.world.game; }

  void Play(Json rows) {
    // Numbers start at 1 and replace the 0 that Row wrote.
    for (size_t i = 0; i < rows.size(); ++i) rows[i]["script_no"] = static_cast<int>(i + 1);
    game().scriptDataJson = {{"script", std::move(rows)}};
    game().InitGamePage();
    // The page gets at most ten frames to start, so a page that never plays fails the assertion
    // instead of hanging the test.
    for (int i = 0; i < 10 && !game().isPlaying; ++i) Step();
    ASSERT_TRUE(game().isPlaying);
    Step();
  }
  void Step() { stage.world.frames.Step(); }
  // The ring bubbles on screen, by their text.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (auto& bubble : stage.view->ListBubbles)
      if (bubble->node().activeSelf()) texts.push_back(bubble->textContents->text());
    return texts;
  }
  BubbleStage stage;
};

TEST(TalkBubbleWait, ALineWaitsForMovingCharactersAndLapsesWithItsRow) {
  Dialogue d;
  d.Play(Json::array({Row("talk", "Waiting"), Row("talk", "Lapsed")}));
  auto& game = d.game();
  auto& rows = game.currentPage->ListRows;
  engine::Node& mover = d.stage.world.frames.root().AddChild("Mover");
  auto character = mover.Add<Vorlane::GameModelCtrl>();
  character->moveComplete = false;
  game.characterModels[0] = character;
  // Playing the page may have filled bubbles already; hiding them leaves Shown with only the lines
  // made below.
  for (auto& bubble : d.stage.view->ListBubbles) bubble->node().SetActive(false);

  int shown = 0;
  d.stage.view->MakeTalkBubble(*rows[0], engine::Callback::Free([&] { ++shown; }), 0);
  // This callback is tied to `play`, so resetting the pointer later stands for the row's end.
  auto play = std::make_unique<engine::Object>();
  d.stage.view->MakeTalkBubble(*rows[1], engine::Callback(*play, [&] { ++shown; }), 0);
  d.Step();
  EXPECT_TRUE(d.Shown().empty());
  play.reset();  // the second row ended while the characters still moved
  character->moveComplete = true;
  d.Step();
  d.Step();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(d.Shown(), std::vector<std::string>{"Waiting"});
}

}  // namespace
