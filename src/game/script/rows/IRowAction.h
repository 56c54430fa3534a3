#pragma once

#include "engine/core/Action.h"

namespace Vorlane {

// A script command, made with its row. DoAction starts it; it calls the completion callback once, at
// once or when its animation, view or server reply is done. isInstant: the episode is being skipped, so
// the command finishes without animation. EndAction cleans up after the row's waits.
class IRowAction {
 public:
  virtual ~IRowAction() = default;
  virtual void DoAction(engine::Callback actionCallback, bool isInstant) = 0;
  virtual void EndAction() = 0;
};

}  // namespace Vorlane
