#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "selection_info": the line shown above the choice panel that follows it. Skipping stops here, so the
// reader sees the question with its choices.
class RowActionSelectionInfo : public IRowAction {
 public:
  explicit RowActionSelectionInfo(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback __actionCallback, bool __isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
};

}  // namespace Vorlane
