#pragma once

#include "game/core/views/CommonView.h"

namespace Vorlane {

// The shop. While it shows, the top bar's back button leaves the story scene alone.
class ViewShop : public CommonView {
 public:
  static inline bool isShopActive = false;
};

}  // namespace Vorlane
