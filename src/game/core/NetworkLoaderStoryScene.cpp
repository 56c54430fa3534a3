// The request whose reply the story scene reads. Nothing sends it yet.
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

void NetworkLoader::RequestOtomeEpisodeAdRewardHistory(int episodeID) {
  engine::Json body = NetworkLoader::RequestBody("getOtomeEpisodeAdRewardExists");
  body[std::string(CommonConst::COL_PROJECT_ID)] = (StoryManager::main ? StoryManager::main->CurrentProjectID : 0);
  body[std::string(CommonConst::COL_EPISODE_ID)] = episodeID;
  // Stays empty when no GameManager exists. The request is sent all the same, and Send then gives
  // the reply to OnResponseEmptyPostProcess, which takes the func name off the pending list so
  // that CheckServerWork is not held up.
  ReplyHandler handler;
  if (GameManager::main)
    handler = engine::Bind(GameManager::main, &GameManager::CallbackRequestOtomeEpisodeAdRewardHistory);
  SendPost(std::move(handler), std::move(body), true, true);
}

}  // namespace Vorlane
