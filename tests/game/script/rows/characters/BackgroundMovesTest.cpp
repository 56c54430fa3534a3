// The background pans of the script: move_in, move_out and angle_move, in normal play and skipping.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/characters/BackgroundMoves.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/StageWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::StageObjects;

// A stage with one place wider than the view: 18 units against the view's 9, so a pan may go 4.5
// units either way and takes 1 s (0.5 s for angle_move).
class Pans : public ::testing::Test {
 protected:
  Pans() { stage.game().AddBackgroundMount("clock", StageObjects::Picture("background", "clock", 1800, 1600)); }

  // Makes the row's action through the factory and starts it. Fields in extra are laid over the
  // basic ones, and instant stands for skipping. The caller keeps the action so that it can call
  // EndAction on it.
  std::unique_ptr<Vorlane::IRowAction> Play(const char* template_, std::string data, bool instant = false,
                                            Json extra = Json::object()) {
    Json json = {{"template", template_}, {"script_data", data}};
    for (auto& [key, value] : extra.items()) json[key] = value;
    // Kept in a member because the action is made from this row and runs on after the call; the
    // next Play replaces it.
    row = std::make_unique<Vorlane::ScriptRow>(0, json);
    auto action = Vorlane::RowActionFactory::Create(*row);
    // Raised first, so that a test finding it false knows the command lowered it.
    stage.game().isWaitingScreenTouch = true;
    action->DoAction(engine::Callback::Free([this] { ++completions; }), instant);
    return action;
  }
  Vorlane::GameSpriteCtrl& Background() { return *stage.game().currentBG; }
  float X() { return Background().node().WorldPosition().x; }
  glm::vec4 Colour() { return Background().spriteRenderer->color(); }
  // move_out and angle_move act on a background that already stands, so this puts clock up, and in
  // full colour, since a move_out leaves it black.
  void Enter() {
    stage.game().SetGameBackground("clock");
    Background().spriteRenderer->SetColor({1, 1, 1, 1});
  }

  vorlane::test::StageWorld stage;
  std::unique_ptr<Vorlane::ScriptRow> row;
  int completions = 0;
};

TEST_F(Pans, MoveInReadsItsPlaceAndParameters) {
  struct Case {
    const char* data;
    const char* place;
    const char* from;
    float arrival;
    const char* label;
  };
  // An unknown side reads as L, and the arrival point is held between -1 and 1: 3 becomes 1 and -7
  // becomes -1. A backslash in the label turns into a line break. The order matters for the label:
  // written before 진입=R, it comes out as R.
  for (auto c :
       {Case{"clock", "clock", "L", 0, ""},
        Case{"clock:진입=R, 도착좌표=0.5, 라벨=The old clock\\shop", "clock", "R", 0.5f, "The old clock\nshop"},
        Case{"clock:라벨=Harbour,진입=R", "clock", "R", 0, "R"}, Case{"clock:도착좌표=3,진입=X", "clock", "L", 1, ""},
        Case{"clock:도착좌표=-7", "clock", "L", -1, ""}}) {
    Json json = {{"template", "move_in"}, {"script_data", c.data}};
    Vorlane::ScriptRow moveRow(0, json);
    Vorlane::RowActionMoveIn moveIn(moveRow);
    EXPECT_TRUE(moveIn.isValidParameter) << c.data;
    EXPECT_EQ(moveIn.place, c.place) << c.data;
    EXPECT_EQ(moveIn.directionFrom, c.from) << c.data;
    EXPECT_FLOAT_EQ(moveIn.arrivalPoint, c.arrival) << c.data;
    EXPECT_EQ(moveIn.label, c.label) << c.data;
  }
}

