#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine::services {

// What the app store says of one of its products.
struct ProductInfo {
  std::string productId;
  double localizedPrice = 0;  // in the currency's own units: 4.99, 1200
  std::string isoCurrencyCode;
};

// The app store's product information. It sells nothing here.
class StoreCatalog {
 public:
  virtual ~StoreCatalog() = default;
  virtual bool IsReady() const = 0;
  // Nothing for a product the store does not know, or before it is ready.
  virtual std::optional<ProductInfo> GetProduct(std::string_view productId) const = 0;
};

// Stand-in: the prices come from the "store" object of the settings:
//   {"products": {"pack_energy_1": {"price": 4.99, "currency": "USD"}, ...}}
// An entry without a price of zero or more or without a three-letter currency is left out.
class SettingsStore final : public StoreCatalog {
 public:
  explicit SettingsStore(const Json& settings);
  bool IsReady() const override { return true; }
  std::optional<ProductInfo> GetProduct(std::string_view productId) const override;

 private:
  std::map<std::string, ProductInfo, std::less<>> products_;
};

}  // namespace engine::services
