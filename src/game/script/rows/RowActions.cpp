#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"

namespace Vorlane {

// One line per command group, each defined beside its command classes.
void RegisterRowActions() { RegisterScreenEffectActions(); }

}  // namespace Vorlane
