#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "item_remove": a word of the script's vocabulary that removes nothing; the row completes at once.
class RowActionItemRemove : public IRowAction {
 public:
  explicit RowActionItemRemove(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Callback callback;
};

// "mission": completes its row at once, clearing both row flags itself.
class RowActionMission : public IRowAction {
 public:
  explicit RowActionMission(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
};

}  // namespace Vorlane
