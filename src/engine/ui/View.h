#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Events.h"

namespace engine::gfx {
class CanvasGroup;
}

namespace engine::ui {

// How a view comes on screen and goes off it. The slides come from (or leave towards) that side by the
// view's own size; Scale grows from a little smaller while it fades in, the way a card pops up.
enum class ViewAnimation { None, Fade, Scale, SlideFromRight, SlideFromLeft, SlideFromBottom, SlideFromTop };

// A screen or a panel that the flow shows and hides as a whole. Its node is inactive while it is
// hidden. Three events tell the game where it stands: startShow when it begins to show (its node is
// active already), shown when the animation has ended, hidden when it has gone (just before its node
// is deactivated). A view being hidden does not take taps. Switching its node off is a hide without
// the animation.
class View : public Component, public BackHandler {
 public:
  enum class State { Hidden, Showing, Shown, Hiding };

  View();
  ~View() override;

  ViewAnimation showAnimation = ViewAnimation::Fade;
  ViewAnimation hideAnimation = ViewAnimation::Fade;
  float showSeconds = 0.25f;
  float hideSeconds = 0.2f;
  // The part that slides or scales; the view's own node when empty. The fade is always the whole view.
  Ref<Node> animated;

  Event<> startShow;
  Event<> shown;
  Event<> hidden;
  // What the back key does while the view is showing; a view with nothing here lets the key pass.
  Event<> back;

  // Both are idempotent; either one turns the other around midway.
  void Show(bool instant = false);
  void Hide(bool instant = false);
  State state() const { return state_; }
  // Showing or shown.
  bool IsVisible() const { return state_ == State::Showing || state_ == State::Shown; }
  // The name the flow knows it by: its node's.
  const std::string& ViewName() const;

  // Every view that exists, in the order they were made; hidden ones too.
  static const std::vector<View*>& All();
  // The first view of that name, or empty.
  static Ref<View> Find(std::string_view name);
  // The views that are showing or shown, in drawing order (back to front); popups, which carry views of
  // their own, are left to Popups::Visible.
  static std::vector<Ref<View>> Visible();

  bool OnBack() override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  gfx::CanvasGroup& Group();
  void Apply(float progress, ViewAnimation animation);
  void Finish(bool deactivate = true);

  State state_ = State::Hidden;
  float progress_ = 0;  // 0 hidden .. 1 shown
  bool restKnown_ = false;
  glm::vec2 restPosition_{0, 0};
  glm::vec3 restScale_{1, 1, 1};
};

}  // namespace engine::ui
