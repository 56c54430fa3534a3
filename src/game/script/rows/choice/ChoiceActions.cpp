// The choice commands: text choices, image choices and the info line above them.
#include <memory>

#include "engine/core/Log.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/choice/RowActionImageSelection.h"
#include "game/script/rows/choice/RowActionSelection.h"
#include "game/script/rows/choice/RowActionSelectionInfo.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// Whether the row after this one in page order continues the run of choices (no jump is followed).
bool RunGoesOn(const char* template_) {
  auto* game = GameManager::main.Get();
  // Only looks ahead; the page stays on its current row. With no game, page or next row the run
  // counts as ended.
  auto next = game && game->currentPage ? game->currentPage->GetNextRowWithoutIncrement() : nullptr;
  return next && next->template_ == template_;
}

// While resuming: the saved route of this episode leads through this choice and has not been followed
// yet on this resume. The page then goes on with the chosen scene.
bool FollowResumeRoute(const ScriptRow& row) {
  auto* story = StoryManager::main.Get();
  auto* game = GameManager::main.Get();
  if (!story || !game || !story->CheckProjectSelectionProgressExists(story->CurrentEpisodeID, row.dest_scene_id))
    return false;
  // The page is moved before the caller runs its callback, so it already stands at the chosen
  // scene when the row completes.
  if (game->currentPage) game->currentPage->SetCurrentRowBySceneID(row.dest_scene_id);
  engine::log::Info("Resume Play => {}", row.dest_scene_id);
  return true;
}

void ClearTapWait() {
  if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
}

void StopSkipping() {
  if (GameManager::main) GameManager::main->isSkipping = false;
}

}  // namespace

// Shows or replays one text choice, then completes without waiting for the pick.
void RowActionSelection::DoAction(engine::Callback __actionCallback, bool /*__isInstant*/) {
  callback = std::move(__actionCallback);
  if (GameManager::isResumePlay) {
    bool chosen = FollowResumeRoute(scriptRow);
    // Each text choice passed on resume is logged, and the flag marks the one whose route was
    // followed.
    if (ViewGame::main) ViewGame::main->CreateSelectionLogForce(scriptRow.script_data, chosen);
  } else {
    StopSkipping();
    // The second argument marks the last choice of the run. Of three "selection" rows in a row,
    // the first two pass false and the third true. A following "image_selection" row also ends the
    // run, since the names differ.
    if (ViewGame::main) ViewGame::main->StackSelection(scriptRow, !RunGoesOn("selection"));
  }
  EndSelectionPrepare();
}

// The tap wait is cleared after the callback, so the row ends with the flag off even if the
// callback turned it on.
void RowActionSelection::EndSelectionPrepare() {
  callback();
  ClearTapWait();
}

void RowActionImageSelection::DoAction(engine::Callback __actionCallback, bool /*__isInstant*/) {
  callback = std::move(__actionCallback);
  if (GameManager::isResumePlay) {
    // The result is not needed, since image choices write no log entry.
    FollowResumeRoute(scriptRow);
  } else {
    StopSkipping();
    // The run is counted over "image_selection" rows alone, so a text choice next to it closes
    // this panel.
    if (ViewGame::main) ViewGame::main->StackImageSelection(scriptRow, !RunGoesOn("image_selection"));
  }
  EndImageSelectionPrepare();
}

void RowActionImageSelection::EndImageSelectionPrepare() {
  callback();
  ClearTapWait();
}

// Completes first, then sets the info text if a choice row comes next.
void RowActionSelectionInfo::DoAction(engine::Callback __actionCallback, bool /*__isInstant*/) {
  __actionCallback();
  ClearTapWait();
  auto* game = GameManager::main.Get();
  // A resumed play opens no choice panel, so there is no place for the line.
  if (GameManager::isResumePlay || !game) return;
  auto next = game->nextRow();
  // Before any other kind of row the text is dropped and skipping goes on.
  if (!next || (next->template_ != "selection" && next->template_ != "image_selection")) return;
  StopSkipping();
  // Rewrites the row itself; a second play finds no backslashes left and shows the same text.
  scriptRow.script_data = text::ReplaceAll(scriptRow.script_data, "\\", "\n");
  if (!ViewGame::main) return;
  if (next->template_ == "selection")
    ViewGame::main->SetSelectionInfoText(scriptRow.script_data);
  else
    ViewGame::main->SetImageSelectionInfoText(scriptRow.script_data);
}

// These names must stay equal to the ones compared in RunGoesOn and RowActionSelectionInfo, or
// runs and info lines are no longer recognised.
void RegisterChoiceActions() {
  RowActionFactory::Register("selection", [](ScriptRow& row) { return std::make_unique<RowActionSelection>(row); });
  RowActionFactory::Register("image_selection",
                             [](ScriptRow& row) { return std::make_unique<RowActionImageSelection>(row); });
  RowActionFactory::Register("selection_info",
                             [](ScriptRow& row) { return std::make_unique<RowActionSelectionInfo>(row); });
}

}  // namespace Vorlane
