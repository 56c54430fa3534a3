/*
 * Brings the lobby up in one routine and then keeps it running frame by frame. LobbyStart sets the
 * sound, waits for the server, reads the story position and loads the standing character, then
 * starts the music and waits until the character and background flags are both down. After that
 * come the name check and the notices. Update reads the same two flags to block touches while
 * either load runs, and it drives the talk timer.
 */
#include "game/lobby/StoryLobbyManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ProjectCurrentData.h"

namespace Vorlane {

namespace tween = engine::tween;

void StoryLobbyManager::Awake() { main = engine::Ref<StoryLobbyManager>(this); }

void StoryLobbyManager::Start() { StartRoutine(LobbyStart()); }

engine::Routine StoryLobbyManager::LobbyStart() {
  engine::log::Info(">> StoryManager Start ");
  HideEpisodeStaringCover();
  // Must come before PlayLobbyBGM, which fades the music up to the volume worked out here.
  InitSoundSetting();
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
  co_await engine::NextFrame();

  // Cleared before the loads below, which raise and drop these flags themselves; the waits further
  // down depend on them.
  isMainStaningCharacterLoading = isMainBackgroundLoading = isLobbyStandingInited = false;
  voicePlayCount = 0;
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  engine::log::Info(">> StoryManager Start #2");
  co_await engine::Seconds(0.1f);

  InitMainStoryProcess();
  LoadMainSpeakerStanding();
  co_await engine::Seconds(2);
  // Without a standing character to load the lobby goes on bare: its message has been shown.
  co_await engine::Until([this] { return isLobbyStandingInited || !standingSpeaker; });
  engine::log::Info(">> StoryManager Start #3");
  PlayLobbyBGM();
  co_await engine::Seconds(1);
  co_await engine::Until([this] { return !isMainBackgroundLoading && !isMainStaningCharacterLoading; });

  isLobbyReady = true;
  engine::ui::Signals::Send("OSTRA", "storyLobbyLoadComplete", "");
  // A DLC play in Korean goes straight to the DLC detail, without the name check, the notices and
  // the side episode check. The start still counts as finished.
  if (DLCManager::main && DLCManager::main->isDLC_Play && SystemManager::main &&
      SystemManager::main->currentAppLanguageCode == "KO") {
    engine::log::Info(">> DLC Call!");
    engine::ui::Signals::Send("Common", "DLCDetail", "");
    isStartFinished = true;
    co_return;
  }
  co_await RoutineGameNameCheck();
  co_await engine::NextFrame();
  engine::log::Info("StoryLobbyManager Check & Show Notice");
  if (SystemManager::main && SystemManager::main->HasNotice()) SystemManager::ShowNoticePopup(false);
  if (StoryManager::main) StoryManager::main->CheckSideEpisodeUnlock();
  isStartFinished = true;
}

engine::Routine StoryLobbyManager::RoutineGameNameCheck() {
  co_await engine::Seconds(0.2f);
  // The popup is not waited for: the routine goes on after 0.1 seconds and three frames, whether
  // or not a name was entered. StartEpisode refuses to play while the name is empty.
  if (UserManager::main && UserManager::main->gameName.empty()) {
    engine::log::Info("LaunchingApplication Show GameName Popup");
    SystemManager::ShowGameNamePopup(true);
    co_await engine::Seconds(0.1f);
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
  }
}

void StoryLobbyManager::Update() {
  if (touchBlocker) touchBlocker->SetActive(isMainBackgroundLoading || isMainStaningCharacterLoading);
  talkingDelayTime += static_cast<float>(engine::Time().deltaTime);
  // DispatchStandingTalk resets both values, so this fires once per interval. The first interval
  // is 25 seconds and includes the loading time.
  if (talkingDelayTime > nextTalkingTime) DispatchStandingTalk();
}

// Returns true in every case, so the key counts as handled even when a popup or an active view
// keeps the exit question from showing.
bool StoryLobbyManager::OnBack() {
  if (!engine::ui::Popups::Visible().empty()) return true;
  bool viewOpen =
      std::any_of(activeViews.begin(), activeViews.end(), [](auto& view) { return view && view->activeInHierarchy(); });
  if (!viewOpen) ShowExitPopup();
  return true;
}

void StoryLobbyManager::ShowExitPopup() {
  SystemManager::ShowConfirmPopup(FormatText(SystemManager::GetLocalizedText("6064"), "게임을 종료 하시겠습니까?"),
                                  engine::Callback::Free([] { SystemManager::ExitApplication(); }), {}, false, false,
                                  0);
}

void StoryLobbyManager::InitMainStoryProcess() {
  isEpisodeContinuePlay = false;
  auto* story = StoryManager::main.Get();
  // Leaves currentMainEpisode as it was; when that is null, StartEpisode meets it later and asks
  // for the project again.
  if (!story || story->GetRegularProjectCurrentEpiosdeID() <= 0) {
    SystemManager::ShowSimpleAlert("Invalid Episode State. Please contact to help center", false);
    return;
  }
  currentMainEpisode = story->CurrentEpisodeData;
  mainStoryCurrent = story->regularProjectCurrent;
  // A position at scene 12 that is not final is resumed; scene 0 or a final position starts the
  // current episode from its beginning. The story counts as ended only when the position is both
  // final and an ending.
  isEpisodeContinuePlay = mainStoryCurrent && mainStoryCurrent->scene_id > 0 && !mainStoryCurrent->is_final;
  mainStoryState = mainStoryCurrent && mainStoryCurrent->is_final && mainStoryCurrent->is_ending ? StoryState::End
                                                                                                 : StoryState::active;
}

void StoryLobbyManager::SetLiveParent(engine::Node& child) { child.SetParent(node()); }

void StoryLobbyManager::ShowEpisodeStartingCover() {
  if (!episodeStartingCover) return;
  episodeStartingCover->node().SetActive(true);
  tween::Fade(*episodeStartingCover, kStartingCoverAlpha, kStartingCoverSeconds);
}

void StoryLobbyManager::HideEpisodeStaringCover() {
  if (!episodeStartingCover) return;
  // A fade still running would raise the alpha again after it is set to 0, and the next
  // ShowEpisodeStartingCover is meant to fade in from 0.
  tween::KillTweensOf(*episodeStartingCover);
  episodeStartingCover->node().SetActive(false);
  episodeStartingCover->SetAlpha(0);
}

}  // namespace Vorlane
