#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that calls its actions when tapped. A drag that starts on it is not a tap.
class Button : public Selectable, public ClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // What a tap does, for code that presses the button itself (the back key, the driver).
  void Click();
};

}  // namespace engine::ui
