#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

void RegisterDialogueActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() { RegisterDialogueActions(); }

}  // namespace Vorlane
