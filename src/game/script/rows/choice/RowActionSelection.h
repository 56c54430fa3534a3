#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "selection": one text choice. A run of them makes one panel: each is stacked on the story view and
// the last opens it; the episode loop then waits for the pick. Skipping stops here. A resumed play
// opens no panel: it follows the route the reader took before and logs the choices it passes.
class RowActionSelection : public IRowAction {
 public:
  explicit RowActionSelection(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback __actionCallback, bool __isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Callback callback;

 private:
  void EndSelectionPrepare();
};

}  // namespace Vorlane
