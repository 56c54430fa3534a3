#include "game/core/NetworkLoader.h"
#include "game/stage/GameManager.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {

void GameManager::ConsumeKeyItmes() {
  if (listUsedKeyItems.empty()) return;
  for (auto& item : listUsedKeyItems) {
    if (!item->hasItem || item->hasItemCount <= 0) continue;
    item->UseItem(1);
    engine::Json body = engine::Json::object();
    body["item_id"] = item->item_id;
    NetworkLoader::SendPost(nullptr, std::move(body), false, false);
  }
  listUsedKeyItems.clear();
}

}  // namespace Vorlane
