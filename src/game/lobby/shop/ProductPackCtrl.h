#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/services/Store.h"
#include "engine/text/Label.h"

namespace Vorlane {

class ImageRequireDownload;
class ProductData;

// The app store's product of that id; none while the store is not ready or does not know it.
std::optional<engine::services::ProductInfo> GetProductInfo(const std::string& productID);
// "1,200 KRW" for a whole price, "4.99 USD" otherwise.
std::string FormatStorePrice(double price, const std::string& currency);

// One product of the shop: its store price, its banner, its quantities and its sold-out state.
class ProductPackCtrl : public engine::Component {
 public:
  bool isInit = false;
  engine::Ref<engine::text::Label> textPrice;
  engine::Ref<engine::Node> soldOut;
  std::string productID;
  int masterID = 0;
  std::optional<engine::services::ProductInfo> product;
  bool hasPurchaseHistory = false;
  std::string localizedPrice;
  std::shared_ptr<ProductData> productData;

  virtual void InitProduct();
  virtual void InitProduct(const std::string& id) {
    productID = id;
    InitProduct();
  }
  virtual void SetSoldOut() {}
};

// A package with a banner; once bought it leaves the list.
class BannerPackCtrl : public ProductPackCtrl {
 public:
  engine::Ref<ImageRequireDownload> banner;
  using ProductPackCtrl::InitProduct;
  void InitProduct() override;
  void SetSoldOut() override;
};

// An energy pack: its banner and its quantities, the main one and the bonus ("100+20").
class EnergyPackCtrl : public ProductPackCtrl {
 public:
  engine::Ref<engine::text::Label> textQuantity;
  engine::Ref<ImageRequireDownload> banner;
  int mainQuantity = 0, subQuantity = 0;
  using ProductPackCtrl::InitProduct;
  void InitProduct() override;
};

// A package in a row; once bought it carries the sold-out mark.
class HorizontalPackCtrl : public ProductPackCtrl {
 public:
  engine::Ref<ImageRequireDownload> banner;
  using ProductPackCtrl::InitProduct;
  void InitProduct() override;
  void SetSoldOut() override;
};

}  // namespace Vorlane
