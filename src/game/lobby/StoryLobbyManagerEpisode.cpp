/*
 * Hands an episode to the game and shows the gallery's live pictures. For a hand-over the episode
 * goes into SystemManager's givenEpisodeData, the lobby's character and music are shut down, and
 * GameManager is set to a new or a resumed game. StartEpisode and SuperUserEpisodeStart share
 * PlayGameScene for this, while PlaySideEpisode does it by itself. For the gallery, a
 * ScriptLiveMount loads the picture and its callback scales it and signals the detail view.
 */
#include "engine/core/Log.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/stage/GameManager.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ProjectCurrentData.h"

namespace Vorlane {

engine::Routine StoryLobbyManager::ReloadStory() {
  // Stays true through all the waits below, so further taps on the play button do not start a
  // second request.
  isStoryReloading = true;
  if (StoryManager::main) StoryManager::main->RequestPackageStoryInfo();
  co_await engine::NextFrame();
  co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
  co_await engine::NextFrame();
  // A missing StoryManager also ends the wait, so the flag is lowered in that case too.
  co_await engine::Until([] { return !StoryManager::main || !StoryManager::main->isBuilding; });
  isStoryReloading = false;
  // The lobby is built again from the new project, as after a change of language.
  if (StoryManager::main && StoryManager::main->GetRegularProjectCurrentEpiosdeID() > 0)
    engine::ui::Signals::Send("Common", "ChangeLang", "");
}

void StoryLobbyManager::StartEpisode() {
  if (!UserManager::main || UserManager::main->gameName.empty()) {
    SystemManager::ShowSimpleAlertLocalize("6623", false);
    return;
  }
  // PlayGameScene raises this flag, so a second tap during the change of scene does not hand the
  // episode over twice.
  if (isGameStarting) return;
  if (SystemManager::main) SystemManager::main->PlayButtonClickSound();
  // An ended story is not played on from here: the player is offered a reset to the first regular
  // episode, and nothing is handed over.
  if (mainStoryState == StoryState::End) {
    HideEpisodeStaringCover();
    auto target = StoryManager::GetFirstRegularEpisodeData();
    if (target && target->isValidData()) {
      SystemManager::ShowFlowResetPopup(target);
    } else {
      SystemManager::ShowSimpleAlert("Episode data is not valid", false);
      NetworkLoader::ReportRequestError("StartEpisode", "First episode is not found");
    }
    return;
  }
  // The position could not be read at the start: say so again rather than hand over nothing, and ask
  // for the project once more, so that the next tap may find it.
  if (!currentMainEpisode || !currentMainEpisode->isValidData()) {
    SystemManager::ShowSimpleAlert("Invalid Episode State. Please contact to help center", false);
    if (!isStoryReloading) StartRoutine(ReloadStory());
    return;
  }
  ShowEpisodeStartingCover();
  if (SystemManager::main) SystemManager::main->givenEpisodeData = currentMainEpisode;
  PlayGameScene(false);
}

void StoryLobbyManager::PlayGameScene(bool isNewGameForce) {
  engine::log::Info("<color=yellow>>PlayGameScene</color>");
  engine::ui::Signals::Send("Common", "GameBegin", "");
  CleanLobbyLive2D();
  // PlaySideEpisode turns this off, so a play through here has to turn it on again.
  if (UserManager::main) UserManager::main->useRecord = true;
  if (DLCManager::main) DLCManager::main->isDLC_Play = false;
  SystemManager::ShowNetworkLoading(false);
  isGameStarting = true;
  // A forced new game leaves before the position update at the end, so this path sends the server
  // no new position for the main story.
  if (isNewGameForce) {
    GameManager::SetNewGame();
    HideEpisodeStaringCover();
    return;
  }
  // These two values go to the server when nothing is resumed. With a stored scene_id of 7 and
  // script_no of 120, SetResumeGame and the update both get 7 and 120 instead.
  int sceneID = -1;
  int64_t scriptNO = 0;
  auto* position = StoryManager::main ? StoryManager::main->regularProjectCurrent.get() : nullptr;
  // Whether to resume was settled by InitMainStoryProcess; the scene and script numbers are read
  // from the store at this moment.
  if (isEpisodeContinuePlay && position) {
    engine::log::Info("<color=yellow>CONTINUE PLAY</color>");
    sceneID = position->scene_id;
    scriptNO = position->script_no;
    GameManager::SetResumeGame(sceneID, scriptNO);
  } else {
    GameManager::SetNewGame();
  }
  if (currentMainEpisode)
    NetworkLoader::UpdateUserProjectCurrent(currentMainEpisode->episodeID, sceneID, scriptNO, false);
}

void StoryLobbyManager::SuperUserEpisodeStart(std::shared_ptr<EpisodeData> episode) {
  // Set before PlayGameScene, which does not choose an episode itself. The forced new game ignores
  // any stored position.
  if (SystemManager::main) SystemManager::main->givenEpisodeData = std::move(episode);
  SystemManager::ShowNetworkLoading(false);
  PlayGameScene(true);
}

void StoryLobbyManager::PlaySideEpisode(std::shared_ptr<EpisodeData> side) {
  // Side episodes play with useRecord off and leave the main story's position on the server alone,
  // since no update is sent from here.
  if (UserManager::main) UserManager::main->useRecord = false;
  if (SystemManager::main) SystemManager::main->givenEpisodeData = std::move(side);
  engine::ui::Signals::Send("Common", "GameBegin", "");
  CleanLobbyLive2D();
  GameManager::SetNewGame();
}

// --- the gallery's live pictures

void StoryLobbyManager::SetGalleryLiveIllust(const std::string& name, int scale, bool liveObj) {
  illustName = name;
  scaleOffset = scale;
  SystemManager::ShowNetworkLoading(true);
  auto mount = std::make_shared<ScriptLiveMount>(
      name,
      engine::Callback(*this, [this, liveObj] { liveObj ? OnGalleryLiveObjectMount() : OnGalleryLiveIllustMount(); }),
      this, liveObj);
  (liveObj ? currentLiveObject : currentLiveIllust) = mount;
  // Runs only after the mount is stored above: the callback looks it up in currentLiveObject or
  // currentLiveIllust, and a load that finishes during this call would otherwise find the previous
  // mount or null.
  mount->SetModelDataFromStoryManager(true, 0);
}

void StoryLobbyManager::OnGalleryLiveObjectMount() {
  // Comes before the check, so the loading screen also goes away when the picture failed to load.
  SystemManager::HideNetworkLoading();
  if (!currentLiveObject || !currentLiveObject->liveImage) {
    engine::log::Error("Something wrong in OnGalleryLiveObjectMount");
    return;
  }
  float scale = currentLiveObject->gameScale;
  // Width and height follow gameScale while depth stays 1: a gameScale of 1.5 gives 1.5, 1.5, 1.
  currentLiveObject->liveImage->node().SetLocalScale({scale, scale, 1});
  engine::ui::Signals::Send("OSTRA", "showIllustDetail", "");
}

void StoryLobbyManager::OnGalleryLiveIllustMount() {
  engine::log::Info("OnGalleryLiveIllustMount gameScale({})/scaleOffset({})",
                    currentLiveIllust ? currentLiveIllust->gameScale : 0, scaleOffset);
  if (!currentLiveIllust || !currentLiveIllust->liveImage) return;
  float scale = currentLiveIllust->gameScale;
  currentLiveIllust->liveImage->node().SetLocalScale({scale, scale, 1});
  engine::ui::Signals::Send("OSTRA", "showIllustDetail", "");
}

void StoryLobbyManager::CleanMemoryIllust() {
  if (!currentLiveIllust && !currentLiveObject) {
    engine::log::Info("활성화된 일러스트, 라이브오브젝트 없음");
    return;
  }
  // A mount without a liveImage has no picture to destroy; it is simply let go below, along with
  // the others.
  if (currentLiveIllust && currentLiveIllust->liveImage) currentLiveIllust->DestroyAddressableModel();
  if (currentLiveObject && currentLiveObject->liveImage) currentLiveObject->DestroyAddressableModel();
  currentLiveIllust.reset();
  currentLiveObject.reset();
}

}  // namespace Vorlane
