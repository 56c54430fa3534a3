/*
 * Asks the central server for this client's configuration and applies the reply. The reply's links
 * and status are stored first, then the text table and the ads are settled, and last the client
 * status decides whether the game server's address is taken over. A failed reply changes none of
 * these fields.
 */
#include "engine/core/Log.h"
#include "game/core/AdManager.h"
#include "game/core/CentralControl.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void SystemManager::InitCentralControlSystem() {
  engine::log::Info("### InitCentralControlSystem");
  if (!CentralControl::main) {
    engine::log::Error("no central configuration client");
    return;
  }
  CentralRequest::CentralConfiguration configuration;
  configuration.packageID = CentralControl::main->packageID;
  configuration.clientVersion = PackageSettings::Current().appVersion;
  // The reply comes through a callback, so it holds a Ref and tests it: the system object may be
  // gone by then.
  CentralControl::main->Initialize(
      configuration, [self = engine::Ref<SystemManager>(this)](const CentralResponse::CentralApplication* app,
                                                               const CentralError* error) {
        if (self) self->OnCentralInitialize(app, error);
      });
}

void SystemManager::OnCentralInitialize(const CentralResponse::CentralApplication* app, const CentralError* error) {
  engine::log::Info("OnCentralInitialize Start");
  if (!CentralControl::IsSuccess(error) || !app) {
    // A reply with neither data nor error ends silently, as there is no code or message to show.
    if (!error) return;
    engine::log::Warning("{}/{}", error->resultCode, error->textID);
    // These two codes end in a popup that quits; other failures are only logged.
    if (error->resultCode == CentralErrorCode::INVALID_CLIENT || error->resultCode == CentralErrorCode::INVALID_VERSION)
      ShowOneButtonMessagePopupWithCallback(error->message, engine::Callback::Free(&SystemManager::ExitApplication));
    return;
  }
  engine::log::Info("App server url : [{}]", app->serverURL);
  engine::log::Info("App status : [{}]", app->clientStatus);
  engine::log::Info("App install url : [{}]", app->installURL);
  engine::log::Info("App project id : [{}]", app->projectID);
  currentAppStatus = app->clientStatus;
  currentServerURL = app->serverURL;
  currentInstallURL = app->installURL;
  privacyURL = app->privacyURL;
  // Cleared on each successful reply and set again below, so an earlier test status does not
  // linger.
  isTestVersion = false;
  termsOfUseURL = app->termsURL;
  copyrightURL = app->copyrightURL;

  // Asked before the address changes below, so the table comes from the start-up game server.
  if (app->textVersion == localTextVersion && !localizedTextJSON.is_null()) {
    isServerInfoReceived = true;
  } else {
    isServerInfoReceived = false;
    RequestLocalizedText(app->textVersion);
  }
  if (AdManager::Instance.Get())
    AdManager::Instance.Get()->SetServerAdInfo(app->packageAD.is_null() ? nullptr : &app->packageAD);

  if (currentAppStatus == CentralClientStatus::IN_TEST || currentAppStatus == CentralClientStatus::IN_REVIEW) {
    isTestVersion = true;
  } else if (currentAppStatus == CentralClientStatus::REQUIRE_UPDATE) {
    engine::log::Info("UPDATE REQUIRED!!!! : {}", currentAppLanguageCode);
    engine::Callback openStore;
    // If the central client is gone the callback stays empty, and the popup still opens.
    if (CentralControl::main) openStore = engine::Bind(CentralControl::main, &CentralControl::OpenInstallURL);
    ShowOneButtonMessagePopupWithCallback(GetLocalizedText("3"), std::move(openStore));
    // Leaving here keeps the start-up address, so a client that must update is not pointed at the
    // game server named in the reply.
    return;
  }
  if (NetworkLoader::main) NetworkLoader::main->SetURL(currentServerURL);
}

}  // namespace Vorlane
