/*
 * Gathers the command groups' registrations into one call, which RowActionFactory makes once,
 * before the first maker is set or looked up. Registering a template again replaces its maker, so
 * the order of the calls decides between groups that share one.
 */
#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"
#include "game/script/rows/picture/PictureActions.h"
#include "game/script/rows/stage/StageActions.h"

namespace Vorlane {

void RegisterBackgroundMoveActions();
void RegisterDialogueActions();
void RegisterChoiceActions();
void RegisterServerRowActions();
void RegisterPhoneActions();

// One line per command group, each defined beside its command classes.
void RegisterRowActions() {
  RegisterStageActions();
  RegisterPictureActions();
  RegisterBackgroundMoveActions();
  RegisterDialogueActions();
  RegisterScreenEffectActions();
  RegisterChoiceActions();
  RegisterServerRowActions();
  RegisterPhoneActions();
}

}  // namespace Vorlane
