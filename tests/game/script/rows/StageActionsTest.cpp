/*
 * Checks the script commands that change the place and its music: background, clear_screen, bgm
 * and bgm_remove. A page of rows is played one row at a time, normally or skipping, with done
 * counting completions. The rows complete as they are played, while their fades run on afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/StageWorld.h"

namespace vorlane::test {
namespace {

using engine::Json;

Json Row(const char* template_, const char* data, const char* control = "") {
  return {{"template", template_}, {"script_data", data}, {"control", control}};
}

class StageCommands : public ::testing::Test {
 protected:
  StageWorld stage;
  Vorlane::GameManager& game = stage.game();
  int done = 0;

  // Group 0 holds the music and group 2 the sound effects; each gets one sound, which the tests
  // start themselves.
  void SetUp() override {
    game.AddBackgroundMount("pier", StageObjects::Picture("background", "pier", 1800, 1600));
    game.SoundGroup[0]->InitSound(StageObjects::Sound("harbour", 600), "harbour");
    game.SoundGroup[2]->InitSound(StageObjects::Sound("door", 5), "door");
    game.SoundGroup[0]->ChangeBgmSoundStep(1);
  }
  // Needs a background on the stage, as currentBG is dereferenced.
  glm::vec4 Colour() { return game.currentBG->spriteRenderer->color(); }
};

TEST_F(StageCommands, ABackgroundCompletesAtOnceAndRisesFromBlackUnlessSkipped) {
  // Row 0 is played normally and row 1, the same command, skipping.
  stage.Page(Json::array({Row("background", "pier", "화자=Ari"), Row("background", "pier", "화자=Ari")}));
  for (bool skipping : {false, true}) {
    SCOPED_TRACE(skipping ? "skipping" : "normal play");
    done = 0;
    game.SoundGroup[2]->PlaySoundEffect("door");
    stage.Play(skipping ? 1 : 0, skipping, done);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.isWaitingScreenTouch) << "no tap";
    EXPECT_FALSE(game.SoundGroup[2]->GetIsPlaying()) << "the place's sound effect ends with it";
    ASSERT_TRUE(game.currentBG && !game.IsDefaultBG());
    EXPECT_TRUE(game.currentBG->node().activeSelf());
    EXPECT_EQ(game.currentBG->node().localScale().x, skipping ? 1 : -1) << "mirrored by its control, not in skip";
    EXPECT_EQ(Colour(), skipping ? glm::vec4(1) : glm::vec4(0, 0, 0, 1));
    // Long enough for the rise from black to end; its end must not complete the row again.
    stage.Run(1.3);
    EXPECT_EQ(Colour(), glm::vec4(1));
    EXPECT_EQ(done, 1);
  }
}

TEST_F(StageCommands, AnUnknownBackgroundShowsTheDefaultAndAlertsOutsideSkip) {
  stage.Page(Json::array({Row("background", "moon")}));
  // Both plays share the popup list, so the single entry expected below means that the skipped one
  // raised no alert.
  for (bool skipping : {true, false}) {
    done = 0;
    stage.Play(0, skipping, done);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game.IsDefaultBG());
  }
  EXPECT_EQ(stage.Popups(), std::vector<std::string>{"배경 : moon"});
}

TEST_F(StageCommands, ClearScreenTakesThePicturesOffAndLeavesTheBackground) {
  game.AddMinicutImage("key", StageObjects::Picture("image", "key", 100, 100));
  stage.Page(Json::array({Row("background", "pier"), Row("clear_screen", "")}));
  stage.Play(0, true, done);
  game.SetMinicutImage("key");
  stage.Play(1, false, done);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(game.isWaitingScreenTouch);
  EXPECT_FALSE(game.currentMinicut->node().activeSelf());
  EXPECT_TRUE(game.currentBG->node().activeSelf());
}

TEST_F(StageCommands, MusicStartsAlsoWhileSkippingAndItsRemovalFadesOut) {
  auto& music = *game.SoundGroup[0];
  stage.Page(Json::array({Row("bgm", "harbour"), Row("bgm_remove", ""), Row("bgm", "unknown")}));
  stage.Play(0, true, done);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(game.isWaitingScreenTouch);
  EXPECT_TRUE(music.GetIsPlaying());
  stage.Run(2);
  // The unknown track still completes its row, which is why done reaches 3 below.
  stage.Play(2, false, done);
  EXPECT_EQ(music.soundKey, "harbour") << "an unknown track changes nothing";
  stage.Play(1, false, done);
  EXPECT_EQ(done, 3);
  // By 1.6 s the fade out is over and the music has stopped.
  stage.Run(1.6);
  EXPECT_FALSE(music.GetIsPlaying());
}

}  // namespace
}  // namespace vorlane::test
