#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Vorlane {

// The developer button beside the game: in the story lobby it opens the episode list, in the story
// scene the row list of the running episode. It shows only in those two scenes.
class DevToolsButton : public engine::Component {
 public:
  // The popup key of the row list.
  static constexpr const char* kRowListKey = "QuillPopupDevRowList";

  // The button itself: a child, shown and hidden as the scene changes.
  engine::Ref<engine::Node> button;

  void OnClickDevTools();
  // Whether the button has something to open here.
  static bool IsAvailable();

 protected:
  void Update() override;
};

}  // namespace Vorlane
