#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Popup;
}

namespace Vorlane {

// The script of the "to be continued" card at the end of an episode. The finishing routine waits while
// the card is up; it counts as closed from the moment it starts to hide.
class PopupToBeContinue : public engine::Component {
 public:
  // The card is open: set by SystemManager::ShowToBeContinue, cleared when it starts to hide, when it
  // is destroyed, and at each start of play.
  static inline bool isShowingToBeContinue = false;

  void OnHideStarted() { isShowingToBeContinue = false; }

 protected:
  void Update() override;
  void OnDestroy() override { isShowingToBeContinue = false; }

 private:
  engine::Ref<engine::ui::Popup> popup_;
};

}  // namespace Vorlane
