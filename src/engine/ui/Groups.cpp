/*
 * Answers both group questions with one climb from the node to the root, where the first refusal
 * decides.
 */
#include "engine/ui/Groups.h"

#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"

namespace engine::ui {
namespace {

template <class F>
bool AllGroups(const Node& node, F&& allows) {
  for (const Node* n = &node; n; n = n->parent()) {
    for (auto& group : n->GetAll<gfx::CanvasGroup>()) {
      if (!group->enabled()) continue;
      // Asked before ignoreParentGroups, so a group that shuts out its parents can still refuse
      // for itself.
      if (!allows(*group)) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace

bool BlocksRaycasts(const Node& node) {
  return AllGroups(node, [](const gfx::CanvasGroup& g) { return g.blocksRaycasts; });
}

bool GroupsAllowInteraction(const Node& node) {
  return AllGroups(node, [](const gfx::CanvasGroup& g) { return g.interactable; });
}

}  // namespace engine::ui
