/*
 * Ranks nodes by climbing from each to its root; a root yields an empty path and so sorts before
 * its descendants.
 */
#include "engine/ui/TreeOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine::ui {

std::vector<int> TreePath(const Node& node) {
  std::vector<int> path;
  for (const Node* n = &node; n->parent(); n = n->parent()) path.push_back(n->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

bool DrawsBehind(const Node& a, const Node& b) { return TreePath(a) < TreePath(b); }

}  // namespace engine::ui
