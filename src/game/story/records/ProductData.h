#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vorlane {

class ItemData;

// One content line of a shop product.
class ProductDetailData {
 public:
  explicit ProductDetailData(const engine::Json& row);

  bool is_main = false;
  int quantity = 0;
  bool first_purchase = false;
  int master_id = 0;
  int item_id = 0;
  std::shared_ptr<ItemData> item;  // the project's item, or none

 private:
  engine::Json detailJSON;
};

// One shop product.
class ProductData {
 public:
  explicit ProductData(const engine::Json& row);

  int master_id = 0;
  std::string product_id;
  std::string product_name;
  std::string product_type;
  int max_count = 0;
  std::string bonus_name;
  std::string title;
  std::string banner_url, banner_key;
  std::string os_type;
  std::vector<ProductDetailData> details;
  bool isNoAdsPack = false;

 private:
  engine::Json productJSON;
};

// One row of the purchase history; owning ad removal or the pass sets the user's flags.
class PurchaseHistoryData {
 public:
  explicit PurchaseHistoryData(const engine::Json& row);

  int purchase_no = 0;
  int state = 0;
  std::string product_id;
  int master_id = 0;

 private:
  engine::Json histJSON;
};

}  // namespace Vorlane
