#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Events.h"

namespace engine::gfx {
class Graphic;
}

namespace engine::ui {

// Pages side by side that a swipe turns one at a time: banners, a story's pictures. The pages are the
// active children of `content`, each as wide as the carousel; a release snaps to the nearest page, or
// to the next one when the swipe was quick. Dots, one a page, show where it stands.
class Carousel : public Component, public DragHandler {
 public:
  static constexpr float kSnapSeconds = 0.25f;
  // Swipe speed (canvas units a second) that turns a page even when it moved less than half.
  static constexpr float kFlickSpeed = 600;
  // Seconds between the last movement and the release within which a swipe still counts as quick.
  static constexpr double kFlickWindow = 0.1;

  Ref<Node> content;
  // Room between pages, so that the edge of the next page never shows beside the current one.
  float spacing = 0;
  std::vector<Ref<gfx::Graphic>> dots;
  glm::vec4 dotOn{1, 1, 1, 1};
  glm::vec4 dotOff{1, 1, 1, 0.35f};
  Event<int> onPageChanged;

  int page() const { return page_; }
  int PageCount() const;
  void SetPage(int page, bool animate = true);
  // Lays the pages out side by side; call after adding or removing pages.
  void Refresh();

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override { Refresh(); }
  void LateUpdate() override;

 private:
  float PageWidth() const;
  float Stride() const;
  float Position() const;
  void Place(float x);
  void ApplyDots();

  int page_ = 0;
  bool dragging_ = false;
  float dragStart_ = 0;
  float pointerStart_ = 0;
  float lastX_ = 0;
  float speed_ = 0;
  double lastMove_ = 0;
  float laidOutWidth_ = 0;
  float snapFrom_ = 0, snapTo_ = 0, snapTime_ = -1;
};

}  // namespace engine::ui
