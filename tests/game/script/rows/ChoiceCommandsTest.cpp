#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/support/ChoiceWorld.h"

namespace {

using engine::Json;
using Vorlane::GameManager;
using vorlane::test::ChoiceWorld;

// A line of talk that is shown at once and waits for its tap, as the real talk command does.
class StandInTalk : public Vorlane::IRowAction {
 public:
  void DoAction(engine::Callback done, bool) override { done(); }
  void EndAction() override {}
};

// The episode loop over a page of rows, the choice commands real and the talk a stand-in.
struct Play {
  Play() {
    Vorlane::ScriptRow warmUp(0, {{"template", "talk"}});  // the commands register on the first one made
    Vorlane::RowActionFactory::Register("talk", [](Vorlane::ScriptRow&) { return std::make_unique<StandInTalk>(); });
    // The play position is not what these tests look at.
    world.core.user->useRecord = false;
  }
  void Start(Json rows) {
    world.game->scriptDataJson = {{"script", std::move(rows)}};
    world.game->InitGamePage();
    ASSERT_TRUE(world.Until([&] { return world.game->isPlaying; }));
  }
  ChoiceWorld world;
};

Json Talk(int scriptNo, int scene) {
  return {{"script_no", scriptNo}, {"scene_id", scene}, {"template", "talk"}, {"script_data", "line"}};
}

TEST(ChoiceCommands, AnInfoLineAndARunOfChoicesStopSkippingAndOpenOnePanel) {
  Play play;
  auto& game = *play.world.game;
  play.Start(
      Json::array({Talk(1, 10),
                   {{"script_no", 2}, {"template", "selection_info"}, {"script_data", "Which way?\\Choose well"}},
                   ChoiceWorld::Choice("Left", 20, "", "", 1),
                   ChoiceWorld::Choice("Right", 30, "", "", 2),
                   ChoiceWorld::Choice("Back", 40, "", "", 3),
                   Talk(20, 20),
                   Talk(30, 30),
                   Talk(40, 40)}));
  game.isSkipping = true;
  game.isWaitingScreenTouch = false;
  ASSERT_TRUE(play.world.Until([&] { return game.isSelectionInputWait; }));
  EXPECT_FALSE(game.isSkipping) << "skipping stops at a choice";
  EXPECT_EQ(play.world.view->selectionInfoText->text(), "Which way?\nChoose well");
  auto buttons = play.world.TextButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2]->textSelection->text(), "Back");

  play.world.Run(0.6);
  buttons[1]->OnClickButton();
  ASSERT_TRUE(play.world.Until([&] { return !game.isSelectionInputWait; }));
  ASSERT_TRUE(play.world.Until([&] { return game.currentRow() && game.currentRow()->scene_id == 30; }));
  EXPECT_TRUE(game.isWaitingScreenTouch) << "the chosen scene's first line waits for its tap";
}

TEST(ChoiceCommands, AResumeFollowsTheSavedRouteAndLogsTheChoicesItPasses) {
  Play play;
  auto& game = *play.world.game;
  // The fixture's saved route of episode 102 went to scene 15.
  GameManager::SetResumeGame(15, 0);
  play.Start(Json::array({Talk(1, 10), ChoiceWorld::Choice("Stay", 12, "", "", 1),
                          ChoiceWorld::Choice("Follow", 15, "", "", 2), ChoiceWorld::Choice("Run", 18, "", "", 3),
                          Talk(12, 12), Talk(15, 15), Talk(18, 18)}));
  ASSERT_TRUE(play.world.Until([&] { return !GameManager::isResumePlay; }));
  EXPECT_EQ(game.currentRow()->scene_id, 15);
  EXPECT_FALSE(game.isSelectionInputWait) << "no panel opens on the way";
  EXPECT_EQ(play.world.ChoiceLog(), (std::vector<std::pair<std::string, bool>>{{"Stay", false}, {"Follow", true}}));
}

}  // namespace
