/*
 * Builds the small fixture project in memory and puts the story store's lookups to it, one group
 * of questions per test. Each test makes its own world, so what one changes in a store, such as
 * the current episode, a costume or an unlock, does not reach the next test's store. Expected ids,
 * names and counts come from the fixture, so editing that project means editing these numbers too.
 * Most lookups are tried with a hit and with a miss, since null, zero, empty text and a log line
 * each stand for a different kind of miss.
 */
#include <gtest/gtest.h>

#include "game/story/records/AbilityData.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/DressData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/ProfileLineData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/StaticImageData.h"
#include "game/story/records/VisualCollectionData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::StoryManager;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

// The base world exists before this constructor body runs, so the project is built by the time a
// test gets its store. Tests that alter the project's JSON start from a plain GameWorld instead,
// because the change has to be made before Build.
struct Built : GameWorld {
  Built() { Build(Fixture()); }
  StoryManager& store() { return *story; }
};

// Turns a missing episode into 0, so a failed lookup shows up as a wrong number in the test output
// instead of a null dereference.
int IdOf(const std::shared_ptr<Vorlane::EpisodeData>& episode) { return episode ? episode->episodeID : 0; }

TEST(StoryQueries, Episodes) {
  Built world;
  auto& store = world.store();
  EXPECT_EQ(IdOf(store.FindEpisode(102)), 102);
  EXPECT_EQ(IdOf(store.FindEpisode(301)), 301);
  EXPECT_EQ(IdOf(store.FindEpisode(201)), 201) << "endings through the project list";
  EXPECT_EQ(IdOf(store.FindEpisode(999)), 0);
  // The ending 201 was found two lines up, but the regular lookup must not return it, while the
  // extra pack's episode 301 does count as regular on the next line.
  EXPECT_EQ(IdOf(store.FindRegularEpisode(201)), 0);
  EXPECT_EQ(IdOf(StoryManager::GetRegularEpisodeByID(301)), 301);
  EXPECT_EQ(IdOf(StoryManager::GetNextFollowingEpisodeData(202)), 202);

  // The following episode is sought by number: 101 leads to 102, while 103 would need a number 4
  // that the fixture lacks. An ending and the pack's 301 have no successor either.
  EXPECT_EQ(IdOf(StoryManager::GetNextRegularEpisodeData(store.FindEpisode(101))), 102);
  EXPECT_EQ(IdOf(StoryManager::GetNextRegularEpisodeData(store.FindEpisode(103))), 0) << "4 is missing: the chain ends";
  EXPECT_EQ(IdOf(StoryManager::GetNextRegularEpisodeData(store.FindEpisode(201))), 0);
  EXPECT_EQ(IdOf(StoryManager::GetNextRegularEpisodeData(store.FindEpisode(301))), 0);
  EXPECT_EQ(IdOf(StoryManager::GetFirstRegularEpisodeData()), 101);

  auto endings = store.GetRegularEnding();
  ASSERT_EQ(endings.size(), 1u) << "the ending of an extra pack is left out";
  EXPECT_EQ(endings[0]->episodeID, 201);

  // These three read the current episode that the build chose, so they must stay ahead of
  // SetCurrentEpisodeJson, which replaces it with 301.
  EXPECT_EQ(store.GetRegularProjectCurrentEpiosdeID(), 102);
  EXPECT_EQ(store.GetCurrentEpisodeLobbyTitle(), "EP 2. The Night Ferry");
  EXPECT_EQ(store.GetCurrentEpisodeFlowPrefix(), "EP.02");
  store.SetCurrentEpisodeJson(store.FindEpisode(301));
  EXPECT_EQ(store.CurrentEpisodeID, 301);
  EXPECT_EQ(store.CurrentEpisodeTitle, "Bren's Watch");
  // The flag is a static of the class, not part of this store, so it is not tied to the lifetime
  // of the world built here.
  EXPECT_TRUE(StoryManager::playSideEpisode);
  // Empties the record that the store still holds as current. The title must then read as empty
  // text, and the step comes last because the earlier checks need the filled record.
  store.CurrentEpisodeData->ResetData();
  EXPECT_EQ(store.GetCurrentEpisodeLobbyTitle(), "");
}

