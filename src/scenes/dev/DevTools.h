#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Runtime;
}

// The developer lists beside the game: the episode list that starts any episode as a new game, and the
// row list that jumps the running episode to a row. The game itself never installs them.
namespace Vorlane::scenes {

// The episode list, for the key "QuillPopupDevEpisode".
engine::Ref<engine::Node> BuildDevEpisodeList(engine::Node& layer);
// The row list of the running episode, for the key DevToolsButton::kRowListKey.
engine::Ref<engine::Node> BuildDevRowList(engine::Node& layer);
// Registers both lists with the interface's popups.
void RegisterDevPopups();
// The lists, and a developer button over the game's screens that opens them: the episode list in the
// story lobby, the row list in the story scene. Call it after InstallGame.
void InstallDevTools(engine::Runtime& runtime);

}  // namespace Vorlane::scenes
