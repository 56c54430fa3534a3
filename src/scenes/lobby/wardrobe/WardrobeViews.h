#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// The builders of the wardrobe family: the wardrobe page and the costume purchase popup.
namespace Vorlane::scenes {

engine::Ref<engine::Node> BuildViewCostume(engine::Node& canvas);
// Registers the costume purchase popup under its key.
void RegisterWardrobePopups();

}  // namespace Vorlane::scenes