TEST(StoryQueries, FirstChapterIsFoundByItsNumberText) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  // "01" is the same number as the fixture's first chapter but a different text, and the lookup is
  // expected to miss it. The edit is made on the JSON because the records are created from it in
  // Build.
  detail["episodes"][0]["chapter_number"] = "01";
  world.Build(std::move(detail));
  EXPECT_EQ(IdOf(StoryManager::GetFirstRegularEpisodeData()), 0);
}

TEST(StoryQueries, ProgressAndHistory) {
  Built world;
  auto& store = world.store();
  EXPECT_TRUE(store.CheckEpisodeProgress(101));
  EXPECT_TRUE(store.CheckEpisodeProgress(102)) << "stored as text";
  // 10 is the beginning of both 101 and 102, so this fails if ids are ever compared as partial
  // text. The scene check with 120 against the stored 12 guards the same rule from the other side.
  EXPECT_FALSE(store.CheckEpisodeProgress(10));
  EXPECT_TRUE(store.CheckSceneProgress(12));
  EXPECT_FALSE(store.CheckSceneProgress(120));
  EXPECT_TRUE(store.CheckSceneHistory(11));
  // Scene 12 is in the progress but not in the history: the two lists are separate, and being in
  // one says nothing about the other.
  EXPECT_FALSE(store.CheckSceneHistory(12));
  EXPECT_TRUE(store.CheckSceneAbilityHistory(102, 12, "Ari", "trust", 5));
  // Only the last argument differs from the line above, so a record for the same scene, speaker
  // and ability is not enough: the value has to match as well.
  EXPECT_FALSE(store.CheckSceneAbilityHistory(102, 12, "Ari", "trust", 6));
  EXPECT_EQ(store.GetNodeUserEpisodeHistory().size(), 1u);
  EXPECT_EQ(store.GetNodeStorySceneProgress().size(), 2u);
  ASSERT_NE(store.GetUserProjectSelectionProgress("102"), nullptr);
  EXPECT_EQ(store.GetUserProjectSelectionProgress("103"), nullptr);

  // A choice route is replayed once per target scene, whichever record leads there.
  EXPECT_TRUE(store.CheckProjectSelectionProgressExists(102, 15));
  // The same question now gets the opposite answer, because the first call marked the route to
  // scene 15 as replayed. The method changes the store, so calling it an extra time, even just to
  // look, alters later results.
  EXPECT_FALSE(store.CheckProjectSelectionProgressExists(102, 15));
  EXPECT_FALSE(store.CheckProjectSelectionProgressExists(102, 16));
  EXPECT_FALSE(store.CheckProjectSelectionProgressExists(103, 15));
}

TEST(StoryQueries, MissingProgressNodesReadAsEmpty) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  for (auto node :
       {"episodeHistory", "episodeProgress", "sceneHistory", "sceneProgress", "selectionProgress", "rawStoryAbility"})
    detail.erase(node);
  world.Build(std::move(detail));
  auto& store = *world.story;
  // The capture starts after the build, so lines written while loading are not counted. The check
  // for an empty log sits right after the two progress calls, before later lookups could add lines
  // of their own.
  LogCapture log;
  EXPECT_FALSE(store.CheckEpisodeProgress(101));
  EXPECT_FALSE(store.CheckSceneProgress(12));
  EXPECT_TRUE(log.lines().empty()) << "no scene progress: no line";
  EXPECT_FALSE(store.CheckSceneHistory(10));
  EXPECT_FALSE(store.CheckSceneAbilityHistory(102, 12, "Ari", "trust", 5));
  // A missing node is read as an empty array and not as a JSON null, so a caller can loop over it
  // without a test first.
  EXPECT_TRUE(store.GetNodeUserEpisodeHistory().is_array());
  EXPECT_TRUE(store.GetNodeUserEpisodeProgress().empty());
  EXPECT_FALSE(store.CheckProjectSelectionProgressExists(102, 15));
}

