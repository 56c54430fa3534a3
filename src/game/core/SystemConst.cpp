#include "game/core/SystemConst.h"

#include <cmath>

namespace Vorlane {

int64_t SystemConst::ConvertServerTimeTick(int64_t serverTick) { return serverTick * 10000 + timerTick; }

int SystemConst::GetSalePrice(int originPrice, float discount) {
  float price = static_cast<float>(originPrice) - static_cast<float>(originPrice) * discount;
  return static_cast<int>(std::nearbyint(price));  // the default rounding mode goes to the even neighbour
}

}  // namespace Vorlane
