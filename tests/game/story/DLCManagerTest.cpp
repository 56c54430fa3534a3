/*
 * Takes DLCManager through a pack's life against the loopback game server: purchase, start, saved
 * position, completion and reset, plus refusals and a detail fetched in the background. Small
 * builders make the JSON of pack 4, and PackWorld hands it to the manager before a test body runs.
 * Where a test needs a particular reply, it registers one with Answer, calls the manager, and lets
 * Settle finish the exchange before comparing the manager's state and the body the server
 * received. The long purchase test carries its state from step to step, so the order of its steps
 * matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::DLCManager;
using Vorlane::GameManager;
using Vorlane::NetworkLoader;
using vorlane::test::LogCapture;
using vorlane::test::StoryNetWorld;

// Makes one row of `dlcEpisodes`. Only the id, chapter number, type and open flag vary between
// tests; `dlc_id` is fixed at 4 to match the pack PackWorld looks up.
Json Episode(int id, int number, const char* type, int endingOpen = 0) {
  return {{"episode_id", id},
          {"chapter_number", number},
          {"episode_type", type},
          {"title", "Pack episode"},
          {"summary", ""},
          {"dlc_id", 4},
          {"ending_open", endingOpen},
          {"is_clear", 0},
          {"speaker", "Ari"},
          {"unlock_style", "none"},
          {"unlock_by", 0},
          {"is_open", 1},
          {"ending_type", ""}};
}

// Makes a play position. `script` is 64 bits wide because one test sends a script number beyond
// the 32-bit range. A scene or script number of 0 means there is no place to resume.
Json Current(int episode, int scene, int64_t script, int isFinal = 0) {
  return {{"dlc_id", 4},       {"episode_id", episode}, {"chapter_number", 1}, {"script_no", script},
          {"scene_id", scene}, {"is_ending", 0},        {"is_final", isFinal}};
}

// Five chapters and two endings, one of them open; the first ending is numbered 4 and listed before
// chapter 4.
Json Detail(Json current = Current(401, 0, 0)) {
  Json episodes = Json::array();
  // The order of the rows matters: a search for number 4 meets ending 491 before chapter 404, and
  // the next-episode checks rely on that. Ending 492 is closed, so of two endings one counts as
  // unlocked.
  for (const auto& row : {Episode(401, 1, "chapter"), Episode(402, 2, "chapter"), Episode(403, 3, "chapter"),
                          Episode(491, 4, "ending", 1), Episode(404, 4, "chapter"), Episode(405, 5, "chapter"),
                          Episode(492, 0, "ending")})
    episodes.push_back(row);
  return {{"result", 1}, {"dlcCurrent", current}, {"dlcEpisodes", episodes}};
}

// A story world with a DLCManager holding pack 4, standing at chapter 401 with nothing to resume.
// The texts added here are the ones the tests later look for in the log, with `{0}` filled by the
// pack's name.
struct PackWorld : StoryNetWorld {
  PackWorld() {
    {
      engine::BuildScope scope;
      packs = frames.root().AddChild("DLC").Add<DLCManager>();
    }
    AddText("6609", "{0} is yours.");
    AddText("6620", "The pack starts anew.");
    AddText("80142", "Not enough stars.");
    packs->SetDLC(story->FindDLC(4), Detail());
  }
  engine::Ref<DLCManager> packs;
};

// Counts the signals whose "category/name" equals the wanted string. The listener captures `this`,
// so the object must stay where it was made, and the destructor removes the listener before the
// members it uses are gone.
struct SignalCount {
  explicit SignalCount(std::string wanted) : name(std::move(wanted)) {
    // The comparison is evaluated before `+=`, so a match adds 1 and any other signal adds 0.
    id = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
        [this](const engine::ui::Signal& s) { count += s.category + "/" + s.name == name; }));
  }
  ~SignalCount() { engine::ui::Signals::RemoveListener(id); }
  std::string name;
  int count = 0;
  int id = 0;
};

TEST(DLCPack, TheDetailBuildsTheListAndItsCounts) {
  PackWorld world;
  auto& packs = *world.packs;
  EXPECT_EQ(packs.currentDLC_ID, 4);
  ASSERT_EQ(packs.DLC_EpisodeList.size(), 7u);
  EXPECT_EQ(packs.regularEpisodeCount, 5);
  EXPECT_EQ(packs.totalEndingCount, 2);
  EXPECT_EQ(packs.unlockEndingCount, 1);
  EXPECT_EQ(packs.DLC_CurrentEpisode->episodeID, 401);
  EXPECT_TRUE(packs.HasEndingEpisode());
  EXPECT_EQ(packs.GetFirstEpisodeID(), 401);
  EXPECT_EQ(packs.GetNextFollowingEpisodeData(404)->episodeID, 404);
  EXPECT_EQ(packs.GetNextRegularEpisode(packs.GetDLC_EpisodeData(403))->episodeID, 491) << "the first numbered 4";
  EXPECT_EQ(packs.GetNextRegularEpisode(packs.GetDLC_EpisodeData(491)), nullptr) << "after an ending";
  auto side = std::make_shared<Vorlane::EpisodeData>(Episode(499, 1, "side"));
  EXPECT_EQ(packs.GetNextRegularEpisode(side), nullptr);

  // A play position that names no episode of the list is reported and leaves none.
  LogCapture log;
  // The list holds 401 to 405, 491 and 492, so 999 matches nothing: the current episode becomes
  // null instead of staying at 401.
  packs.SetDetail(Detail(Current(999, 0, 0)));
  EXPECT_EQ(packs.DLC_CurrentEpisode, nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(DLCPack, StartingResumesOnlyWithASceneAndAScriptNumber) {
  struct Case {
    int scene;
    int64_t script;
    bool resumed;
  };
  for (auto [scene, script, resumed] : {Case{120, 0, false}, Case{120, 15, true}, Case{0, 15, false}}) {
    PackWorld world;
    world.packs->SetDetail(Detail(Current(402, scene, script)));
    // Starts out false so that the true expected below can only come from starting the episode.
    world.user->useRecord = false;
    SignalCount begins("Common/GameBegin");
    world.packs->StartDLC_Episode();
    // The second call must not send a second GameBegin, hence the count of 1.
    world.packs->StartDLC_Episode();  // before the detail view is shown again
    EXPECT_EQ(begins.count, 1);
    EXPECT_TRUE(world.packs->isDLC_Play);
    EXPECT_TRUE(world.user->useRecord);
    EXPECT_EQ(world.system->givenEpisodeData->episodeID, 402);
    EXPECT_EQ(GameManager::isResumePlay, resumed) << scene << "/" << script;
    if (resumed) EXPECT_EQ(GameManager::lastPlaySceneId, 120);
    if (resumed) EXPECT_EQ(GameManager::lastPlayScriptNo, 15);
  }
}

TEST(DLCPack, TheCompletionBodySaysWhatFollows) {
  PackWorld world;
  auto& packs = *world.packs;
  // The body takes its `episode_id` from here and not from the pack's own position, which is 401
  // in both details used below.
  world.story->CurrentEpisodeID = 403;
  Json noEnding = Detail();
  noEnding["dlcEpisodes"] = Json::array({Episode(401, 1, "chapter"), Episode(402, 2, "chapter")});
  struct Case {
    bool withEndings;
    int next;
    Json isNextEnding, nextEpisodeID;  // null: not sent
  };
  // Without endings in the pack, having no next episode is itself reported as the ending: next 0
  // gives `is_next_ending` 1 and no id. With endings in the pack, next 0 leaves out both keys,
  // while 491 gives 1 and 404 gives 0 according to the type of the episode that follows.
  for (const auto& [withEndings, next, isNextEnding, nextEpisodeID] : std::vector<Case>{{false, 402, 0, 402},
                                                                                        {false, 0, 1, nullptr},
                                                                                        {true, 491, 1, 491},
                                                                                        {true, 404, 0, 404},
                                                                                        {true, 0, nullptr, nullptr}}) {
    packs.SetDetail(withEndings ? Detail() : noEnding);
    Json body = packs.BuildCompleteRequest(next ? packs.GetDLC_EpisodeData(next) : nullptr, 0);
    std::string label = (withEndings ? "with endings, next " : "no endings, next ") + std::to_string(next);
    // A missing key falls back to a null Json, which is how the null entries of the table are
    // matched.
    EXPECT_EQ(body.value("is_next_ending", Json()), isNextEnding) << label;
    EXPECT_EQ(body.value("next_episode_id", Json()), nextEpisodeID) << label;
    EXPECT_FALSE(body.contains("scene_id")) << label;
    EXPECT_EQ(body["episode_id"], 403);
    EXPECT_EQ(body["dlc_id"], 4);
    EXPECT_EQ(body["project_id"], 7);
  }
}

TEST(DLCPack, TooLittleCurrencySendsNothing) {
  PackWorld world;
  world.user->primeCurrency = 199;  // the pack sells for 200
  LogCapture log;
  world.packs->PurchaseDLC();
  EXPECT_TRUE(NetworkLoader::CheckServerWork());
  EXPECT_TRUE(log.Contains("Not enough stars."));
  // The condition never holds, so this waits out its 0.2 seconds and gives a request sent by
  // mistake time to reach the server.
  world.Until([] { return false; }, 0.2);
  EXPECT_TRUE(world.Received("purchaseDLC").empty());
}

TEST(DLCPack, APackIsBoughtPlayedCompletedAndReset) {
  PackWorld world;
  auto& packs = *world.packs;
  auto& story = *world.story;
  ASSERT_FALSE(packs.currentDLC->hasDLC);

  // Bought: the reply is the pack's detail, with the balance that is left.
  world.user->primeCurrency = 250;
  Json bought = Detail(Current(401, 0, 0));
  bought["prime_currency"] = 50;
  world.Answer("purchaseDLC", bought);
  int refills = 0;
  // The two callbacks add different amounts so that one sum tells them apart: 11 after the
  // purchase means the detail and the main callback each ran once.
  DLCManager::OnPurchaseDLC_Detail = engine::Callback::Free([&] { ++refills; });
  DLCManager::OnPurchaseDLC_Main = engine::Callback::Free([&] { refills += 10; });
  LogCapture log;
  packs.PurchaseDLC();
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Received("purchaseDLC").at(0)["dlc_id"], 4);
  EXPECT_TRUE(packs.currentDLC->hasDLC);
  EXPECT_EQ(world.user->primeCurrency, 50) << "the balance on screen follows the purchase";
  EXPECT_EQ(refills, 11);
  EXPECT_TRUE(log.Contains("Open Sea is yours."));

  // Played: the first chapter, its position saved as the scene goes.
  packs.StartDLC_Episode();
  ASSERT_EQ(world.system->givenEpisodeData->episodeID, 401);
  story.CurrentEpisodeID = 401;
  // No story scene runs here, so the episode being played is set by hand; the completion reply
  // later marks this object as cleared.
  world.game->currentEpisodeData = world.system->givenEpisodeData;
  world.Answer("updateUserDLC_Current", Json{{"result", 1}, {"dlcCurrent", Current(401, 12, 5000000000)}});
  // 5000000000 does not fit in 32 bits, so the number survives to the server only if it is carried
  // as 64 bits all the way.
  packs.UpdateUserDLC_Current(401, 12, 5000000000, false);
  ASSERT_TRUE(world.Settle());
  Json save = world.Received("updateUserDLC_Current").at(0);
  EXPECT_EQ(save["episodeID"], 401);
  EXPECT_EQ(save["episode_id"], 401);
  EXPECT_EQ(save["script_no"], 5000000000);
  EXPECT_EQ(packs.DLC_CurrentData->scene_id, 12);
  world.user->useRecord = false;
  packs.UpdateUserDLC_Current(401, 13, 1, false);
  world.user->useRecord = true;
  EXPECT_TRUE(NetworkLoader::CheckServerWork()) << "a play that is not recorded saves nothing";

  // Completed: the position moves on and the episode counts as cleared.
  world.Answer("requestCompleteDLC_Episode",
               Json{{"result", 1}, {"episode_id", 401}, {"dlcCurrent", Current(402, 0, 0)}});
  packs.RequestCompleteDLC_Episode(packs.GetNextRegularEpisode(packs.DLC_CurrentEpisode), 14);
  // Checked before Settle on purpose: the scene is recorded when the request is made, without
  // waiting for the reply.
  EXPECT_TRUE(story.CheckSceneProgress(14)) << "the last scene counts at once";
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Received("requestCompleteDLC_Episode").at(0)["next_episode_id"], 402);
  EXPECT_EQ(packs.DLC_CurrentEpisode->episodeID, 402);
  EXPECT_TRUE(story.CheckEpisodeProgress(401));
  EXPECT_TRUE(world.game->currentEpisodeData->isClear);

  // A completion reply without an episode records nothing.
  Json history = story.GetNodeUserEpisodeHistory();
  // The completion before this one set the flag, so it is cleared to show that a reply with
  // episode 0 does not set it again.
  world.game->currentEpisodeData->isClear = false;
  world.Answer("requestCompleteDLC_Episode", Json{{"result", 1}, {"episode_id", 0}});
  packs.RequestCompleteDLC_Episode(nullptr, 0);
  ASSERT_TRUE(world.Settle());
  // `back()` is the second completion request. Its scene number was 0, so `scene_id` is left out
  // of the body.
  EXPECT_FALSE(world.Received("requestCompleteDLC_Episode").back().contains("scene_id"));
  EXPECT_EQ(story.GetNodeUserEpisodeHistory(), history);
  EXPECT_FALSE(world.game->currentEpisodeData->isClear);

  // Reset: back to the first chapter; a node the reply lacks stays.
  world.Answer("resetDLC", Json{{"result", 1},
                                {"episodeProgress", Json::array({101})},
                                {"sceneProgress", Json::array()},
                                {"dlcCurrent", Current(401, 0, 0)}});
  refills = 0;
  packs.ResetDLC();
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(world.Received("resetDLC").at(0)["episode_id"], 401);
  EXPECT_EQ(story.GetNodeUserEpisodeProgress(), Json::array({101}));
  EXPECT_EQ(story.GetNodeStorySceneProgress(), Json::array());
  // The reply carries no `selectionProgress`, so the entry already there must survive the reset.
  EXPECT_EQ(world.Node("selectionProgress").size(), 1u);
  EXPECT_EQ(packs.DLC_CurrentEpisode->episodeID, 401);
  // Only the detail callback runs on a reset; the main one would have added 10.
  EXPECT_EQ(refills, 1);
  EXPECT_TRUE(log.Contains("The pack starts anew."));
  // The callbacks are static and refer to the local `refills`, so they are reset before it goes
  // out of scope.
  DLCManager::OnPurchaseDLC_Detail.Reset();
  DLCManager::OnPurchaseDLC_Main.Reset();
}

TEST(DLCPack, ARefusedPurchaseChangesNothing) {
  PackWorld world;
  world.user->primeCurrency = 250;
  // The refusal carries a balance of 0, which must not be taken over: the user keeps 250.
  world.Answer("purchaseDLC", Json{{"result", 0}, {"messageID", "7001"}, {"prime_currency", 0}});
  LogCapture log;
  world.packs->PurchaseDLC();
  ASSERT_TRUE(world.Settle());
  EXPECT_FALSE(world.packs->currentDLC->hasDLC);
  EXPECT_EQ(world.user->primeCurrency, 250);
  EXPECT_TRUE(log.Contains("Not enough energy."));
}

TEST(DLCPack, AResetWithoutAFirstChapterAndADetailInTheBackground) {
  PackWorld world;
  Json detail = Detail();
  // The only chapter left is number 2, so there is no first chapter and the reset sends -1 as its
  // `episode_id`.
  detail["dlcEpisodes"] = Json::array({Episode(402, 2, "chapter")});
  {
    LogCapture log;  // its play position names no episode of the list
    world.packs->SetDetail(detail);
  }
  {
    LogCapture log;  // the popup of the reset has no interface here
    world.packs->ResetDLC();
    ASSERT_TRUE(world.Settle());
  }
  EXPECT_EQ(world.Received("resetDLC").at(0)["episode_id"], -1);

  // Both background requests below share this counter, so a final value of 1 also shows that the
  // callback for the unknown pack 77 never ran.
  int loaded = 0;
  {
    LogCapture log;
    world.packs->RequestBackgroundDetailDLC(77, engine::Callback::Free([&] { ++loaded; }));
    EXPECT_TRUE(log.Contains("77 아이디의 DLC 정보 없음!"));
  }
  EXPECT_TRUE(NetworkLoader::CheckServerWork()) << "nothing asked for a pack the project lacks";

  world.Answer("getDetailDLC", Detail(Current(403, 0, 0)));
  world.packs->RequestBackgroundDetailDLC(4, engine::Callback::Free([&] { ++loaded; }));
  ASSERT_TRUE(world.Settle());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(world.packs->DLC_CurrentEpisode->episodeID, 403);
  EXPECT_FALSE(DLCManager::OnBackgroundDetailLoad) << "run once, then cleared";
}

TEST(DLCPack, TheFirstManagerStaysAndALaterOneRemovesItsObject) {
  vorlane::test::Frames frames;
  engine::Ref<DLCManager> first, second;
  {
    engine::BuildScope scope;
    first = frames.root().AddChild("DLC").Add<DLCManager>();
    second = frames.root().AddChild("DLC again").Add<DLCManager>();
  }
  // The later manager's removal is checked after a frame has passed; its reference then tests
  // false, while `main` still points to the first.
  frames.Step();
  EXPECT_EQ(DLCManager::main.Get(), first.Get());
  EXPECT_FALSE(second) << "its object is gone";
}

}  // namespace