TEST(StoryQueries, AbilitiesAndItems) {
  Built world;
  auto& store = world.store();
  LogCapture log;  // misses write error lines
  ASSERT_TRUE(store.GetAbilityDataByID("Ari", 1));
  EXPECT_EQ(store.GetAbilityDataByID("Ari", 1)->originAbilityName, "trust");
  // An ability with id 3 does exist, but it is Bren's, as the one-argument overload shows below.
  // The overload with a speaker looks only among that speaker's own abilities.
  EXPECT_EQ(store.GetAbilityDataByID("Ari", 3), nullptr);
  EXPECT_TRUE(log.Contains("Ari, 이 캐릭터는 3 능력치가 존재하지 않습니다"));
  EXPECT_EQ(store.GetAbilityDataByID("Nobody", 1), nullptr);
  // The two misses write different lines: the one above is for a known speaker without that
  // ability, this one for a speaker with no abilities at all.
  EXPECT_TRUE(log.Contains("능력치 정보가 없음 Nobody / 1"));
  EXPECT_EQ(store.GetAbilityDataByID(3)->speaker, "Bren");
  EXPECT_EQ(store.GetAbilityDataByID(9), nullptr);
  EXPECT_EQ(store.GetAbilityDataByName("Bren", "trust")->abilityID, 3);
  EXPECT_EQ(store.GetAbilityDataByName("Bren", "courage"), nullptr);
  EXPECT_EQ(store.GetSpeakerAbilityList("Ari")->size(), 2u);
  EXPECT_EQ(store.GetSpeakerAbilityList("Nobody"), nullptr);
  EXPECT_EQ(store.GetSpeakerAbilityValue("Ari", "trust"), 35);
  // A miss gives 0, which by itself looks like an ability that stands at zero. The log line is
  // what tells them apart, and it also separates a wrong ability name from an unknown speaker.
  EXPECT_EQ(store.GetSpeakerAbilityValue("Ari", "nerve"), 0);
  EXPECT_TRUE(log.Contains("캐릭터는 있는데 능력치 이름에 해당하는 정보 없음"));
  EXPECT_EQ(store.GetSpeakerAbilityValue("Nobody", "trust"), 0);
  EXPECT_TRUE(log.Contains("has no ability date"));

  EXPECT_EQ(store.GetSpeakerItems("Ari")->size(), 3u);
  EXPECT_EQ(store.GetSpeakerItems(""), nullptr) << "items without a speaker are in no speaker's list";
  EXPECT_EQ(store.GetItemDataByID(5)->origin_name, "rose");
  EXPECT_EQ(store.GetItemDataByID(6), nullptr);
  EXPECT_EQ(store.getItemDataByOriginName("silver_key")->item_id, 1);
  EXPECT_EQ(store.getItemDataByOriginName("gold_key"), nullptr);
  EXPECT_EQ(store.inventoryItemList.size(), 2u);
}

