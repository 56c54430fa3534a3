/*
 * Keeps an on/off state, and a group that turns the other toggles off when one goes on. SetIsOn
 * changes isOn_ at once, while shown_ follows over several frames in Update and is what ApplyLook
 * draws. Turning on inside a group goes through ToggleGroup::TurnedOn, which calls SetIsOn(false)
 * on the rest.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Easing.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (group_) group_->Unregister(*this);
}

void Toggle::Awake() {
  shown_ = isOn_ ? 1 : 0;
  ApplyLook();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (group_) group_->Unregister(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group) group->Register(*this);
}

void Toggle::SetIsOn(bool on, bool notify, bool animate) {
  if (on == isOn_) return;
  // In a group that must keep one on, the one that is on stays on.
  if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this) return;
  isOn_ = on;
  if (!animate || !node().activeInHierarchy()) {
    shown_ = on ? 1 : 0;
    ApplyLook();
  }
  // The group settles first, so by the time this toggle reports on, the others have been switched
  // off.
  if (on && group_) group_->TurnedOn(*this, notify, animate);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (group_ && !group_->allowSwitchOff)
    SetIsOn(true);
  else
    SetIsOn(!isOn_);
}

void Toggle::Update() {
  Selectable::Update();
  if (StepToward(shown_, isOn_ ? 1 : 0, kAnimationSeconds, float(Time().unscaledDeltaTime))) ApplyLook();
}

void Toggle::ApplyLook() {
  if (onGraphic) {
    glm::vec4 c = onGraphic->color();
    onGraphic->SetColor({glm::vec3(c), shown_});
  }
  if (offGraphic) {
    glm::vec4 c = offGraphic->color();
    offGraphic->SetColor({glm::vec3(c), 1 - shown_});
  }
  if (knob && knob->HasRect()) {
    float t = Smooth(shown_);
    glm::vec2 p = knob->rect().anchoredPosition;
    knob->SetAnchoredPosition({knobOffX + (knobOnX - knobOffX) * t, p.y});
  }
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_)
    if (t && t->isOn()) return t.Get();
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  toggles_.emplace_back(&toggle);
  // A toggle that joins while on switches the others off, without events or animation.
  if (toggle.isOn()) TurnedOn(toggle, false, false);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also clears out references to toggles that no longer exist.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify, bool animate) {
  bool allow = allowSwitchOff;
  // Lifted for the loop, or SetIsOn would refuse to turn off the toggle that ActiveToggle still
  // finds first; restored before onChanged runs.
  allowSwitchOff = true;
  // A copy, because a handler called from SetIsOn may add or remove toggles of this group.
  auto toggles = toggles_;
  for (auto& t : toggles)
    if (t && t.Get() != &toggle) t->SetIsOn(false, notify, animate);
  allowSwitchOff = allow;
  if (notify) onChanged.Invoke(&toggle);
}

}  // namespace engine::ui
