/*
 * Turns shop rows into products with their content lines, and purchase rows into history entries.
 * Building a history entry also changes shared state: it raises ownership flags on UserManager.
 * Item links and flags are settled in the constructors, so the managers must exist before the rows
 * are read.
 */
#include "game/story/records/ProductData.h"

#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryRows.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

ProductDetailData::ProductDetailData(const engine::Json& row) : detailJSON(row) {
  is_main = fields::Bool(row, "is_main");
  quantity = fields::Int(row, "quantity");
  first_purchase = fields::Bool(row, "first_purchase");
  master_id = fields::Int(row, "master_id");
  item_id = fields::Int(row, "item_id");
  // The item is looked up once, here. A line built before StoryManager exists keeps a null item,
  // so readers must check it.
  item = StoryManager::main ? StoryManager::main->GetItemDataByID(item_id) : nullptr;
}

ProductData::ProductData(const engine::Json& row) : productJSON(row) {
  master_id = fields::Int(row, "master_id");
  product_id = fields::Text(row, "product_id");
  product_name = fields::Text(row, "product_name");
  product_type = fields::Text(row, "product_type");
  max_count = fields::Int(row, "max_count");
  bonus_name = fields::Text(row, "bonus_name");
  title = fields::Text(row, "title");
  banner_url = fields::Text(row, "banner_url");
  banner_key = fields::Text(row, "banner_key");
  os_type = fields::Text(row, "os_type");
  // Each row under "detail" becomes one content line; without that node the list stays empty.
  if (auto* detail = SystemManager::GetJsonNode(row, "detail"))
    ForEachRow(*detail, "detail", [this](const engine::Json& line) { details.emplace_back(line); });
  // A substring test, so a longer product id that contains the pack name also counts.
  isNoAdsPack = text::Contains(product_id, CommonConst::NOADS_PACK);
}

PurchaseHistoryData::PurchaseHistoryData(const engine::Json& row) : histJSON(row) {
  purchase_no = fields::Int(row, "purchase_no");
  state = fields::Int(row, "state");
  product_id = fields::Text(row, "product_id");
  // History rows carry the product's master id as "product_master_id", unlike product rows, which
  // use "master_id".
  master_id = fields::Int(row, "product_master_id");
  if (!UserManager::main) return;
  if (text::Contains(product_id, CommonConst::NOADS_PACK)) UserManager::main->hasNoAds = true;
  if (text::Contains(product_id, CommonConst::PASS_PACK)) UserManager::main->hasPremiumPass = true;
}

}  // namespace Vorlane
