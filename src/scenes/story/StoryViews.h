#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// The builders of the views that stand between the loaded story project and play.
namespace Vorlane::scenes {

// The story loading screen: the project's picture, a tip that changes on a tap, and the download of
// its asset groups with a bar and a percent.
engine::Ref<engine::Node> BuildViewStoryLoading(engine::Node& canvas);

}  // namespace Vorlane::scenes
