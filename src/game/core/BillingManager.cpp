/*
 * Waits for the story detail and the user data, then asks the game server for the product
 * catalogue and the purchase history, and turns the replies into lists that the lookups scan. One
 * instance, held in main, does this work. Each reply handler reads checkingResultData only after
 * both reply checks have passed.
 */
#include "game/core/BillingManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ProductData.h"

namespace Vorlane {

void BillingManager::Awake() {
  // The first instance wins; a later one removes its own object.
  if (main && main.Get() != this) {
    node().Destroy();
    return;
  }
  main = this;
}

void BillingManager::Start() {
  // A duplicate whose node is being destroyed must not send the two requests again.
  if (main.Get() == this) StartRoutine(WaitAndRequest());
}

void BillingManager::OnDestroy() {
  // Only the registered instance clears main, so the end of a duplicate leaves the live one
  // reachable.
  if (main.Get() == this) main.Reset();
}

engine::Routine BillingManager::WaitAndRequest() {
  // Each manager is tested before its flag, since either may not exist yet while this waits.
  co_await engine::Until([] {
    return StoryManager::main && StoryManager::main->isDetailLoaded && UserManager::main &&
           UserManager::main->completeReadUserData;
  });
  NetworkLoader::RequestGameProductList();
  NetworkLoader::RequestUserPurchaseHistory();
  co_await engine::Seconds(0.1f);
  // Only a node directly under the scene root is marked; a nested one is left alone.
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void BillingManager::OnRequestGameProductList(const engine::net::RequestPtr& request,
                                              const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), false).empty()) return;
  // Cleared only after the checks, so an accepted reply without a product array leaves an empty
  // catalogue.
  availableProducts.clear();
  if (const engine::Json* products = SystemManager::GetJsonNode(NetworkLoader::checkingResultData, NODE_PRODUCT_MASTER);
      products && products->is_array())
    for (const auto& row : *products) availableProducts.push_back(std::make_shared<ProductData>(row));
  engine::log::Info("### 판매가능 상품 수  : {}", availableProducts.size());
}

void BillingManager::OnRequestUserPurchaseHistory(const engine::net::RequestPtr& request,
                                                  const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  // A refusal keeps the history that is held.
  if (!NetworkLoader::CheckResponseResult(response->Text(), false).empty()) return;
  engine::log::Info("OnRequestUserPurchaseHistory : {}", response->Text());
  const engine::Json* history = SystemManager::GetJsonNode(NetworkLoader::checkingResultData, "history");
  // An accepted reply without history stores null, which empties userHistory in the next call.
  userPurchaseHistoryJSON = history ? *history : engine::Json();
  InitUserPurchaseHistory();
  // Tested after the rows are rebuilt, so a no-ads flag changed by reading them counts here.
  if (UserManager::main && UserManager::main->hasNoAds && AdManager::Instance.Get())
    AdManager::Instance.Get()->HideBannerAd();
}

void BillingManager::InitUserPurchaseHistory() {
  userHistory.clear();
  if (!userPurchaseHistoryJSON.is_array()) return;
  for (const auto& row : userPurchaseHistoryJSON) userHistory.push_back(std::make_shared<PurchaseHistoryData>(row));
}

std::shared_ptr<ProductData> BillingManager::GetGameProductItemMasterInfo(std::string_view productID) const {
  for (const auto& product : availableProducts)
    if (product->product_id == productID) return product;
  return nullptr;
}

// Rows with master ids 5, 7 and 5 give 2 for id 5 and 0 for id 9.
int BillingManager::CheckProductPurchaseCount(int masterID) const {
  int count = 0;
  for (const auto& row : userHistory)
    if (row && row->master_id == masterID) ++count;
  return count;
}

}  // namespace Vorlane
