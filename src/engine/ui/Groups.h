#pragma once

namespace engine {
class Node;
}

namespace engine::ui {

// What the canvas groups from the node up allow, stopping at a group that ignores its parents.
// Taps pass through a subtree whose groups do not block raycasts.
bool BlocksRaycasts(const Node& node);
// Controls under a group that is not interactable take no input and look disabled.
bool GroupsAllowInteraction(const Node& node);

}  // namespace engine::ui
