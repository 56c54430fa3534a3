#pragma once

#include <string>

namespace engine {
class Runtime;
}

// The game's scenes and their navigation, as the programs start them.
namespace Vorlane::scenes {

inline constexpr const char* kTitleScene = "Title";

// Registers the scenes, the popups and the popup layer, and ties the interface's texts to the game's
// text table and language. Then load kTitleScene.
void InstallGame(engine::Runtime& runtime);

}  // namespace Vorlane::scenes
