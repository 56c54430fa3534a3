#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The story view: the scene's input surface, its bubbles, screens and back log. What the episode loop
// needs of it is declared here; the view's own builder and controllers fill in the rest.
class ViewGame : public engine::Component {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<ViewGame> main;

  // Empties the back log at the start of play.
  virtual void InitGameLog() {}

 protected:
  void Awake() override { main = this; }
};

}  // namespace Vorlane
