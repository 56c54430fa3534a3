#pragma once

#include "engine/core/Ref.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowCompletion.h"

namespace Vorlane {

class GameSoundCtrl;
class GameSpriteCtrl;
class ScriptRow;

// "background": a new background, cut in while skipping, otherwise rising from black under the next
// rows. It never waits for a tap.
class RowActionBG : public IRowAction {
 public:
  static constexpr float kFadeInSeconds = 1.2f;
  explicit RowActionBG(ScriptRow& row) : scriptRow(row), callback(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}
  // Completes the row; nothing calls it.
  void OnTween() { callback(); }

  ScriptRow& scriptRow;
  engine::Ref<GameSpriteCtrl> gameSprite;  // the background shown

 private:
  RowCompletion callback;
};

// "clear_screen": everything but the background leaves the stage.
class RowActionClearScreen : public IRowAction {
 public:
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}
};

// "bgm": the music channel crosses over to the row's track; also while skipping, so the music is right
// where skipping stops.
class RowActionBGM : public IRowAction {
 public:
  explicit RowActionBGM(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Ref<GameSoundCtrl> soundCtrl;
};

// "bgm_remove": the music fades out and stops.
class RowActionBGMRemove : public IRowAction {
 public:
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  engine::Ref<GameSoundCtrl> soundCtrl;
};

void RegisterStageActions();

}  // namespace Vorlane
