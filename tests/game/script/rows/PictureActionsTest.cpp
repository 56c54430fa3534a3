/*
 * Checks the script commands that put illustrations, minicuts and live objects on the stage and
 * take them off. Each test makes a page of rows, plays one by its index, normally or skipping, and
 * runs time forward. done counts completions over the test, while isWaitingScreenTouch tells
 * whether the row then holds the episode for a tap. Effects take time, so many checks stand just
 * before and just after the moment a row should complete.
 */
#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/rig/RigModel.h"
#include "game/core/PopupKeys.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/StageWorld.h"
#include "game/story/StoryManager.h"
#include "game/story/records/VisualCollectionData.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;

// The fixture project knows the illustration first_meeting (in the gallery, not yet collected), the
// minicut letter and the live object lantern.
Json Row(const char* template_, const char* data, Json more = Json::object()) {
  // Fields in more replace those of the same name.
  Json row = {{"template", template_}, {"script_data", data}};
  row.update(more);
  return row;
}

class PictureCommands : public ::testing::Test {
 protected:
  StageWorld stage;
  // Bound to the stage, so stage has to be declared before it.
  Vorlane::GameManager& game = stage.game();
  int done = 0;

  void SetUp() override {
    game.AddIllustSprite("first_meeting", StageObjects::Sprite(900, 1600, "first_meeting"));
    game.AddMinicutImage("letter", StageObjects::Picture("image", "letter", 300, 200));
    // The achievement popup shows this public name, not the key first_meeting.
    stage.world.story->FindVisualCollection(21, "illust")->public_name = "First meeting";
  }
  // The mount gets its model, controller and scales by hand in place of loaded resources, and its
  // node starts inactive so that a test can see the command switch it on.
  std::shared_ptr<Vorlane::ScriptLiveMount> LiveObject(const std::string& name) {
    LogCapture quiet;  // made without resources, then given a model by hand
    auto mount = std::make_shared<Vorlane::ScriptLiveMount>(name, engine::Callback(), nullptr, true);
    engine::BuildScope scope;
    auto& node = game.node().AddChild(name);
    mount->liveImage = node.Add<engine::rig::RigModel>();
    mount->liveImageController = node.Add<Vorlane::GameLiveImageCtrl>();
    mount->liveImageController->originScale = 1;
    mount->gameScale = 1;
    node.SetActive(false);
    game.AddLiveObject(mount);
    return mount;
  }
  bool Waits() const { return game.isWaitingScreenTouch; }
  Vorlane::GameSpriteCtrl& Illust() { return *game.DictIllusts.at("first_meeting"); }
};

TEST_F(PictureCommands, AnIllustrationRisesFromBlackUnlocksItselfAndThenWaitsForATap) {
  stage.Page(Json::array({Row("illust", "first_meeting")}));
  // A minicut is put up first so that its removal by the illustration can be seen.
  game.AddMinicutImage("key", StageObjects::Picture("image", "key", 10, 10));
  game.SetMinicutImage("key");
  stage.Play(0, false, done);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(game.currentMinicut->node().activeSelf()) << "the stage is cleared first";
  EXPECT_TRUE(game.illustCover->node().activeSelf());
  EXPECT_TRUE(Illust().node().activeSelf());
  EXPECT_EQ(Illust().spriteRenderer->color(), glm::vec4(0, 0, 0, 1));
  // 1.05 s is just past the cover's one second; the row completes by 2.05 s, when the picture has
  // gone from black to full colour.
  stage.Run(1.05);
  EXPECT_FALSE(game.illustCover->node().activeSelf()) << "the cover clears in a second";
  stage.Run(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Illust().spriteRenderer->color(), glm::vec4(1));
  EXPECT_TRUE(Waits());
  EXPECT_EQ(stage.Popups(Vorlane::popup_key::kIllustAchievement), std::vector<std::string>{"First meeting"});
  ASSERT_TRUE(stage.world.frames.runtime().device().screenWidth >= 0);
  // The unlock goes to the server: frames keep pace with real time until it arrives.
  StepUntil(stage.world.frames, [&] { return !stage.Received().empty(); });
  EXPECT_EQ(stage.Received(), std::vector<std::string>{"addGalleryIllust"});
}

TEST_F(PictureCommands, ASkippedIllustrationThatABackgroundCoversIsNotShownButStillUnlocked) {
  stage.Page(Json::array({Row("illust", "first_meeting"), Row("background", "pier")}));
  // Skipping completes within Play, with no time run.
  stage.Play(0, true, done);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Illust().node().activeSelf());
  EXPECT_FALSE(game.illustCover->node().activeSelf());
  EXPECT_EQ(stage.Popups(Vorlane::popup_key::kIllustAchievement), std::vector<std::string>{"First meeting"});
}

TEST_F(PictureCommands, ALateFadeNeverCompletesARowThatHasMovedOn) {
  stage.Page(Json::array({Row("illust", "first_meeting"), Row("talk", "hello")}));
  stage.Play(0, false, done);
  // The row played is 0. Its fade would be over by 2.5 s, yet it must not complete for a page that
  // already stands at row 2.
  game.currentPage->playRow = 2;  // the reader skipped ahead
  stage.Run(2.5);
  EXPECT_EQ(done, 0);

  stage.Page(Json::array({Row("illust", "first_meeting", {{"autoplay_row", 1}})}));
  stage.Play(0, false, done);
  stage.Run(2.5);
  EXPECT_EQ(done, 0) << "a row that needs no tap has gone on already";
}

