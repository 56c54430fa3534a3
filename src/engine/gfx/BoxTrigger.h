#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::gfx {

class BoxTrigger;

// Components on the node of a box hear its contacts through this. Every box counts as a trigger:
// when two boxes start or stop overlapping, both nodes hear it once.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(BoxTrigger& other) {}
  virtual void OnTriggerExit(BoxTrigger& other) {}
};

// An axis-aligned box on stage, in its node's local units (centre and size), tested against the other
// boxes once a frame after the tweens. A disabled box leaves every contact it had, with exit calls.
class BoxTrigger final : public Component {
 public:
  glm::vec2 center{0, 0};
  glm::vec2 size{1, 1};
  // The box in world units (the bounds of it when the node is rotated).
  Rect WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class TriggerWorld;
  std::vector<Ref<BoxTrigger>> touching_;
};

}  // namespace engine::gfx
