#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

void RegisterServerRowActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() { RegisterServerRowActions(); }

}  // namespace Vorlane
