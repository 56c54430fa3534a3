#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Signals.h"

// The builders of the views that stand between the loaded story project and play.
namespace Vorlane::scenes {

// The story loading screen: the project's picture, a tip that changes on a tap, and the download of
// its asset groups with a bar and a percent.
engine::Ref<engine::Node> BuildViewStoryLoading(engine::Node& canvas);

// A flow action that loads the scene (when one of that name exists) once the story loading screen, if
// it is showing, has finished its downloads. It lives on a node of its own under root.
engine::Action<const engine::ui::Signal&> LoadSceneAfterStoryDownloads(engine::Node& root, std::string scene);

}  // namespace Vorlane::scenes
