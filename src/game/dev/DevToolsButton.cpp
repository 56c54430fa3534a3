/*
 * Shows the button on each frame in which the game or the lobby controller exists and hides it
 * otherwise; a click picks its target in the same order, the game before the lobby.
 */
#include "game/dev/DevToolsButton.h"

#include "engine/ui/Popups.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

bool DevToolsButton::IsAvailable() { return GameManager::main || StoryLobbyManager::main; }

void DevToolsButton::OnClickDevTools() {
  if (GameManager::main) {
    engine::ui::Popups::Show(kRowListKey);
  } else if (StoryLobbyManager::main) {
    SystemManager::ShowDevEpisodeList();
  }
}

void DevToolsButton::Update() {
  bool available = IsAvailable();
  if (button && button->activeSelf() != available) button->SetActive(available);
}

}  // namespace Vorlane
