/*
 * Loads live pictures by their project rows or from the catalogue and checks how their motions
 * play. SetUp serves the model files; each test then calls Project, because a mount finds its rows
 * by name when Load starts it. An immediate load goes on to build the model, while a deferred one
 * stops at isLoaded until InstantiateCubismModel is called. Models built from files play through
 * anim, those from the catalogue through motionController, and PlayCubismAnimation covers both.
 */
#include <memory>

#include "game/script/mounts/ModelFiles.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/stage/GameLiveImageCtrl.h"

namespace vorlane::test {
namespace {

using Vorlane::ScriptLiveMount;

class LiveMountTest : public ::testing::Test {
 protected:
  MountStage stage;
  // Each pair is a file name and the name the rows play it as, so start.motion3.json is played as
  // "시작". The lantern has no opening motion, which is what makes it loop from the start.
  ModelFiles tide{"live/tide", {{"start", "시작"}, {"loop", "루프"}}};
  ModelFiles lantern{"live/lantern", {{"loop", "루프"}}};
  int calls = 0;

  // Every row repeats the name, type, version and placement; only the id counts up from 1.
  engine::Json LiveRows(const ModelFiles& files, const std::string& name, const std::string& type, int version) {
    auto rows = files.Rows(stage, {});
    int id = 1;
    for (auto& row : rows) {
      row["id"] = id++;
      row["live_name"] = name;
      row["live_type"] = type;
      row["resource_ver"] = version;
      row["game_scale"] = 3;
      row["offset_x"] = 0.5;
      row["offset_y"] = -1;
    }
    return rows;
  }
  void SetUp() override {
    tide.ServeOn(stage);
    lantern.ServeOn(stage);
  }
  void Project() {
    stage.Project({{"liveIllusts", {{"tide", LiveRows(tide, "tide", "live_illust", 2)}}},
                   {"liveObjects", {{"lantern", LiveRows(lantern, "lantern", "live_object", 1)}}}});
  }
  std::shared_ptr<ScriptLiveMount> Load(const std::string& name, bool liveObject, bool immediate = true) {
    auto mount =
        std::make_shared<ScriptLiveMount>(name, engine::Callback::Free([this] { ++calls; }), nullptr, liveObject);
    mount->SetModelDataFromStoryManager(immediate, 0);
    return mount;
  }
};

TEST_F(LiveMountTest, ALiveIllustrationOpensOnceThenLoopsAndALiveObjectOnlyLoops) {
  Project();
  auto illust = Load("tide", false);
  auto object = Load("lantern", true);
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 2; }));
  ASSERT_TRUE(illust->isMounted && object->isMounted);
  // A model loaded by its files leaves its resource_ver, here 2, in the preferences under its
  // name.
  EXPECT_EQ(stage.store.preferences().GetInt("tide"), 2);
  EXPECT_EQ(illust->liveImageController->originScale, 3);
  EXPECT_EQ(illust->liveImage->node().localScale(), glm::vec3(3, 3, 1));
  EXPECT_EQ(illust->liveImage->sortingLayer(), "ILLUST");
  EXPECT_EQ(object->liveImage->sortingLayer(), "LiveObj");
  EXPECT_EQ(illust->liveImage->node().parent(), &stage.world.game->node());

  // Hidden first, to show that playing makes the model active again.
  illust->liveImageController->HideModel();
  illust->PlayCubismAnimation();
  EXPECT_TRUE(illust->liveImage->node().activeSelf());
  EXPECT_EQ(illust->anim->CurrentName(), "시작");
  // The opening is playing and the loop is the one motion waiting behind it.
  EXPECT_EQ(illust->anim->QueueLength(), 1u);
  // "시작" is played once, so "루프" follows it.
  stage.world.frames.Run(1.5);
  EXPECT_EQ(illust->anim->CurrentName(), "루프");

  object->PlayCubismAnimation();
  EXPECT_EQ(object->anim->CurrentName(), "루프");
  EXPECT_FALSE(object->anim->HasClip("시작"));
}

TEST_F(LiveMountTest, CatalogueLiveObjectsLoopThroughTheirMotionController) {
  lantern.CatalogueOn(stage, "live/live_object/lantern.prefab");
  Project();
  auto object = Load("lantern", true, false);
  // Known at once, with no frame stepped; the completion comes only after the model is
  // instantiated.
  EXPECT_TRUE(object->isLoaded && object->isAddressable);
  object->InstantiateCubismModel();
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  ASSERT_TRUE(object->isMounted && object->motionController);
  EXPECT_FALSE(object->anim);
  object->PlayCubismAnimation();
  ASSERT_TRUE(object->motionController->Current(0));
  // The catalogue's clip is named after its file, "loop", not after the "루프" of the rows.
  EXPECT_EQ(object->motionController->Current(0)->name, "loop.anim");
  // The row's version is 1, but a catalogue model writes no version, so the preference reads 0.
  EXPECT_EQ(stage.store.preferences().GetInt("lantern"), 0);

  object->DestroyAddressableModel();
  // The model is looked for after one more frame, when its destruction has taken effect.
  stage.world.frames.Step();
  EXPECT_FALSE(object->liveImage);
}

TEST_F(LiveMountTest, UnknownNamesAndUnreadableFilesCompleteOnceUnmounted) {
  Project();
  {
    LogCapture log;
    auto missing = Load("moon", false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(missing->isMounted);
    EXPECT_TRUE(missing->isLoaded);
    missing->InstantiateCubismModel();  // a second ask changes nothing
    EXPECT_EQ(calls, 1);
  }
  LogCapture log;
  // Replaces the good model file that SetUp served, so it has to come before Load.
  stage.Serve(tide.ModelKey(), Bytes("{ not json"));
  auto broken = Load("tide", false);
  // The counter runs on from the missing model's call, so the broken one makes it 2.
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 2; }));
  EXPECT_FALSE(broken->isMounted);
  EXPECT_TRUE(log.Contains("Error in creating Live2D Model : tide"));
}

}  // namespace
}  // namespace vorlane::test
