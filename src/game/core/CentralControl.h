#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The central configuration client: who this client is and where its game server is.
class CentralControl : public engine::Component {
 public:
  static inline engine::Ref<CentralControl> main;
  // The game-server address that the start-up uses before the central reply is known.
  static inline std::string fixedLiveURL;
  std::string packageID;
  // A reply or a failure has come back for the last request.
  bool isInitCentralControl = false;
  // The central server let this client in: any status but "update".
  bool isInService = false;
};

}  // namespace Vorlane
