/*
 * Exercises the timed parts of the story view: the typed time caption with its full-screen panel,
 * the narration box and the microphone mark. The tests play a few rows, run frames for a time
 * worked out from the view's own constants, and then look at colours, sprites and which nodes are
 * active. Because the waits are built from those constants, a change of pace in the view carries
 * over to the tests, apart from the small margins and the one-second text fade written here as
 * numbers.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ViewGame;
using vorlane::test::GameSceneWorld;

// Runs frames until the row has changed or the time is up; the seconds it took.
double SecondsUntilRow(GameSceneWorld& world, long long row, double limit = 20) {
  double waited = 0;
  // The limit keeps a row that never comes from hanging the test: the result is then about 20
  // seconds, far from what the callers expect, and their check fails.
  while (world.PlayingScriptNo() != row && waited < limit) {
    world.Run(1.0 / 60);
    waited += 1.0 / 60;
  }
  return waited;
}

TEST(FlowTime, TheCaptionTypesItselfAndReleasesTheRowWithoutATap) {
  for (auto [language, perCharacter] :
       {std::pair{"EN", ViewGame::kFlowTypeSecondsEnglish}, {"JA", ViewGame::kFlowTypeSeconds}}) {
    GameSceneWorld world;
    vorlane::test::LogCapture log;
    // Has to be set before Play, which starts row 1 at once, since the typing pace depends on the
    // language.
    world.system->currentAppLanguageCode = language;
    const std::string label = "Later, at dawn!";  // 15 characters, the "!" typed with the "n"
    ASSERT_TRUE(world.Play(Json::array(
        {GameSceneWorld::Row(1, "flow_time", label), GameSceneWorld::Row(2, "narration", "Morning came.")})));
    ViewGame& view = world.view();
    EXPECT_TRUE(view.fadeImage->node().activeSelf());
    // Stops about four characters into the typing, late enough for some text to show and early
    // enough for the caption to be unfinished in both languages.
    world.Run(ViewGame::kFlowFadeInSeconds + 4 * perCharacter);
    std::string typed = view.flowTimeText->text();
    EXPECT_GT(typed.size(), 0u) << language;
    EXPECT_LT(typed.size(), label.size()) << language << ": still typing";
    // What is shown must be the beginning of the label, not just something shorter than it.
    EXPECT_EQ(label.substr(0, typed.size()), typed);
    world.Tap();
    EXPECT_EQ(world.PlayingScriptNo(), 1) << "a tap does not cut the caption short";

    // 14 steps of typing, then the text's fade and the panel's.
    double expected = 14 * perCharacter + 1.0 + ViewGame::kFlowFadeOutSeconds - 4 * perCharacter;
    // Four of the 14 typing steps and the fade-in had passed before this wait began, so what is
    // left is ten steps, one second for the text and the panel's fade-out.
    EXPECT_NEAR(SecondsUntilRow(world, 2), expected, 0.15) << language;
    EXPECT_FALSE(view.fadeImage->node().activeSelf()) << "the panel went with its row";
  }
}

TEST(FlowTime, ABackgroundAfterTheCaptionTakesThePanelOver) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(
      Json::array({GameSceneWorld::Row(1, "flow_time", ""), GameSceneWorld::Row(2, "background", "pier_night"),
                   GameSceneWorld::Row(3, "narration", "Night.")})));
  ViewGame& view = world.view();
  // An empty caption only fades in (the loading view's fade has taken a little of that already); the
  // row is released with the panel still up, for the background to take over.
  EXPECT_LE(SecondsUntilRow(world, 2), ViewGame::kFlowFadeInSeconds + 0.05);
  EXPECT_TRUE(view.fadeImage->node().activeSelf());
  EXPECT_FLOAT_EQ(view.fadeImage->color().a, 1);
  // Called by the test itself, so that the hand-over fade starts at a known moment. Half of its
  // time later the panel must still be active, and it may go only once the whole fade is over.
  view.FadeOutTimeFlow();
  world.Run(ViewGame::kFlowHandOverFadeSeconds / 2);
  EXPECT_TRUE(view.fadeImage->node().activeSelf());
  world.Run(ViewGame::kFlowHandOverFadeSeconds / 2 + 0.1);
  EXPECT_FALSE(view.fadeImage->node().activeSelf()) << "faded away, then hidden";
}

TEST(Narration, ShowsTheBoxWithLineBreaksAndAnEmptyOneNeedsNoTap) {
  GameSceneWorld world;
  // The doubled backslash is a single one in the row's data, and the view shows it as a line
  // break.
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "narration", "The tide turned.\\The lamps went on."),
                                      GameSceneWorld::Row(2, "narration", ""),
                                      GameSceneWorld::Row(3, "narration", "Dark.", {{"control", "반전=1"}})})));
  ViewGame& view = world.view();
  world.Run(ViewGame::kNarrationFadeSeconds + 0.1);
  EXPECT_TRUE(view.boxImage->node().activeSelf());
  EXPECT_EQ(view.narrationText, "The tide turned.\nThe lamps went on.");
  EXPECT_FLOAT_EQ(view.boxImage->color().a, 1);
  EXPECT_EQ(view.textNarration->color(), glm::vec4(1, 1, 1, 1)) << "the black box's text is white";
  // The one tap ends row 1. Row 2 has no text and releases itself within the 0.1 seconds below, so
  // the script stands at row 3.
  world.Tap();
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 3) << "an empty narration needs no tap";
  world.Run(ViewGame::kNarrationFadeSeconds + 0.1);
  EXPECT_EQ(view.boxImage->sprite(), view.typeWhiteSprite) << "a control name asks for the white box";
  EXPECT_EQ(view.textNarration->color(), ViewGame::kNarrationWhiteText);
}

}  // namespace

namespace {

TEST(Microphone, TheMarkShowsWhileAVoicePlaysAndGoesWithIt) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "narration", "Listen.")})));
  ViewGame& view = world.view();
  bool voice = true;
  // The callback reads the local flag whenever it is asked, so clearing the flag later ends the
  // voice without a sound having been played.
  world.driver().isVoicePlaying = [&] { return voice; };
  view.ActiveMicrophoneIcon();
  world.Run(0.3);
  EXPECT_TRUE(view.microphoneIcon->activeSelf());
  EXPECT_GT(view.microphoneIcon->localScale().x, 1.0f) << "it pulses";
  voice = false;
  world.Run(0.05);
  EXPECT_FALSE(view.microphoneIcon->activeSelf());
}

}  // namespace
