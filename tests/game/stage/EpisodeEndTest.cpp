/*
 * Drives the end of an episode from the last scene to the way out, and checks the card, the record
 * sent to the server, the end view and the signals that follow. The fixture registers bare popups,
 * texts and a server reply, and collects signals as "category/name" strings. A test normally calls
 * Finish, reads Card, then calls CloseCard, which waits for the completion signal and starts the
 * end view by hand. Only then do the view's state, texts and buttons mean anything. Pack episodes
 * take the same path but are recorded through another request.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/PopupToBeContinue.h"
#include "game/stage/ViewEpisodeEnd.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::ui::Popups;
using Vorlane::GameManager;
using Vorlane::PopupToBeContinue;
using Vorlane::StoryState;
using Vorlane::ViewEpisodeEnd;
namespace key = Vorlane::popup_key;

// The driver at the end of an episode beside the loopback server: the to-be-continued card is a plain
// popup with its script, and an end view of labels and frames listens for its signal.
class EpisodeEnd : public vorlane::test::StoryNetWorld {
 public:
  // The order matters at the end: the listener is attached before a test can finish an episode, so
  // no signal of the ending is missed, and the view is built last, ready for CloseCard.
  EpisodeEnd() {
    Popups::SetLayer(frames.root().AddChild("Layer"));
    // Each call makes a new node under the given parent, with a Popup and nothing else, which is
    // enough for a popup whose looks no test here examines.
    auto plain = [](engine::Node& parent) {
      engine::Ref<engine::Node> root(parent.AddChild("popup"));
      root->Add<engine::ui::Popup>();
      return root;
    };
    for (auto k : {key::kAutoDestroy, key::kOneButton, key::kResourceGet, key::kConfirm})
      Popups::Register(std::string(k), plain);
    // Unlike the plain popups, this one also carries PopupToBeContinue, the script behind the
    // isShowingToBeContinue flag that the tests read.
    Popups::Register(std::string(key::kToBeContinue), [](engine::Node& parent) {
      engine::Ref<engine::Node> root(parent.AddChild("toBeContinue"));
      root->Add<engine::ui::Popup>();
      root->Add<PopupToBeContinue>();
      return root;
    });
    // The texts are short and distinct so that a test can tell by the exact string which one was
    // chosen. Placeholders are filled by the code under test: 6492 with 3 becomes "To be continued
    // in episode 3".
    for (auto [id, text] : {std::pair{"6492", "To be continued in episode {0}"},
                            {"6493", "Onward to the ending: {0}"},
                            {"6010", "You have reached an ending."},
                            {"6619", "This pack ends here."},
                            {"6524", "The next story is waiting"},
                            {"6604", "Watch an ad for stars"},
                            {"6488", "Ad reward received"},
                            {"4000", "{0}'s {1} reached {2}%"},
                            {"6203", "This reading is not recorded. Read it again?"},
                            {"4003", "You received {0} stars."}})
      AddText(id, text);
    user->useRecord = true;
    // The reply moves the reader's position to the next episode if the request names one, and
    // otherwise leaves it on the episode just played: 102 with next 103 answers 103, while 201
    // without a next answers 201.
    On("clearEpisode", [](const Json& body, httplib::Response& out) {
      Reply(out, {{"result", 1},
                  {"episode_id", body["episode_id"]},
                  {"projectCurrent",
                   {{"dlc_id", 0},
                    {"episode_id", body.value("next_episode_id", body["episode_id"].get<int>())},
                    {"chapter_number", 3},
                    {"script_no", 0},
                    {"scene_id", 0},
                    {"is_ending", 0},
                    {"is_final", 0}}}});
    });
    // The receiver captures this, so the registration must not outlive the fixture; the id kept
    // here lets the destructor remove it.
    listener = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
        [this](const engine::ui::Signal& s) { signals.push_back(s.category + "/" + s.name); }));
    BuildEndView();
  }
  ~EpisodeEnd() { engine::ui::Signals::RemoveListener(listener); }

  // The view's references are assigned inside the BuildScope, since there is no scene file here to
  // fill them. A reference added to ViewEpisodeEnd and used by these tests has to be assigned here
  // too.
  void BuildEndView() {
    engine::BuildScope scope;
    auto& root = frames.root().AddChild("ViewEpisodeEnd");
    view = root.Add<ViewEpisodeEnd>();
    auto label = [&](const char* name) { return root.AddChild(name).Add<engine::text::Label>(); };
    view->textRegularEpisodeTitle = label("regularTitle");
    view->textRegularMessage = label("regularMessage");
    view->textEndingEpisodeTitle = label("endingTitle");
    view->textEndingMessage = label("endingMessage");
    view->textAdRewardMessage1 = label("reward1");
    view->textAdRewardMessage2 = label("reward2");
    auto& regular = root.AddChild("regularEndFrame");
    view->regularEndFrame = regular;
    view->regularCanvas = regular.Add<engine::gfx::CanvasGroup>();
    auto& ending = root.AddChild("sideEndingEndFrame");
    view->sideEndingEndFrame = ending;
    view->sideEndingCanvas = ending.Add<engine::gfx::CanvasGroup>();
  }

  // Plays the end of this episode; the exit or jump names the next one (0: the regular next one).
  void Finish(int episodeId, int next = 0) {
    story->CurrentEpisodeID = episodeId;
    game->currentEpisodeData = Vorlane::GameManager::GetNextFollowingEpisodeData(episodeId);
    ASSERT_TRUE(game->currentEpisodeData);
    // An arbitrary scene that the chapter test expects back as scene_id in the completion request.
    game->currentSceneId = 40;
    game->isPlaying = true;
    game->FinishEpisodePlay(next);
    // A short run lets the card come up, so Card can be read straight after Finish.
    frames.Run(0.1);
  }
  // The card's text, once it is up.
  std::string Card() {
    for (auto& popup : Popups::Active())
      if (popup->key == key::kToBeContinue) return popup->call().texts.at(0);
    // An empty string stands for no card, so a test that expects "" is checking that none is up.
    return {};
  }
  // The player closes the card; the end view follows the completion reply.
  void CloseCard() {
    for (auto& popup : Popups::Active())
      if (popup->key == key::kToBeContinue) popup->Close();
    // Exactly one signal is required, so a second showEpisodeEnd sent before this check would fail
    // it. The ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(Until([&] { return Count("Game/showEpisodeEnd") == 1; }));
    // Nothing in this fixture shows the view in answer to the signal, so its two callbacks are
    // called directly, start before view.
    view->OnStartView();
    view->OnView();
  }
  int Count(const std::string& signal) const {
    return static_cast<int>(std::count(signals.begin(), signals.end(), signal));
  }
  std::string Text(const engine::Ref<engine::text::Label>& label) const { return std::string(label->text()); }

  engine::Ref<ViewEpisodeEnd> view;
  // Never cleared during a test, so Count covers the whole run. That is why a count of 1 after
  // several taps proves that the later ones sent nothing.
  std::vector<std::string> signals;
  int listener = 0;
};

TEST(EpisodeEnd, AChapterLeadsToTheNextOneThroughTheCardTheRecordAndTheEndView) {
  EpisodeEnd world;
  world.Finish(102);
  EXPECT_EQ(world.Card(), "To be continued in episode 3");
  EXPECT_TRUE(PopupToBeContinue::isShowingToBeContinue);
  world.frames.Run(0.3);
  EXPECT_TRUE(world.Received("clearEpisode").empty()) << "the card is read first";

  world.CloseCard();
  auto sent = world.Received("clearEpisode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["episode_id"], 102);
  // With no exit named, the regular order supplies the next chapter: 102 leads to 103.
  EXPECT_EQ(sent[0]["next_episode_id"], 103);
  EXPECT_EQ(sent[0]["is_next_ending"], false);
  EXPECT_EQ(sent[0]["scene_id"], 40);
  EXPECT_EQ(sent[0]["useRecord"], true);
  EXPECT_EQ(world.view->endState, StoryState::active);
  EXPECT_TRUE(world.view->regularEndFrame->activeSelf());
  EXPECT_FALSE(world.view->sideEndingEndFrame->activeSelf());
  EXPECT_EQ(world.Text(world.view->textRegularEpisodeTitle), world.story->FindEpisode(103)->storyLobbyTitle);
  EXPECT_EQ(world.Text(world.view->textRegularMessage), "The next story is waiting");
  EXPECT_EQ(world.Text(world.view->textAdRewardMessage1), "Watch an ad for stars");

  // The next episode starts once, however often the button is pressed.
  world.view->OnClickNextEpisodePlay();
  // No frame runs between the two presses, so the second must be refused by state set during the
  // first, not by something that happens later.
  world.view->OnClickNextEpisodePlay();
  EXPECT_EQ(world.Count("Common/GameBegin"), 1);
  EXPECT_EQ(world.system->givenEpisodeData->episodeID, 103);
  EXPECT_FALSE(GameManager::isResumePlay);
}

TEST(EpisodeEnd, AnEndingClosesTheStoryLineWithoutANextEpisode) {
  EpisodeEnd world;
  world.Finish(201);
  EXPECT_EQ(world.Card(), "You have reached an ending.");
  world.CloseCard();
  auto sent = world.Received("clearEpisode");
  ASSERT_EQ(sent.size(), 1u);
  // The key is left out altogether rather than sent as 0, which is what tells the server that
  // nothing follows.
  EXPECT_FALSE(sent[0].contains("next_episode_id"));
  EXPECT_EQ(world.view->endState, StoryState::End);
  EXPECT_TRUE(world.view->sideEndingEndFrame->activeSelf());
  EXPECT_EQ(world.Text(world.view->textEndingMessage), "You have reached an ending.");
  EXPECT_EQ(world.Text(world.view->textEndingEpisodeTitle), world.story->FindEpisode(201)->storyLobbyTitle);
}

// The exit overrides the regular order: 102 would go on to 103, but here leads to 201. Although
// 201 is an ending, the state stays active because there is still an episode to play. The card
// shows its episodeTitle, the end view its storyLobbyTitle.
TEST(EpisodeEnd, AChapterWhoseExitNamesAnEndingContinuesThere) {
  EpisodeEnd world;
  world.Finish(102, 201);
  EXPECT_EQ(world.Card(), "Onward to the ending: " + world.story->FindEpisode(201)->episodeTitle);
  world.CloseCard();
  EXPECT_EQ(world.Received("clearEpisode")[0]["is_next_ending"], true);
  EXPECT_EQ(world.view->endState, StoryState::active);
  EXPECT_EQ(world.Text(world.view->textRegularEpisodeTitle), world.story->FindEpisode(201)->storyLobbyTitle);
}

TEST(EpisodeEnd, ANamedEpisodeThatDoesNotExistOrTheLastChapterAreToldAtOnce) {
  {
    // The braces end this world, with its popups, listener and log capture, before the second case
    // builds its own.
    EpisodeEnd world;
    vorlane::test::LogCapture log;
    world.Finish(102, 999);
    EXPECT_TRUE(log.Contains("지정된 에피소드 정보 없음 [999]"));
    EXPECT_EQ(world.Card(), "") << "a chapter without a next episode has no card";
    EXPECT_TRUE(log.Contains("ShowToBeContinue nextEpisode data is wrong"));
    // There is no card to close here, so the completion is sent without waiting for the reader and
    // the signal follows by itself.
    ASSERT_TRUE(world.Until([&] { return world.Count("Game/showEpisodeEnd") == 1; }));
    EXPECT_FALSE(world.Received("clearEpisode")[0].contains("next_episode_id"));
  }
  EpisodeEnd world;
  // Neither case has a next episode, yet they part ways: the unknown id 999 is still recorded and
  // reaches the end view, while 105 sends no request and no signal.
  world.Finish(105);  // the last chapter
  world.frames.Run(0.5);
  EXPECT_EQ(world.Card(), "");
  EXPECT_TRUE(world.Received("clearEpisode").empty());
  EXPECT_EQ(world.Count("Game/showEpisodeEnd"), 0) << "the story cannot go on; the quit confirm remains";
}

// A pack of a chapter followed by another, and an ending.
Json PackEpisode(int id, int number, const char* type) {
  // Chapters and the ending share every field except id, number and type. The dlc_id of 4 must
  // agree with the current position and with the id expected in the request.
  return {{"episode_id", id},     {"chapter_number", number},
          {"episode_type", type}, {"title", "Pack episode"},
          {"summary", ""},        {"dlc_id", 4},
          {"ending_open", 0},     {"is_clear", 0},
          {"speaker", "Ari"},     {"unlock_style", "none"},
          {"unlock_by", 0},       {"is_open", 1},
          {"ending_type", ""}};
}

TEST(EpisodeEnd, APackEpisodeIsRecordedInThePack) {
  // The first case has a following chapter in the pack, the second is the pack's ending. A next of
  // 0 means that none is expected.
  for (auto [played, card, next] :
       {std::tuple{401, "To be continued in episode 2", 402}, {491, "This pack ends here.", 0}}) {
    EpisodeEnd world;
    engine::Ref<Vorlane::DLCManager> packs;
    {
      engine::BuildScope scope;
      packs = world.frames.root().AddChild("Packs").Add<Vorlane::DLCManager>();
    }
    // The position stays on 401 in both cases, even when 491 is played; what is recorded comes
    // from the episode finished, not from this.
    Json current = {{"dlc_id", 4},   {"episode_id", 401}, {"chapter_number", 1}, {"script_no", 0},
                    {"scene_id", 0}, {"is_ending", 0},    {"is_final", 0}};
    packs->SetDLC(world.story->listDLC.at(0),
                  {{"dlcCurrent", current},
                   {"dlcEpisodes", Json::array({PackEpisode(401, 1, "chapter"), PackEpisode(402, 2, "chapter"),
                                                PackEpisode(491, 0, "ending")})}});
    // With this set, completion goes to requestCompleteDLC_Episode and clearEpisode stays unused,
    // as checked below.
    packs->isDLC_Play = true;
    world.Answer("requestCompleteDLC_Episode", {{"result", 1}, {"episode_id", played}, {"dlcCurrent", current}});
    world.Finish(played);
    EXPECT_EQ(world.Card(), card);
    world.CloseCard();
    auto sent = world.Received("requestCompleteDLC_Episode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["episode_id"], played);
    EXPECT_EQ(sent[0]["dlc_id"], 4);
    // A missing key reads as 0 here, so one comparison covers both cases: 402 after 401, and no
    // next episode after 491.
    EXPECT_EQ(sent[0].value("next_episode_id", 0), next);
    EXPECT_TRUE(world.Received("clearEpisode").empty());
    EXPECT_EQ(world.view->endState, next ? StoryState::active : StoryState::End);
  }
}

// The button is tapped at three moments: at first, while the request is under way, and after the
// lobby signal. One getPackageStoryInfo and one LobbyBegin must be all that comes of it.
TEST(EpisodeEnd, TheLobbyButtonAsksForTheProjectAgainThenLeavesOnceHoweverOftenItIsTapped) {
  EpisodeEnd world;
  world.Finish(201);
  world.CloseCard();
  world.view->OnClickReturnLobby();
  world.frames.Run(0.1);
  world.view->OnClickReturnLobby();  // tapped again while the project is on its way
  ASSERT_TRUE(world.Until([&] { return world.Count("Common/LobbyBegin") == 1; }));
  // Leaves time for a second lobby signal to show up, if the earlier tap had caused one, before
  // the last tap is tried.
  world.frames.Run(0.5);
  world.view->OnClickReturnLobby();
  world.frames.Run(0.5);
  EXPECT_EQ(world.Received("getPackageStoryInfo").size(), 1u);
  EXPECT_EQ(world.Count("Common/LobbyBegin"), 1);
  EXPECT_FALSE(world.game->isPlaying);

  world.view->OnClickRetryEpisode();
  EXPECT_EQ(world.Count("Common/GameBegin"), 1) << "read again: the same episode";
}

TEST(EpisodeEnd, TheAdRewardIsAskedForOnceAfterTheAdWasWatched) {
  EpisodeEnd world;
  engine::Ref<Vorlane::AdManager> ads;
  {
    engine::BuildScope scope;
    ads = world.frames.root().AddChild("Ads").Add<Vorlane::AdManager>();
  }
  // The amounts differ on purpose: the balance checked at the end is the 120 of prime_currency, so
  // add_value is not what sets it.
  world.Answer("requestEpisodeClearAdReward", {{"result", 1}, {"add_value", 20}, {"prime_currency", 120}});
  world.Finish(201);
  world.CloseCard();
  world.view->OnRewardAd(false);
  EXPECT_FALSE(world.game->currentEpisodeHasAdRewardRecive) << "an ad not watched to the end gives nothing";

  bool noAds = true;  // a reader without ads gets the reward without one
  ads->GetUserHasNoAdsFunc = [&] { return noAds; };
  // The reward is marked as taken within this call, before the server has answered, which is what
  // lets the next click be refused.
  world.view->OnClickReceiveClearReward();
  EXPECT_TRUE(world.game->currentEpisodeHasAdRewardRecive);
  EXPECT_EQ(world.Text(world.view->textAdRewardMessage2), "Ad reward received");
  // Started after the first claim, so the message found in it can only come from the second.
  vorlane::test::LogCapture log;
  world.view->OnClickReceiveClearReward();
  EXPECT_TRUE(log.Contains("이미 받았는데..?!"));
  // The request is still under way at this point; the number sent and the new balance are read
  // once the traffic has settled.
  ASSERT_TRUE(world.Settle());
  auto sent = world.Received("requestEpisodeClearAdReward");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["episode_id"], 201);
  EXPECT_EQ(world.user->primeCurrency, 120);

  // Shown again, the view starts without the reward taken.
  world.view->OnStartView();
  EXPECT_FALSE(world.game->currentEpisodeHasAdRewardRecive);
  EXPECT_EQ(world.Text(world.view->textAdRewardMessage2), "Watch an ad for stars");
}

TEST(EpisodeEnd, AnUnrecordedReplayOffersToReadAgainOrToLeave) {
  // Each answer gets a world of its own, since either one leaves the page: 0 reads again and sends
  // GameBegin, 1 leaves and sends LobbyBegin.
  for (int answer : {0, 1}) {
    EpisodeEnd world;
    world.user->useRecord = false;  // an ending read again
    world.story->CurrentEpisodeID = 201;
    world.game->currentEpisodeData = world.story->FindEpisode(201);
    // A single mission row is enough: the page runs out at once and reaches its end without a tap.
    world.game->scriptDataJson = {{"script", Json::array({{{"script_no", 1}, {"template", "mission"}}})}};
    // The fixture's bubble pictures are not served here.
    world.story->bubbleID_Dictionary.Clear();
    vorlane::test::LogCapture log;
    // The page is started through its own entry here instead of Finish, so the end is reached by
    // playing the script.
    world.game->InitGamePage();
    engine::Ref<engine::ui::Popup> confirm;
    ASSERT_TRUE(world.Until([&] {
      for (auto& popup : Popups::Active())
        if (popup->key == key::kConfirm) confirm = popup;
      return static_cast<bool>(confirm);
    }));
    EXPECT_EQ(confirm->call().texts[0], "This reading is not recorded. Read it again?");
    // The button is pressed by calling its action directly. Using at makes a missing action throw
    // instead of reading past the end.
    confirm->call().actions.at(answer)();
    ASSERT_TRUE(world.Until([&] { return world.Count(answer == 0 ? "Common/GameBegin" : "Common/LobbyBegin") == 1; }));
    // A little more time, so that a record, card or end view that came late would still be caught
    // by the checks below.
    world.frames.Run(0.2);
    EXPECT_TRUE(world.Received("clearEpisode").empty()) << "nothing is recorded";
    EXPECT_EQ(world.Card(), "");
    EXPECT_EQ(world.Count("Game/showEpisodeEnd"), 0);
  }
}

}  // namespace
