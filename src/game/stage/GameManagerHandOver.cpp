#include "engine/core/Log.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
void GameManager::SetNewGame() {
  isResumePlay = false;
  lastPlaySceneId = 0;
  lastPlayScriptNo = 0;
  engine::log::Info("New Game!");
}

void GameManager::SetResumeGame(int sceneId, int64_t scriptNo) {
  isResumePlay = true;
  lastPlaySceneId = sceneId;
  lastPlayScriptNo = scriptNo;
  engine::log::Info("Resume Game! {} / {}", sceneId, scriptNo);
}

void GameManager::RetryPlay() {
  engine::log::Info("RetryPlay");
  isPlaying = false;
  // The handed episode and the resume state stay as they are: the new scene plays the same episode.
  engine::ui::Signals::Send("Common", "GameBegin", "");
}

void GameManager::EndGame() {
  engine::log::Info("EndGame");
  isPlaying = false;
  if (isEndingGame) return;
  isEndingGame = true;
  StartRoutine(EndingGame());
}

engine::Routine GameManager::EndingGame() {
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  // The whole project again, so that the lobby shows the new progress.
  if (StoryManager::main) StoryManager::main->RequestPackageStoryInfo();
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  // The reply leaves the pending list before its build has run its steps; the lobby reads what the
  // build makes (the play position, the current episode), so it waits for the build too.
  co_await engine::Until([] { return !StoryManager::main || !StoryManager::main->isBuilding; });
  engine::ui::Signals::Send("Common", "LobbyBegin", "");
}

void GameManager::CallbackRequestOtomeEpisodeAdRewardHistory(const engine::net::RequestPtr& request,
                                                             const engine::net::ResponsePtr& response) {
  currentEpisodeHasAdRewardRecive = false;
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  currentEpisodeHasAdRewardRecive = SystemManager::GetJsonNodeBool(NetworkLoader::checkingResultData, "isExists");
}

}  // namespace Vorlane
