/*
 * Holds the scene tree, in which each parent owns its children and each node owns its components.
 * Transforms are not cached: matrices are computed on demand from local values up the parent
 * chain, and a node with a rect takes its x and y from the layout within its parent. Changes are
 * reported to the Runtime through MarkMoved, and activation runs down the tree through
 * UpdateActiveInHierarchy. The tree also works without a Runtime, but then nobody is notified.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

Runtime* Live() { return Runtime::Exists() ? &Runtime::Current() : nullptr; }

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Refs to this node and its components read as empty while the subtree is taken apart.
  Expire();
  // All components expire before any is destroyed, so none can reach a half-destroyed neighbour
  // through a Ref.
  for (auto& c : components_) c->Expire();
  children_.clear();
  components_.clear();
}

Node& Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  Node& ref = *child;
  child->parent_ = this;
  // Set directly, without Activate: the new node has no components yet that would need to hear of
  // it.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  MarkMoved();
  return ref;
}

// Follows a path such as "arm/hand" one level at a time. The first match on each level is taken
// without going back, so a second "arm" is not searched. An empty path gives the node itself, and
// nodes being destroyed are passed over.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& child : at->children_)
      if (child->name_ == part && !child->destroying_) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

// Depth first: a child and its whole subtree are searched before the next sibling. A child being
// destroyed hides its subtree too.
Node* Node::FindDeep(std::string_view name) const {
  for (auto& child : children_) {
    if (child->destroying_) continue;
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

void Node::SetParent(Node& newParent, bool keepWorld) {
  // Moving a node under itself or a descendant would make a cycle in which the nodes own each
  // other.
  if (&newParent == parent_ || &newParent == this || newParent.IsDescendantOf(*this)) return;
  // Taken before parent_ changes, since WorldMatrix walks up through it.
  glm::mat4 world = WorldMatrix();
  std::unique_ptr<Node> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& n) { return n.get() == this; });
    // Ownership must leave the list before the erase, or erasing the entry would destroy this
    // node.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    log::Error("SetParent on a node that has no parent: {}", name_);
    return;
  }
  // Must come before the setters below: for a node with a rect, SetLocalPosition lays it out
  // within the new parent.
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  if (keepWorld) {
    glm::mat4 local = glm::inverse(newParent.WorldMatrix()) * world;
    SetLocalPosition(glm::vec3(local[3]));
    glm::vec3 scale{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                    glm::length(glm::vec3(local[2]))};
    SetLocalScale(scale);
    // Only the turn around z is taken from the matrix; x and y keep their old local angles.
    float z = glm::degrees(std::atan2(local[0][1], local[0][0]));
    SetLocalEulerAngles({localEuler_.x, localEuler_.y, z});
  }
  UpdateActiveInHierarchy(newParent.activeInHierarchy_);
  MarkMoved();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // The index is the final position. Moving A to 2 in A B C D first leaves B C D, and then gives B
  // C A D.
  siblings.insert(siblings.begin() + index, std::move(self));
  MarkMoved();
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
  // and it takes effect when the parent becomes active.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  MarkMoved();
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // If this node's state stays the same, nothing below it can change either, so the walk stops
  // here.
  if (now == activeInHierarchy_) return;
  // Stored before the Runtime is told, so callbacks that ask for the state see the new one.
  activeInHierarchy_ = now;
  Runtime* runtime = Live();
  // Parents hear OnEnable before their children, and OnDisable before them too.
  if (runtime) {
    if (now)
      runtime->Activate(*this);
    else
      runtime->Deactivate(*this);
  }
  // By index, because a callback may add children and make the vector reallocate.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void Node::SetLayer(int layer) {
  layer_ = layer;
  MarkMoved();
}

void Node::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void Node::MarkMoved() {
  if (Runtime* runtime = Live()) runtime->MarkChanged();
}

void Node::SetLocalPosition(glm::vec3 p) {
  if (rect_) {
    glm::vec2 pivotPosition, size;
    LayoutInParent(pivotPosition, size);
    // Shifts the layout by the distance still missing: with the pivot at (100, 50), a target of
    // (120, 50) adds (20, 0) to anchoredPosition.
    rect_->anchoredPosition += glm::vec2(p) - pivotPosition;
  }
  localPosition_ = p;
  MarkMoved();
}

void Node::SetLocalEulerAngles(glm::vec3 degrees) {
  localEuler_ = degrees;
  MarkMoved();
}

void Node::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  MarkMoved();
}

glm::mat4 Node::LocalMatrix() const {
  glm::vec3 position = localPosition_;
  if (rect_) {
    glm::vec2 pivotPosition, size;
    LayoutInParent(pivotPosition, size);
    // The layout decides x and y, whatever localPosition_ holds; only z comes from there.
    position = {pivotPosition, localPosition_.z};
  }
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  if (localEuler_ != glm::vec3(0)) {
    glm::vec3 r = glm::radians(localEuler_);
    // Points are scaled first, then turned around z, x and y in that order, and moved last.
    m *= glm::eulerAngleYXZ(r.y, r.x, r.z);
  }
  return glm::scale(m, localScale_);
}

glm::mat4 Node::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

glm::vec3 Node::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void Node::SetWorldPosition(glm::vec3 p) {
  glm::mat4 parentWorld = parent_ ? parent_->WorldMatrix() : glm::mat4(1);
  SetLocalPosition(glm::vec3(glm::inverse(parentWorld) * glm::vec4(p, 1)));
}

// Column lengths are never negative, so a mirrored axis reads as positive here.
glm::vec3 Node::LossyScale() const {
  glm::mat4 m = WorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

const RectLayout& Node::rect() const {
  // The first call gives the node a default layout, even through a const reference, and from then
  // on LocalMatrix places it by that layout. The setters below call rect() for this effect, so
  // that they can write to rect_.
  if (!rect_) const_cast<Node*>(this)->rect_.emplace();
  return *rect_;
}

void Node::SetRect(const RectLayout& layout) {
  rect_ = layout;
  MarkMoved();
}

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  rect();
  rect_->anchorMin = min;
  rect_->anchorMax = max;
  MarkMoved();
}

void Node::SetPivot(glm::vec2 pivot) {
  rect();
  rect_->pivot = pivot;
  MarkMoved();
}

void Node::SetAnchoredPosition(glm::vec2 position) {
  rect();
  rect_->anchoredPosition = position;
  MarkMoved();
}

void Node::SetSizeDelta(glm::vec2 size) {
  rect();
  rect_->sizeDelta = size;
  MarkMoved();
}

// Margins are left, bottom, right, top. With 10, 20, 30, 40 and a centred pivot, sizeDelta is
// (-40, -60) and anchoredPosition (-10, -10); in a parent of 200 by 100 that leaves 160 by 40,
// starting 10 from the left and 20 from the bottom.
void Node::Stretch(glm::vec4 margins) {
  RectLayout layout = rect();
  layout.anchorMin = {0, 0};
  layout.anchorMax = {1, 1};
  glm::vec2 offsetMin{margins.x, margins.y};
  glm::vec2 offsetMax{-margins.z, -margins.w};
  layout.sizeDelta = offsetMax - offsetMin;
  layout.anchoredPosition = offsetMin + layout.pivot * layout.sizeDelta;
  SetRect(layout);
}

void Node::SetSize(glm::vec2 size) {
  rect();
  glm::vec2 parentSize{0, 0};
  if (parent_ && (parent_->rect_ || parent_->rootSize_)) {
    Rect r = parent_->LocalRect();
    parentSize = {r.width, r.height};
  }
  // Anchors already contribute their share of the parent: for a width of 150 with anchors 0 to 0.5
  // in a parent 200 wide, sizeDelta is 50. If the parent is resized later, the size follows it.
  rect_->sizeDelta = size - (rect_->anchorMax - rect_->anchorMin) * parentSize;
  MarkMoved();
}

void Node::SetRootRect(glm::vec2 size) {
  rootSize_ = size;
  rect();
  MarkMoved();
}

// Needs rect_ to be set. It asks the parent for its LocalRect, which may call back here, so the
// recursion climbs until a root size or a parent without a rect ends it.
void Node::LayoutInParent(glm::vec2& pivotPosition, glm::vec2& size) const {
  const RectLayout& layout = *rect_;
  Rect parentRect;
  if (parent_ && (parent_->rect_ || parent_->rootSize_)) parentRect = parent_->LocalRect();
  glm::vec2 refMin = parentRect.Min() + layout.anchorMin * glm::vec2(parentRect.width, parentRect.height);
  glm::vec2 refMax = parentRect.Min() + layout.anchorMax * glm::vec2(parentRect.width, parentRect.height);
  // With a parent spanning -100 to 100 and anchors 0 to 0.5, the reference runs from -100 to 0. A
  // sizeDelta of -20 gives width 80, and a centred pivot with offset 5 lands at -45.
  size = (refMax - refMin) + layout.sizeDelta;
  pivotPosition = refMin + (refMax - refMin) * layout.pivot + layout.anchoredPosition;
}

Rect Node::LocalRect() const {
  if (!rect_ && !rootSize_) return {};
  glm::vec2 size;
  glm::vec2 pivot = rect_ ? rect_->pivot : glm::vec2(0.5f);
  // A root size wins over the anchors, so the parent is not consulted.
  if (rootSize_) {
    size = *rootSize_;
  } else {
    glm::vec2 pivotPosition;
    LayoutInParent(pivotPosition, size);
  }
  // The origin is the pivot: 200 by 100 with pivot (0.25, 0.5) starts at (-50, -50).
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Node::Attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  // Taken before the move, which leaves the pointer empty. node_ is set first so that the Runtime
  // gets a component that knows its node.
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (Runtime* runtime = Live()) {
    runtime->Enqueue(ref);
    runtime->MarkChanged();
  }
}

void Node::Destroy() {
  if (destroying_) return;
  // From here on Find and FindDeep pass over the node, though it stays in the tree until the
  // Runtime handles the queue.
  destroying_ = true;
  if (Runtime* runtime = Live()) runtime->pendingDestroy_.emplace_back(this);
}

void Node::KeepAcrossScenes() {
  Runtime* runtime = Live();
  if (!runtime) return;
  // Already kept, so a repeated call does nothing and gives no warning.
  if (parent_ == &runtime->keptRoot()) return;
  if (parent_ != &runtime->sceneRoot()) {
    log::Warning("KeepAcrossScenes works on root nodes only: {}", name_);
    return;
  }
  SetParent(runtime->keptRoot());
}

}  // namespace engine
