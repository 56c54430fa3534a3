#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {

// The owned quantities of a reply's "property" rows.
void StoryManager::UpdateItemOwnership(const engine::Json& propertyData) {
  if (!propertyData.is_array()) return;
  for (const auto& row : propertyData) {
    int itemID = SystemManager::GetJsonNodeInt(row, "item_id");
    int quantity = SystemManager::GetJsonNodeInt(row, "current_quantity");
    for (const auto& item : allItemDataList) {
      if (item->item_id != itemID) continue;
      item->hasItem = quantity > 0;
      item->hasItemCount = quantity;
      item->CheckItemEffect();
      engine::log::Info("아이템 {} 보유 수량 업데이트, {}", item->item_name, quantity);
      break;
    }
  }
}

}  // namespace Vorlane
