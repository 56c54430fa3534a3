#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "flow_time": the full-screen caption that says time has passed. It needs no tap; the caption ends
// the row itself. Before a row that paints a new picture the dark (or light) screen stays for that
// row to fade away.
class RowActionFlowTime : public IRowAction {
 public:
  explicit RowActionFlowTime(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  // While skipping, takes the caption's screen away at once.
  void EndAction() override;

  ScriptRow& scriptRow;
  engine::Callback callback;
};

}  // namespace Vorlane
