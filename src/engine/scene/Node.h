#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

// Layout of a node inside its parent's rectangle (interface nodes): anchors and pivot in fractions of
// the parent's and its own size, offsets in units.
struct RectLayout {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};
};

// An axis-aligned rectangle: position of its lower left corner and size. y points up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// One node of a scene tree: a name, an active flag, a layer, a transform, children and components.
// Later siblings draw in front. The tree owns its nodes; hold a Ref<Node> to keep track of one.
class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- hierarchy
  Node* parent() const { return parent_; }
  // A new last child, so it draws in front of its siblings.
  Node& AddChild(std::string name);
  size_t ChildCount() const { return children_.size(); }
  Node& Child(size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // The descendant at a path of child names separated by "/", or null.
  Node* Find(std::string_view path) const;
  // The first descendant of that name, depth first, or null.
  Node* FindDeep(std::string_view name) const;
  // Moves this node under another one. With keepWorld its world position, rotation and scale stay.
  void SetParent(Node& newParent, bool keepWorld = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsDescendantOf(const Node& ancestor) const;

  // --- activity and layer
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // --- transform (local to the parent; degrees; y up)
  glm::vec3 localPosition() const { return localPosition_; }
  glm::vec3 localEulerAngles() const { return localEuler_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalEulerAngles(glm::vec3 degrees);
  void SetLocalScale(glm::vec3 s);
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(glm::vec3 p);
  glm::vec3 LossyScale() const;

  // --- interface layout (nodes under a canvas)
  bool HasRect() const { return rect_.has_value(); }
  // The layout, made with its defaults when the node had none.
  const RectLayout& rect() const;
  void SetRect(const RectLayout& layout);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  // Stretch to the parent's rectangle, inset by the given margins (left, bottom, right, top).
  void Stretch(glm::vec4 margins = {0, 0, 0, 0});
  // This node's rectangle in its own space (the pivot at the origin).
  Rect LocalRect() const;
  // Size as laid out.
  glm::vec2 Size() const { return {LocalRect().width, LocalRect().height}; }
  // Sets the size along both axes regardless of the anchors.
  void SetSize(glm::vec2 size);
  // The root canvas sets its own rectangle: it has no parent rectangle to be laid out in.
  void SetRootRect(glm::vec2 size);

  // --- components
  template <class T, class... A>
  Ref<T> Add(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return Ref<T>(raw);
  }
  template <class T>
  Ref<T> Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return Ref<T>(t);
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.emplace_back(t);
    return found;
  }
  // Depth first, this node first; inactive nodes only when asked.
  template <class T>
  Ref<T> GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return {};
    if (auto found = Get<T>()) return found;
    for (auto& child : children_)
      if (auto found = child->GetInChildren<T>(includeInactive)) return found;
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  Ref<T> GetInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto found = n->Get<T>()) return found;
    return {};
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- lifetime
  // Removes the node and its subtree at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  // A root node that stays when another scene loads.
  void KeepAcrossScenes();

 private:
  friend class Runtime;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkMoved();
  template <class T>
  void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.emplace_back(t);
    for (auto& child : children_) child->CollectInChildren(found, includeInactive);
  }
  // Anchor reference of this node inside its parent's rectangle.
  void LayoutInParent(glm::vec2& pivotPosition, glm::vec2& size) const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int layer_ = 0;
  glm::vec3 localPosition_{0, 0, 0};
  glm::vec3 localEuler_{0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  std::optional<RectLayout> rect_;
  std::optional<glm::vec2> rootSize_;
};

template <class T>
Ref<T> Component::Get() const {
  return node_->Get<T>();
}

}  // namespace engine
