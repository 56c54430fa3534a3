#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Events.h"

namespace engine::ui {

// A list that scrolls along one axis: dragged with inertia and elastic ends, or by the wheel. The
// content hangs from the viewport's top (vertical: anchors (0, 1)-(1, 1), pivot y 1) or its left
// (horizontal: anchors (0, 0)-(0, 1), pivot x 0); its size along the axis is usually set by a content
// size fitter. The viewport clips (it carries a RectMask).
class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class Axis { Vertical, Horizontal };
  // Seconds the elastic end takes to spring back, roughly.
  static constexpr float kElasticity = 0.1f;
  // Fraction of the speed left after a second of coasting.
  static constexpr float kDeceleration = 0.135f;
  // Canvas units one wheel step scrolls.
  static constexpr float kWheelStep = 80;

  Axis axis = Axis::Vertical;
  Ref<Node> viewport;
  Ref<Node> content;
  bool inertia = true;
  // Called with the normalized position whenever the content moves.
  Event<glm::vec2> onValueChanged;

  // How far the content is scrolled from its start (the top, or the left), in canvas units; beyond the
  // range while it is stretched.
  float offset() const;
  void SetOffset(float offset);
  // The largest offset at rest: how much longer the content is than the viewport.
  float MaxOffset() const;
  // Where the list stands: vertical y 1 at the top, 0 at the bottom; horizontal x 0 at the
  // left, 1 at the right. The other coordinate is 0.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  // Brings a descendant of the content to the start of the viewport, as far as the range allows.
  void ScrollTo(const Node& item, bool animate = false);
  float velocity() const { return velocity_; }
  void StopMovement();
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void LateUpdate() override;

 private:
  float ViewLength() const;
  float ContentLength() const;
  float Along(glm::vec2 v) const { return axis == Axis::Vertical ? v.y : -v.x; }
  void Place(float offset);

  bool dragging_ = false;
  float dragStartOffset_ = 0;
  glm::vec2 dragStartPointer_{0, 0};
  float velocity_ = 0;
  float previousOffset_ = 0;
  std::optional<float> target_;
};

}  // namespace engine::ui
