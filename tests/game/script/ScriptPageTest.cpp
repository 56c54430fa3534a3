/*
 * Checks how a ScriptPage turns an episode's JSON into rows and loaded resources. InitPage builds
 * the rows and settles which mounts are needed, so counts and mount lists can be read at once; the
 * loading takes frames, and the page is ready after its loading count has fallen to zero. The
 * fixture first serves the files and fills the project's tables, where the pictures that an
 * episode only names have their addresses. Finished mounts are looked up in the dictionaries of
 * the shared GameManager. The last test needs no loading and only moves the row cursor.
 */
#include <memory>

#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ModelFiles.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/support/StageObjects.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::ScriptPage;

// Members are built in this order and destroyed in reverse: stageObjects binds to the game inside
// stage, so stage has to stay above it.
class ScriptPageTest : public ::testing::Test {
 protected:
  MountStage stage;
  StageObjects stageObjects{*stage.world.game};
  engine::Ref<ScriptPage> page;
  engine::Ref<Vorlane::BubbleManager> bubbles;
  engine::Ref<Vorlane::ScreenEffectManager> effects;
  ModelFiles formal{"chars/ari_formal", {{"wave", "wave"}}};
  ModelFiles tide{"live/tide", {{"start", "시작"}, {"loop", "루프"}}};
  ModelFiles lantern{"live/lantern", {{"loop", "루프"}}};

  Json Picture(int id, const std::string& name, const std::string& path) {
    stage.Serve(path, Png());
    return {{"id", id}, {"image_name", name}, {"image_url", stage.Url(path)}, {"image_key", path}, {"game_scale", 1}};
  }
  Json Live(const ModelFiles& files, const std::string& name) {
    files.ServeOn(stage);
    auto rows = files.Rows(stage, {});
    for (auto& row : rows) row.update({{"id", 1}, {"live_name", name}, {"resource_ver", 1}, {"game_scale", 1}});
    return rows;
  }
  Json Sound(const std::string& name, const std::string& type) {
    std::string key = "sound/" + name + ".wav";
    stage.Serve(key, WavData(0.1));
    return {{"sound_name", name}, {"sound_key", key}, {"sound_url", stage.Url(key)}, {"sound_type", type}};
  }

  void SetUp() override {
    formal.ServeOn(stage);
    // What is not listed here matters as well: moon is missing from the backgrounds, and Bren's
    // only row has a file key without an address. The episode names both and so reaches the cases
    // that fail.
    stage.Project({{"backgrounds", {Picture(1, "harbour", "bg/harbour.png")}},
                   {"minicuts", {Picture(2, "key", "minicut/key.png")}},
                   {"illusts", {Picture(3, "lights", "illust/lights.png")}},
                   {"models",
                    {{"ari_formal", formal.Rows(stage, {{"model_ver", 1}, {"tall_grade", 2}})},
                     {"Ari", formal.Rows(stage, {{"model_ver", 1}})},
                     {"Ari", Json::array({{{"file_key", "ari.model3.json"}}})},
                     {"Bren", Json::array({{{"file_key", "bren.model3.json"}}})}}},
                   {"liveIllusts", {{"tide", Live(tide, "tide")}}},
                   {"liveObjects", {{"lantern", Live(lantern, "lantern")}}}});
    auto& story = *stage.world.story;
    // Emptied first, so that one bubble is left to load whatever the world brought along. The
    // tests that want no bubble clear the ID dictionary again, and that alone takes it out of the
    // count.
    story.bubbleID_Dictionary.Clear();
    story.bubbleURL_Dictionary.Clear();
    story.bubbleID_Dictionary.Set("1", stage.Serve("bubble/1.png", Png()));
    story.bubbleURL_Dictionary.Set(stage.Url("bubble/1.png"), "bubble/1.png");

    auto& root = stage.world.frames.root();
    engine::BuildScope scope;  // awake at once, as the scene has them
    bubbles = root.AddChild("Bubbles").Add<Vorlane::BubbleManager>();
    effects = root.AddChild("Effects").Add<Vorlane::ScreenEffectManager>();
    page = stage.world.game->node().AddChild("Page").Add<ScriptPage>();
    stage.world.game->currentPage = page;
  }

