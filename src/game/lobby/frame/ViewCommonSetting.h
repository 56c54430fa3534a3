#pragma once

#include "game/core/views/CommonView.h"

namespace Vorlane {

// The "more" screen of the lobby: its entries lead to the settings, notices, coupon and account.
class ViewCommonSetting : public CommonView {
 public:
  // Tells the top bar to note the state it had before this screen.
  void OnStartView() override;
};

}  // namespace Vorlane
