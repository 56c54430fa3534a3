/*
 * Brings up the one system object and runs the sign-in half of the launch. Awake measures the
 * screen, picks the language and claims `main`; Start and OnDestroy compare themselves with
 * `main`, so a duplicate on its way out changes no shared state. StartApplication then runs a
 * routine that sets the server address, asks for the texts and hands the sign-in three handlers,
 * for messages, popup refresh and account conflicts.
 */
#include "game/core/SystemManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "game/core/AdManager.h"
#include "game/core/AuthManager.h"
#include "game/core/CentralControl.h"
#include "game/core/NetworkLoader.h"
#include "game/core/UserManager.h"

namespace Vorlane {

void SystemManager::Awake() {
  auto& runtime = engine::Runtime::Current();
  runtime.targetFrameRate = kTargetFrameRate;
  // The first instance wins and survives scene changes; a later one removes its own object.
  if (main && main.Get() != this) {
    node().Destroy();
    return;
  }
  auto& device = runtime.device();
  safeArea = device.safeArea;
  engine::log::Info("safeArea : ({}, {}, {}, {})", safeArea.x, safeArea.y, safeArea.width, safeArea.height);
  // Only the vertical offset counts: an area inset at the sides alone leaves hasSafeArea false.
  if (safeArea.y != 0) {
    engine::log::Info(">>> SafeArea Device!!!!! <<<");
    hasSafeArea = true;
  }
  // Both sides are cast because integer division would give 0 for a portrait screen; 1080 by 2400
  // gives 0.45.
  screenRatio = static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
  // The screen never sleeps: a desktop window does not dim, so there is nothing to switch off here.
  SetCurrentLanguageCode();
  main = this;
  if (node().parent() == &runtime.sceneRoot()) node().KeepAcrossScenes();
}

void SystemManager::Start() {
  if (main.Get() != this) return;
  ChangeQuality();
  noEncryptionSetting = engine::store::FileSettings{.encryption = engine::store::Encryption::None};
  if (AdManager::Instance)
    AdManager::Instance->ShowSimpleAlertLocalizeAction = engine::Action<const std::string&, bool>(
        *this, [](const std::string& id, bool queue) { ShowSimpleAlertLocalize(id, queue); });
}

void SystemManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must leave the surviving instance
  // registered.
  if (main.Get() == this) main.Reset();
}

void SystemManager::OnApplicationPause(bool paused) {
  engine::log::Info("#### OnApplicationPause {} ####", paused ? "pause" : "resume");
}

void SystemManager::ChangeQuality() {
  // The division drops the remainder, so 4096 MB gives 4 and level 1, while 4095 MB gives 3 and
  // level 0.
  int gigabytes = engine::Runtime::Current().device().systemMemoryMB / 1024;
  engine::log::Info(">>> System RAM Check :: {}", gigabytes);
  engine::log::Info(">>> Limit RAM Check :: {}", kLowMemoryGigabytes);
  if (gigabytes < kLowMemoryGigabytes) {
    qualityLevel = 0;
    engine::log::Info(">> Quality Down");
  } else {
    qualityLevel = 1;
    engine::log::Info(">> Quality Up");
  }
}

void SystemManager::StartApplication() { StartRoutine(StartApplicationRoutine()); }

engine::Routine SystemManager::StartApplicationRoutine() {
  // The start-up address goes in first, since the text request that follows needs a server to ask.
  if (NetworkLoader::main) NetworkLoader::main->SetURL(CentralControl::fixedLiveURL);
  RequestApplicationTextInfo();
  // Without platform services there is no sign-in, so the routine ends here after the alert.
  if (!engine::services::Installed()) {
    ShowSimpleAlert("Can't retrieve access identifier", false);
    co_return;
  }
  co_await AuthManager::Instance()->Init(
      engine::Action<const std::string&>(*this, [](const std::string& message) { ShowSimpleAlert(message, false); }),
      engine::Callback(*this, [] { refreshPopupAccount(); }),
      engine::Action<engine::Callback>(*this, [](engine::Callback changeAccount) {
        engine::log::Error("This user is already linked with another account. Log in instead.");
        // The order matters: CloseCurrentPopup hides every visible popup, so calling it after the
        // confirm popup opened would hide that one too.
        CloseCurrentPopup();
        ShowConfirmPopup(GetLocalizedText("6111"), changeAccount,
                         engine::Callback::Free([] { ShowAccountLinkCancelAlert(); }));
      }));
}

void SystemManager::ConnectGameServer() {
  if (UserManager::main) UserManager::main->LoginGameServer();
}

}  // namespace Vorlane
