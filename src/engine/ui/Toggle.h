#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::gfx {
class Graphic;
}

namespace engine::ui {

class ToggleGroup;

// An on/off control. A tap flips it (within a group: turns it on, and the others off). Code may set it
// too, with or without its events and its animation. What it shows: `onGraphic` fades in while on,
// and an optional `knob` slides between two x positions (a switch).
class Toggle : public Selectable, public ClickHandler {
 public:
  static constexpr float kAnimationSeconds = 0.15f;

  ~Toggle() override;

  Ref<gfx::Graphic> onGraphic;
  Ref<gfx::Graphic> offGraphic;
  Ref<Node> knob;
  float knobOffX = 0, knobOnX = 0;
  // Called with the new state each time it changes.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // notify: fire onValueChanged; animate: ease into the new look instead of jumping.
  void SetIsOn(bool on, bool notify = true, bool animate = true);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyLook();
  bool isOn_ = false;
  float shown_ = 0;  // 0 off .. 1 on, as drawn
  Ref<ToggleGroup> group_;
};

// Toggles of which at most one is on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  // Called with the toggle that went on.
  Event<Toggle*> onChanged;

  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnedOn(Toggle& toggle, bool notify, bool animate);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
