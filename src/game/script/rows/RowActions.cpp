#include "game/script/rows/RowActionFactory.h"

namespace Vorlane {

// One line per command group, each defined beside its command classes.
void RegisterRowActions() {}

}  // namespace Vorlane
