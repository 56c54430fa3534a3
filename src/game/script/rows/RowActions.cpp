#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

void RegisterChoiceActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() { RegisterChoiceActions(); }

}  // namespace Vorlane
