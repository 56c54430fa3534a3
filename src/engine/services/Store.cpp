/*
 * Reads the product list from the settings once, in the constructor, and answers lookups from that
 * map. A bad entry costs only itself: it is logged and the rest still load.
 */
#include "engine/services/Store.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::services {

SettingsStore::SettingsStore(const Json& settings) {
  if (!settings.is_object() || !settings.contains("products")) return;
  const Json& products = settings["products"];
  if (!products.is_object()) {
    log::Warning("store settings: \"products\" is not an object");
    return;
  }
  for (auto& [id, entry] : products.items()) {
    // find is called on objects only; for other values the iterator is a placeholder that the
    // is_object tests below keep from being read.
    auto price = entry.is_object() ? entry.find("price") : entry.end();
    auto currency = entry.is_object() ? entry.find("currency") : entry.end();
    bool priced = entry.is_object() && price != entry.end() && price->is_number() && price->get<double>() >= 0;
    // Exactly three capital letters pass: "USD" does, "usd" and "US" do not. The code is not
    // looked up in a list of real currencies.
    bool coded = entry.is_object() && currency != entry.end() && currency->is_string() &&
                 currency->get<std::string>().size() == 3 &&
                 std::ranges::all_of(currency->get<std::string>(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!priced || !coded) {
      log::Warning("store settings: product {} needs a price and an ISO 4217 currency code", id);
      continue;
    }
    products_[id] = ProductInfo{id, price->get<double>(), currency->get<std::string>()};
  }
}

std::optional<ProductInfo> SettingsStore::GetProduct(std::string_view productId) const {
  // The map's transparent comparator lets the string_view be searched without building a string.
  auto it = products_.find(productId);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine::services
