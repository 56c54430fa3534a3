#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// Sign-in to the game service.
class AuthManager : public engine::Component {
 public:
  using ErrorPopup = engine::Action<const std::string&>;
  using ConfirmPopup = engine::Action<engine::Callback>;
  // The live instance; made on a node of its own when there is none.
  static AuthManager* Instance();
  // The start-up sign-in has ended, however it ended.
  bool doneOrvanAuthentication = false;
  // Keeps the handlers and signs in anonymously.
  engine::Routine Init(ErrorPopup onErrorPopup, engine::Callback onRefresh, ConfirmPopup onConfirmPopup);
};

}  // namespace Vorlane