  // Thirteen script elements, the last of them no object at all, and the page's resource lists.
  // harbour and lantern are each named by two rows, which one mount has to serve. tide is asked
  // for by an illust row though the illust list holds only lights, so it is found through the
  // project's live illustrations.
  Json Episode() {
    Json script = Json::array({
        {{"template", "background"}, {"script_data", "harbour"}, {"scene_id", 1}, {"script_no", 101}},
        {{"template", "move_in"}, {"script_data", "harbour:left"}, {"scene_id", 1}, {"script_no", 102}},
        {{"template", "dress"}, {"speaker", "Ari"}, {"script_data", "formal"}},
        {{"template", "talk"},
         {"speaker", "Ari"},
         {"character_expression", "smile"},
         {"emoticon_expression", "heart"},
         {"script_data", "Hello"},
         {"scene_id", 2}},
        {{"template", "talk"}, {"speaker", "Bren"}, {"character_expression", "smile"}, {"script_data", "Hi"}},
        {{"template", "dress"}, {"speaker", "Bren"}, {"script_data", "pyjamas"}},
        {{"template", "live_object"}, {"script_data", "lantern"}},
        {{"template", "live_object"}, {"script_data", "lantern"}},
        {{"template", "illust"}, {"script_data", "tide"}},
        {{"template", "image"}, {"script_data", "key"}, {"scene_id", 3}},
        {{"template", "screen_effect"}, {"script_data", "눈:3"}},
        {{"template", "screen_effect"}, {"script_data", "틴트:#000000"}},
        "not a row",
    });
    stage.Serve("emo/heart.png", Png());
    return {{"script", script},
            {"background", {{{"image_name", "harbour"}}, {{"image_name", "moon"}}}},
            {"image", {{{"image_name", "key"}}}},
            {"illust", {{{"image_name", "lights"}}}},
            {"emoticon",
             {{{"image_name", "heart"},
               {"image_url", stage.Url("emo/heart.png")},
               {"image_key", "emo/heart.png"},
               {"speaker", "Ari"}}}},
            {"bgm", {Sound("theme", "voice")}},
            {"voice", {Sound("v1", "voice"), Sound("v2", "narration")}},
            {"se", {Sound("door", "se")}}};
  }
};

TEST_F(ScriptPageTest, AnEmptyPageIsReadyAfterTheRegistrationStep) {
  stage.world.story->bubbleID_Dictionary.Clear();
  page->InitPage({{"script", Json::array()}});
  EXPECT_EQ(page->GetPrepCount(), 0);
  EXPECT_EQ(page->GetCurrentLoadingCount(), 0);
  // No mounts does not mean ready: the count is zero at once, but the flag turns true only after
  // frames have run, so wait for the flag.
  EXPECT_FALSE(page->IsPageInitialized());
  stage.world.frames.Run(0.1);
  stage.world.frames.Step();
  stage.world.frames.Step();
  EXPECT_TRUE(page->IsPageInitialized());
  EXPECT_FALSE(page->GetNextRow());
}

