#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"

namespace Vorlane {

void RegisterBackgroundMoveActions();
void RegisterDialogueActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() {
  RegisterBackgroundMoveActions();
  RegisterDialogueActions();
  RegisterScreenEffectActions();
}

}  // namespace Vorlane
