#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/View.h"
#include "scenes/theme/Theme.h"

namespace Vorlane {
class ViewGame;
}

// Pieces the story view's builders share.
namespace Vorlane::scenes::parts {

// Shows the view on its node as the scene starts: the story view is the driver's input surface from the
// first frame (the episode loading view covers it until the story begins), and the menu is part of it.
class ShowOnStart : public engine::Component {
 protected:
  void Start() override {
    if (auto view = Get<engine::ui::View>()) view->Show(true);
  }
};

// A child at a position of its parent's anchor point, centred on it.
engine::Node& Placed(engine::Node& parent, std::string_view name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// An empty child that fills the parent: a place for another family's objects.
engine::Ref<engine::Node> Place(engine::Node& parent, std::string_view name);
// A centred, shrinking, untappable label.
engine::Ref<engine::text::Label> Text(engine::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                                      const theme::TextStyle& style);

// The messenger (ViewGame's chat screen and its entry templates) and the phone screens.
void BuildMessenger(engine::Node& parent, ViewGame& view);
void BuildPhone(engine::Node& parent, ViewGame& view);

}  // namespace Vorlane::scenes::parts
