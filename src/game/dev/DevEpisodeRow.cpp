#include "game/dev/DevEpisodeRow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void DevEpisodeRow::InitDevRow(std::shared_ptr<EpisodeData> episode, engine::Ref<engine::Node> parent) {
  episodeData = std::move(episode);
  parentPopup = std::move(parent);
  std::string title = episodeData ? episodeData->combinedEpisodeTitle : "";
  // A row is filled again when the list is: an empty title must not leave the last one standing.
  if (title.empty() && textTitle) textTitle->SetText("");
  SystemManager::SetText(textTitle.Get(), title);
  node().SetActive(true);
}

void DevEpisodeRow::OnClickRow() {
  if (parentPopup) {
    if (auto popup = parentPopup->Get<engine::ui::Popup>())
      popup->Close();
    else if (auto view = parentPopup->Get<engine::ui::View>())
      view->Hide();
    else
      parentPopup->SetActive(false);
  }
  SuperUserEpisodeStart();
}

void DevEpisodeRow::SuperUserEpisodeStart() {
  if (!episodeData) return;
  // The lobby owns the hand-over to the story scene; elsewhere there is nothing to start from.
  if (!StoryLobbyManager::main) {
    engine::log::Info("SuperUserEpisodeStart outside the story lobby: {}", episodeData->episodeID);
    return;
  }
  StoryLobbyManager::main->SuperUserEpisodeStart(episodeData);
}

}  // namespace Vorlane