TEST_F(PictureCommands, AnUnknownIllustrationAlertsAndCompletesWithTheStageCleared) {
  stage.Page(Json::array({Row("illust", "nowhere"), Row("illust", "pier_day")}));
  stage.Play(0, true, done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(stage.Popups(), std::vector<std::string>{"일러스트 nowhere가 없습니다"}) << "also while skipping";
}

TEST_F(PictureCommands, AMinicutShowsWithItsEffectAndWaitsForATap) {
  stage.Page(Json::array({Row("image", "letter", {{"in_effect", "shake"}}), Row("image", "letter"),
                          Row("image", "ghost"), Row("image", "letter", {{"in_effect", "fadein"}})}));
  stage.Play(0, false, done);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(game.currentMinicut->node().activeSelf());
  // The shake ends within 0.25 s and the row completes with it, where the fade in further down is
  // given 0.45 s.
  stage.Run(0.25);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Waits());

  stage.Play(1, false, done);
  EXPECT_EQ(done, 2) << "no effect: at once";

  stage.Play(3, false, done);
  EXPECT_EQ(game.currentMinicut->color().a, 0);
  stage.Run(0.45);
  EXPECT_EQ(game.currentMinicut->color().a, 1);
  EXPECT_EQ(done, 3);

  LogCapture log;
  stage.Play(2, false, done);
  EXPECT_EQ(done, 4);
  EXPECT_FALSE(Waits()) << "a picture the project lacks needs no tap";
  EXPECT_TRUE(log.Contains("ImageData 찾을 수 없음 [RowActionImage] : [ghost] "));
}

TEST_F(PictureCommands, ALiveObjectCompletesItsControlTimeAfterItsEntryAndThenWaits) {
  auto lantern = LiveObject("lantern");
  struct Case {
    const char* control;
    double seconds;
  };
  // 유지 gives the seconds to stay; 0 and text that is not a number fall back to 3.
  for (auto [control, seconds] : {Case{"유지=5", 5}, {"유지=0", 3}, {"유지=soon", 3}}) {
    SCOPED_TRACE(control);
    done = 0;
    stage.Page(Json::array({Row("live_object", "lantern", {{"in_effect", "fadein"}, {"control", control}})}));
    stage.Play(0, false, done);
    EXPECT_TRUE(lantern->liveImageController->node().activeSelf());
    EXPECT_EQ(game.liveObjectTexture->color().a, 0);
    stage.Run(0.45);
    EXPECT_EQ(game.liveObjectTexture->color().a, 1);
    // The time counts from the end of the entry. For 5 s the row is not complete at 0.45 + 4.9 =
    // 5.35 s and is complete at 5.55 s.
    stage.Run(seconds - 0.1);
    EXPECT_EQ(done, 0);
    stage.Run(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Waits());
  }
  stage.Page(Json::array({Row("live_object", "lantern", {{"autoplay_row", 1}}), Row("live_object", "unknown")}));
  // The argument resets the counter and passes the same variable on.
  stage.Play(0, false, done = 0);
  // Longer than the 3 s fallback seen above, so a completion after the stay would show.
  stage.Run(4);
  EXPECT_EQ(done, 0) << "no tap and no wait: the episode went on";
  stage.Play(1, false, done);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Waits());
}

TEST_F(PictureCommands, RemovalTakesOffWhicheverPictureShowsAndNeedsNoTap) {
  auto lantern = LiveObject("lantern");
  stage.Page(Json::array({Row("image_remove", "", {{"out_effect", "fadeout"}}),
                          Row("live_object_remove", "", {{"out_effect", "scaledown"}}), Row("image_remove", "")}));
  // image_remove is played with a live object showing, to prove that the template does not pick
  // the kind of picture.
  game.SetGameLiveObj("lantern");
  lantern->liveImageController->ActivateModel(false);
  stage.Play(0, false, done);
  EXPECT_EQ(done, 0);
  stage.Run(0.45);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Waits());
  EXPECT_FALSE(lantern->liveImageController->node().activeSelf());
  EXPECT_FALSE(game.currentLiveObj);

  game.SetMinicutImage("letter");
  stage.Play(1, false, done);
  stage.Run(0.25);
  EXPECT_EQ(done, 2) << "the other template removes the minicut the same way";
  EXPECT_FALSE(game.currentMinicut->node().activeSelf());
  // The scale that the effect shrank is back at 1, so the next showing is full size.
  EXPECT_EQ(game.currentMinicut->node().localScale(), glm::vec3(1));

  game.SetMinicutImage("letter");
  stage.Play(0, true, done);
  EXPECT_EQ(done, 2) << "skipping: hidden at once, no completion";
  EXPECT_FALSE(game.currentMinicut->node().activeSelf());
  // No picture shows any more, and the row still completes at once.
  stage.Play(2, false, done);
  EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace vorlane::test
