#pragma once

#include <memory>
#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

class AbilityData;

// One item of the project: a key, a gift, a standing costume, a pass.
class ItemData {
 public:
  explicit ItemData(const engine::Json& row);
  bool IsValidData() const { return item_id > 0; }
  // An owned item of type "nonconsumable" gives the premium pass and ad removal.
  void CheckItemEffect();
  // Spends some of the item; nothing when fewer are owned. The item stays owned while any are left.
  void UseItem(int count);

  int item_id = 0;
  std::string item_type;  // "key", "gift", "standing", "nonconsumable", ...
  std::string item_name;
  std::string origin_name;  // as scripts and conditions name it
  std::string iconURL, iconKey, imageURL, imageKey;
  bool hasAbility = false;
  std::string speaker;
  std::string product_type;  // "free" makes the item owned
  int static_image_id = 0;
  int ability_id = -1;
  int ability_value = 0;      // ability points the item gives
  float ability_percent = 0;  // whole percent of the ability's maximum
  bool is_unlock = false;
  int model_id = -1;
  std::string origin_model_name;
  bool hasItem = false;
  int hasItemCount = 0;
  int price = 0;
  int salePrice = 0;
  bool is_prime = false;
  std::shared_ptr<AbilityData> connectedAbility;

 private:
  engine::Json itemJSON;
};

}  // namespace Vorlane
