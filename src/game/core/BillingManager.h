#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

class ProductData;
class PurchaseHistoryData;

// The shop's lists: the game server's product catalogue and the user's purchase history, asked for
// once the story project and the user data are there, and again after a change of language or
// account. Reading the history brings the user's no-ads and pass flags up to date.
class BillingManager : public engine::Component {
 public:
  static inline engine::Ref<BillingManager> main;
  static constexpr std::string_view NODE_PRODUCT_MASTER = "product";

  std::vector<std::shared_ptr<ProductData>> availableProducts;
  std::vector<std::shared_ptr<PurchaseHistoryData>> userHistory;
  engine::Json userPurchaseHistoryJSON;

  // A refused reply (not JSON, or a "result" of 0) keeps the list that is held.
  void OnRequestGameProductList(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void OnRequestUserPurchaseHistory(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void InitUserPurchaseHistory();
  // The first product with that id, or none.
  std::shared_ptr<ProductData> GetGameProductItemMasterInfo(std::string_view productID) const;
  // How many history rows have that product master id.
  int CheckProductPurchaseCount(int masterID) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitAndRequest();
};

}  // namespace Vorlane
