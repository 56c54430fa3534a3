#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// The builder of the character data view.
namespace Vorlane::scenes {

engine::Ref<engine::Node> BuildViewSimpleData(engine::Node& canvas);

}  // namespace Vorlane::scenes
