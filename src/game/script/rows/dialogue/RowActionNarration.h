#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "narration": the line in the narration box, white when the row names a style, else black. It
// completes as soon as the box shows and waits for a tap.
class RowActionNarration : public IRowAction {
 public:
  explicit RowActionNarration(ScriptRow& row) : scriptRow(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;

  ScriptRow& scriptRow;
};

}  // namespace Vorlane
