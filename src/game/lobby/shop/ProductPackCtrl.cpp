#include "game/lobby/shop/ProductPackCtrl.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/Platform.h"
#include "game/core/BillingManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProductData.h"

namespace Vorlane {
namespace {

// Thousands separated by commas, as the English number format writes them.
std::string Grouped(const std::string& digits) {
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

}  // namespace

std::optional<engine::services::ProductInfo> GetProductInfo(const std::string& productID) {
  if (!engine::services::Installed() || !engine::services::Current().store ||
      !engine::services::Current().store->IsReady()) {
    engine::log::Error("Billing is not inited yet in GetProductInfo");
    return std::nullopt;
  }
  return engine::services::Current().store->GetProduct(productID);
}

std::string FormatStorePrice(double price, const std::string& currency) {
  bool whole = std::fabs(price - std::round(price)) < 1e-9;
  std::string number = whole ? fmt::format("{:.0f}", price) : fmt::format("{:.2f}", price);
  bool negative = !number.empty() && number[0] == '-';
  if (negative) number.erase(0, 1);
  auto point = number.find('.');
  std::string integer = number.substr(0, point);
  std::string rest = point == std::string::npos ? "" : number.substr(point);
  return fmt::format("{}{}{} {}", negative ? "-" : "", Grouped(integer), rest, currency);
}

void ProductPackCtrl::InitProduct() {
  if (soldOut) soldOut->SetActive(false);
  product.reset();
  try {
    product = GetProductInfo(productID);
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
    NetworkLoader::ReportRequestError(productID, "cannot init product");
    product.reset();
  }
  productData = BillingManager::main ? BillingManager::main->GetGameProductItemMasterInfo(productID) : nullptr;
  if (!productData) {
    isInit = false;
    engine::log::Error("상품정보 없음!! : {}", productID);
    return;
  }
  if (!product) {
    isInit = false;
    engine::log::Info("<color=yellow>{} info is missing</color>", productID);
    return;
  }
  isInit = true;
  localizedPrice = FormatStorePrice(product->localizedPrice, product->isoCurrencyCode);
  // A price is a figure and a currency code: it reads left to right in every language, so it keeps the
  // label's own direction (right to left, the code would stand before the amount).
  if (textPrice) textPrice->SetText(localizedPrice);
  masterID = productData->master_id;
  hasPurchaseHistory = BillingManager::main && BillingManager::main->CheckProductPurchaseCount(masterID) > 0;
  SetSoldOut();
}

void BannerPackCtrl::InitProduct() {
  node().SetActive(true);
  ProductPackCtrl::InitProduct();
  if (banner && productData) banner->SetDownloadURL(productData->banner_url, productData->banner_key, false);
  SetSoldOut();
}

void BannerPackCtrl::SetSoldOut() {
  if (hasPurchaseHistory) node().SetActive(false);
}

void HorizontalPackCtrl::InitProduct() {
  node().SetActive(true);
  ProductPackCtrl::InitProduct();
  if (banner && productData) banner->SetDownloadURL(productData->banner_url, productData->banner_key, false);
  SetSoldOut();
}

void HorizontalPackCtrl::SetSoldOut() {
  if (hasPurchaseHistory && soldOut) soldOut->SetActive(true);
}

void EnergyPackCtrl::InitProduct() {
  ProductPackCtrl::InitProduct();
  if (!isInit) return;
  // Energy packs are made as the catalogue needs them and show once they know their product.
  node().SetActive(true);
  // Fitted into the row's banner: at its own size the picture would spill over the row and its quantity.
  if (banner) banner->SetDownloadURL(productData->banner_url, productData->banner_key, false);
  mainQuantity = subQuantity = 0;
  for (auto& line : productData->details) {
    if (line.first_purchase) continue;
    if (line.is_main && line.item && line.item->is_prime) mainQuantity += line.quantity;
    if (!line.is_main) subQuantity += line.quantity;
  }
  std::string text = std::to_string(mainQuantity);
  if (subQuantity > 0) text += "+" + std::to_string(subQuantity);
  if (textQuantity) textQuantity->SetText(text);
}

}  // namespace Vorlane
