#include "game/stage/PopupToBeContinue.h"

#include "engine/ui/Popups.h"

namespace Vorlane {

// The interface tells a popup's end, not the start of its hiding: it is watched for here.
void PopupToBeContinue::Update() {
  if (!popup_) popup_ = Get<engine::ui::Popup>();
  if (popup_ && popup_->IsClosing()) OnHideStarted();
}

}  // namespace Vorlane
