#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "dress": from this row on the speaker is drawn in the named costume's model.
class RowActionDress : public IRowAction {
 public:
  explicit RowActionDress(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}
  void SendComplete() { callback(); }

  ScriptRow& scriptRow;
  engine::Callback callback;
};

}  // namespace Vorlane
