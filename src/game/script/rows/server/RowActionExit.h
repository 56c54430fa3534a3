#pragma once

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "exit": the episode ends here. A recorded play finishes it, continuing with the episode that the row
// names (0: the regular next one); a play that is not recorded offers to read it again or to leave. The
// row never completes.
class RowActionExit : public IRowAction {
 public:
  explicit RowActionExit(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  int targetEpisodeID = 0;
};

}  // namespace Vorlane
