/*
 * Starts the screen, then sends the save-state signal that ViewCommonTop listens for.
 */
#include "game/lobby/frame/ViewCommonSetting.h"

#include "engine/ui/Signals.h"

namespace Vorlane {

void ViewCommonSetting::OnStartView() {
  CommonView::OnStartView();
  engine::ui::Signals::Send("Top", "topSignalSaveState", "");
}

}  // namespace Vorlane
