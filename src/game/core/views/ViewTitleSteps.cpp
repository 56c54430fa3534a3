/*
 * Supplies the launch's default functions, which connect its waits and requests to the manager
 * singletons. Managers are looked up at each call, not when the set is built, so one created later
 * is still found. Where a function tests its manager for null, an absent one makes a check read
 * false and a request do nothing.
 */
#include "game/core/AuthManager.h"
#include "game/core/CentralControl.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/core/views/ViewTitle.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

// The launch as the game runs it: each step reaches the manager that does it.
ViewTitle::Steps ViewTitle::DefaultSteps() {
  auto system = [] { return SystemManager::main.Get(); };
  // Designated initialisers must follow the field order of Steps, so a new entry needs the same
  // place in both.
  return {
      .clearDetailLoaded =
          [] {
            if (StoryManager::main) StoryManager::main->isDetailLoaded = false;
          },
      .signInDone = [] { return AuthManager::Instance()->doneOrvanAuthentication; },
      .textTableHeld = [] { return !SystemManager::localizedTextJSON.is_null(); },
      .requestCentral =
          [system] {
            if (system()) system()->InitCentralControlSystem();
          },
      .inService = [] { return CentralControl::main && CentralControl::main->isInService; },
      .centralRefused =
          [] {
            // Not being in service could also mean that no answer has come yet; the init flag
            // tells a refusal from that.
            return CentralControl::main && CentralControl::main->isInitCentralControl &&
                   !CentralControl::main->isInService;
          },
      .serverInfoReceived = [system] { return system() && system()->isServerInfoReceived; },
      .requestTextTable =
          [system] {
            // Serves as the retry for both the text table wait and the server info wait.
            if (system()) system()->RequestLocalizedText(system()->localTextVersion);
          },
      .connectGameServer =
          [system] {
            // Used for the first attempt and for each retry, so it can run several times in one
            // launch.
            if (system()) system()->ConnectGameServer();
          },
      .userDataRead = [] { return UserManager::main && UserManager::main->completeReadUserData; },
      .setMainFont =
          [system] {
            if (system()) system()->SetMainFont();
          },
      .requestStory =
          [] {
            if (StoryManager::main) StoryManager::main->RequestPackageStoryInfo();
          },
      .detailLoaded = [] { return StoryManager::main && StoryManager::main->isDetailLoaded; },
      .nameEntryOpen = [] { return nameEntryShowing; },
      .serverIdle = [] { return NetworkLoader::CheckServerWork(); },
  };
}

}  // namespace Vorlane