TEST(StoryQueries, CharactersCostumesAndNameTags) {
  Built world;
  auto& store = world.store();
  ASSERT_TRUE(store.GetSpeakerProfile("Ari"));
  EXPECT_EQ(store.GetSpeakerProfile("Ari")->mainAbility->originAbilityName, "trust");
  EXPECT_EQ(store.GetSpeakerProfile("Nobody"), nullptr);
  EXPECT_EQ(store.GetProfileLine("Ari")->size(), 3u);
  // Bren has a profile but no profile lines, and gets null rather than an empty list, so callers
  // must test the pointer before they loop.
  EXPECT_EQ(store.GetProfileLine("Bren"), nullptr);
  EXPECT_EQ(store.GetSpeakerAllDress("Ari")->size(), 2u);

  LogCapture log;
  EXPECT_EQ(store.GetTargetDressNodeByDressName("Ari", "formal")->dress_id, 2);
  EXPECT_EQ(store.GetTargetDressModelNameByDressName("Ari", "formal"), "ari_formal");
  EXPECT_EQ(store.GetTargetDressNodeByDressName("Ari", "gown"), nullptr);
  EXPECT_TRUE(log.Contains("Ari 캐릭터의 gown 의상 정보 없음 GetTargetDressNodeByDressName"));
  // The model name lookup answers a miss with empty text where the node lookup gives null. Each
  // log line ends with the name of the method that missed.
  EXPECT_EQ(store.GetTargetDressModelNameByDressName("Nobody", "formal"), "");
  EXPECT_TRUE(log.Contains("Nobody 캐릭터 정보 없음 GetTargetDressModelNameByDressName"));

  // The user chose Ari's formal costume and made Ari the lobby's character; Bren wears the default.
  ASSERT_TRUE(store.GetLobbyCostume("Ari"));
  EXPECT_EQ(store.GetLobbyCostume("Ari")->origin_model_name, "ari_formal");
  EXPECT_EQ(store.GetLobbyCostume("Ari")->itemData->item_id, 3);
  EXPECT_EQ(store.GetLobbyCostume("Bren")->origin_model_name, "bren_default");
  EXPECT_FALSE(store.GetLobbyCostume("Bren")->isMain);
  EXPECT_EQ(store.GetLobbyCostume("Nobody"), nullptr);
  EXPECT_EQ(store.GetMainLobbyCostumeSpeaker(), "Ari");
  store.SetNewMainLobbySpeakerCostume("Bren");
  // Compares the pointers, not the contents: the main costume is the very record kept for that
  // speaker, so a change through one is seen through the other.
  EXPECT_EQ(store.GetMainLobbyCostume(), store.GetLobbyCostume("Bren"));
  EXPECT_FALSE(store.GetLobbyCostume("Ari")->isMain);
  // An unknown speaker does not leave Bren in place: the main mark is taken away and nobody holds
  // it until a known speaker is set.
  store.SetNewMainLobbySpeakerCostume("Nobody");
  EXPECT_EQ(store.GetMainLobbyCostume(), nullptr);
  store.ChangeLobbySpeakerCostume("Ari", store.GetTargetDressNodeByDressName("Ari", "casual"));
  EXPECT_EQ(store.GetLobbyCostume("Ari")->origin_model_name, "ari_casual");
  // With no costume record for the speaker, the null dress is never needed: the call writes its
  // line and returns.
  store.ChangeLobbySpeakerCostume("Nobody", nullptr);
  EXPECT_TRUE(log.Contains("로비코스튬 정보 없음!!!"));

  EXPECT_EQ(store.GetNametagName("Ari"), "Ari");
  // The language is read at the time of each call, so switching the code changes the answer
  // without building the project again.
  world.system->currentAppLanguageCode = "KO";
  EXPECT_EQ(store.GetNametagName("Ari"), "아리") << "the first tag row of a speaker wins";
  world.system->currentAppLanguageCode = "JA";
  // Two misses that differ: JA gives empty text, while the unknown code XX below falls back to the
  // speaker's own name.
  EXPECT_EQ(store.GetNametagName("Ari"), "");
  world.system->currentAppLanguageCode = "XX";
  EXPECT_EQ(store.GetNametagName("Ari"), "Ari");
  EXPECT_EQ(store.GetNametagName("Cato"), "Cato");
  EXPECT_EQ(store.GetNametagName(""), "");
  // The second argument picks one of the speaker's two colours. A speaker without a tag row gets
  // 000000FF, and an empty speaker gets empty text instead of a colour.
  EXPECT_EQ(store.GetNametagColor("Ari", true), "FF8899FF");
  EXPECT_EQ(store.GetNametagColor("Ari", false), "FFFFFFFF");
  EXPECT_EQ(store.GetNametagColor("Cato", true), "000000FF");
  EXPECT_EQ(store.GetNametagColor("", true), "");
}

