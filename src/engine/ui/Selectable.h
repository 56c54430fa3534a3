#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Events.h"

namespace engine::gfx {
class Graphic;
}

namespace engine::ui {

// The base of the controls: an interactable flag, and a press that shows (the target graphic darkens
// and the control shrinks a little while the finger is on it). A control that is not interactable, or
// sits under a canvas group that is not, takes no input and draws its target in grey.
class Selectable : public Component, public PressHandler {
 public:
  // Darkening and shrinking of a pressed control.
  static constexpr float kPressDarken = 0.18f;
  static constexpr float kPressScale = 0.96f;
  static constexpr float kPressSeconds = 0.08f;

  // What darkens on press and turns grey when disabled; none is fine.
  Ref<gfx::Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The flag, the component and its node, and every canvas group above.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyPress();
  void ApplyDisabledLook();
  bool interactable_ = true;
  bool pressed_ = false;
  float pressAmount_ = 0;
  bool restKnown_ = false;
  glm::vec3 restScale_{1, 1, 1};
  glm::vec4 restColor_{1, 1, 1, 1};
};

}  // namespace engine::ui
