/*
 * Checks how a character model reaches the stage: built from a catalogue template, or from raw
 * files that are fetched when the store lacks them or holds an older version. Each test serves
 * files, puts Ari's rows into the project and loads a mount, then steps the stage until the
 * completion counter reaches a running total. A load either builds its model or stops once the
 * files are found and leaves that to InstantiateCubismModel. Failed loads must still complete,
 * with a placeholder in the model's place.
 */
#include <memory>

#include "engine/rig/ModelAsset.h"
#include "engine/rig/ModelClips.h"
#include "game/script/mounts/ModelFiles.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/GameModelCtrl.h"

namespace vorlane::test {
namespace {

using Vorlane::ScriptModelMount;

class ModelMountTest : public ::testing::Test {
 protected:
  MountStage stage;
  ModelFiles ari{"chars/ari", {{"wave", "wave"}, {"smile", "smile"}}};
  int calls = 0;

  void Project(const engine::Json& first, engine::Json rows = nullptr) {
    if (rows.is_null()) rows = ari.Rows(stage, first);
    stage.Project({{"models", {{"Ari", rows}}}});
  }
  // Edits the row in place, so loads after this see the new version. Project must have run before,
  // as Find's result is dereferenced.
  void SetModelVersion(int version) {
    auto* rows = stage.world.story->DictProjectModel.Find("Ari");
    (*rows)[0]["model_ver"] = version;
  }
  // With immediate false, a mount whose files are present stops at isLoaded and the test calls
  // InstantiateCubismModel itself; lobby picks the lobby's place and scale over the stage's.
  std::shared_ptr<ScriptModelMount> Load(bool immediate = true, bool lobby = false) {
    auto mount = std::make_shared<ScriptModelMount>("Ari", "Ari", engine::Callback::Free([this] { ++calls; }));
    mount->SetModelDataFromStoryManager(immediate, lobby);
    return mount;
  }
  // expectedCalls counts completions since the test began or last reset calls, not those of the
  // latest load. More than expected also passes, so tests that need exactly one check calls
  // afterwards.
  bool Settle(int expectedCalls) {
    return stage.StepUntil([&] { return calls >= expectedCalls; });
  }
  // Hits add up over the whole test, so the rise between two readings is what the loads between
  // them fetched.
  int FileHits() {
    int total = 0;
    for (auto& key : ari.Keys()) total += stage.Hits(key);
    return total;
  }
};

TEST_F(ModelMountTest, RawFilesAreFetchedWhenMissingOrOlderThanTheServers) {
  ari.ServeOn(stage);
  Project({{"model_ver", 3}, {"game_scale", 4}, {"offset_x", 1.5}, {"direction", "L"}});

  auto first = Load();
  ASSERT_TRUE(Settle(1));
  ASSERT_TRUE(first->isMounted) << "built from its files";
  EXPECT_FALSE(first->isAddressable);
  EXPECT_EQ(FileHits(), 4);
  // Files lie in a folder named by the project's id, 7 here, and the fetched version is kept in
  // the preferences under the model's name.
  EXPECT_TRUE(stage.store.FileExists("7/" + ari.ModelKey()));
  EXPECT_EQ(stage.store.preferences().GetInt("Ari"), 3);
  auto& controller = *first->modelController;
  EXPECT_EQ(controller.motionLists, (std::vector<std::string>{"wave", "smile"}));
  ASSERT_TRUE(controller.modelAnim);
  EXPECT_TRUE(controller.modelAnim->HasClip("smile"));
  EXPECT_FALSE(controller.isAddressable);
  EXPECT_EQ(controller.direction, "L");
  EXPECT_EQ(first->model->node().localScale(), glm::vec3(4, 4, 1));
  EXPECT_EQ(first->model->node().localPosition().x, 1.5f);
  EXPECT_EQ(first->model->sortingLayer(), "Models");
  EXPECT_EQ(first->modelCharacter->parent(), &stage.world.game->node());

  // Same version, files present: nothing is fetched and the files are there at once.
  auto second = Load(false);
  EXPECT_TRUE(second->isLoaded);
  second->InstantiateCubismModel();
  EXPECT_TRUE(second->isMounted);
  EXPECT_EQ(FileHits(), 4);

  // One file gone: that one alone.
  stage.store.DeleteFile("7/" + ari.TextureKey());
  auto third = Load();
  // The second mount completed when it was instantiated, so this load brings the total to three.
  ASSERT_TRUE(Settle(3));
  EXPECT_TRUE(third->isMounted);
  EXPECT_EQ(FileHits(), 5);
  EXPECT_EQ(stage.Hits(ari.TextureKey()), 2);

  // A newer version on the server: every file again, and the new version kept.
  SetModelVersion(4);
  auto fourth = Load();
  ASSERT_TRUE(Settle(4));
  EXPECT_TRUE(fourth->isMounted);
  // Five requests so far plus all four files again make nine.
  EXPECT_EQ(FileHits(), 9);
  EXPECT_EQ(stage.store.preferences().GetInt("Ari"), 4);
}

TEST_F(ModelMountTest, StoredFilesThatDoNotMakeAModelAreFetchedOnceMore) {
  ari.ServeOn(stage);
  Project({{"model_ver", 2}});
  // The kept version equals the row's, so the files pass as current and the damage shows up when
  // the model is built.
  stage.store.preferences().SetInt("Ari", 2);
  for (auto& key : ari.Keys()) stage.store.SaveRaw("7/" + key, std::string_view("{ damaged"));
  LogCapture log;
  auto mount = Load();
  ASSERT_TRUE(Settle(1));
  EXPECT_TRUE(mount->isMounted);
  EXPECT_EQ(FileHits(), 4);
  EXPECT_EQ(calls, 1);

  // Files that are broken on the server too fail after that one more try.
  for (auto& key : ari.Keys()) stage.store.SaveRaw("7/" + key, std::string_view("{ damaged"));
  // The model file stays broken on the server, so a second set of four is fetched, 4 + 4 = 8, and
  // the build fails for good; the mount still completes.
  stage.Serve(ari.ModelKey(), Bytes("{ damaged"));
  auto broken = Load();
  ASSERT_TRUE(Settle(2));
  EXPECT_FALSE(broken->isMounted);
  EXPECT_EQ(FileHits(), 8);
  EXPECT_TRUE(log.Contains("Error in creating Live2D Model : Ari"));
}

// A reload of the project (an episode left while its page loads) clears the project's id until its
// reply is built: a model whose files were found before it is still built from them, and one asked
// for meanwhile finds them where they are.
TEST_F(ModelMountTest, AReloadOfTheProjectLeavesItsFilesWhereTheyAre) {
  ari.ServeOn(stage);
  Project({{"model_ver", 1}});
  auto first = Load();
  ASSERT_TRUE(Settle(1));
  ASSERT_TRUE(first->isMounted);
  int fetched = FileHits();
  auto found = Load(false);
  ASSERT_TRUE(found->isLoaded);
  stage.world.story->InitStoryInfo();
  ASSERT_EQ(stage.world.story->CurrentProjectID, -1);
  found->InstantiateCubismModel();
  EXPECT_TRUE(found->isMounted);
  auto asked = Load();
  ASSERT_TRUE(Settle(3));
  EXPECT_TRUE(asked->isMounted);
  EXPECT_EQ(FileHits(), fetched) << "nothing fetched again";
  // A path built from the cleared id would have put the files under -1.
  EXPECT_FALSE(stage.store.FileExists("-1/" + ari.ModelKey()));
}

TEST_F(ModelMountTest, CatalogueTemplatesMapTheirClipsToTheRowsMotions) {
  ari.ServeOn(stage);
  ari.CatalogueOn(stage, "model/Ari.prefab");
  // The kept version matches the row's beforehand, so the 0 read at the end must come from the
  // catalogue load.
  stage.store.preferences().SetInt("Ari", 5);
  Project({{"model_ver", 5}, {"tall_grade", 2}});

  auto mount = Load(false);
  EXPECT_TRUE(mount->isLoaded && mount->isAddressable);  // found: built when asked
  EXPECT_EQ(calls, 0);
  mount->InstantiateCubismModel();
  ASSERT_TRUE(Settle(1));
  ASSERT_TRUE(mount->isMounted);
  auto& controller = *mount->modelController;
  EXPECT_TRUE(controller.isAddressable);
  EXPECT_TRUE(controller.motionController);
  EXPECT_FALSE(controller.modelAnim);
  EXPECT_EQ(controller.tallGrade, 2);
  EXPECT_EQ(controller.DictMotion.size(), 2u);
  EXPECT_EQ(controller.DictMotion.at("wave")->name, "wave.anim");
  EXPECT_EQ(mount->model->node().parent(), mount->modelCharacter.Get());
  // A catalogue load keeps version 0, so that raw files are fetched again later.
  EXPECT_EQ(stage.store.preferences().GetInt("Ari"), 0);
  EXPECT_EQ(FileHits(), 4);  // the catalogue's own download

  mount->DestroyAddressableModel();
  stage.world.frames.Step();
  EXPECT_FALSE(mount->modelCharacter);
}

// Two motion clips against one fade entry make the template unusable: the mount logs it, builds
// from the raw files and turns isAddressable off, all within one completion.
TEST_F(ModelMountTest, ADamagedTemplateFallsBackToTheRawFilesAndIsStillBuilt) {
  ari.ServeOn(stage);
  ari.CatalogueOn(stage, "model/Ari.prefab");
  // A template whose fade list lacks one clip.
  stage.catalog.RegisterTypeBuilder("model", [](engine::Node& parent, const engine::catalog::AssetData& data) {
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    auto node = engine::rig::BuildModel(
        parent, text, [&](const std::string& path) { return data.readRelative(path); }, "tester");
    if (node) node->Get<engine::rig::FadeController>()->fadeMotionList.pop_back();
    return node;
  });
  Project({{"model_ver", 1}});
  LogCapture log;
  auto mount = Load(false);
  mount->InstantiateCubismModel();
  ASSERT_TRUE(Settle(1));
  EXPECT_TRUE(log.Contains("Not match fade and motion Clips"));
  EXPECT_TRUE(mount->isMounted);
  EXPECT_FALSE(mount->isAddressable);
  EXPECT_TRUE(mount->modelController->modelAnim);
  EXPECT_EQ(calls, 1);
}

TEST_F(ModelMountTest, FailuresCompleteOnceAndLeaveAPlaceholder) {
  struct Case {
    const char* what;
    std::function<engine::Json()> rows;
    std::string modelText;
  };
  ari.ServeOn(stage);
  std::vector<Case> cases = {
      {"one row", [&] { return engine::Json::array({ari.Rows(stage, {})[0]}); }, ""},
      {"no model file",
       [&] {
         auto rows = ari.Rows(stage, {});
         rows.erase(rows.begin());
         return rows;
       },
       ""},
      {"a model file that leaves its folder", [&] { return ari.Rows(stage, {}); },
       R"({"version": 1, "name": "x", "textures": ["../../secret.png"]})"},
      {"a file that never comes",
       [&] {
         auto rows = ari.Rows(stage, {});
         rows[1]["file_url"] = stage.Url("gone.png");
         return rows;
       },
       ""},
  };
  for (auto& c : cases) {
    LogCapture log;
    // Clears what an earlier case stored, so this one has to fetch and cannot succeed from the
    // store.
    stage.store.DeleteFile("7/" + ari.ModelKey());
    stage.store.DeleteFile("7/" + ari.TextureKey());
    ari.ServeOn(stage, c.modelText);
    Vorlane::NetworkLoader::downloadFailCount = 9;  // the first failed download is given up
    Vorlane::NetworkLoader::isDownloadFailMessageShow = false;
    stage.world.story->DictProjectModel.Set("Ari", c.rows());
    calls = 0;
    auto mount = Load();
    ASSERT_TRUE(Settle(1)) << c.what;
    // Frames go on after the completion so that a late second one would be counted.
    stage.world.frames.Run(1.5);
    mount->InstantiateCubismModel();  // the page asks every loaded mount, failed ones too
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_FALSE(mount->isMounted) << c.what;
    // isLoaded turns true on failure as well; isMounted tells whether there is a model.
    EXPECT_TRUE(mount->isLoaded) << c.what;
    EXPECT_TRUE(mount->modelCharacter->Find("DefaultCharacter")) << c.what;
  }
}

TEST_F(ModelMountTest, TallScreensLowerTheLobbyPlace) {
  ari.ServeOn(stage);
  Project({{"lobby_offset_y", 100}, {"lobby_game_scale", 6}, {"offset_y", 20}});
  stage.world.frames.runtime().device().screenWidth = 1080;
  stage.world.frames.runtime().device().screenHeight = 2400;
  auto lobby = Load(false, true);
  // 1 + 2400/1080 x 2400/1920 = 1 + 2.222 x 1.25 = 3.778, so 100 becomes about -377.8: both sign
  // and size change on a tall screen.
  EXPECT_NEAR(lobby->LobbyOffsetY(), -100 * (1 + 2400.0 / 1080 * 2400 / 1920), 0.01);
  EXPECT_NEAR(lobby->OffsetY(), lobby->LobbyOffsetY(), 0.001);
  EXPECT_EQ(lobby->GameScale(), 6);
  auto stageModel = Load(false, false);
  EXPECT_EQ(stageModel->OffsetY(), 20);

  stage.world.frames.runtime().device().screenHeight = 1920;
  // At 1080 by 1920 the row's value is used as it stands.
  EXPECT_EQ(Load(false, true)->OffsetY(), 100);
}

}  // namespace
}  // namespace vorlane::test
