/*
 * Slides the current background sideways to a stop read from the row's text, or puts it there at
 * once for an instant play. The constructor turns the text into locX; DoAction turns that into
 * targetX, clears the stage and starts the pan. The row completes when the pan ends, and EndAction
 * uses the stored pan and targetX to finish a slide that is still running.
 */
#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/characters/BackgroundMoves.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"

namespace Vorlane {

namespace tween = engine::tween;
using namespace background_move;

RowActionAngleMove::RowActionAngleMove(ScriptRow& row) : scriptRow(row), callback(row) {
  float value = 0;
  // Numbers outside -1..1 are pulled to the nearest end, so "2" counts as 1.
  locX = ScriptRow::TryParse(text::Trim(row.script_data), value) ? std::clamp(value, -1.0f, 1.0f) : kNotANumber;
}

void RowActionAngleMove::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  auto* game = GameManager::main.Get();
  if (!game) {
    callback();
    return;
  }
  game->isWaitingScreenTouch = false;
  currentBG = game->currentBG;
  tweenTime = game->CalcMoveBGAnimTime(movableDistance) * 0.5f;
  // Runs before the background check, so the stage is cleared even when there is no background to
  // slide.
  ClearStage();
  // The sign flips because the picture moves against the view: with movableDistance 4 and locX 0.5
  // the background ends at x = -2.
  targetX = -(movableDistance * locX);
  if (!currentBG) {
    callback();
    return;
  }
  // Autoplay rows jump like instant ones, so no pan is started and the row completes within this
  // call.
  if (isInstant || scriptRow.autoplay_row >= 1) {
    SetX(*currentBG, targetX);
    callback();
    return;
  }
  // The current y and z go back in as the target, so the pan changes x alone.
  glm::vec3 world = currentBG->node().WorldPosition();
  auto& move = tween::Move(currentBG->node(), {targetX, world.y, world.z}, tweenTime);
  move.OnComplete(Guarded(life, callback, [this] { MoveComplete(); }));
  pan = engine::Ref<tween::Tween>(move);
}

void RowActionAngleMove::MoveComplete() { callback(); }

// A pan still running here was overtaken by skipping: the background takes its place at once and the
// pan's completion, which belonged to this play, is dropped.
void RowActionAngleMove::EndAction() {
  if (!pan || !pan->IsActive()) return;
  pan->Kill();
  if (currentBG) SetX(*currentBG, targetX);
}

}  // namespace Vorlane
