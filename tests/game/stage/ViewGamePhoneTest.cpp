/*
 * Plays phone call rows in the story view and follows them through ringing, answering, hanging up
 * and removal. Call builds a row whose control text picks the kind of call, Line gives the script
 * a plain row to land on, and Press clicks a button and lets a few frames pass. The tests then
 * compare the playing row's number with the nodes that can be seen, because a call decides both
 * what is on screen and which row comes next.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ViewGame;
using vorlane::test::GameSceneWorld;

// For a choice call, the data holds two scene ids parted by a comma; the other kinds used here
// leave it empty.
Json Call(long long no, const char* control, std::string data = "", int scene = 0) {
  return GameSceneWorld::Row(no, "phonecall", std::move(data),
                             {{"speaker", "Bren"}, {"control", std::string("전화=") + control}, {"scene_id", scene}});
}
Json Line(long long no, int scene = 0) {
  return GameSceneWorld::Row(no, "narration", "After the call.", {{"scene_id", scene}});
}

// Looks at the whole chain of parents, so an active button on a hidden call screen counts as not
// shown. A reference to no node gives false.
bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeInHierarchy(); }
bool Shown(engine::Node& node) { return node.activeInHierarchy(); }

void Press(GameSceneWorld& world, const engine::Ref<engine::Node>& button) {
  // A failed assertion leaves only this helper, without the click; the calling test carries on and
  // fails at its later checks.
  ASSERT_TRUE(Shown(button));
  button->Get<engine::ui::Button>()->Click();
  world.Run(0.05);
}

TEST(PhoneCall, TheCallTimerShowsMinutesAndTwoDigitSeconds) {
  // 70 seconds are one minute and ten, shown as 1:10. Hours are dropped, so 3600 starts again at
  // 0:00 right after 59:59.
  for (auto [seconds, shown] : {std::pair{0, "0:00"}, {5, "0:05"}, {70, "1:10"}, {3599, "59:59"}, {3600, "0:00"}})
    EXPECT_EQ(ViewGame::FormatCallTime(seconds), shown) << seconds;
}

TEST(PhoneCall, ARingingCallWaitsForItsButtonAndTheAnswerStartsTheTimer) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  ASSERT_TRUE(world.Play(Json::array(
      {Call(1, "받기"), GameSceneWorld::Row(2, "phone_partner", "Are you there?", {{"speaker", "Bren"}}), Line(3)})));
  ViewGame& view = world.view();
  EXPECT_TRUE(Shown(view.phoneCall));
  EXPECT_EQ(view.callName->text(), "Bren");
  EXPECT_TRUE(Shown(view.answerButton));
  EXPECT_FALSE(Shown(view.hangUpButton)) << "an answer-only call";
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 1) << "only the button moves a ringing call on";

  Press(world, view.answerButton);
  EXPECT_TRUE(view.callBackground->node().activeInHierarchy());
  world.Run(ViewGame::kAnswerDelaySeconds + ViewGame::kAnswerFadeSeconds + 0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 2) << "answered: the row ends without a tap";
  EXPECT_FALSE(Shown(view.phoneCall)) << "the in-call screen took over";
  EXPECT_TRUE(Shown(view.partnerBubble->node())) << "the call's line";
  world.Run(5);
  // Two readings are accepted because the timer may have started a fraction of a second before the
  // five seconds run here.
  EXPECT_TRUE(view.callTime->text() == "0:05" || view.callTime->text() == "0:06") << view.callTime->text();
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 3);
  EXPECT_FALSE(view.callBackground->node().activeInHierarchy()) << "the call ends with its rows";
}

TEST(PhoneCall, AChoiceCallJumpsToTheSceneOfTheButtonPressed) {
  for (bool answer : {false, true}) {
    GameSceneWorld world;
    // The first id belongs to hanging up and the second to answering: 12 leads to row 3 and 34 to
    // row 4. Row 2 lies in scene 0 and is jumped over either way.
    ASSERT_TRUE(world.Play(Json::array({Call(1, "선택", "12, 34"), Line(2), Line(3, 12), Line(4, 34)})));
    ViewGame& view = world.view();
    EXPECT_TRUE(Shown(view.answerButton) && Shown(view.hangUpButton)) << "both buttons";
    Press(world, answer ? view.answerButton : view.hangUpButton);
    if (answer) {
      EXPECT_EQ(world.PlayingScriptNo(), 1) << "the answer waits for the in-call screen";
      // Only the answer needs this wait, for the in-call screen to come up. Hanging up jumps
      // without it.
      world.Run(1.3);
    }
    world.Run(0.1);
    EXPECT_EQ(world.PlayingScriptNo(), answer ? 4 : 3) << (answer ? "answer" : "hang up");
    EXPECT_EQ(view.hangUpSceneId, 0);
    EXPECT_EQ(view.answerSceneId, 0) << "the ids served that call alone";
  }
}

TEST(PhoneCall, AChoiceCallWithBadIdsIsReportedAndTheStoryGoesOn) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  // One id where the choice needs two. The row must let go by itself, or the story would stop at a
  // call with no buttons.
  ASSERT_TRUE(world.Play(Json::array({Call(1, "선택", "12"), Line(2)})));
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 2);
  EXPECT_FALSE(Shown(world.view().phoneCall));
  EXPECT_TRUE(log.Contains("전화받기=선택에서 사건ID가 2개가 아닙니다"));
}

TEST(PhoneCall, AnOutgoingCallStaysUpThroughItsRowsUntilItIsRemoved) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({Call(1, "걸기"), Line(2), Call(3, "제거"), Line(4)})));
  ViewGame& view = world.view();
  EXPECT_TRUE(Shown(view.connectMark));
  EXPECT_FALSE(Shown(view.callButtons));
  EXPECT_TRUE(view.userCall);
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 2) << "an outgoing call waits for a tap";
  EXPECT_TRUE(Shown(view.phoneCall)) << "its screen outlives its row";
  // This tap starts the removal in row 3, which releases itself, so row 4 is playing 0.1 seconds
  // later.
  world.Tap();
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 4) << "the removal needs no tap";
  EXPECT_FALSE(view.userCall);
  EXPECT_FALSE(Shown(view.phoneCall));
  EXPECT_FALSE(Shown(view.phoneOverlay));
}

}  // namespace
