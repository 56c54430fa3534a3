/*
 * Runs the lobby's main view: the play button, the current episode's title and the standing
 * character's speech box. Awake binds its methods to actions that other code can call, OnStartView
 * restores the controls that other views hide, and LateUpdate keeps the play button in step with
 * the lobby's start.
 */
#include "game/lobby/frame/ViewLobby.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void ShowSpeechBox(engine::Node* box, engine::text::Label* label, const std::string& text, float seconds) {
  if (!box) return;
  // A tween still running from an earlier line would go on changing the scale that is set next.
  engine::tween::KillTweensOf(*box);
  box->SetLocalScale({0, 0, 1});
  // An empty text leaves the box at zero scale, which hides it without switching the node off.
  if (text.empty()) return;
  SystemManager::SetText(label, text);
  box->SetActive(true);
  // Fitted to the new line now, not a frame later: its first frame holds the line whole.
  engine::ui::LayoutEngine::Rebuild(*box);
  engine::tween::Scale(*box, 1.0f, seconds).SetEase(engine::tween::Ease::OutBack);
}

void ViewLobby::Awake() {
  ActionControlLobbyOnOffGroup = engine::Bind(this, &ViewLobby::SetLobbyControlGroup);
  ActionStandingTalk = engine::Bind(this, &ViewLobby::SetSpeechBox);
  ActionRefreshCurrentEpisode = engine::Bind(this, &ViewLobby::SetCurrentEpisodeTitle);
}

void ViewLobby::OnStartView() {
  CommonView::OnStartView();
  if (speechBox) speechBox->SetActive(false);
  // Two actions share this name: this one shows the top bar's left group, the next this view's
  // right group and play button.
  if (ViewCommonTop::ActionControlLobbyOnOffGroup) ViewCommonTop::ActionControlLobbyOnOffGroup(true);
  if (ActionControlLobbyOnOffGroup) ActionControlLobbyOnOffGroup(true);
  if (StoryLobbyManager::main) StoryLobbyManager::main->RecoverMainStandingCharacter();
  SetCurrentEpisodeTitle();
}

void ViewLobby::OnView() {
  CommonView::OnView();
  // Asks for the unread mail with no reply handler, once the user's data is there.
  if (UserManager::main && UserManager::main->completeReadUserData) NetworkLoader::RequestUnreadMailList({}, false);
}

void ViewLobby::SetCurrentEpisodeTitle() {
  if (!StoryManager::main || !StoryManager::main->CurrentEpisodeData) return;
  SystemManager::SetText(textCurrentEpisode.Get(), StoryManager::main->CurrentEpisodeData->storyLobbyTitle);
}

void ViewLobby::SetLobbyControlGroup(bool flag) {
  if (!StoryLobbyManager::main) return;
  if (rightVericalGroup) rightVericalGroup->SetActive(flag);
  if (btnPlay) btnPlay->node().SetActive(flag);
}

void ViewLobby::SetSpeechBox(const std::string& text) {
  ShowSpeechBox(speechBox.Get(), textSpeechBox.Get(), text, kSpeechBoxSeconds);
}

bool ViewLobby::LobbyStarted() { return StoryLobbyManager::main && StoryLobbyManager::main->isStartFinished; }

void ViewLobby::LateUpdate() {
  // Checked each frame, since the lobby finishes its start on its own time; the button is touched
  // only when the state differs.
  if (btnPlay && btnPlay->interactable() != LobbyStarted()) btnPlay->SetInteractable(LobbyStarted());
}

void ViewLobby::OnClickPlay() {
  // LobbyStarted also proves that the manager exists, so the call needs no further null check.
  if (LobbyStarted()) StoryLobbyManager::main->StartEpisode();
}

void ViewLobby::OnClickTriggerTalk() {
  if (StoryLobbyManager::main) StoryLobbyManager::main->RefreshStandingTalk();
}

}  // namespace Vorlane
