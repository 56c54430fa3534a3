/*
 * Sends the central configuration request with one of three pairs of package and version, and
 * keeps what a successful answer says. The button handlers differ only in the pair they give to
 * Send, which fills in the configuration and passes it to CentralControl::main. The answer comes
 * back to OnCentralInitialize, which logs it and stores three of its values.
 */
#include "lab/CentralTester.h"

#include "engine/core/Log.h"
#include "game/core/PackageSettings.h"

namespace Vorlane {

void CentralTester::OnClickInit() {
  // The package ID is read from the client itself, so the client is tested before Send is reached.
  // Without one this button does nothing, while the unknown-package button gets the warning from
  // Send.
  if (CentralControl::main) Send(CentralControl::main->packageID, PackageSettings::Current().appVersion);
}

void CentralTester::OnClickInvalidClientInit() { Send(kUnknownPackageID, kOldVersion); }

void CentralTester::OnClickInvalidVersionInit() {
  if (CentralControl::main) Send(CentralControl::main->packageID, kOldVersion);
}

void CentralTester::Send(std::string packageID, std::string version) {
  if (!CentralControl::main) {
    engine::log::Warning("CentralTester : there is no central configuration client");
    return;
  }
  CentralRequest::CentralConfiguration configuration;
  configuration.packageID = std::move(packageID);
  configuration.targetStore = kStore;
  configuration.clientVersion = std::move(version);
  // The answer comes to this tester only while it lives.
  engine::Action<const CentralResponse::CentralApplication*, const CentralError*> answer(
      *this, [this](const CentralResponse::CentralApplication* app, const CentralError* error) {
        OnCentralInitialize(app, error);
      });
  // The inner lambda copies the bound action, which therefore outlasts this function's local.
  CentralControl::main->Initialize(configuration,
                                   [answer](const auto* app, const CentralError* error) { answer(app, error); });
}

void CentralTester::OnCentralInitialize(const CentralResponse::CentralApplication* app, const CentralError* error) {
  engine::log::Info("OnCentralInitialize Start");
  // A failed answer returns before the fields are assigned, so they still show the last successful
  // one.
  if (!CentralControl::IsSuccess(error)) {
    engine::log::Info("{}/{}", error->resultCode, error->textID);
    return;
  }
  if (!app) return;
  engine::log::Info("App server url : [{}]", app->serverURL);
  engine::log::Info("App status : [{}]", app->clientStatus);
  engine::log::Info("App install url : [{}]", app->installURL);
  engine::log::Info("App project id : [{}]", app->projectID);
  currentAppStatus = app->clientStatus;
  currentServerURL = app->serverURL;
  currentInstallURL = app->installURL;
  if (app->clientStatus == CentralClientStatus::REQUIRE_UPDATE) engine::log::Info("UPDATE REQUIRED!!!!");
}

}  // namespace Vorlane
