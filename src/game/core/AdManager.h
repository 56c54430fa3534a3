#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// Ads and analytics.
class AdManager : public engine::Component {
 public:
  static inline engine::Ref<AdManager> Instance;
  // How the ads show a localized alert (text id, queued).
  engine::Action<const std::string&, bool> ShowSimpleAlertLocalizeAction;
};

}  // namespace Vorlane
