#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

void RegisterBackgroundMoveActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() { RegisterBackgroundMoveActions(); }

}  // namespace Vorlane
