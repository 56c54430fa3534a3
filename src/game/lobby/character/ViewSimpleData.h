#pragma once

#include <string>

#include "engine/core/Action.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The character data view. The lobby controller tells it which character stands now, so that it
// follows.
class ViewSimpleData : public CommonView {
 public:
  static inline engine::Action<const std::string&> ActionChangeSpeaker;
};

}  // namespace Vorlane
