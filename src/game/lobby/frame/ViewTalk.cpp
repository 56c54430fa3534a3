/*
 * Runs the close-up talk view: its start sets which nodes show and sends false to the lobby's
 * control group, a tap asks the lobby manager for a new line, and lines sent to the static action
 * land in this view's speech box.
 */
#include "game/lobby/frame/ViewTalk.h"

#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewLobby.h"

namespace Vorlane {

void ViewTalk::Awake() { ActionStandingTalk = engine::Bind(this, &ViewTalk::SetSpeechBox); }

void ViewTalk::OnStartView() {
  CommonView::OnStartView();
  if (changeButtonsGroup) changeButtonsGroup->SetActive(false);
  if (btnItem) btnItem->SetActive(true);
  if (backGroundImg) backGroundImg->SetActive(false);
  if (ViewLobby::ActionControlLobbyOnOffGroup) ViewLobby::ActionControlLobbyOnOffGroup(false);
}

void ViewTalk::OnClickChangeCharacter() {
  // Each node is flipped on its own, so they swap as sets only because OnStartView leaves btnItem
  // on and the other two off.
  for (auto* node : {changeButtonsGroup.Get(), btnItem.Get(), backGroundImg.Get()})
    if (node) node->SetActive(!node->activeSelf());
}

void ViewTalk::OnClickTriggerTalk() {
  if (StoryLobbyManager::main) StoryLobbyManager::main->RefreshStandingTalk();
}

void ViewTalk::SetSpeechBox(const std::string& text) {
  ShowSpeechBox(speechBox.Get(), textSpeechBox.Get(), text, ViewLobby::kSpeechBoxSeconds);
}

}  // namespace Vorlane
