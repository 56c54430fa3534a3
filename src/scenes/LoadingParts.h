#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "game/core/views/ImageRequireDownload.h"

namespace Vorlane::scenes {

// What the project's and the episode's loading views have in common.

// The loading picture, downloaded, in the middle of `root` at the size the story draws it for (the
// reference canvas); a taller screen shows what lies behind above and below it.
engine::Ref<ImageRequireDownload> LoadingPicture(engine::Node& root);

// A soft panel of this height along the bottom edge of `root`, for the tip, the bar and its percent.
engine::Node& LoadingPanel(engine::Node& root, float height);

// The progress bar of a loading panel, this far above the panel's middle.
engine::Ref<engine::ui::ProgressBar> LoadingBar(engine::Node& panel, float y);

}  // namespace Vorlane::scenes