TEST_F(ScriptPageTest, EveryMountIsCountedLoadedAndFiledWithTheStage) {
  LogCapture log;  // the missing background and costume, and the model without files, are reported
  page->InitPage(Episode());
  // Two backgrounds, a minicut, an illustration, an emoticon; four sounds; the costume model and
  // Bren's; one live illustration, one live object; one bubble.
  EXPECT_EQ(page->GetPrepCount(), 14);
  EXPECT_EQ(page->ListRows.size(), 13u);
  EXPECT_TRUE(log.Contains("[Bren]의 [pyjamas] 의상 없음!!"));
  ASSERT_EQ(page->ListModelMount.size(), 2u);
  EXPECT_EQ(page->ListModelMount[0]->originModelName, "ari_formal");  // Ari is drawn in the costume alone
  EXPECT_EQ(page->ListModelMount[0]->speaker, "Ari");
  // Two lantern rows share one mount; each adds to its use count, which is 2 below.
  EXPECT_EQ(page->ListLiveObjectMount.size(), 1u);

  // Failures have to report too: moon and Bren are among the 14, and the count could not reach
  // zero if a failed mount stayed silent.
  ASSERT_TRUE(stage.StepUntil([&] { return page->IsPageInitialized(); }, 30)) << page->GetDebugLoadingCount();
  auto& game = *stage.world.game;
  EXPECT_EQ(page->ListFailedModelMount, std::vector<std::string>{"Bren"});
  EXPECT_TRUE(game.DictModels.contains("ari_formal"));
  EXPECT_FALSE(game.DictModels.contains("Bren"));
  EXPECT_FALSE(page->ListModelMount[0]->modelCharacter->activeSelf());  // hidden until the stage shows it
  EXPECT_FALSE(page->ListModelMount[0]->modelController->HasColliders());
  EXPECT_EQ(game.DictModelByDress.size(), 2u);

  ASSERT_TRUE(game.DictBackgroundMounts.contains("harbour"));
  EXPECT_FALSE(game.DictBackgroundMounts.contains("moon"));
  // The move-in says harbour:left, so the name is the part before the colon.
  EXPECT_EQ(game.DictBackgroundMounts["harbour"]->useCount, 2);  // its row and the move-in that names it
  EXPECT_EQ(game.DictMinicutImages.at("key")->useCount, 1);
  EXPECT_EQ(game.DictEmoticons.at("heart")->useCount, 1);
  ASSERT_TRUE(game.DictIllusts.contains("lights"));
  EXPECT_EQ(game.DictIllusts.at("lights")->spriteName, "lights");  // on the first holder of the pool
  EXPECT_EQ(game.DictIllusts.at("lights"), game.PoolIllust[0]);
  EXPECT_EQ(game.DictLiveObjects.at("lantern")->useCount, 2);
  EXPECT_EQ(game.DictLiveIllusts.at("tide")->useCount, 1);
  EXPECT_FALSE(game.DictLiveIllusts.at("tide")->liveImage->node().activeSelf());

  // Group 0 holds music, 1 voices and 2 effects. For music the list decides, as theme is typed
  // voice and still lands in group 0. For the voice list the type counts too: v1 is filed, while
  // v2, typed narration, is not.
  EXPECT_TRUE(game.SoundGroup[0]->DictSound.contains("theme"));  // music goes to music whatever its type
  EXPECT_TRUE(game.SoundGroup[1]->DictSound.contains("v1"));
  EXPECT_FALSE(game.SoundGroup[1]->DictSound.contains("v2"));  // loaded, but for no channel
  EXPECT_TRUE(game.SoundGroup[2]->DictSound.contains("door"));
  EXPECT_TRUE(bubbles->DictBubbleSprites.contains("1"));
  // The number is not the 3 from the row 눈:3, and the 틴트 row adds no particle.
  EXPECT_EQ(effects->DictParticle, (std::map<std::string, int>{{"눈", 1}}));
  EXPECT_TRUE(effects->snow);

  page->ReleasePageResources();
  stage.world.frames.Step();
  EXPECT_FALSE(page->ListModelMount[0]->modelCharacter);
  EXPECT_FALSE(page->ListSoundMount[0]->audioClip);
}

// Lines before a speaker's costume row are drawn by the speaker's own model, those after it by the
// costume's.
TEST_F(ScriptPageTest, ASpeakerDressedLaterKeepsTheirOwnModelForTheLinesBefore) {
  auto talk = [](const char* speaker) {
    return Json{{"template", "talk"}, {"speaker", speaker}, {"character_expression", "smile"}, {"script_data", "Hi"}};
  };
  page->InitPage({{"script", Json::array({talk("Ari"),
                                          {{"template", "dress"}, {"speaker", "Ari"}, {"script_data", "formal"}},
                                          talk("Ari"),
                                          talk("Bren")})}});
  std::vector<std::string> models;
  for (auto& mount : page->ListModelMount) models.push_back(mount->originModelName + "/" + mount->speaker);
  // The order counts: the costume's mount comes before Ari's own model, although the line that
  // needs the latter stands first in the script.
  EXPECT_EQ(models, (std::vector<std::string>{"ari_formal/Ari", "Ari/Ari", "Bren/Bren"}));
}

TEST_F(ScriptPageTest, TheLoadingBarCountsDownAsMountsReport) {
  stage.world.story->bubbleID_Dictionary.Clear();
  Json episode = {{"script", Json::array()},
                  {"illust", {{{"image_name", "lights"}}}},
                  {"se", {Sound("door", "se"), Sound("bell", "se")}}};
  page->InitPage(episode);
  EXPECT_EQ(page->GetPrepCount(), 3);
  std::vector<int> seen;
  ASSERT_TRUE(stage.StepUntil([&] {
    // The condition doubles as a probe. It notes the count whenever it has changed, so seen could
    // read 3, 2, 0 if two mounts report in one frame; read backwards, 0, 2, 3 is sorted, which
    // shows that the count did not rise.
    if (seen.empty() || seen.back() != page->GetCurrentLoadingCount()) seen.push_back(page->GetCurrentLoadingCount());
    return page->IsPageInitialized();
  }));
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(page->GetDebugLoadingCount(),
            "pageImageResourceCount[0] / pageModelCount[0] / pageLiveIllustCount[0] / pageLiveObjectCount[0] / "
            "pageBubbleResourceCount[0] / pageSoundResourceCount[0] / GetCurrentLoadingCount[0]");
}

