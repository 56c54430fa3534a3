#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;

// Behaviour attached to a node. The node owns it; everyone else holds a Ref.
//
// Lifecycle: Awake once, after the tree it belongs to is built and wired and the node first becomes
// active; OnEnable each time it becomes active and enabled; Start once, before its first Update;
// Update and LateUpdate every frame while active and enabled; OnDisable; OnDestroy at the end of the
// frame in which it, or its node, was destroyed.
class Component : public Object {
 public:
  ~Component() override;

  Node& node() const { return *node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, with its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs the routine up to its first wait; it ends when this component is destroyed or its node is
  // deactivated.
  RoutineRunner::Id StartRoutine(Routine routine);
  void StopRoutine(RoutineRunner::Id id);
  void StopAllRoutines();
  // Calls the action once after this many seconds of frame time, while this component lives and its
  // node stays active.
  void Invoke(float seconds, Callback action);

  // Destroys this component (not its node) at the end of the frame.
  void Destroy();

  // Shortcuts to the node's components.
  template <class T>
  Ref<T> Get() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application lost (true) or regained (false) the foreground.
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend class Node;
  friend class Runtime;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool destroying_ = false;
};

}  // namespace engine
