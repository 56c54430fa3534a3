/*
 * Plays one chat row on the game view. DoAction ties the caller's completion to a fresh guard
 * object, then shows the alert, clears the chat or adds an entry, as the template says. EndAction
 * drops the guard first, so completion is cut off even when the view is gone, and then looks at
 * the following row to decide whether the chat window stays.
 */
#include "game/script/rows/phone/RowActionMessenger.h"

#include "engine/scene/Node.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

RowActionMessenger::RowActionMessenger(ScriptRow& row) : scriptRow(row), template_(row.template_) {
  static const engine::Callback nothing = engine::Callback::Free([] {});
  callback = nothing;
}

void RowActionMessenger::DoAction(engine::Callback actionCallback, bool) {
  play = std::make_unique<engine::Object>();
  callback = engine::Callback(*play, [done = std::move(actionCallback)] { done(); });
  GameManager* game = GameManager::main.Get();
  ViewGame* view = ViewGame::main.Get();
  if (!game || !view) {
    callback();
    return;
  }
  if (template_ == "message_receive") {
    game->HideCharacters();
    // The row completes once the alert is in; the reader's tap then moves on.
    view->ReceiveMessage(callback, game->GetNotationName(scriptRow));
    return;
  }
  if (template_ == "message_end") {
    view->DestoryAllContents();
    callback();
    game->isWaitingScreenTouch = false;
    return;
  }
  game->HideCharacters();
  if (view->messenger && !view->messenger->activeSelf()) {
    view->messenger->SetActive(true);
    view->SetMessengerScrollBar();
  }
  // This changes the row itself, not a copy, and must come before the entry is built from that
  // same row.
  if (template_ == "message_call") scriptRow.speaker.clear();
  view->CreateForMeesenger(template_, scriptRow);
  callback();
}

bool RowActionMessenger::HoldMessenger() const {
  GameManager* game = GameManager::main.Get();
  if (!game) return false;
  auto next = game->nextRow();
  for (const char* kept : {"message", "selection_info", "selection", "image_selection", "game_message", "ability"})
    if (game->IsSameTemplate(next.get(), kept)) return true;
  return false;
}

void RowActionMessenger::EndAction() {
  play.reset();
  GameManager* game = GameManager::main.Get();
  ViewGame* view = ViewGame::main.Get();
  if (!game || !view) return;
  // Before an "exit" row the entries are destroyed, and since "exit" is not among the kept
  // templates the window is hidden too.
  if (game->IsSameTemplate(game->nextRow().get(), "exit")) view->DestoryAllContents();
  if (!HoldMessenger() && view->messenger) view->messenger->SetActive(false);
  if (template_ == "message_receive") view->HIdePhoneImage();
}

}  // namespace Vorlane
