#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

void RegisterBackgroundMoveActions();
void RegisterDialogueActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() {
  RegisterBackgroundMoveActions();
  RegisterDialogueActions();
}

}  // namespace Vorlane
