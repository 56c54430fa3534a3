/*
 * Fills one ending slot and, when an opened ending is tapped, hands that ending to the story
 * scene. The record kept by InitEnding serves both the lock check and the start, so a slot that
 * was never filled ignores taps.
 */
#include "game/lobby/gallery/EndingColCtrl.h"

#include "engine/ui/Signals.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/stage/GameManager.h"
#include "game/story/DLCManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void EndingColCtrl::InitEnding(std::shared_ptr<EpisodeData> data, const std::string& target) {
  if (!data) return;
  speaker = data->connectedSpeaker;
  // Moved only after the speaker is read, since data is null from here on. An ending of another
  // speaker is still kept, but the slot is not activated.
  endingData = std::move(data);
  if (speaker != target) return;
  node().SetActive(true);
  if (thumbnail) thumbnail->SetDownloadURL(endingData->bannerURL, endingData->bannerKey, false);
  SystemManager::SetText(textTitle.Get(), endingData->episodeTitle);
  SetLockedUI(endingData->endingOpen);
}

void EndingColCtrl::SetLockedUI(bool flag) {
  if (lockCover) lockCover->SetActive(!flag);
  if (thumbnailImage) thumbnailImage->SetGrey(!flag);
}

void EndingColCtrl::OnClickEnding() {
  if (!endingData || !endingData->endingOpen) return;
  // A replay records nothing, so the main story's saved position stays where it is.
  if (UserManager::main) UserManager::main->useRecord = false;
  // An id of 0 or less counts as outside any pack; an id of 3 marks the run as pack play.
  if (DLCManager::main) DLCManager::main->isDLC_Play = endingData->dlcID > 0;
  if (SystemManager::main) SystemManager::main->givenEpisodeData = endingData;
  engine::ui::Signals::Send("Common", "GameBegin", "");
  if (StoryLobbyManager::main) StoryLobbyManager::main->CleanLobbyLive2D();
  GameManager::SetNewGame();
}

}  // namespace Vorlane
