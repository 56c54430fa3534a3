#pragma once

#include <string>

namespace engine {
class Node;
class Runtime;
}  // namespace engine

// The game's scenes and their navigation, as the programs start them.
namespace Vorlane::scenes {

inline constexpr const char* kTitleScene = "Title";

// Registers the scenes, the popups and the popup layer, and ties the interface's texts to the game's
// text table and language. Then load kTitleScene.
void InstallGame(engine::Runtime& runtime);

// The system objects (SystemManager and the managers and clients under it), made with the first scene
// and kept across the others; nothing when they exist already.
void BuildSystemObjects(engine::Node& root);

}  // namespace Vorlane::scenes
