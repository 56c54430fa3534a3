/*
 * Lays the active children of content side by side and scrolls between them by moving content
 * sideways. The drag handlers move it directly and pick a page on release; SetPage records that
 * page and starts a snap, which LateUpdate plays out on unscaled time. A negative snapTime_ means
 * that no snap is running, and starting a drag cancels one.
 */
#include "engine/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

// At least 1, so that a node without a width still gives a page size to lay out with.
float Carousel::PageWidth() const { return std::max(1.0f, node().Size().x); }
float Carousel::Stride() const { return PageWidth() + spacing; }

int Carousel::PageCount() const {
  if (!content) return 0;
  int count = 0;
  for (auto& child : content->children())
    if (child->activeSelf()) ++count;
  return count;
}

float Carousel::Position() const { return content ? -content->rect().anchoredPosition.x : 0; }

void Carousel::Place(float x) {
  if (content) content->SetAnchoredPosition({-x, content->rect().anchoredPosition.y});
}

// With width 300 and spacing 20, three pages start at 0, 320 and 640, and content is 940 wide. A
// page_ past the last one is clamped without calling onPageChanged.
void Carousel::Refresh() {
  if (!content) return;
  float width = PageWidth();
  laidOutWidth_ = width;
  content->SetAnchors({0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  int i = 0;
  for (auto& child : content->children()) {
    if (!child->activeSelf()) continue;
    child->SetAnchors({0, 0}, {0, 1});
    child->SetPivot({0, 0.5f});
    child->SetSizeDelta({width, 0});
    child->SetAnchoredPosition({Stride() * i++, 0});
  }
  content->SetSizeDelta({Stride() * std::max(1, i) - spacing, 0});
  page_ = std::clamp(page_, 0, std::max(0, i - 1));
  Place(page_ * Stride());
  ApplyDots();
}

void Carousel::SetPage(int page, bool animate) {
  int count = PageCount();
  if (count == 0) return;
  page = std::clamp(page, 0, count - 1);
  bool changed = page != page_;
  page_ = page;
  if (animate && node().activeInHierarchy()) {
    snapFrom_ = Position();
    snapTo_ = page * Stride();
    snapTime_ = 0;
  } else {
    snapTime_ = -1;
    Place(page * Stride());
  }
  ApplyDots();
  // Called as the snap starts, not when it lands.
  if (changed) onPageChanged.Invoke(page_);
}

void Carousel::OnBeginDrag(PointerEventData& data) {
  dragging_ = true;
  snapTime_ = -1;
  dragStart_ = Position();
  pointerStart_ = data.position.x;
  lastX_ = data.position.x;
  speed_ = 0;
}

void Carousel::OnDrag(PointerEventData& data) {
  float max = std::max(0, PageCount() - 1) * Stride();
  float x = dragStart_ - (data.position.x - pointerStart_);
  // Past the first and the last page the pages follow only half as far.
  if (x < 0) x *= 0.5f;
  // With max at 640, a pull to 740 shows 690.
  if (x > max) x = max + (x - max) * 0.5f;
  Place(x);
  // The speed of the last movement: a release where the finger already was adds nothing to it.
  float dx = data.position.x - lastX_;
  if (dx == 0) return;
  // The floor keeps a frame of zero length from dividing by zero.
  float dt = std::max(1e-3f, static_cast<float>(Time().unscaledDeltaTime));
  speed_ = dx / dt;
  lastX_ = data.position.x;
  lastMove_ = Time().unscaledTime;
}

void Carousel::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // A finger that stopped before letting go does not flick.
  if (Time().unscaledTime - lastMove_ > kFlickWindow) speed_ = 0;
  int nearest = static_cast<int>(std::lround(Position() / Stride()));
  int target = nearest;
  // A flick counts only while page_ is still the nearest page, so a long drag does not skip one
  // more. Moving left gives a negative speed and the next page; SetPage clamps at both ends.
  if (nearest == page_ && std::abs(speed_) >= kFlickSpeed) target = page_ + (speed_ < 0 ? 1 : -1);
  SetPage(target, true);
}

void Carousel::LateUpdate() {
  // The pages follow the carousel's width when a layout gives it one.
  if (PageWidth() != laidOutWidth_) Refresh();
  if (snapTime_ < 0 || dragging_) return;
  snapTime_ += static_cast<float>(Time().unscaledDeltaTime);
  float t = std::min(1.0f, snapTime_ / kSnapSeconds);
  // Cubic ease-out: at half the time, 0.875 of the way is done.
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  Place(snapFrom_ + (snapTo_ - snapFrom_) * eased);
  if (t >= 1) snapTime_ = -1;
}

void Carousel::ApplyDots() {
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->SetColor(static_cast<int>(i) == page_ ? dotOn : dotOff);
}

}  // namespace engine::ui
