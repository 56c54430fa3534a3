/*
 * Gates presses on whether the control may be used, and animates them. The pointer handlers set
 * pressed_, Update eases pressAmount_ towards it, and ApplyPress derives scale and colour from the
 * remembered rest pose. Subclasses that override these methods need to call the base versions to
 * keep the effect.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Groups.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyDisabledLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(node());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // A new press while the last one is still fading out keeps the old rest pose; taking it again
  // would store a half-shrunk, half-darkened one.
  if (pressAmount_ == 0) {
    // The pose to come back to is taken before the press changes it.
    restScale_ = node().localScale();
    if (targetGraphic) restColor_ = targetGraphic->color();
    restKnown_ = true;
  }
  pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::Update() {
  if (StepToward(pressAmount_, pressed_ ? 1 : 0, kPressSeconds, float(Time().unscaledDeltaTime))) ApplyPress();
}

void Selectable::OnDisable() {
  // A control hidden mid-press comes back unpressed.
  pressed_ = false;
  if (pressAmount_ > 0) {
    pressAmount_ = 0;
    ApplyPress();
  }
}

void Selectable::ApplyPress() {
  if (!restKnown_) return;
  // Computed from the rest scale each time, so nothing accumulates: half pressed gives 0.98, fully
  // pressed 0.96.
  node().SetLocalScale(restScale_ * (1 - (1 - kPressScale) * pressAmount_));
  if (targetGraphic) {
    float shade = 1 - kPressDarken * pressAmount_;
    targetGraphic->SetColor({glm::vec3(restColor_) * shade, restColor_.a});
  }
}

void Selectable::ApplyDisabledLook() {
  if (targetGraphic) targetGraphic->SetGrey(!interactable_);
}

}  // namespace engine::ui
