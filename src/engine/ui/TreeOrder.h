#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace engine::ui {

// The sibling indices from the root down to the node: comparing two paths lexicographically gives
// their drawing order (later siblings draw in front, children in front of their parent).
std::vector<int> TreePath(const Node& node);
// Whether a draws behind b in tree order.
bool DrawsBehind(const Node& a, const Node& b);

}  // namespace engine::ui
