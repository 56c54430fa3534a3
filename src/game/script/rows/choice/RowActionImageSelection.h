#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "image_selection": one picture of an image choice panel, stacked like a text choice; a resumed play
// follows the route taken before and logs nothing.
class RowActionImageSelection : public IRowAction {
 public:
  explicit RowActionImageSelection(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback __actionCallback, bool __isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Callback callback;

 private:
  void EndImageSelectionPrepare();
};

}  // namespace Vorlane
