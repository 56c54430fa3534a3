/*
 * Builds an item from its row, settles who owns it and links it to an ability of its character.
 * Ownership has to be settled before CheckItemEffect reads it, and the abilities must already be
 * in StoryManager when an item names one. UseItem later keeps the count and the ownership flag
 * together.
 */
#include "game/story/records/ItemData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

ItemData::ItemData(const engine::Json& row) : itemJSON(row) {
  if (row.is_null()) return;
  item_id = fields::Int(row, "id");
  item_type = fields::Text(row, "item_type");
  item_name = fields::Text(row, "item_name");
  origin_name = fields::Text(row, "origin_name");
  iconURL = fields::Text(row, "icon_url");
  iconKey = fields::Text(row, "icon_key");
  imageURL = fields::Text(row, "image_url");
  imageKey = fields::Text(row, "image_key");
  hasAbility = fields::Bool(row, "is_ability");
  speaker = fields::Text(row, "speaker");
  product_type = fields::Text(row, "product_type");
  static_image_id = fields::Int(row, "static_id");
  ability_id = fields::Int(row, "ability_id");
  ability_value = fields::Int(row, "add_value");
  is_unlock = fields::Bool(row, "is_unlock");
  model_id = fields::Int(row, "model_id");
  origin_model_name = fields::Text(row, "model_name");
  hasItem = fields::Bool(row, "has_item");
  hasItemCount = fields::Int(row, "has_item_count");
  is_prime = fields::Bool(row, "is_prime");
  // This comes before CheckItemEffect, so a free nonconsumable item gives its effect even when the
  // row says it is not owned.
  if (product_type == "free") hasItem = true;
  CheckItemEffect();
  price = fields::Int(row, "price");
  salePrice = fields::Int(row, "sale_price");

  if (ability_id > 0) {
    connectedAbility = StoryManager::main ? StoryManager::main->GetAbilityDataByID(speaker, ability_id) : nullptr;
    if (!connectedAbility) {
      engine::log::Error("item {} ({}) names ability {} that its character does not have", item_name, item_id,
                         ability_id);
    } else if (connectedAbility->maxValue > 0) {
      // 125 points of a maximum of 1000 give 12.5, stored as 12. AbilityData keeps its share as a
      // fraction instead, such as 0.12.
      ability_percent = std::floor(static_cast<float>(ability_value) / connectedAbility->maxValue * 100.0f);
    }
  }
}

void ItemData::CheckItemEffect() {
  // The flags are only ever switched on here, so an item that is not owned does not take away what
  // another one gave.
  if (item_type != CommonConst::NON_CONSUMABLE || !hasItem || !UserManager::main) return;
  UserManager::main->hasPremiumPass = true;
  UserManager::main->hasNoAds = true;
}

void ItemData::UseItem(int count) {
  // There is no partial use: with 2 owned and 3 asked for, both stay.
  if (hasItemCount < count) {
    engine::log::Info("item {} ({}): {} owned, {} to use", item_name, item_id, hasItemCount, count);
    return;
  }
  hasItemCount = std::max(0, hasItemCount - count);
  hasItem = hasItemCount > 0;
}

}  // namespace Vorlane
