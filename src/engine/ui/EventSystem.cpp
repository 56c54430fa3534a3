/*
 * Each frame the runtime's input stage calls Process, which takes the pointer events in order and
 * then the key events. A press raycasts once and stores its data and up to three targets, for
 * press, click and drag; later moves and the release go to those targets, not to what the pointer
 * has since reached. Passing the drag threshold ends the press and drops the click, so one press
 * finishes either as a click or as a drag. Calls to the stored targets go through Deliver, which
 * checks them again at that moment.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Groups.h"
#include "engine/ui/PointerAction.h"

namespace engine::ui {
namespace {

EventSystem* current = nullptr;

// Targets outlive the event that picked them, so one that is gone or disabled by now gets nothing.
// Component and H are unrelated types, hence the dynamic_cast across to the interface.
template <class H, class F>
void Deliver(const Ref<Component>& target, F&& call) {
  if (!target || !target->IsActiveAndEnabled()) return;
  if (auto* handler = dynamic_cast<H*>(target.Get())) call(*handler);
}

// Back handlers in the order they are offered the key: the canvases front to back, each from its last
// drawn node to its first, then those that live outside any canvas.
void CollectBackHandlers(Node& node, std::vector<Ref<Component>>& out, bool skipCanvases) {
  // An inactive node hides its whole subtree from the key.
  if (!node.activeInHierarchy()) return;
  // The canvases are walked on their own first; without this stop the walk from the scene roots
  // would list their handlers a second time.
  if (skipCanvases && node.Get<gfx::Canvas>()) return;
  // Children are drawn over their parent, so they come before the node's own components.
  for (auto it = node.children().rbegin(); it != node.children().rend(); ++it)
    CollectBackHandlers(**it, out, skipCanvases);
  for (auto it = node.components().rbegin(); it != node.components().rend(); ++it)
    if (dynamic_cast<BackHandler*>(it->get()) && (*it)->IsActiveAndEnabled()) out.emplace_back(it->get());
}

}  // namespace

Component* FindHandlerImpl(Node* from, const std::function<bool(Component&)>& implements) {
  for (Node* n = from; n; n = n->parent())
    for (auto& c : n->components())
      if (c->IsActiveAndEnabled() && implements(*c)) return c.get();
  return nullptr;
}

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
  current = this;
  // The hook captures this, so the destructor has to remove it.
  hook_ = runtime.AddHook(Stage::Input, [this] { Process(runtime_.input()); });
}

EventSystem::~EventSystem() {
  runtime_.RemoveHook(hook_);
  // A system created later may have taken the place; only the present holder clears it.
  if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

EventSystem::Hit EventSystem::RaycastAll(glm::vec2 screen) const {
  auto canvases = gfx::Canvas::All();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    gfx::Canvas* canvas = *it;
    // Canvases may scale differently, so the window position is converted for each one.
    glm::vec2 point = canvas->ScreenToCanvas(screen);
    auto graphics = canvas->node().GetAllInChildren<gfx::Graphic>();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      gfx::Graphic& graphic = **g;
      // The group check comes last because it climbs the ancestors; a graphic that misses the
      // point never pays for it.
      if (!graphic.enabled() || !graphic.Raycast(point) || !BlocksRaycasts(graphic.node())) continue;
      return {&graphic.node(), canvas, point};
    }
  }
  return {};
}

Node* EventSystem::Raycast(glm::vec2 screen) const { return RaycastAll(screen).node; }

bool EventSystem::WouldReach(const Component& handler, glm::vec2 screen) const {
  Node* hit = Raycast(screen);
  if (!hit) return false;
  for (Node* n = hit; n; n = n->parent())
    for (auto& c : n->components())
      if (c.get() == &handler) return handler.IsActiveAndEnabled();
  return false;
}

void EventSystem::SetFocus(Component* component) {
  if (focus_.Get() == component) return;
  Ref<Component> previous = focus_;
  // The new focus is stored before either callback, so focused() already answers with it inside
  // OnBlur. Blur bypasses Deliver, so a component that has been disabled still hears that it lost
  // the keyboard.
  focus_ = Ref<Component>(component);
  if (auto* handler = previous ? dynamic_cast<FocusHandler*>(previous.Get()) : nullptr) handler->OnBlur();
  if (auto* handler = component ? dynamic_cast<FocusHandler*>(component) : nullptr) handler->OnFocus();
}

glm::vec2 EventSystem::ToCanvas(glm::vec2 screen) const {
  // Uses the canvas of the press for the whole drag, even when the pointer moves over another one.
  return pointer_.canvas ? pointer_.canvas->ScreenToCanvas(screen) : screen;
}

void EventSystem::Process(const Input& input) {
  for (const PointerEvent& e : input.pointerEvents()) {
    PointerAction::Dispatch(e);
    switch (e.kind) {
      case PointerEvent::Kind::Press:
        Press(e.position);
        break;
      case PointerEvent::Kind::Move:
        Move(e.position);
        break;
      case PointerEvent::Kind::Release:
        Release(e.position);
        break;
      case PointerEvent::Kind::Wheel:
        Wheel(e.position, e.wheel);
        break;
    }
  }
  for (const KeyEvent& key : input.keyEvents())
    if (key.pressed && key.name == "Escape") Back();
}

void EventSystem::Press(glm::vec2 screen) {
  if (down_) Release(screen);  // a release we never heard of
  Hit hit = RaycastAll(screen);
  down_ = true;
  pointer_ = {};
  pointer_.screenPosition = screen;
  pointer_.position = pointer_.pressPosition = hit.point;
  pointer_.hit = Ref<Node>(hit.node);
  pointer_.canvas = Ref<gfx::Canvas>(hit.canvas);
  // Each kind of handler is looked up separately, so one press can serve several components: a
  // click handler on a Carousel's page gets the tap while the Carousel above it gets the swipe.
  pressTarget_ = Ref<Component>(FindHandler<PressHandler>(hit.node));
  clickTarget_ = Ref<Component>(FindHandler<ClickHandler>(hit.node));
  dragTarget_ = Ref<Component>(FindHandler<DragHandler>(hit.node));
  pressEnded_ = false;
  // A press anywhere but on the field being edited ends the editing.
  if (focus_ && focus_ != pressTarget_ && focus_ != clickTarget_) SetFocus(nullptr);
  Deliver<PressHandler>(pressTarget_, [&](PressHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move(glm::vec2 screen) {
  if (!down_) return;
  glm::vec2 point = ToCanvas(screen);
  // The delta needs the old position, so it is taken before the position is overwritten.
  pointer_.delta = point - pointer_.position;
  pointer_.position = point;
  pointer_.screenPosition = screen;
  // Measured in a straight line from the press point: from (100, 100) to (116, 100) is 16 and
  // starts a drag. Moving back afterwards does not undo it.
  if (!pointer_.dragging && glm::length(point - pointer_.pressPosition) >= kDragThreshold) {
    // From here on it is a drag, not a tap: the press lets go and no click follows.
    pointer_.dragging = true;
    clickTarget_.Reset();
    if (!pressEnded_) {
      // Set before the call, so that a press hears OnPointerUp once.
      pressEnded_ = true;
      Deliver<PressHandler>(pressTarget_, [&](PressHandler& h) { h.OnPointerUp(pointer_); });
    }
    Deliver<DragHandler>(dragTarget_, [&](DragHandler& h) { h.OnBeginDrag(pointer_); });
  }
  // The move that starts the drag also arrives here, so OnBeginDrag is followed at once by an
  // OnDrag with the same data.
  if (pointer_.dragging) Deliver<DragHandler>(dragTarget_, [&](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(glm::vec2 screen) {
  if (!down_) return;
  // Brings the position up to date while down_ is still true, since Move ignores a raised pointer.
  // This last step can itself cross the threshold, and the release then ends a drag instead of
  // clicking.
  Move(screen);
  down_ = false;
  if (pointer_.dragging) {
    Deliver<DragHandler>(dragTarget_, [&](DragHandler& h) { h.OnEndDrag(pointer_); });
  } else {
    if (!pressEnded_) Deliver<PressHandler>(pressTarget_, [&](PressHandler& h) { h.OnPointerUp(pointer_); });
    // A click needs the release to land on the handler that was pressed.
    Node* now = RaycastAll(screen).node;
    // Compares handlers, not nodes: pressing a button's icon and releasing on its label is still a
    // click.
    if (clickTarget_ && FindHandler<ClickHandler>(now) == clickTarget_.Get())
      Deliver<ClickHandler>(clickTarget_, [&](ClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  pressTarget_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
}

void EventSystem::Wheel(glm::vec2 screen, glm::vec2 steps) {
  Hit hit = RaycastAll(screen);
  // The wheel fills its own data, leaving a press in progress untouched.
  PointerEventData data;
  data.screenPosition = screen;
  data.position = data.pressPosition = hit.point;
  data.scrollDelta = steps;
  data.hit = Ref<Node>(hit.node);
  data.canvas = Ref<gfx::Canvas>(hit.canvas);
  Deliver<ScrollHandler>(Ref<Component>(FindHandler<ScrollHandler>(hit.node)),
                         [&](ScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Back() {
  std::vector<Ref<Component>> handlers;
  auto canvases = gfx::Canvas::All();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) CollectBackHandlers((*it)->node(), handlers, false);
  CollectBackHandlers(runtime_.sceneRoot(), handlers, true);
  CollectBackHandlers(runtime_.keptRoot(), handlers, true);
  // The list is complete before the first call, so a handler may change the tree; one disabled
  // meanwhile leaves taken false and the key moves on.
  for (auto& handler : handlers) {
    bool taken = false;
    Deliver<BackHandler>(handler, [&](BackHandler& h) { taken = h.OnBack(); });
    if (taken) return;
  }
}

}  // namespace engine::ui
