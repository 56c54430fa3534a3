// The end of an episode, the saved play position and leaving the scene.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Input.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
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
  StartRoutine(RoutineFinishGame(nextEpisodeId));
}

engine::Routine GameManager::RoutineFinishGame(int nextEpisodeId) {
  engine::log::Info("RoutineFinishGame START");
  nextEpisodeData = nullptr;
  bool chapter = currentEpisodeData && currentEpisodeData->episodeType == EpisodeType::Chapter;
  if (nextEpisodeId > 0) {
    nextEpisodeData = StoryManager::GetNextFollowingEpisodeData(nextEpisodeId);
    if (!nextEpisodeData || !nextEpisodeData->isValidData())
      SystemManager::ShowSimpleAlert(fmt::format("지정된 에피소드 정보 없음 [{}]", nextEpisodeId));
    engine::log::Info("RoutineFinishGame #2 : [{}]", nextEpisodeId);
  } else if (chapter) {
    nextEpisodeData = StoryManager::GetNextRegularEpisodeData(currentEpisodeData);
    if (!nextEpisodeData || !nextEpisodeData->isValidData()) {
      SystemManager::ShowSimpleAlert("다음 에피소드 정보 없습니다! 게임이 정상 진행이 불가능합니다.");
      co_return;
    }
  }
  bool hasNext = nextEpisodeData && nextEpisodeData->isValidData();
  co_await engine::NextFrame();

  // The to-be-continued card, read and closed by the player before the episode is recorded as done.
  bool ending = currentEpisodeData && currentEpisodeData->episodeType == EpisodeType::Ending;
  if (ending || hasNext) {
    std::string text = ending ? SystemManager::GetLocalizedText("6010")
                       : nextEpisodeData->episodeType == EpisodeType::Ending
                           ? FormatText(SystemManager::GetLocalizedText("6493"), nextEpisodeData->storyLobbyTitle)
                           : FormatText(SystemManager::GetLocalizedText("6492"), nextEpisodeData->episodeNO);
    SystemManager::ShowOneButtonMessagePopup(text);
    co_await engine::NextFrame();
    co_await engine::While([] { return !engine::ui::Popups::Active().empty(); });
  } else {
    NetworkLoader::ReportRequestError(fmt::format("{}", currentEpisodeData ? currentEpisodeData->episodeID : 0),
                                      "ShowToBeContinue nextEpisode data is wrong");
  }
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });

  engine::log::Info("RoutineFinishGame Before RequestCompleteEpisode");
  RequestCompleteEpisode(nextEpisodeData, currentSceneId);
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  engine::ui::Signals::Send("Game", "showEpisodeEnd");
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
  if (currentPage) currentPage->ReleasePageResources();
}

void GameManager::RequestCompleteEpisode(const std::shared_ptr<EpisodeData>& next, int lastSceneId) {
  if (StoryManager::main) StoryManager::main->RequestCompleteEpisodeOptimized(next, lastSceneId);
}

void GameManager::SaveCurrentPlayPosition(const ScriptRow*, int episodeId, int sceneId, bool needSync) {
  auto row = currentRow();
  if (!row) {
    engine::log::Error("CurrentRow is Null in SaveCurrentPlayPosition");
    return;
  }
  if (episodeId <= 0 && StoryManager::main) episodeId = StoryManager::main->CurrentEpisodeID;
  NetworkLoader::UpdateUserProjectCurrent(episodeId, sceneId, row->script_no, needSync);
}

void GameManager::QuitGame() {
  SaveCurrentPlayPosition(nullptr, currentEpisodeData ? currentEpisodeData->episodeID : 0, currentSceneId, true);
  EndGame();
}

void GameManager::ShowQuitConfirm() {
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
