/*
 * Checks how the player's progress is recorded, sent to the server and updated from its replies. A
 * test sets the answer for a named request, triggers the request, waits until it has settled and
 * then compares the detail nodes, the play position and the bodies the server received. The tests
 * also fix what happens to a node that is absent from a reply, missing from the detail or of the
 * wrong type. Log and signal listeners are made before the request, since they record only what
 * happens while they live.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/VisualCollectionData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::NetworkLoader;
using Vorlane::StoryManager;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;
using vorlane::test::StoryNetWorld;

// Collects the signals sent while it lives, as "category/name".
struct SignalLog {
  // The listener holds a pointer to this object, so the destructor has to remove it, and a copy of
  // the struct would not be listening itself.
  SignalLog() {
    id = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
        [this](const engine::ui::Signal& s) { names.push_back(s.category + "/" + s.name); }));
  }
  ~SignalLog() { engine::ui::Signals::RemoveListener(id); }
  // The name must be the whole joined text, as in "Common/GameBegin".
  int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
  std::vector<std::string> names;
  int id = 0;
};

// Lets a reply that nobody lists arrive: frames for a moment of real time.
void Drain(StoryNetWorld& world) {
  // The condition is never true, so the full 0.3 is spent. A test that expects one request needs
  // this wait, since a second one would otherwise arrive after the check.
  world.Until([] { return false; }, 0.3);
}

TEST(StoryProgress, APassedSceneIsRecordedAndSentOnce) {
  StoryNetWorld world;
  auto& story = *world.story;
  story.CurrentEpisodeID = 102;
  // The first call records and sends scene 20. The second finds it already passed, and so does the
  // call for 10, which the fixture lists, so one request goes out for three calls.
  story.UpdateSceneIDRecord(20);
  story.UpdateSceneIDRecord(20);
  story.UpdateSceneIDRecord(10);  // already passed before this play
  Drain(world);
  auto sent = world.Received("updateUserScene");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["episode_id"], 102);
  EXPECT_EQ(sent[0]["scene_id"], 20);
  // The fixture holds 12 as a string. Existing entries are left as they are and new ones are added
  // as numbers, so readers of this list have to accept both forms.
  EXPECT_EQ(world.Node("sceneProgress"), Json::parse(R"([10, "12", 20])"));
  EXPECT_EQ(world.Node("sceneHistory"), Json::parse("[10, 11, 20]"));
}

TEST(StoryProgress, ClearingAnEpisodeSendsItsNextEpisodeAndLastScene) {
  StoryNetWorld world;
  auto& story = *world.story;
  story.CurrentEpisodeID = 102;
  // The reply marks the game's current episode as cleared, so the game needs one, and it is the
  // same record that the story manager holds.
  world.game->currentEpisodeData = story.FindEpisode(102);
  world.Answer("clearEpisode", Json::parse(R"({"result": 1, "episode_id": 102, "projectCurrent":
      {"dlc_id": 0, "episode_id": 103, "chapter_number": 3, "scene_id": 0, "script_no": 0, "is_final": 0,
      "is_ending": 0}})"));
  struct Case {
    // Zero means that there is no next episode, and the loop then passes a null pointer.
    int next;
    int lastScene;
    Json expected;  // the caller's fields as they arrive
  };
  // The first case sends a chapter and a last scene, the second an ending without a scene, the
  // third neither. A last scene of 0 leaves scene_id out of the body.
  for (const auto& [next, lastScene, expected] :
       std::vector<Case>{{103, 30, Json::parse(R"({"next_episode_id": 103, "is_next_ending": false, "scene_id": 30})")},
                         {201, 0, Json::parse(R"({"next_episode_id": 201, "is_next_ending": true})")},
                         {0, 0, Json::object()}}) {
    story.CurrentEpisodeID = 102;  // the reply moved the play position on
    story.RequestCompleteEpisodeOptimized(next ? story.FindEpisode(next) : nullptr, lastScene);
    // The request is listed as work in progress until its reply arrives, and the check answers
    // false for that time.
    EXPECT_FALSE(NetworkLoader::CheckServerWork()) << "listed";
    ASSERT_TRUE(world.Settle());
    Json body = world.Received("clearEpisode").back();
    EXPECT_EQ(body["episode_id"], 102);
    EXPECT_EQ(body["useRecord"], true);
    // A key that is absent from either side reads as null here, so the comparison also fails when
    // a field is sent that should have been left out.
    for (const char* key : {"next_episode_id", "is_next_ending", "scene_id"})
      EXPECT_EQ(body.value(key, Json()), expected.value(key, Json())) << key << " for next " << next;
  }
  // Each clear appends again; the last scene counts as passed before the reply.
  EXPECT_EQ(world.Node("episodeHistory"), Json::parse("[101, 102, 102, 102]"));
  EXPECT_EQ(world.Node("episodeProgress"), Json::parse(R"([101, "102", 102, 102, 102])"));
  EXPECT_EQ(world.Node("sceneProgress"), Json::parse(R"([10, "12", 30])"));
  EXPECT_TRUE(world.game->currentEpisodeData->isClear);
  EXPECT_EQ(story.regularProjectCurrent->episode_id, 103);
}

TEST(StoryProgress, AClearReplyWithoutAnEpisodeOnlyMovesThePlayPosition) {
  StoryNetWorld world;
  world.story->CurrentEpisodeID = 102;
  world.game->currentEpisodeData = world.story->FindEpisode(102);
  // No "result" at all: the server's plain answer, taken as valid.
  world.Answer("clearEpisode", Json::parse(R"({"projectCurrent": {"dlc_id": 0, "episode_id": 103,
      "chapter_number": 3, "scene_id": 0, "script_no": 0, "is_final": 0, "is_ending": 0}})"));
  // There is no next episode and no last scene, so whatever changes below comes from the reply
  // alone.
  world.story->RequestCompleteEpisodeOptimized(nullptr, 0);
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.story->regularProjectCurrent->episode_id, 103);
  // The history and the cleared mark both depend on the episode_id in the reply. Without it
  // neither is touched, although the position moves on to 103.
  EXPECT_EQ(world.Node("episodeHistory"), Json::parse("[101]"));
  EXPECT_FALSE(world.game->currentEpisodeData->isClear);
}

// The four handlers that run the transport check only.
struct Refusal {
  // The request name selects the answer to prepare and also labels the failures, so it has to
  // match the function that the send callback really calls.
  std::string func;
  std::function<void(StoryNetWorld&)> send;
};

std::vector<Refusal> RefusableRequests() {
  return {
      {"updateUserProject", [](StoryNetWorld&) { NetworkLoader::UpdateUserProjectCurrent(103, 40, 7, false); }},
      {"clearEpisode", [](StoryNetWorld& w) { w.story->RequestCompleteEpisodeOptimized(nullptr, 0); }},
      {"deleteUserSceneProgress",
       [](StoryNetWorld& w) {
         // The callback starts the play, so on a refusal it must not run. If it does, the test
         // fails on the spot.
         w.story->ClearSelectedEpisodeSceneProgress(7, 102, engine::Callback::Free([] { FAIL() << "started"; }));
       }},
      {"resetPlayingEpisode",
       [](StoryNetWorld& w) {
         NetworkLoader::SendPost(engine::Bind(w.story, &StoryManager::CallbackStartOverEpisode),
                                 Json{{"func", "resetPlayingEpisode"}}, true, true);
       }},
  };
}

TEST(StoryProgress, ARefusalOrATextThatIsNotJsonChangesNothingAndIsShown) {
  // What a refusal would wipe, had it been applied as data.
  const Json refusal = Json::parse(R"({"result": 0, "messageID": "7001", "message": "no", "episode_id": 102,
      "sceneProgress": [], "episodeProgress": [], "selectionProgress": null, "rawStoryAbility": null,
      "projectCurrent": {"episode_id": 0}})");
  for (const auto& request : RefusableRequests()) {
    // Four requests with two kinds of bad answer make eight runs. Each run gets a new world, so a
    // change left by one cannot hide in the next.
    for (bool asText : {false, true}) {
      StoryNetWorld world;
      world.story->CurrentEpisodeID = 102;
      world.game->currentEpisodeData = world.story->FindEpisode(102);
      if (asText)
        world.AnswerText(request.func, "<html>busy</html>");
      else
        world.Answer(request.func, refusal);
      // The whole detail is copied before sending and compared afterwards, so a change to a node
      // that the test does not name is found too.
      Json before = world.story->ProjectDetail();
      SignalLog signals;
      LogCapture log;
      request.send(world);
      ASSERT_TRUE(world.Settle()) << request.func;
      std::string label = request.func + (asText ? " as text" : " refused");
      EXPECT_EQ(world.story->ProjectDetail(), before) << label;
      EXPECT_EQ(world.story->regularProjectCurrent->episode_id, 102) << label;
      EXPECT_EQ(world.story->regularProjectCurrent->scene_id, 12) << label;
      EXPECT_FALSE(world.game->currentEpisodeData->isClear) << label;
      EXPECT_EQ(signals.Count("Common/GameBegin"), 0) << label;
      // The refusal shows the text found for message id 7001, not the "no" that stands in the
      // reply. An answer that is not JSON has no id and gets the general error text.
      EXPECT_TRUE(log.Contains(asText ? "Unknown error occurred." : "Not enough energy.")) << label;
      // Deleting the scene progress is the one request of the four whose failure also has to end a
      // loading state, so it is the one that sends this signal.
      EXPECT_EQ(signals.Count("Game/gameLoadingFailed"), request.func == "deleteUserSceneProgress" ? 1 : 0) << label;
    }
  }
}

TEST(StoryProgress, ANewPlayForgetsTheEpisodesScenesThenAsksForTheScript) {
  StoryNetWorld world;
  // A reply without "result" stays valid here.
  world.Answer("deleteUserSceneProgress", Json::parse(R"({"sceneProgress": [10]})"));
  int started = 0;
  // The counter is captured by reference and read after the reply has settled. It must be 1, since
  // a second call would ask for the script twice.
  world.story->ClearSelectedEpisodeSceneProgress(7, 102, engine::Callback::Free([&] { ++started; }));
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(started, 1);
  // The reply's list replaces the old one as a whole. Scene "12" goes because the server left it
  // out, not because the client worked out which scenes belong to the episode.
  EXPECT_EQ(world.Node("sceneProgress"), Json::parse("[10]"));
  Json body = world.Received("deleteUserSceneProgress").at(0);
  EXPECT_EQ(body["episode_id"], 102);
  EXPECT_EQ(body["project_id"], 7) << "the package's own, set by the common fields";
}

TEST(StoryProgress, TheMainStoryResetReplacesOnlyTheNodesItsReplyCarries) {
  StoryNetWorld world;
  world.AddText("6167", "Your story starts anew.");
  // The reply leaves out sceneProgress on purpose and sends the other nodes empty. An empty node
  // replaces what was there, an absent one does not.
  world.Answer("resetGameProgress", Json::parse(R"({"result": 1, "episodeProgress": [], "selectionProgress": {},
      "rawStoryAbility": [], "prime_currency": 55, "projectCurrent": {"dlc_id": 0, "episode_id": 101, "chapter_number": 1, "scene_id": 0,
      "script_no": 0, "is_final": 0, "is_ending": 0}})"));
  SignalLog signals;
  LogCapture log;
  NetworkLoader::ResetEpisodeProgress(101, 0, true);
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Node("episodeProgress"), Json::array());
  EXPECT_EQ(world.Node("sceneProgress"), Json::parse(R"([10, "12"])")) << "absent from the reply: kept, not nulled";
  EXPECT_EQ(world.Node("selectionProgress"), Json::object());
  EXPECT_EQ(world.story->regularProjectCurrent->episode_id, 101);
  EXPECT_EQ(world.user->primeCurrency, 55);
  EXPECT_TRUE(log.Contains("Your story starts anew."));
  // The reset ends by sending the player home once, where starting an episode over begins the game
  // again instead.
  EXPECT_EQ(signals.Count("Common/RedirectHome"), 1);
}

TEST(StoryProgress, StartingAnEpisodeOverKeepsTheClearedEpisodes) {
  StoryNetWorld world;
  // The reply carries an empty episodeProgress, which this handler must ignore: the cleared
  // episodes stay, while sceneProgress is taken from the same reply.
  world.Answer("resetPlayingEpisode", Json::parse(R"({"sceneProgress": [10], "episodeProgress": [],
      "projectCurrent": {"dlc_id": 0, "episode_id": 102, "chapter_number": 2, "scene_id": 0,
      "script_no": 0, "is_final": 0, "is_ending": 0}})"));
  SignalLog signals;
  // The callback is bound to the story manager and posted directly, so the test covers the handler
  // without the code that normally sends this request.
  NetworkLoader::SendPost(engine::Bind(world.story, &StoryManager::CallbackStartOverEpisode),
                          Json{{"func", "resetPlayingEpisode"}}, true, true);
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Node("episodeProgress"), Json::parse(R"([101, "102"])"));
  EXPECT_EQ(world.Node("sceneProgress"), Json::parse("[10]"));
  EXPECT_EQ(world.Node("selectionProgress").size(), 1u) << "absent from the reply: kept";
  EXPECT_EQ(world.story->regularProjectCurrent->scene_id, 0);
  EXPECT_EQ(signals.Count("Common/GameBegin"), 1) << "the same episode again from its start";
}

TEST(StoryProgress, ChoicesTakenAndBought) {
  StoryNetWorld world;
  auto& story = *world.story;
  story.CurrentEpisodeID = 103;
  world.Answer("updateUserSelectionProgress", Json::parse(R"({"result": 1, "episode_id": 103,
      "target_scene_id": "30", "selection_data": "harbour"})"));
  NetworkLoader::UpdateUserSelectionRecord(30, 1, 2, "harbour");
  ASSERT_TRUE(world.Settle());
  // The reply gives the scene as the string "30" and the record holds the number 30. The episode
  // id becomes the key and is therefore a string.
  EXPECT_EQ(world.Node("selectionProgress")["103"], Json::parse(R"([{"target_scene_id": 30, "selection_data":
      "harbour"}])"));

  int replies = 0;
  story.PurchaseSelection(1, 2, 50, "Follow her", engine::net::OnReply::Free([&](auto& request, auto& response) {
                            // The validation result is added as 0 or 1, so the final count shows
                            // that the reply came once and was valid.
                            replies += NetworkLoader::CheckResponseValidation(request, response);
                          }));
  EXPECT_FALSE(NetworkLoader::CheckServerWork());
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(replies, 1);
  Json body = world.Received("purchaseSelection").at(0);
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{{"episode_id", 103},
                                                                            {"selection_group", 1},
                                                                            {"selection_no", 2},
                                                                            {"script_text", "Follow her"},
                                                                            {"price", 50}})
    EXPECT_EQ(body[key], value) << key;

  // The group arrives as a string and the choice as a number, and the lookup below still finds the
  // pair. The two negative checks change the choice and the episode one at a time.
  story.SetPurchaseSelection(Json::parse(R"({"episode_id": 103, "selection_group": "1", "selection_no": 2})"), 103);
  EXPECT_TRUE(story.IsPurchaseSelection("103", 1, 2));
  EXPECT_FALSE(story.IsPurchaseSelection("103", 1, 3));
  EXPECT_FALSE(story.IsPurchaseSelection("102", 1, 2));
}

TEST(StoryProgress, AMissingNodeIsCreatedWhenFirstWritten) {
  StoryNetWorld world;
  Json detail = GameWorld::Fixture();
  for (const char* name :
       {"episodeHistory", "episodeProgress", "sceneHistory", "sceneProgress", "selectionProgress", "selectionPurchase"})
    detail.erase(name);
  world.story->ReceiveProjectDetail(detail);
  // Five frames are the five steps of the build, after which the detail is in place without the
  // six nodes.
  for (int i = 0; i < 5; ++i) world.frames.Step();
  // Reading a missing node gives false rather than an error.
  EXPECT_FALSE(world.story->CheckSceneProgress(5));
  world.story->AddSceneProgress(5);
  world.story->AddUserProjectSceneHist(5);
  world.story->AddUserEpisodeHistory(101);
  world.story->AddUserEpisodeProgress(101);
  // The row carries no episode id, so the purchase is filed under the id given as the second
  // argument.
  world.story->SetPurchaseSelection(Json{{"selection_group", 1}, {"selection_no", 1}}, 101);
  EXPECT_TRUE(world.story->CheckSceneProgress(5));
  EXPECT_TRUE(world.story->CheckSceneHistory(5));
  EXPECT_EQ(world.Node("episodeHistory"), Json::parse("[101]"));
  EXPECT_TRUE(world.story->CheckEpisodeProgress(101));
  EXPECT_TRUE(world.story->IsPurchaseSelection("101", 1, 1));
}

TEST(StoryProgress, NodesOfTheWrongTypeAreLeftAloneByTheAdders) {
  StoryNetWorld world;
  Json detail = GameWorld::Fixture();
  // Each node gets a type that its writer cannot use: text and an object where lists belong, and
  // an array and a number where objects keyed by episode belong.
  detail["sceneProgress"] = "broken";
  detail["episodeHistory"] = Json::object();
  detail["selectionProgress"] = Json::array();
  detail["selectionPurchase"] = 5;
  world.story->ReceiveProjectDetail(detail);
  for (int i = 0; i < 5; ++i) world.frames.Step();
  world.story->AddSceneProgress(5);
  world.story->AddUserEpisodeHistory(101);
  // The adders do nothing on a wrong type, so the bad value stays as it was and the scene is not
  // recorded.
  EXPECT_EQ(world.Node("sceneProgress"), "broken");
  EXPECT_EQ(world.Node("episodeHistory"), Json::object());
  {
    LogCapture log;
    world.story->SetPurchaseSelection(Json{{"selection_group", 1}, {"selection_no", 1}}, 101);
    EXPECT_TRUE(log.Contains("SetPurchaseSelection : selection purchase"));
  }
  EXPECT_FALSE(world.story->IsPurchaseSelection("101", 1, 1));
  // A choice's record needs the episodes' object: one takes the place of what stood there.
  world.Answer("updateUserSelectionProgress",
               Json::parse(R"({"result": 1, "episode_id": 103, "target_scene_id": 30, "selection_data": "x"})"));
  NetworkLoader::UpdateUserSelectionRecord(30, 1, 2, "x");
  ASSERT_TRUE(world.Settle());
  // The array has been replaced by an object, which now holds the single record of this choice
  // under "103".
  EXPECT_EQ(world.Node("selectionProgress")["103"].size(), 1u);
}

TEST(StoryProgress, ItemsAndGalleryEntries) {
  StoryNetWorld world;
  auto& story = *world.story;
  // A quantity of 0 also clears the ownership flag, so the count and the flag do not contradict
  // each other.
  story.UpdateProjectItems(1, 0);
  EXPECT_FALSE(story.GetItemDataByID(1)->hasItem);
  EXPECT_EQ(story.GetItemDataByID(1)->hasItemCount, 0);
  story.UpdateItemOwnership(Json::parse(R"([{"item_id": 3, "current_quantity": 2}, {"item_id": 99,
      "current_quantity": 5}])"));
  EXPECT_TRUE(story.GetItemDataByID(3)->hasItem);
  EXPECT_EQ(story.GetItemDataByID(3)->hasItemCount, 2);
  // The unknown id 99 is passed over and no record is made for it, while item 3 from the same list
  // is still updated.
  EXPECT_EQ(story.GetItemDataByID(99), nullptr);

  // A second entry of the same resource is marked too.
  story.listVisualCollection.push_back(std::make_shared<Vorlane::VisualCollectionData>(
      Json::parse(R"({"resource_id": 21, "resource_name": "first_meeting", "visual_type": "illust", "is_public": 1,
      "has_collection": 0, "speaker": "Ari", "dlc_id": 0})")));
  story.UnlockVisualCollection(21, "illust");
  int marked = 0;
  // An entry counts when it has the resource id and is marked. The fixture's entry and the one
  // added above make 2.
  for (auto& entry : story.listVisualCollection) marked += entry->resource_id == 21 && entry->has_collection;
  EXPECT_EQ(marked, 2);
  EXPECT_FALSE(story.CheckVisualCollectionLock(21, "illust"));
}

TEST(StoryProgress, TheLobbyCharacterAndThePackList) {
  StoryNetWorld world;
  auto& story = *world.story;
  std::string main = story.GetMainLobbyCostumeSpeaker();
  ASSERT_FALSE(main.empty());
  // The speaker is already the main character, so this first call should send nothing. The check
  // on the number of requests below depends on it.
  story.SetMainCharacter(main);
  story.SetMainCharacter("Bren");
  // The change shows at once, before the server has answered, so the lobby does not have to wait
  // for the reply.
  EXPECT_EQ(story.GetMainLobbyCostumeSpeaker(), "Bren") << "applied before any reply";

  world.Answer("getPackageDLC",
               Json::parse(R"({"result": 1, "dlc": [{"dlc_id": 9, "dlc_type": "paid", "title": "Night Ferry",
      "price": 300, "sale_price": 200, "has_dlc": 0, "exception_culture": ""}]})"));
  story.RequestDLCList();
  // The wait is on the list itself. A size of exactly one means that the reply's pack is there and
  // nothing else is.
  ASSERT_TRUE(world.Until([&] { return story.listDLC.size() == 1; }));
  EXPECT_EQ(story.listDLC[0]->dlcID, 9);
  // The extra wait gives a wrongly sent second request time to arrive before the requests are
  // counted.
  Drain(world);
  auto sent = world.Received("setLobbyMainCharacter");
  ASSERT_EQ(sent.size(), 1u) << "the main character already in place sends nothing";
  EXPECT_EQ(sent[0]["speaker"], "Bren");
}

TEST(StoryProgress, TheShuffleKeepsEveryElement) {
  StoryNetWorld world;
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  auto& shuffled = StoryManager::GetShuffleList(list);
  // The shuffle works in place and returns the list it was given, so callers do not get a copy and
  // the original order is lost.
  EXPECT_EQ(&shuffled, &list);
  // A copy is sorted so that the shuffled list keeps its order for the check on its last element.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // j never equals i, so the last element always moves.
  EXPECT_NE(list.back(), 6);
}

}  // namespace
