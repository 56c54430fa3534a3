#include "engine/ui/View.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Popups.h"
#include "engine/ui/TreeOrder.h"

namespace engine::ui {
namespace {

std::vector<View*>& registry() {
  static std::vector<View*> views;
  return views;
}

// How far a slide starts from the rest position: the view's own extent, or a screen when it has none.
glm::vec2 SlideOffset(const Node& node, ViewAnimation animation) {
  glm::vec2 size = node.Size();
  if (size.x <= 0) size.x = 900;
  if (size.y <= 0) size.y = 1600;
  switch (animation) {
    case ViewAnimation::SlideFromRight:
      return {size.x, 0};
    case ViewAnimation::SlideFromLeft:
      return {-size.x, 0};
    case ViewAnimation::SlideFromBottom:
      return {0, -size.y};
    case ViewAnimation::SlideFromTop:
      return {0, size.y};
    default:
      return {0, 0};
  }
}

constexpr float kScaleFrom = 0.88f;

}  // namespace

View::View() { registry().push_back(this); }

View::~View() {
  auto& views = registry();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

const std::vector<View*>& View::All() { return registry(); }

Ref<View> View::Find(std::string_view name) {
  for (View* view : registry())
    if (view->ViewName() == name) return Ref<View>(view);
  return {};
}

std::vector<Ref<View>> View::Visible() {
  std::vector<View*> visible;
  for (View* view : registry())
    if (view->IsVisible() && view->node().activeInHierarchy() && !view->Get<Popup>()) visible.push_back(view);
  std::sort(visible.begin(), visible.end(), [](View* a, View* b) { return DrawsBehind(a->node(), b->node()); });
  return {visible.begin(), visible.end()};
}

const std::string& View::ViewName() const { return node().name(); }

gfx::CanvasGroup& View::Group() {
  if (auto group = Get<gfx::CanvasGroup>()) return *group;
  return *node().Add<gfx::CanvasGroup>();
}

void View::Show(bool instant) {
  if (state_ == State::Showing || state_ == State::Shown) return;
  Node& target = animated ? *animated : node();
  if (state_ == State::Hidden) {
    // The rest pose is where the builder or the layout put the view; animations start from it.
    if (target.HasRect()) restPosition_ = target.rect().anchoredPosition;
    restScale_ = target.localScale();
    restKnown_ = true;
    progress_ = 0;
  }
  state_ = State::Showing;
  Group().interactable = true;
  Group().blocksRaycasts = true;
  node().SetActive(true);
  if (instant || showSeconds <= 0 || showAnimation == ViewAnimation::None) progress_ = 1;
  Apply(progress_, showAnimation);
  startShow.Invoke();
  if (state_ == State::Showing && progress_ >= 1) Finish();
}

void View::Hide(bool instant) {
  if (state_ == State::Hidden || state_ == State::Hiding) return;
  state_ = State::Hiding;
  // A view on its way out takes no taps: a second tap on a closing popup must not act twice, and a tap
  // on what shows through a fading screen reaches it.
  Group().interactable = false;
  Group().blocksRaycasts = false;
  if (instant || hideSeconds <= 0 || hideAnimation == ViewAnimation::None || !node().activeInHierarchy()) progress_ = 0;
  if (progress_ <= 0) Finish();
}

bool View::OnBack() {
  if (state_ != State::Shown || back.Empty()) return false;
  back.Invoke();
  return true;
}

void View::Update() {
  if (state_ != State::Showing && state_ != State::Hiding) return;
  float dt = static_cast<float>(Time().unscaledDeltaTime);
  if (state_ == State::Showing) {
    progress_ = std::min(1.0f, progress_ + dt / showSeconds);
    Apply(progress_, showAnimation);
  } else {
    progress_ = std::max(0.0f, progress_ - dt / hideSeconds);
    Apply(progress_, hideAnimation);
  }
  if ((state_ == State::Showing && progress_ >= 1) || (state_ == State::Hiding && progress_ <= 0)) Finish();
}

void View::Finish(bool deactivate) {
  if (state_ == State::Showing) {
    state_ = State::Shown;
    Apply(1, showAnimation);
    shown.Invoke();
    return;
  }
  state_ = State::Hidden;
  Apply(1, hideAnimation);  // back at rest, so the next show starts from the builder's pose
  hidden.Invoke();
  // The hidden event may have shown the view again.
  if (deactivate && state_ == State::Hidden) node().SetActive(false);
}

void View::OnDisable() {
  if (!node().activeSelf() && state_ != State::Hidden) {
    // Its own node was switched off (a popup that hides its container to close): it has gone.
    state_ = State::Hiding;
    progress_ = 0;
    Finish(false);
  } else if (state_ == State::Hiding || state_ == State::Showing) {
    // A parent was switched off halfway through: settle where the animation was going.
    progress_ = state_ == State::Showing ? 1 : 0;
    Finish(false);
  }
}

void View::Apply(float progress, ViewAnimation animation) {
  if (!restKnown_) return;
  Node& target = animated ? *animated : node();
  float p = Smooth(progress);
  float alpha = 1;
  glm::vec2 offset{0, 0};
  glm::vec3 scale = restScale_;
  switch (animation) {
    case ViewAnimation::None:
      break;
    case ViewAnimation::Fade:
      alpha = p;
      break;
    case ViewAnimation::Scale:
      alpha = p;
      scale = restScale_ * (kScaleFrom + (1 - kScaleFrom) * p);
      break;
    default:
      offset = SlideOffset(target, animation) * (1 - p);
      break;
  }
  Group().SetAlpha(alpha);
  if (target.HasRect()) target.SetAnchoredPosition(restPosition_ + offset);
  target.SetLocalScale(scale);
}

}  // namespace engine::ui
