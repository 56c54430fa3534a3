/*
 * Keeps the "property" node of a reply and passes it to the story manager, if one exists; without
 * that node nothing changes.
 */
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

void UserManager::SetPropertyData(const engine::Json& data) {
  const engine::Json* property = SystemManager::GetJsonNode(data, "property");
  if (!property) return;
  propertyJson = *property;
  if (StoryManager::main) StoryManager::main->UpdateItemOwnership(propertyJson);
}

}  // namespace Vorlane
