/*
 * Feeds the story store damaged project data and checks that it still reaches a definite end,
 * loaded or failed, and can be questioned afterwards. BuildEachNodeChanged takes a function that
 * damages one top-level node, builds a new world from the result and runs AskEverything on it,
 * whose answers are ignored because only coming back matters. The tests differ in the damage: a
 * node removed, replaced by another type, or kept in shape with wrong fields inside. The last test
 * instead breaks single rows and checks exactly what is lost.
 */
#include <functional>

#include <gtest/gtest.h>

#include "game/story/records/DressData.h"
#include "game/story/records/ProfileData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::StoryManager;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

// Asks every question the store answers, as the lobby and the story scene would after a load.
void AskEverything(StoryManager& store) {
  // The same numbers serve as episode, scene, ability, item and pack ids, so most lookups get both
  // hits and misses. 999 has no episode, which also sends a null into GetNextRegularEpisodeData on
  // the next line.
  for (int id : {0, 101, 102, 201, 301, 999}) {
    store.FindEpisode(id);
    StoryManager::GetNextRegularEpisodeData(store.FindEpisode(id));
    store.CheckEpisodeProgress(id);
    store.CheckSceneProgress(id);
    store.CheckSceneHistory(id);
    store.CheckProjectSelectionProgressExists(id, 15);
    store.GetAbilityDataByID(id);
    store.GetItemDataByID(id);
    store.GetBackgroundImageData(id);
    store.FindDLC(id);
    store.CheckVisualCollectionLock(id, "illust");
  }
  StoryManager::GetFirstRegularEpisodeData();
  store.GetRegularEnding();
  store.GetCurrentEpisodeLobbyTitle();
  store.CheckSceneAbilityHistory(102, 12, "Ari", "trust", 5);
  // The empty name stands for rows without a speaker, which should end up in no speaker's list.
  for (const char* speaker : {"Ari", "Bren", ""}) {
    store.GetAbilityDataByName(speaker, "trust");
    store.GetSpeakerAbilityValue(speaker, "trust");
    store.GetSpeakerItems(speaker);
    store.GetSpeakerProfile(speaker);
    store.GetProfileLine(speaker);
    store.GetTargetDressModelNameByDressName(speaker, "formal");
    store.GetLobbyCostume(speaker);
    store.GetNametagName(speaker);
    store.GetNametagColor(speaker, true);
  }
  store.GetMainLobbyCostumeSpeaker();
  store.RefreshProfile();
  store.CheckSideEpisodeUnlock();
  for (const char* name : {"first_meeting", "letter", "pier_day", "dawn_pier", "lantern", "bren_default"}) {
    store.GetImageIllustData(name);
    store.GetMinicutDataByName(name);
    store.GetModelJsonByModelName(name);
    store.GetLiveIllustDataByName(name);
    store.GetLiveObjectDataByName(name);
  }
  for (const char* group : {"talk", "feeling", "phone_self", "yell"}) store.GetBubbleGroupJSON(group, "normal");
  store.GetNodeBubbleSprite();
  store.GetNodeProjectModels();
}

// Every scalar inside the node becomes an object, so each field of each row is of the wrong type.
Json Scrambled(const Json& node) {
  // Objects and arrays keep their keys and length, so the build still walks each row and reaches
  // its fields: {"id": 7} becomes {"id": {"deep": [1]}}. The work is done on a copy, leaving the
  // caller's node as it was.
  if (node.is_object() || node.is_array()) {
    Json copy = node;
    for (auto& child : copy) child = Scrambled(child);
    return copy;
  }
  return Json{{"deep", Json::array({1})}};
}

// Builds the fixture with each node changed in turn; the build must end, loaded or failed, in five frames.
void BuildEachNodeChanged(const std::function<bool(Json&, const std::string&)>& change) {
  const Json fixture = GameWorld::Fixture();
  int built = 0;
  for (auto& [node, value] : fixture.items()) {
    if (node == "result") continue;
    GameWorld world;
    // The damage goes into a copy, since the loop is still walking the fixture and each round must
    // begin with it whole.
    Json detail = fixture;
    if (!change(detail, node)) continue;
    // Only episodes decides between loaded and failed; damage to another node must still end in a
    // loaded project. An empty array is enough here. The value has to be taken before detail is
    // moved into Build.
    bool buildable = detail.contains("episodes") && detail["episodes"].is_array();
    LogCapture log;
    world.Build(std::move(detail));
    auto& store = *world.story;
    EXPECT_EQ(store.isDetailLoaded, buildable) << node;
    EXPECT_EQ(store.isDetailLoadFailed, !buildable) << node;
    AskEverything(store);
    ++built;
  }
  // The one added is the skipped "result" node. A change function that returns false skips its
  // node as well and makes this fail, so no node drops out of the run unnoticed.
  EXPECT_EQ(built + 1, static_cast<int>(fixture.size()));
}

TEST(StoryRobustness, EachNodeMissing) {
  BuildEachNodeChanged([](Json& detail, const std::string& node) {
    detail.erase(node);
    return true;
  });
}

TEST(StoryRobustness, EachNodeOfAnotherType) {
  for (const Json& other : {Json(42), Json("text"), Json(nullptr), Json::array(), Json::object(),
                            Json::array({1, "two", nullptr}), Json{{"a", 1}}}) {
    // The node name in a failure does not say which of the seven replacements was in use, so the
    // trace adds it.
    SCOPED_TRACE(other.dump());
    BuildEachNodeChanged([&other](Json& detail, const std::string& node) {
      detail[node] = other;
      return true;
    });
  }
}

TEST(StoryRobustness, EveryFieldOfTheWrongType) {
  BuildEachNodeChanged([](Json& detail, const std::string& node) {
    // A scrambled episodes node is still an array, so in this test each build is expected to load,
    // even with no usable field in its rows.
    detail[node] = Scrambled(detail[node]);
    return true;
  });
}

TEST(StoryRobustness, AMalformedRowIsReportedAndTheRestBuilds) {
  GameWorld world;
  Json detail = GameWorld::Fixture();
  detail["profile"][0]["profile_birth_date"] = "the fifth of March";
  // The bad row goes in front of the good ones, so a build that stopped at the first bad row would
  // lose all the episodes and not give four.
  detail["episodes"].insert(detail["episodes"].begin(), Json("not a row"));
  LogCapture log;
  world.Build(std::move(detail));
  auto& store = *world.story;
  EXPECT_TRUE(store.isDetailLoaded);
  EXPECT_EQ(store.RegularEpisodes().size(), 4u);
  ASSERT_TRUE(store.GetSpeakerProfile("Ari"));
  // Only the unreadable date is dropped: Ari's profile stays, and Bren's row after it is read as
  // usual.
  EXPECT_EQ(store.GetSpeakerProfile("Ari")->profile_birth_mmdd, "");
  EXPECT_EQ(store.GetSpeakerProfile("Bren")->profile_birth_mmdd, "November 20");
  EXPECT_TRUE(log.Contains("reportRequestError [ProfileData birth date]"));
  EXPECT_TRUE(log.Contains("reportRequestError [wrong row [episodes]]"));
  EXPECT_EQ(store.GetLobbyCostume("Ari")->origin_model_name, "ari_formal") << "the lobby costumes still build";
}

}  // namespace
