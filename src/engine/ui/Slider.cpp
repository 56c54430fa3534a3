/*
 * Holds a number within a range and shows it through the anchors of the fill and handle nodes.
 * Pointer input passes through SetFromPointer and SetNormalizedValue to SetValue, which limits,
 * stores, draws and reports it. Anchors are fractions of the parent, so the look follows a resize
 * without a new call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"

namespace engine::ui {
namespace {

// Stretches a node over the first t of its parent's width (the last t, reversed).
void FillTo(Node& node, float t, bool reverse = false) {
  // For t = 0.3 the span is 0 to 0.3, or 0.7 to 1 when reversed.
  float from = reverse ? 1 - t : 0, to = reverse ? 1 : t;
  node.SetAnchors({from, node.rect().anchorMin.y}, {to, node.rect().anchorMax.y});
  node.SetSizeDelta({0, node.rect().sizeDelta.y});
  node.SetAnchoredPosition({0, node.rect().anchoredPosition.y});
}

}  // namespace

float Slider::normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(minValue + (maxValue - minValue) * t, notify); }

void Slider::SetValue(float value, bool notify) {
  // std::clamp needs its bounds in order, hence the sorting of the two ends.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) value = std::round(value);
  if (value == value_) return;
  value_ = value;
  ApplyLook();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

void Slider::SetFromPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  Rect r = gfx::CanvasRectOf(node());
  if (r.width <= 0) return;
  // A pointer at x 150 on a rectangle starting at 100 and 200 wide gives 0.25, stored as 0.75 when
  // reversed.
  float t = std::clamp((data.position.x - r.x) / r.width, 0.0f, 1.0f);
  SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::ApplyLook() {
  // value_ starts at 0, which may lie outside the range until SetValue is called.
  float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
  if (fill && fill->HasRect()) FillTo(*fill, t, reverse);
  if (handle && handle->HasRect()) {
    float at = reverse ? 1 - t : t;
    handle->SetAnchors({at, handle->rect().anchorMin.y}, {at, handle->rect().anchorMax.y});
    handle->SetAnchoredPosition({0, handle->rect().anchoredPosition.y});
  }
}

void ProgressBar::SetValue(float value) {
  // No early return for an unchanged value: Awake passes value_ back in just to have it drawn.
  value_ = std::clamp(value, 0.0f, 1.0f);
  if (fill && fill->HasRect()) FillTo(*fill, value_);
}

}  // namespace engine::ui
