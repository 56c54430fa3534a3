// The end of an episode, the saved play position and leaving the scene.
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/PopupToBeContinue.h"
#include "game/stage/ViewGame.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void GameManager::FinishEpisodePlay(int nextEpisodeId) {
  if (!isPlaying) {
    engine::log::Error("duplicate call ShowGameEnd");
    return;
  }
  isPlaying = false;
  isSkipping = false;
  if (auto& effects = SoundGroup[2]) {
    effects->StopAudioClip();
    if (effects->audioSource) effects->audioSource->SetMute(true);
  }
  StartRoutine(RoutineFinishGame(nextEpisodeId));
}

std::shared_ptr<EpisodeData> GameManager::GetNextFollowingEpisodeData(int episodeId) {
  if (DLCManager::main && DLCManager::main->isDLC_Play) return DLCManager::main->GetNextFollowingEpisodeData(episodeId);
  return StoryManager::GetNextFollowingEpisodeData(episodeId);
}

std::shared_ptr<EpisodeData> GameManager::GetNextRegularEpisodeData(const std::shared_ptr<EpisodeData>& episode) {
  if (DLCManager::main && DLCManager::main->isDLC_Play) return DLCManager::main->GetNextRegularEpisode(episode);
  return StoryManager::GetNextRegularEpisodeData(episode);
}

engine::Routine GameManager::RoutineFinishGame(int nextEpisodeId) {
  engine::log::Info("RoutineFinishGame START");
  // An invalid record, not none: the end view and the card read it as "no next episode".
  nextEpisodeData = std::make_shared<EpisodeData>();
  nextEpisodeData->ResetData();
  bool chapter = currentEpisodeData && currentEpisodeData->episodeType == EpisodeType::Chapter;
  if (nextEpisodeId > 0) {
    // A jump or an exit named the episode that follows.
    auto named = GetNextFollowingEpisodeData(nextEpisodeId);
    if (named && named->isValidData())
      nextEpisodeData = named;
    else
      SystemManager::ShowSimpleAlert(fmt::format("지정된 에피소드 정보 없음 [{}]", nextEpisodeId));
    engine::log::Info("RoutineFinishGame #2 : [{}]", nextEpisodeId);
  } else if (chapter) {
    auto regular = GetNextRegularEpisodeData(currentEpisodeData);
    if (!regular || !regular->isValidData()) {
      // The story cannot go on from here; the quit confirm is still the way out.
      SystemManager::ShowSimpleAlert("다음 에피소드 정보 없습니다! 게임이 정상 진행이 불가능합니다.");
      co_return;
    }
    nextEpisodeData = regular;
  }
  co_await engine::NextFrame();

  // The card is read and closed by the player before the episode is recorded as done.
  if (auto& music = SoundGroup[0]) music->PauseBGM();
  SystemManager::ShowToBeContinue(nextEpisodeData);
  co_await engine::NextFrame();
  co_await engine::While([] { return PopupToBeContinue::isShowingToBeContinue; });
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });

  engine::log::Info("RoutineFinishGame Before RequestCompleteEpisode");
  RequestCompleteEpisode(nextEpisodeData, currentSceneId);
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  engine::ui::Signals::Send("Game", "showEpisodeEnd");
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
  if (currentPage) currentPage->ReleasePageResources();
}

std::string GameManager::GetDebugDouwnloadFactor() const {
  return currentPage ? currentPage->GetDebugLoadingCount() : std::string();
}

void GameManager::RequestCompleteEpisode(const std::shared_ptr<EpisodeData>& next, int lastSceneId) {
  if (DLCManager::main && DLCManager::main->isDLC_Play)
    DLCManager::main->RequestCompleteDLC_Episode(next, lastSceneId);
  else if (StoryManager::main)
    StoryManager::main->RequestCompleteEpisodeOptimized(next, lastSceneId);
}

void GameManager::SaveCurrentPlayPosition(const ScriptRow*, int episodeId, int sceneId, bool needSync) {
  auto row = currentRow();
  if (!row) {
    engine::log::Error("CurrentRow is Null in SaveCurrentPlayPosition");
    return;
  }
  // A pack's play position is the pack's own.
  DLCManager* pack = DLCManager::main && DLCManager::main->isDLC_Play ? DLCManager::main.Get() : nullptr;
  if (episodeId <= 0) {
    if (pack)
      episodeId = pack->DLC_CurrentEpisode ? pack->DLC_CurrentEpisode->episodeID : 0;
    else if (StoryManager::main)
      episodeId = StoryManager::main->CurrentEpisodeID;
  }
  if (pack)
    pack->UpdateUserDLC_Current(episodeId, sceneId, row->script_no, needSync);
  else
    NetworkLoader::UpdateUserProjectCurrent(episodeId, sceneId, row->script_no, needSync);
}

// Leaving is asked for once: a second confirm, while the first is still on its way to the lobby, would
// save the position again over the reload of the project that the first one started.
void GameManager::QuitGame() {
  if (isEndingGame) return;
  SaveCurrentPlayPosition(nullptr, currentEpisodeData ? currentEpisodeData->episodeID : 0, currentSceneId, true);
  EndGame();
}

void GameManager::ShowQuitConfirm() {
  if (isEndingGame) return;
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6611"), engine::Bind(this, &GameManager::QuitGame),
                                  {});
}

// The back key closes the back log when it is open; otherwise it asks whether to leave, unless a popup
// is in front or a view that keeps the key to itself is showing.
void GameManager::Update() {
  if (!engine::Input::Current().KeyPressedThisFrame("Escape")) return;
  if (auto* view = ViewGame::main.Get(); view && view->gameLog && view->gameLog->node().activeSelf()) {
    view->gameLog->HideGameLog();
    return;
  }
  if (!engine::ui::Popups::Active().empty()) return;
  for (auto& exception : backExceptionViews)
    if (exception && exception->activeInHierarchy()) return;
  ShowQuitConfirm();
}

}  // namespace Vorlane