TEST_F(ScriptPageTest, ListsThatAreMissingOrNotListsAreEmpty) {
  LogCapture log;  // the voice element has no address
  stage.world.story->bubbleID_Dictionary.Clear();
  page->InitPage(
      {{"script", {{{"template", "narration"}}, 7, nullptr}}, {"bgm", "theme"}, {"voice", Json::array({{{"a", 1}}})}});
  // Each element takes a row whatever its type, so the number and the null become rows without a
  // template and positions still match the script.
  EXPECT_EQ(page->ListRows.size(), 3u);
  EXPECT_EQ(page->ListRows[1]->template_, "");
  EXPECT_EQ(page->GetPrepCount(), 1);  // the one voice element, which has nothing to load
  ASSERT_TRUE(stage.StepUntil([&] { return page->IsPageInitialized(); }));

  auto blank = stage.world.game->node().AddChild("Blank").Add<ScriptPage>();
  // The whole page is a string here, and InitPage still leaves an empty page instead of failing.
  blank->InitPage(Json("no page at all"));
  EXPECT_TRUE(blank->ListRows.empty());
  EXPECT_EQ(blank->GetPrepCount(), 0);
}

TEST_F(ScriptPageTest, TheCursorAndWhatAResumeMayRelyOn) {
  stage.world.story->bubbleID_Dictionary.Clear();
  Json script = Json::array({
      {{"template", "narration"}, {"script_no", 9000000000}},
      {{"template", "talk"}, {"scene_id", 5}, {"script_no", 2}},
      {{"template", "selection"}, {"scene_id", 6}, {"target_scene_id", "#12"}, {"script_no", 3}},
      {{"template", "narration"}, {"scene_id", 5}, {"script_no", 4}},
  });
  {
    LogCapture log;
    page->InitPage({{"script", script}});
  }
  // playRow is the index of the row that comes next; the current row is the one before it and the
  // previous row two before it. After two calls of GetNextRow it is 2, so the current row is 1 and
  // the previous row 0. At 0 there is no current row.
  auto& p = *page;
  EXPECT_FALSE(p.GetCurrentRow());
  EXPECT_EQ(p.GetNextRowWithoutIncrement(), p.ListRows[0]);
  EXPECT_EQ(p.GetNextRow(), p.ListRows[0]);
  EXPECT_EQ(p.GetNextRow(), p.ListRows[1]);
  EXPECT_EQ(p.GetCurrentRow(), p.ListRows[1]);
  EXPECT_EQ(p.GetPrevRow(), p.ListRows[0]);

  EXPECT_TRUE(p.SetCurrentRowBySceneID(5));
  EXPECT_EQ(p.playRow, 1);  // the first row of the scene
  EXPECT_EQ(p.FindSceneRow(5), p.ListRows[1]);
  EXPECT_TRUE(p.SetCurrentRowBySceneID(0));  // the first row without a scene
  EXPECT_EQ(p.playRow, 0);
  EXPECT_FALSE(p.SetCurrentRowBySceneID(77));
  EXPECT_EQ(p.playRow, 0);

  p.playRow = 3;
  EXPECT_EQ(p.GetNextRow(), p.ListRows[3]);
  // At the end the cursor stops at 4, the number of rows, and does not run on, so the current row
  // remains the last one.
  EXPECT_FALSE(p.GetNextRow());
  EXPECT_EQ(p.playRow, 4);
  EXPECT_EQ(p.GetCurrentRow(), p.ListRows[3]);

  EXPECT_TRUE(p.CheckHasScriptNO(9000000000));
  // This is 4705032704, which has the same low 32 bits as 9000000000; a comparison cut to 32 bits
  // would wrongly find it.
  EXPECT_FALSE(p.CheckHasScriptNO(9000000000 - (int64_t{1} << 32)));
  EXPECT_TRUE(p.CheckIncompleteSelection());  // a choice that leads to an episode has no scene here
}

}  // namespace
}  // namespace vorlane::test
