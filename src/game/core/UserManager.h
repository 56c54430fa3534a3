#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The signed-in user's account for the whole run. The login and the replies that update it come with
// the game-server client; these are the values the story store and the script read.
class UserManager : public engine::Component {
 public:
  static inline engine::Ref<UserManager> main;

  // --- account
  int userKey = 0;
  std::string gameName;  // the nickname; put into script text
  std::string culture;
  // The login reply has been read; cleared when a login is sent.
  bool completeReadUserData = false;
  // Sends "loginClient".
  void LoginGameServer();
  // Play progress is recorded and sent; cleared for side episodes and replayed endings.
  bool useRecord = true;

  // --- what the user owns; set by owned items and purchases, never cleared during the run
  bool hasPremiumPass = false;
  bool hasNoAds = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
