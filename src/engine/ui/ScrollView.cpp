/*
 * Scrolls a content node inside a viewport by a single offset, which is never stored but read back
 * from the content's anchored position. Dragging, the wheel and calls from code all end in Place,
 * which moves the content and fires onValueChanged. During a drag, OnDrag sets the position and
 * LateUpdate only measures speed. After it, LateUpdate moves the content itself, using velocity_
 * and target_.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {
namespace {

// How far stretched content follows a finger that has pulled it `over` units past the end: less and
// less, never more than the viewport.
float RubberDelta(float over, float viewLength) {
  // With a viewport of 400, a pull of 100 past the end shows as about 48 units and a pull of 400
  // as about 142.
  return (1 - 1 / (std::abs(over) * 0.55f / viewLength + 1)) * viewLength * (over < 0 ? -1 : 1);
}

// A critically damped spring towards the target, about `smoothTime` seconds long.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float result = target + (change + temp) * exp;
  // No overshoot past the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

float ScrollView::ViewLength() const {
  Node* v = viewport ? viewport.Get() : &node();
  glm::vec2 size = v->Size();
  return axis == Axis::Vertical ? size.y : size.x;
}

float ScrollView::ContentLength() const {
  if (!content) return 0;
  glm::vec2 size = content->Size();
  return axis == Axis::Vertical ? size.y : size.x;
}

// Content shorter than the viewport gives 0, which keeps the clamps to 0..MaxOffset valid.
float ScrollView::MaxOffset() const { return std::max(0.0f, ContentLength() - ViewLength()); }

float ScrollView::offset() const {
  if (!content) return 0;
  glm::vec2 p = content->rect().anchoredPosition;
  // Horizontal content moves left as the offset grows, so an x of -120 is an offset of 120.
  return axis == Axis::Vertical ? p.y : -p.x;
}

// Does not clamp, because dragging and the spring need positions outside the range; callers that
// must stay inside clamp first.
void ScrollView::Place(float offset) {
  if (!content) return;
  glm::vec2 p = content->rect().anchoredPosition;
  if (axis == Axis::Vertical)
    p.y = offset;
  else
    p.x = -offset;
  if (p == content->rect().anchoredPosition) return;
  content->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::SetOffset(float offset) {
  // Without this, LateUpdate would carry on towards an old target or coast away from the new
  // offset.
  StopMovement();
  Place(std::clamp(offset, 0.0f, MaxOffset()));
}

glm::vec2 ScrollView::normalizedPosition() const {
  float max = MaxOffset();
  float t = max > 0 ? std::clamp(offset() / max, 0.0f, 1.0f) : 0;
  return axis == Axis::Vertical ? glm::vec2(0, 1 - t) : glm::vec2(t, 0);
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  float t = axis == Axis::Vertical ? 1 - position.y : position.x;
  SetOffset(std::clamp(t, 0.0f, 1.0f) * MaxOffset());
}

void ScrollView::ScrollTo(const Node& item, bool animate) {
  if (!content) return;
  Rect itemRect = gfx::CanvasRectOf(item);
  Rect contentRect = gfx::CanvasRectOf(*content);
  // Both rectangles move together with the scroll, so their difference does not depend on the
  // current offset. A content top at 500 and an item top at 380 give 120.
  float along = axis == Axis::Vertical ? contentRect.Max().y - itemRect.Max().y : itemRect.x - contentRect.x;
  float goal = std::clamp(along, 0.0f, MaxOffset());
  if (animate) {
    velocity_ = 0;
    target_ = goal;
  } else {
    SetOffset(goal);
  }
}

void ScrollView::StopMovement() {
  velocity_ = 0;
  target_.reset();
}

void ScrollView::OnBeginDrag(PointerEventData& data) {
  dragging_ = true;
  StopMovement();
  dragStartOffset_ = offset();
  dragStartPointer_ = data.position;
  previousOffset_ = offset();
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_) return;
  // Measured from the start of the drag rather than added up per event, so rubber-banding does not
  // build up between events.
  float raw = dragStartOffset_ + Along(data.position - dragStartPointer_);
  float max = MaxOffset(), view = std::max(1.0f, ViewLength());
  if (raw < 0)
    raw = RubberDelta(raw, view);
  else if (raw > max)
    raw = max + RubberDelta(raw - max, view);
  Place(raw);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& data) {
  // The wheel turned away from the player shows what is above (or to the left).
  float steps = data.scrollDelta.y - data.scrollDelta.x;
  // SetOffset clamps, so the wheel never stretches the ends; one step up from 200 goes to 120.
  SetOffset(offset() - steps * kWheelStep);
}

void ScrollView::LateUpdate() {
  float dt = static_cast<float>(Time().unscaledDeltaTime);
  if (dt <= 0 || !content) return;
  float now = offset();
  if (dragging_) {
    // The release speed is the recent speed of the finger, smoothed over a few frames.
    float speed = (now - previousOffset_) / dt;
    // A 0.016 s frame moves the average 16% of the way to the new speed; the cap stops frames over
    // 0.1 s from overshooting it.
    velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10);
    previousOffset_ = now;
    return;
  }
  float max = MaxOffset();
  // Order matters: a requested target wins over springing back from an end, and coasting comes
  // last.
  if (target_) {
    float next = SmoothDamp(now, *target_, velocity_, kElasticity, dt);
    if (std::abs(next - *target_) < 0.5f) {
      next = *target_;
      target_.reset();
      velocity_ = 0;
    }
    Place(next);
  } else if (now < 0 || now > max) {
    float edge = now < 0 ? 0 : max;
    float next = SmoothDamp(now, edge, velocity_, kElasticity, dt);
    if (std::abs(next - edge) < 0.5f) {
      next = edge;
      velocity_ = 0;
    }
    Place(next);
  } else if (inertia && velocity_ != 0) {
    // Raising to the power dt makes the decay independent of frame rate: 1000 units per second
    // falls to 135 after one second.
    velocity_ *= std::pow(kDeceleration, dt);
    if (std::abs(velocity_) < 1) velocity_ = 0;
    // May run past an end; the spring branch then takes over next frame with the speed still in
    // velocity_.
    Place(now + velocity_ * dt);
  } else {
    velocity_ = 0;
  }
  previousOffset_ = offset();
}

}  // namespace engine::ui
