#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowCompletion.h"

namespace engine::tween {
class Tween;
}

namespace Vorlane {

class GameSpriteCtrl;
class ScriptRow;

// The commands that pan the background: a new place entered from one side (move_in, with its place
// caption), the view leaving the place towards a side (move_out), and a pan to a point of the place
// (angle_move). None waits for a tap. The data is read once, when the row is built, so a row played again
// pans the same way. A pan's completion belongs to the play that started it: a pan that skipping ended
// early never completes a later row.

// move_in: "place" or "place:진입=L|R,도착좌표=-1..1,라벨=caption" (the caption last: it is everything
// behind the last "=", blanks kept).
class RowActionMoveIn final : public IRowAction {
 public:
  static constexpr float kFadeInSeconds = 1.2f;

  explicit RowActionMoveIn(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;
  void MoveComplete();

  ScriptRow& scriptRow;
  std::string scriptData;
  RowCompletion callback;
  bool isValidParameter = false;
  std::string place;
  std::string label;
  std::vector<std::string> paramArray;
  std::string directionFrom = "L";
  float arrivalPoint = 0;
  float moveDistance = 0;
  float originPosX = 0;
  float destPosX = 0;
  float tweenTime = 0;
  engine::Ref<GameSpriteCtrl> currentBG;
  engine::Ref<engine::tween::Tween> moveIn;

 private:
  std::shared_ptr<int> life = std::make_shared<int>();
};

// move_out: "L" or "R" (anything else: "R"); the stage is cleared, the view pans to that edge of the
// background and it fades to black.
class RowActionMoveOut final : public IRowAction {
 public:
  static constexpr float kFadeOutSeconds = 1.5f;

  explicit RowActionMoveOut(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;
  void MoveBackground();
  void OnMoveBackground();

  ScriptRow& scriptRow;
  RowCompletion callback;
  std::string scriptData;
  float moveDistance = 0;
  float tweenTime = 0;
  engine::Ref<GameSpriteCtrl> currentBG;
  bool tweenComplete = true;

 private:
  void OnFadedOut();
  std::shared_ptr<int> life = std::make_shared<int>();
};

// angle_move: a point of the background, -1 (its left edge in view) to 1 (its right edge); text that
// is not a number pans 1.1 times the movable distance.
class RowActionAngleMove final : public IRowAction {
 public:
  static constexpr float kNotANumber = 1.1f;

  explicit RowActionAngleMove(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;
  void MoveComplete();

  ScriptRow& scriptRow;
  RowCompletion callback;
  float locX = 0;
  float movableDistance = 0;
  float tweenTime = 0;
  engine::Ref<GameSpriteCtrl> currentBG;

 private:
  float targetX = 0;
  engine::Ref<engine::tween::Tween> pan;
  std::shared_ptr<int> life = std::make_shared<int>();
};

namespace background_move {
// Stops a sound effect still playing on the effects channel.
void StopSoundEffect();
// Takes pictures, characters and bubbles off the stage; the background stays.
void ClearStage();
// The background's x and its colour.
void SetX(GameSpriteCtrl& background, float x);
void SetColour(GameSpriteCtrl& background, float r, float g, float b);
// A tween's completion step of a command's play: it runs while that play is current and the command
// is still there.
engine::Callback Guarded(const std::shared_ptr<int>& life, const RowCompletion& play, std::function<void()> step);
}  // namespace background_move

// Registers move_in, move_out and angle_move.
void RegisterBackgroundMoveActions();

}  // namespace Vorlane
