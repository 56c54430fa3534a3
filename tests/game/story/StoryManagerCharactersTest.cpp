/*
 * Checks the records around the story's characters: abilities, costumes, items, profiles and the
 * rules that unlock side episodes. The tests change the fixture's detail, build it and then look
 * at how the records are linked to one another. Those links matter most on a refresh, where items,
 * profiles and rules must see a new ability value without being built again.
 */
#include <gtest/gtest.h>

#include "game/story/records/AbilityData.h"
#include "game/story/records/DressData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

TEST(StoryCharacters, ARefreshUpdatesTheRecordsInPlace) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  // A second row with Ari's trust id: both are kept, the refresh finds the first.
  detail["ability"]["Ari"].push_back(Json{{"ability_id", 1},
                                          {"speaker", "Ari"},
                                          {"ability_name", "trust"},
                                          {"is_main", 0},
                                          {"max_value", 100},
                                          {"current_value", 1}});
  world.Build(std::move(detail));
  auto& store = *world.story;
  // Both pointers are taken before the refresh. If the refresh made new records instead of writing
  // into these, they would go on showing the old values.
  auto trust = store.GetAbilityDataByID("Ari", 1);
  auto rose = store.GetItemDataByID(5);
  // Three rows remain, so a repeated ability id is not merged when the list is built.
  ASSERT_EQ(store.GetSpeakerAbilityList("Ari")->size(), 3u);

  LogCapture log;
  // Ari's row is applied as 90 of 100, which gives a percentage of 0.9. Cato's two rows name a
  // speaker without abilities here, so they are reported and skipped.
  store.SetStoryAbilityDictionary(
      Json::parse(R"({"Ari": [{"ability_id": 1, "current_value": 90, "max_value": 100, "is_main": 1}],
                                                  "Cato": [{"ability_id": 1, "current_value": 5, "is_main": 1},
                                                           {"ability_id": 2, "current_value": 5, "is_main": 1}]})"),
      true);
  EXPECT_EQ(trust->currentValue, 90);
  EXPECT_FLOAT_EQ(trust->abilityPercent, 0.9f);
  EXPECT_EQ(rose->connectedAbility->currentValue, 90) << "the item holds the same record";
  EXPECT_EQ(store.GetSpeakerProfile("Ari")->mainAbility->currentValue, 90);
  // Index 2 is the row added above with the same id. It keeps its 1, because the refresh stops at
  // the first match.
  EXPECT_EQ((*store.GetSpeakerAbilityList("Ari"))[2]->currentValue, 1);
  EXPECT_EQ(std::ranges::count_if(log.errors(), [](auto& l) { return l.find("Cato") != l.npos; }), 2)
      << "a speaker the project lacks: one error line a row, nothing changed";

  // The side-episode rule follows the value it holds.
  store.CheckSideEpisodeUnlock();
  EXPECT_TRUE(store.listSideUnlock[0]->is_unlock);
}

TEST(StoryCharacters, LobbyCostumesFromDefaultsAndTheUsersChoices) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  // Cato is a new speaker here and has no default costume. Bren already has a profile in the
  // fixture, so this second row shows which of two rows the lookup returns.
  detail["profile"].push_back(Json{{"id", 3}, {"speaker", "Cato"}, {"profile_birth_date", "2000-1-1"}});
  detail["profile"].push_back(Json{{"id", 4}, {"speaker", "Bren"}, {"profile_birth_date", "2000-1-2"}});
  // The choices cover three cases: a costume that belongs to another speaker, a speaker left
  // without a lobby costume, and a dress id that matches no costume.
  detail["userDress"] = Json::parse(R"([{"speaker": "Bren", "dress_id": 1, "is_main": 1},
                                        {"speaker": "Cato", "dress_id": 3, "is_main": 1},
                                        {"speaker": "Ari", "dress_id": 99, "is_main": 1}])");
  LogCapture log;
  world.Build(std::move(detail));
  auto& store = *world.story;
  // Both added rows stay in the list, the repeated speaker included, so the list is not keyed by
  // speaker.
  EXPECT_EQ(store.listProfile.size(), 4u);
  EXPECT_EQ(store.GetSpeakerProfile("Bren")->profile_id, 4) << "the later profile row of a speaker";
  EXPECT_EQ(store.GetLobbyCostume("Cato"), nullptr) << "no default costume, no lobby costume";
  EXPECT_TRUE(log.Contains("Cato has no default costume"));
  // Bren was given Ari's costume: the lobby costume carries the costume's own speaker.
  EXPECT_EQ(store.GetLobbyCostume("Bren")->origin_model_name, "ari_casual");
  EXPECT_EQ(store.GetLobbyCostume("Bren")->speaker, "Ari");
  EXPECT_TRUE(store.GetLobbyCostume("Bren")->isMain);
  EXPECT_EQ(store.GetLobbyCostume("Ari")->origin_model_name, "ari_casual") << "an unknown dress keeps the default";
  EXPECT_FALSE(store.GetLobbyCostume("Ari")->isMain);
  // Bren's costume is the one marked as main: Ari's kept default is not marked, and Cato has no
  // lobby costume at all.
  EXPECT_EQ(store.GetMainLobbyCostumeSpeaker(), "Bren");
}

