/*
 * Leaves the current place: the background pans off to one side, fades to black, is put back at x
 * = 0 and the screen effects are removed. The steps form a chain, DoAction to MoveBackground to
 * OnMoveBackground to OnFadedOut, each started by the end of the one before, and the last
 * completes the row. tweenComplete tells EndAction whether that chain has reached its end.
 */
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/characters/BackgroundMoves.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ScreenEffectManager.h"

namespace Vorlane {

namespace tween = engine::tween;
using namespace background_move;

// Blanks around the text and letter case do not matter: " l " is read as "L". Anything else,
// including empty text, means "R".
RowActionMoveOut::RowActionMoveOut(ScriptRow& row)
    : scriptRow(row), callback(row), scriptData(text::ToUpper(std::string(text::Trim(row.script_data)))) {
  if (scriptData != "L" && scriptData != "R") scriptData = "R";
}

void RowActionMoveOut::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  auto* game = GameManager::main.Get();
  if (!game) {
    callback();
    return;
  }
  game->isWaitingScreenTouch = false;
  // No background at all is the default one too: there is nothing to leave.
  bool onDefault = game->IsDefaultBG() || !game->currentBG;
  // An instant play completes without moving the background or clearing the stage. The missing
  // background is reported only in normal play.
  if (isInstant || onDefault) {
    if (onDefault && !isInstant) GameManager::ShowMissingComponent("장소이탈", "유효한 배경 없음");
    callback();
    return;
  }
  currentBG = game->currentBG;
  tweenTime = game->CalcMoveBGAnimTime(moveDistance);
  ClearStage();
  // Reset for each play, so an earlier finished play does not make EndAction ignore this one.
  tweenComplete = false;
  MoveBackground();
}

// "R": the view travels to the background's right edge, so the picture moves left.
void RowActionMoveOut::MoveBackground() {
  if (!currentBG) return;
  if (scriptData == "R") moveDistance = -moveDistance;
  // y and z are passed back unchanged; the pan is purely horizontal.
  glm::vec3 world = currentBG->node().WorldPosition();
  tween::Move(currentBG->node(), {moveDistance, world.y, world.z}, tweenTime)
      .OnComplete(Guarded(life, callback, [this] { OnMoveBackground(); }));
}

void RowActionMoveOut::OnMoveBackground() {
  // With no renderer there is nothing to fade, so the chain goes straight to its last step and the
  // row still completes.
  if (!currentBG || !currentBG->spriteRenderer) {
    OnFadedOut();
    return;
  }
  tween::Color(*currentBG->spriteRenderer, {0, 0, 0, 1}, kFadeOutSeconds).OnComplete(Guarded(life, callback, [this] {
    OnFadedOut();
  }));
}

void RowActionMoveOut::OnFadedOut() {
  // The picture is already black after the fade, so its jump back to the centre is not seen.
  if (currentBG) SetX(*currentBG, 0);
  if (ScreenEffectManager::main) ScreenEffectManager::main->RemoveAllScreenEffect();
  // Set before the callback, so an EndAction called from within it finds the move finished.
  tweenComplete = true;
  callback();
}

// Skipping began during the move-out: its pan and fade stop where they are and never complete.
void RowActionMoveOut::EndAction() {
  auto* game = GameManager::main.Get();
  if (!game || !game->isSkipping || tweenComplete || !currentBG) return;
  // The pan is tied to the node and the fade to the sprite renderer, so both targets have to be
  // cleared.
  tween::KillTweensOf(currentBG->node());
  if (currentBG->spriteRenderer) tween::KillTweensOf(*currentBG->spriteRenderer);
}

}  // namespace Vorlane
