#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "game_message": a message popup queued beside the story; the row goes on at once, without a tap.
// Skipping shows no popup.
class RowActionGameMessage : public IRowAction {
 public:
  explicit RowActionGameMessage(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Callback callback;
};

}  // namespace Vorlane
