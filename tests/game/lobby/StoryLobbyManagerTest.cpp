/*
 * Drives the lobby controller through its play button, start routine, side story unlocks, talk
 * lines, sound, standing character and back key. The play button tests leave it disabled and call
 * InitMainStoryProcess, which works out the position, before StartEpisode, which acts on it. The
 * start tests enable it and run frames until it reaches the state they check. Results are read
 * from the controller's fields, the popups, the recorded signals and the requests the loopback
 * server received.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SystemManager.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/frame/ViewLobby.h"
#include "game/lobby/frame/ViewTalk.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/GameManager.h"
#include "game/story/records/DressData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/SideUnlockData.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::GameManager;
using Vorlane::StoryLobbyManager;
using Vorlane::SystemManager;
using vorlane::test::LobbyWorld;
using vorlane::test::LogCapture;

// A world whose player already has a name, so that neither the play button nor the start routine
// stops to ask for one.
struct Named : LobbyWorld {
  Named() { user->gameName = "Mira"; }
};

TEST(LobbyPlayButton, ResumesAtTheSavedPlaceOnceAndRecordsIt) {
  Named world;
  world.lobby->InitMainStoryProcess();
  world.lobby->StartEpisode();
  world.lobby->StartEpisode();  // a second tap starts nothing more

  ASSERT_TRUE(world.system->givenEpisodeData);
  EXPECT_EQ(world.system->givenEpisodeData->episodeID, 102);
  EXPECT_EQ(world.Sent("Common/GameBegin"), 1);
  EXPECT_TRUE(GameManager::isResumePlay);
  EXPECT_EQ(GameManager::lastPlaySceneId, 12);
  // Larger than 4294967295, so a script number cut to 32 bits on its way here or into the request
  // would show.
  EXPECT_EQ(GameManager::lastPlayScriptNo, 5000000000);
  EXPECT_TRUE(world.user->useRecord);
  EXPECT_FALSE(world.dlc->isDLC_Play);
  // The request reaches the server some time after StartEpisode returns, so it has to be waited
  // for.
  ASSERT_TRUE(world.Until([&] { return !world.Received("updateUserProject").empty(); }));
  auto body = world.Received("updateUserProject")[0];
  EXPECT_EQ(body["episode_id"], 102);
  EXPECT_EQ(body["scene_id"], 12);
  EXPECT_EQ(body["script_no"], 5000000000);
}

TEST(LobbyPlayButton, AnEpisodeNotBegunStartsNewFromNoScene) {
  Named world;
  // Two positions that are no place to resume: scene 0, and a scene marked final without the
  // ending mark.
  for (auto [scene, final] : {std::pair{0, false}, {15, true}}) {
    world.SetPosition(102, scene, 77, final, false);
    // The first round leaves this set, and the second StartEpisode would then pass for a repeated
    // tap.
    world.lobby->isGameStarting = false;
    world.lobby->InitMainStoryProcess();
    world.lobby->StartEpisode();
    EXPECT_FALSE(GameManager::isResumePlay) << scene;
  }
  ASSERT_TRUE(world.Until([&] { return world.Received("updateUserProject").size() == 2; }));
  for (auto& body : world.Received("updateUserProject")) {
    // The 77 given as script number, and the 15 given as scene in the second round, must not reach
    // the server when the episode starts new.
    EXPECT_EQ(body["scene_id"], -1);
    EXPECT_EQ(body["script_no"], 0);
  }
}

TEST(LobbyPlayButton, AStoryThatEndedOffersToStartOverFromTheFirstEpisode) {
  Named world;
  // Final and ending together make the state End; final alone, as in the test before, only starts
  // the episode anew.
  world.SetPosition(103, 30, 9, true, true);
  world.lobby->InitMainStoryProcess();
  EXPECT_EQ(world.lobby->mainStoryState, Vorlane::StoryState::End);
  world.lobby->StartEpisode();
  EXPECT_EQ(world.Sent("Common/GameBegin"), 0);
  // Only the question has been asked, so the button has to stay usable if the player declines.
  EXPECT_FALSE(world.lobby->isGameStarting);
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kBigConfirm));
}

TEST(LobbyPlayButton, WithoutANameOrAValidPositionNothingStarts) {
  LobbyWorld world;
  // The position is the fixture's valid one, so only the missing name can stop the start here.
  world.lobby->InitMainStoryProcess();
  world.lobby->StartEpisode();
  EXPECT_EQ(world.Popups().back(),
            std::pair(std::string(Vorlane::popup_key::kAutoDestroy), std::string("Choose a name first.")));

  world.user->gameName = "Mira";
  LogCapture log;  // the store says what it thinks of a position without an episode
  world.SetPosition(0, 0, 0, false, false);
  // Drops the episode found by the first InitMainStoryProcess, so the second one begins with none
  // to fall back on.
  world.lobby->currentMainEpisode.reset();
  world.lobby->InitMainStoryProcess();
  world.lobby->StartEpisode();
  EXPECT_EQ(world.Popups().back().second, "Invalid Episode State. Please contact to help center");
  // Covers both attempts, the one without a name and the one without an episode.
  EXPECT_EQ(world.Sent("Common/GameBegin"), 0);
  EXPECT_FALSE(world.system->givenEpisodeData);
}

TEST(LobbyStart, LoadsThenAsksForANameAndShowsTheNotices) {
  LobbyWorld world;
  LogCapture log;  // the fixture's models and backgrounds cannot be had here
  world.lobby->SetEnabled(true);
  // The notices come last, so once they show, the load signal and the name popup can be checked
  // without further waiting.
  ASSERT_TRUE(world.Until([&] { return world.HasPopup(Vorlane::popup_key::kNotice); }));
  EXPECT_EQ(world.Sent("OSTRA/storyLobbyLoadComplete"), 1);
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kUserName));
  EXPECT_TRUE(world.lobby->isLobbyReady);
  EXPECT_EQ(world.lobby->currentSpeaker, "Ari");
  EXPECT_TRUE(world.lobby->isLobbyStandingInited);
}

// The play button answers once the start has said what it had to say: before, there is no position to
// hand over, and the start's popups would take the tap.
TEST(LobbyStart, FinishesOnlyAfterItsNameCheckAndNotices) {
  LobbyWorld world;
  LogCapture log;
  world.lobby->SetEnabled(true);
  // The two flags mark different moments. Checking isStartFinished right after this wait would
  // fail if both rose together.
  ASSERT_TRUE(world.Until([&] { return world.lobby->isLobbyReady; }));
  EXPECT_FALSE(world.lobby->isStartFinished);
  ASSERT_TRUE(world.Until([&] { return world.lobby->isStartFinished; }));
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kUserName));
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kNotice));
}

// Rules met in one check are told in one popup, a line for each side story they open, and told once.
TEST(SideStoryUnlock, RulesOpenedTogetherAreToldInOnePopup) {
  // With 301 the second rule opens the same side story as the first and adds no line; with 302 it
  // opens another and adds one.
  for (int secondEpisode : {301, 302}) {
    LobbyWorld world;
    world.AddText("4000", "{0}'s {1} reached {2}%.");
    world.AddText("4002", "Every item found.");
    // Meets the rule about items, so that it opens in the same check as the one about Ari's Trust.
    for (auto& item : world.story->allItemDataList) item->is_unlock = true;
    world.story->listSideUnlock[1]->episode_id = secondEpisode;
    world.story->CheckSideEpisodeUnlock();
    // Checked twice on purpose: rules already told must not bring a second popup.
    world.story->CheckSideEpisodeUnlock();
    std::vector<std::string> told;
    for (auto& [key, text] : world.Popups())
      if (key == Vorlane::popup_key::kOneButton) told.push_back(text);
    // Text 4000 with {0}, {1} and {2} filled by Ari, Trust and 30.
    std::string ari = "Ari's Trust reached 30%.";
    EXPECT_EQ(told, std::vector<std::string>{secondEpisode == 301 ? ari : ari + "\nEvery item found."})
        << secondEpisode;
    // Two requests even with 301, where the popup has a single line: lines go by side story,
    // records by rule.
    ASSERT_TRUE(world.Until([&] { return world.Received("unlockSideEpisode").size() == 2; }))
        << "each rule is recorded";
  }
}

TEST(LobbyStart, WithoutAStandingCharacterItSaysSoAndGoesOn) {
  Named world;
  LogCapture log;  // the missing character is an error line as well
  // Takes away the costumes the standing character is looked up in.
  world.story->DictLobbyCostume.reset();
  world.lobby->SetEnabled(true);
  // The load signal still has to come, since a missing character must not hold up the start.
  ASSERT_TRUE(world.Until([&] { return world.Sent("OSTRA/storyLobbyLoadComplete") == 1; }));
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kAutoDestroy));
  EXPECT_FALSE(world.lobby->standingSpeaker);
  EXPECT_TRUE(log.Contains("메인 스탠딩 캐릭터 정보가 없음"));
}

TEST(LobbyStart, AfterAPackEpisodeInKoreanItGoesStraightToThePack) {
  Named world;
  LogCapture log;
  // The test's case needs both: Korean as the language, and a pack episode as the last one played.
  world.system->currentAppLanguageCode = "KO";
  world.dlc->isDLC_Play = true;
  world.lobby->SetEnabled(true);
  ASSERT_TRUE(world.Until([&] { return world.Sent("Common/DLCDetail") == 1; }));
  // One more second gives a late notice the chance to show before its absence is checked.
  world.frames.Run(1);
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kNotice));
}

TEST(LobbyTalk, LinesComeOnATimerAndATickWhileLoadingOnlyClearsTheBoxes) {
  Named world;
  LogCapture log;
  std::vector<std::string> lines;
  Vorlane::ViewLobby::ActionStandingTalk =
      engine::Action<const std::string&>::Free([&](const std::string& line) { lines.push_back(line); });
  // The listener writes into this test's locals: it goes with them.
  struct Unhook {
    ~Unhook() { Vorlane::ViewLobby::ActionStandingTalk = {}; }
  } unhook;
  world.lobby->SetEnabled(true);
  // The timed line is expected between 24 and 26 seconds after the start. Earlier calls are
  // counted into before, so only that line makes the difference of one.
  world.frames.Run(24);
  size_t before = lines.size();  // the speaker change clears the boxes
  world.frames.Run(2);
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_FALSE(lines.back().empty());
  EXPECT_GE(world.lobby->nextTalkingTime, StoryLobbyManager::kTalkMinSeconds);
  EXPECT_LE(world.lobby->nextTalkingTime, StoryLobbyManager::kTalkMaxSeconds);

  world.lobby->isMainBackgroundLoading = true;
  world.lobby->RefreshStandingTalk();  // a tap while loading does nothing
  EXPECT_EQ(lines.size(), before + 1);
  // Puts the timer past its due time while the background still loads. The tick then sends an
  // empty line in place of a talk line and starts the timer over.
  world.lobby->talkingDelayTime = world.lobby->nextTalkingTime + 1;
  world.frames.Step();
  EXPECT_EQ(lines.back(), "");
  EXPECT_LT(world.lobby->talkingDelayTime, 0.1f);
}

TEST(LobbySound, MusicIsOnOnlyAtStepOneAndTheFirstVoiceIsSilent) {
  LobbyWorld world;
  SystemManager::SetSoundSetting(2);
  world.lobby->InitSoundSetting();
  // A stored 2 is read as step 1, so the start ends up with music on.
  EXPECT_EQ(world.lobby->soundStep, 1);
  EXPECT_FLOAT_EQ(world.lobby->currentSoundVolume, StoryLobbyManager::kMusicVolume);
  // Set directly, past InitSoundSetting, to show that the volume code itself gives sound to step 1
  // alone.
  world.lobby->soundStep = 2;
  world.lobby->SetBgmSoundEffectVolume();
  EXPECT_FLOAT_EQ(world.lobby->currentSoundVolume, 0);

  world.lobby->voicePlayer = world.frames.root().AddChild("voice").Add<engine::audio::AudioSource>();
  world.frames.Step();
  auto clip = engine::audio::AudioClip::Silent("line", 2);
  // The first call only adds to voicePlayCount; playing begins with the second, and the count ends
  // at 2.
  world.lobby->PlayVoice(clip);
  EXPECT_FALSE(world.lobby->voicePlayer->isPlaying());
  world.lobby->PlayVoice(clip);
  EXPECT_TRUE(world.lobby->voicePlayer->isPlaying());
  EXPECT_EQ(world.lobby->voicePlayCount, 2);
}

}  // namespace

namespace {

TEST(LobbyStanding, TheSameCharacterOrModelLoadsNothingAnotherDressLoadsItsModel) {
  Named world;
  LogCapture log;  // the fixture's models cannot be had here
  world.lobby->SetEnabled(true);
  ASSERT_TRUE(world.Until([&] { return world.lobby->isLobbyStandingInited; }));
  auto first = world.lobby->standingSpeaker;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->originModelName, "ari_formal");

  int cleared = 0;
  // Counts only the empty lines, the ones that clear the boxes, so talk lines do not disturb the
  // number.
  Vorlane::ViewTalk::ActionStandingTalk =
      engine::Action<const std::string&>::Free([&](const std::string& line) { cleared += line.empty(); });
  world.lobby->ChangeStandingSpeaker("Ari");
  EXPECT_EQ(world.lobby->standingSpeaker, first) << "the model stays";
  EXPECT_EQ(cleared, 1) << "the boxes are cleared all the same";

  auto casual = world.story->GetSpeakerAllDress("Ari")->front();
  auto& slot = *world.frames.root().AddChild("CustomDressItem").Add<Vorlane::CustomDressItem>();
  // The dress slot carries the choice: ChangeDress takes the dress from it, and the model changes
  // from ari_formal to ari_casual.
  slot.dressData = casual;
  world.lobby->ChangeDress(slot);
  ASSERT_NE(world.lobby->standingSpeaker, first);
  EXPECT_EQ(world.lobby->standingSpeaker->originModelName, "ari_casual");
}

TEST(LobbyBackKey, AtHomeItAsksToQuitAndWithAPageOpenItWaits) {
  Named world;
  auto& page = world.frames.root().AddChild("ViewEpisodeList");
  world.lobby->activeViews.push_back(engine::Ref<engine::Node>(page));
  // True although nothing is asked: the key counts as handled while a page is open.
  EXPECT_TRUE(world.lobby->OnBack());
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kConfirm));
  // The page stays in activeViews but is switched off, so OnBack has to go by whether a page is
  // active and not by the list being empty.
  page.SetActive(false);
  world.lobby->OnBack();
  ASSERT_TRUE(world.HasPopup(Vorlane::popup_key::kConfirm));
  EXPECT_EQ(world.Popups().back().second, "게임을 종료 하시겠습니까?");
}

}  // namespace
