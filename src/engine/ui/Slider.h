#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between two ends, set by pressing or dragging along the slider's own rectangle (left to
// right). It shows the value by stretching `fill` from the left edge and placing `handle` at the value.
class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Grows from the right (right-to-left languages).
  bool reverse = false;
  Ref<Node> fill;
  Ref<Node> handle;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped, and rounded with wholeNumbers; the event fires only on a change, and only with notify.
  void SetValue(float value, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override {}

 protected:
  void Awake() override { ApplyLook(); }

 private:
  void SetFromPointer(const PointerEventData& data);
  void ApplyLook();
  float value_ = 0;
};

// A bar that fills from the left as a value goes from 0 to 1: loading, downloads.
class ProgressBar : public Component {
 public:
  // Stretched from the left edge of the bar's rectangle to the value.
  Ref<Node> fill;
  float value() const { return value_; }
  void SetValue(float value);

 protected:
  void Awake() override { SetValue(value_); }

 private:
  float value_ = 0;
};

}  // namespace engine::ui