// Entering on the right, arriving half way: in at the right edge, black, lit over 1.2 s, then panned
// for 1 s to 0.5 x the movable distance; only then does the row complete.
TEST_F(Pans, MoveInPansFromItsSideToTheArrivalPoint) {
  auto action = Play("move_in", "clock:진입=R,도착좌표=0.5");
  EXPECT_FALSE(stage.game().isWaitingScreenTouch);
  // Showing the right edge means shifting the picture left, hence the negative start.
  EXPECT_NEAR(X(), -4.5f, 1e-4);
  EXPECT_EQ(Colour(), glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(Background().node().activeSelf());
  // Still short of the 1.2 s of light, so the pan has not begun; 0.1 s later it has.
  stage.Run(1.15);
  EXPECT_GT(Colour().r, 0.9f);
  EXPECT_NEAR(X(), -4.5f, 1e-4);
  stage.Run(0.1);
  EXPECT_EQ(Colour(), glm::vec4(1, 1, 1, 1));
  EXPECT_GT(X(), -4.5f);
  EXPECT_EQ(completions, 0);
  stage.Run(1.0);
  // 0.5 x 4.5 = 2.25. The light and the pan take 1.2 + 1 = 2.2 s, and 2.25 s have run.
  EXPECT_NEAR(X(), 2.25f, 1e-4);
  EXPECT_EQ(completions, 1);
}

TEST_F(Pans, MoveInSkippedStandsAtItsEndAtOnce) {
  auto action = Play("move_in", "clock:진입=R,도착좌표=0.5,라벨=Clock shop", true, {{"control", "화자=Ari"}});
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(X(), 2.25f, 1e-4);
  EXPECT_EQ(Colour(), glm::vec4(1, 1, 1, 1));
  EXPECT_LT(Background().node().localScale().x, 0);  // a control value mirrors it, also skipping
}

TEST_F(Pans, MoveInToAnUnknownPlaceShowsTheDefault) {
  vorlane::test::LogCapture log;
  auto action = Play("move_in", "nowhere:진입=R");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(stage.game().IsDefaultBG());
  ASSERT_EQ(stage.Popups().size(), 1u);
  EXPECT_EQ(stage.Popups()[0], "장소진입 : 잘못된 입력 : nowhere:진입=R");
}

// Skipping began during the pan: the sequence stops and never completes a later row.
TEST_F(Pans, MoveInOvertakenBySkippingNeverCompletes) {
  auto action = Play("move_in", "clock:진입=L");
  // At 0.5 s the light is still rising; the 3 s run further down would cover the rest of it and
  // the whole pan.
  stage.Run(0.5);
  stage.game().isSkipping = true;
  action->EndAction();
  stage.Run(3);
  EXPECT_EQ(completions, 0);
}

TEST_F(Pans, MoveOutLeavesTowardsItsSideAndFadesToBlack) {
  struct Case {
    const char* data;
    float x;
  };
  // Case and a trailing space do not matter: the first case counts as L and ends at +4.5. up names
  // no side and goes the way of R, to -4.5.
  for (auto c : {Case{"l ", 4.5f}, Case{"R", -4.5f}, Case{"up", -4.5f}, Case{"", -4.5f}}) {
    Enter();
    completions = 0;
    auto action = Play("move_out", c.data);
    EXPECT_FALSE(stage.game().isWaitingScreenTouch);
    // The 1 s pan is over but the fade to black is not, and the row completes after the fade.
    stage.Run(1.05);
    EXPECT_NEAR(X(), c.x, 1e-4) << c.data;
    EXPECT_EQ(completions, 0) << c.data;
    stage.Run(1.5);
    EXPECT_EQ(Colour(), glm::vec4(0, 0, 0, 1)) << c.data;
    // Back at the centre once it is black, so the shift does not carry over.
    EXPECT_NEAR(X(), 0, 1e-4) << c.data;
    EXPECT_EQ(completions, 1) << c.data;
  }
}

TEST_F(Pans, MoveOutOnTheDefaultBackgroundOnlyAlerts) {
  vorlane::test::LogCapture log;
  auto action = Play("move_out", "L");
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(stage.Popups().size(), 1u);
  EXPECT_EQ(stage.Popups()[0], "장소이탈 : 유효한 배경 없음");

  stage.game().isSkipping = true;
  auto skipped = Play("move_out", "L", true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(stage.Popups().size(), 1u);
}

TEST_F(Pans, MoveOutSkippedMovesNothing) {
  Enter();
  auto action = Play("move_out", "L", true);
  EXPECT_EQ(completions, 1);
  stage.Run(0.5);
  EXPECT_NEAR(X(), 0, 1e-4);
  EXPECT_EQ(Colour(), glm::vec4(1, 1, 1, 1));

  completions = 0;
  auto overtaken = Play("move_out", "L");
  stage.Run(0.5);
  stage.game().isSkipping = true;
  overtaken->EndAction();
  stage.Run(3);
  EXPECT_EQ(completions, 0);
}

TEST_F(Pans, AngleMovePansToItsPointInHalfTheTime) {
  struct Case {
    const char* data;
    float x;
  };
  // The point is multiplied by 4.5 and its sign turned, unlike move_in's arrival point: 0.3 gives
  // -1.35 and -1 gives 4.5. 5 is held to 1, so it ends at -4.5. Text that is no number ends at
  // -4.95, 1.1 times the distance.
  for (auto c : {Case{"0.3", -1.35f}, Case{"-1", 4.5f}, Case{"5", -4.5f}, Case{"left", -4.95f}}) {
    Enter();
    completions = 0;
    auto action = Play("angle_move", c.data);
    EXPECT_FALSE(stage.game().isWaitingScreenTouch);
    stage.Run(0.3);
    EXPECT_EQ(completions, 0) << c.data;
    stage.Run(0.25);
    EXPECT_NEAR(X(), c.x, 1e-4) << c.data;
    EXPECT_EQ(completions, 1) << c.data;
  }
}

TEST_F(Pans, AngleMoveSkippedOrAutoPlayedStandsThereAtOnce) {
  Enter();
  auto skipped = Play("angle_move", "0.3", true);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(X(), -1.35f, 1e-4);
  // Starts from where the first one left the background; the place reached depends on the value
  // alone.
  auto autoPlayed = Play("angle_move", "-0.3", false, {{"autoplay_row", 1}});
  EXPECT_EQ(completions, 2);
  EXPECT_NEAR(X(), 1.35f, 1e-4);
}

// Skipping overtook the pan: the background takes its place, and the pan's completion, which belonged
// to that play, never arrives.
TEST_F(Pans, AngleMoveOvertakenBySkippingStandsAtItsPoint) {
  Enter();
  auto action = Play("angle_move", "1");
  stage.Run(0.1);
  stage.game().isSkipping = true;
  action->EndAction();
  // Checked with no time run since, so EndAction itself put the background there.
  EXPECT_NEAR(X(), -4.5f, 1e-4);
  stage.Run(1);
  EXPECT_EQ(completions, 0);
}

}  // namespace