TEST(StoryQueries, ImagesModelsLiveResourcesAndGallery) {
  Built world;
  auto& store = world.store();
  ASSERT_TRUE(store.GetImageIllustData("first_meeting"));
  EXPECT_FLOAT_EQ(store.GetImageIllustData("first_meeting")->game_scale, 1.5f);
  EXPECT_TRUE(store.GetImageIllustData("first_meeting")->is_public);
  EXPECT_FLOAT_EQ(store.GetMinicutDataByName("letter")->offset_y, -40.0f);
  EXPECT_EQ(store.GetBackgroundImageData("pier_day")->id, 42);
  // The overloads take a name or an id and search the same images: pier_day leads to 42, and 41
  // leads back to pier_night.
  EXPECT_EQ(store.GetBackgroundImageData(41)->image_name, "pier_night");
  EXPECT_EQ(store.GetBackgroundImageData("harbour"), nullptr);
  ASSERT_NE(store.GetModelJsonByModelName("bren_default"), nullptr);
  EXPECT_EQ((*store.GetModelJsonByModelName("bren_default"))["version"], 2);
  EXPECT_EQ(store.GetModelJsonByModelName("ghost"), nullptr);
  EXPECT_EQ(store.GetNodeProjectModels().size(), 3u);
  ASSERT_NE(store.GetLiveIllustDataByName("dawn_pier"), nullptr);
  EXPECT_FLOAT_EQ(store.GetLiveIllustDataByName("dawn_pier")->front().offset_x, 0.5f) << "digits fill a number";
  EXPECT_EQ(store.GetLiveIllustDataByName("dawn_pier")->front().resource_ver, 3);
  EXPECT_EQ(store.GetLiveObjectDataByName("lantern")->front().motion_name, "sway");
  // Live pictures and live objects are looked up separately, so a name of one kind finds nothing
  // among the other.
  EXPECT_EQ(store.GetLiveObjectDataByName("dawn_pier"), nullptr);
  EXPECT_TRUE(store.CheckExistsLiveIllust("dawn_pier"));
  EXPECT_FALSE(store.CheckExistsLiveIllust("lantern"));

  // Compares addresses: the getter hands out the store's own list and not a copy.
  EXPECT_EQ(&store.GetVisualCollection(), &store.listVisualCollection);
  EXPECT_EQ(store.GetVisualCollectionsForDLC(4).size(), 1u);
  EXPECT_EQ(store.GetVisualCollectionsForSpeaker("Ari").size(), 1u);
  EXPECT_TRUE(store.CheckVisualCollectionExists("storm_deck"));
  EXPECT_FALSE(store.CheckVisualCollectionExists("letter"));
  EXPECT_EQ(store.FindVisualCollection(21, "illust")->resource_name, "first_meeting");
  // Picture 21 exists, but as an illust. Id and type must both match, so an id alone does not name
  // one picture.
  EXPECT_EQ(store.FindVisualCollection(21, "minicut"), nullptr);
  // True means the picture exists and is not collected yet. False therefore has two meanings,
  // shown below: 22 is collected, and 99 does not exist.
  EXPECT_TRUE(store.CheckVisualCollectionLock(21, "illust"));
  EXPECT_FALSE(store.CheckVisualCollectionLock(22, "illust")) << "collected already";
  EXPECT_FALSE(store.CheckVisualCollectionLock(99, "illust")) << "a picture that does not exist is not locked";
}

TEST(StoryQueries, UnlockRulesAndPacks) {
  Built world;
  auto& store = world.store();
  auto trust = store.GetAbilityDataByID(1);
  ASSERT_TRUE(store.FindSpeakerSideUnlock(trust));
  EXPECT_EQ(store.FindSpeakerSideUnlock(trust)->id, 1);
  // Bren's ability is also called trust, yet it must not pick up Ari's rule: the match needs the
  // speaker as well as the ability name.
  EXPECT_EQ(store.FindSpeakerSideUnlock(store.GetAbilityDataByID(3)), nullptr);
  EXPECT_EQ(store.GetAbilitySideuUnlocks().size(), 1u);
  EXPECT_EQ(store.GetItemCollectSideUnlock()->id, 2);
  EXPECT_EQ(store.GetAllClearSideUnlock(), nullptr);

  // Ari's trust is at 35 of 100: the ability rule opens, the item rule (one of two items) does not.
  LogCapture log;
  store.CheckSideEpisodeUnlock();
  EXPECT_TRUE(store.listSideUnlock[0]->is_unlock);
  EXPECT_FALSE(store.listSideUnlock[1]->is_unlock);
  // One of two items is 50 percent. The progress is stored even though the rule stays closed,
  // whereas Ari's 35 percent is past the 30 named in the log line below.
  EXPECT_FLOAT_EQ(store.listSideUnlock[1]->currentValue, 50.0f);
  EXPECT_TRUE(log.Contains(R"(>> POST : {"unlock_id":1,"func":"unlockSideEpisode","userkey")"));
  EXPECT_TRUE(log.Contains("Ari's Trust reached 30%"));
  // The rule is open by now, so a second pass must not post it again. The capture covers both
  // passes, and the count below has to stay at one.
  store.CheckSideEpisodeUnlock();
  EXPECT_EQ(
      std::ranges::count_if(log.lines(), [](auto& l) { return l.find("\"func\":\"unlockSideEpisode\"") != l.npos; }),
      1);

  EXPECT_EQ(store.FindDLC(4)->dlcTitle, "Open Sea");
  EXPECT_EQ(store.FindDLC(5), nullptr);
  EXPECT_TRUE(store.CheckDlcPurchased(4)) << "a later entry of the same id owns it";
  EXPECT_FALSE(store.CheckDlcPurchased(5));
}

}  // namespace