TEST(StoryCharacters, CostumesFindTheirStandingItem) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  // Two standing items with the casual costume's model: the later one is linked.
  detail["items"].push_back(Json{{"id", 6},
                                 {"item_type", "standing"},
                                 {"speaker", "Ari"},
                                 {"model_id", 11},
                                 {"has_item", 0},
                                 {"is_ability", 0},
                                 {"is_unlock", 0},
                                 {"is_prime", 0}});
  world.Build(std::move(detail));
  auto casual = world.story->GetTargetDressNodeByDressName("Ari", "casual");
  ASSERT_TRUE(casual->itemData);
  EXPECT_EQ(casual->itemData->item_id, 6);
}

TEST(StoryCharacters, CostumesOfAProjectWithoutItemsHaveNone) {
  Json noItems = GameWorld::Fixture();
  // The build must get through without an item list: the costume is still made, its item stays
  // null and the log says why.
  noItems.erase("items");
  GameWorld bare;
  LogCapture log;
  bare.Build(std::move(noItems));
  EXPECT_EQ(bare.story->GetTargetDressNodeByDressName("Ari", "casual")->itemData, nullptr);
  EXPECT_TRUE(log.Contains("costume casual: Ari has no items"));
}

TEST(StoryCharacters, AnAllAbilityRuleCountsTheAbilityRulesAboveIt) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  // Order matters in this list. Rule 5 has no ability rule before it and so nothing to count. Rule
  // 7 has rule 6 above it, which arrives unlocked, so one of one is met, which makes 100 percent
  // and reaches its target of 100.
  detail["sideUnlock"] = Json::parse(R"([
    {"id": 5, "unlock_type": "allAbilityClear", "target_percent": 100, "episode_id": 301, "is_unlock": 0},
    {"id": 6, "unlock_type": "ability", "target_id": 3, "target_percent": 50, "episode_id": 301, "is_unlock": 1},
    {"id": 7, "unlock_type": "allAbilityClear", "target_percent": 100, "episode_id": 301, "is_unlock": 0}])");
  world.Build(std::move(detail));
  auto& store = *world.story;
  LogCapture log;
  store.CheckSideEpisodeUnlock();
  EXPECT_FALSE(store.listSideUnlock[0]->is_unlock) << "no ability rule above it: never met";
  EXPECT_TRUE(store.listSideUnlock[2]->is_unlock);
  EXPECT_FLOAT_EQ(store.listSideUnlock[2]->currentValue, 100.0f);
  EXPECT_TRUE(log.Contains("All at 100%"));
  // Two rules have this type, and the lookup returns the first of them, which here is the one that
  // stays locked.
  EXPECT_EQ(store.GetAllClearSideUnlock()->id, 5);
}

TEST(StoryCharacters, BirthDatesInTheLanguageOfTheInterface) {
  GameWorld world;
  // The language is set before the build because the build is what makes the profiles and their
  // written dates.
  world.system->currentAppLanguageCode = "KO";
  world.Build(GameWorld::Fixture());
  EXPECT_EQ(world.story->GetSpeakerProfile("Ari")->profile_birth_mmdd, "3/5");
  // Ari's lines come back as a list of two. A speaker without lines gives a null pointer instead
  // of an empty list, so callers have to check before they read it.
  EXPECT_EQ(world.story->GetSpeakerProfile("Ari")->GetSatisfiedLine()->size(), 2u);
  EXPECT_EQ(world.story->GetSpeakerProfile("Bren")->GetSatisfiedLine(), nullptr) << "Bren has no lines";
  EXPECT_EQ(world.story->GetSpeakerProfile("Bren")->GetMainAbilityMaxValue(), 100);
}

}  // namespace
