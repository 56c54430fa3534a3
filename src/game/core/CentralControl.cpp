/*
 * Sends the start-up request to the central server and turns the answer into either an application
 * record or an error for the caller's callback. Initialize stores the callback and resets the
 * flags, SendPost posts the JSON, and OnFinishedInitialize checks transport first, then the
 * "result" field, before filling app. The callback and both flags are shared state for one request
 * at a time, so a second Initialize replaces what the first one stored.
 */
#include "game/core/CentralControl.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

CentralResponse::CentralApplication::CentralApplication(std::string clientStatus_, std::string serverURL_,
                                                        std::string projectID_, std::string installURL_,
                                                        std::string privacyURL_, std::string termsURL_,
                                                        std::string copyrightURL_, int textVersion_)
    : clientStatus(std::move(clientStatus_)),
      serverURL(std::move(serverURL_)),
      projectID(std::move(projectID_)),
      installURL(std::move(installURL_)),
      privacyURL(std::move(privacyURL_)),
      termsURL(std::move(termsURL_)),
      copyrightURL(std::move(copyrightURL_)),
      textVersion(textVersion_) {}

// The message is looked up through the member textID, because the parameter has already been moved
// from. This relies on textID being declared before message in the class.
CentralError::CentralError(std::string resultCode_, std::string textID_)
    : resultCode(std::move(resultCode_)),
      textID(std::move(textID_)),
      message(textID.empty() ? std::string() : SystemManager::GetLocalizedText(textID)) {}

std::string CentralControl::originURL() { return PackageSettings::Current().centralURL; }

void CentralControl::Awake() {
  // The first instance stays main and is kept across scenes; a later one is left as it is.
  if (main) return;
  main = this;
  // An id already set on the component wins over the one in the package settings.
  if (packageID.empty()) packageID = PackageSettings::Current().centralPackageID;
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void CentralControl::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

// The os and targetStore that the caller passes in are overwritten; only packageID and
// clientVersion are taken from the configuration.
void CentralControl::Initialize(CentralRequest::CentralConfiguration configuration,
                                CentralCallback::CentralDelegate<CentralResponse::CentralApplication> callback) {
  callback_ = std::move(callback);
  // Reset before sending, so results of an earlier request are not taken for this one's.
  isInitCentralControl = false;
  isInService = false;
  configuration.os = "android";
  configuration.targetStore = "google";

  engine::Json body = engine::Json::object();
  body["func"] = "initializePackageClient";
  body["package_id"] = configuration.packageID;
  body["os_type"] = configuration.os;
  body["app_store"] = configuration.targetStore;
  body["client_version"] = configuration.clientVersion;
  body["editor"] = PackageSettings::Current().editor ? 1 : 0;
  // The player id is added only when a sign-in has completed, so the sign-in has to come first for
  // the server to receive it.
  if (engine::services::Installed()) {
    auto& signIn = *engine::services::Current().signIn;
    if (signIn.IsSignedIn()) body["rwtid"] = signIn.PlayerId();
  }
  SendPost(engine::Bind(this, &CentralControl::OnFinishedInitialize), std::move(body));
}

void CentralControl::SendPost(engine::net::OnReply callback, engine::Json sendingData) {
  // Anything but an object is replaced by an empty object, so the body is a JSON object in every
  // case.
  if (!sendingData.is_object()) sendingData = engine::Json::object();
  // The log gets the masked form, while the request carries the full text.
  engine::log::Info("SendPost : {}", NetworkLoader::MaskedForLog(sendingData));
  std::string text = engine::DumpJson(sendingData);
  auto request = engine::net::Request::Post(originURL(), text);
  request->SetHeader("Content-Type", "application/json; charset=UTF-8");
  request->connectTimeout = kConnectTimeoutSeconds;
  request->timeout = kTimeoutSeconds;
  request->tag = text;
  // Without a client the method returns without calling the callback, so after Initialize
  // isInitCentralControl stays false.
  if (!engine::net::Client::Exists()) {
    engine::log::Error("no HTTP client: the central request is not sent");
    return;
  }
  engine::net::Client::Current().Send(request, std::move(callback));
}

// The null tests come first, so a missing request or response gives false instead of being
// dereferenced.
bool CentralControl::CheckResponseValidation(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response) {
  return request && request->state() == engine::net::RequestState::Finished && response && response->IsSuccess();
}

void CentralControl::OnFinishedInitialize(const engine::net::RequestPtr& request,
                                          const engine::net::ResponsePtr& response) {
  // Set before any check, so transport failures and refusals count as an answer too.
  isInitCentralControl = true;
  auto deliver = [this](const CentralResponse::CentralApplication* result, const CentralError* error) {
    if (callback_) callback_(result, error);
  };
  if (!CheckResponseValidation(request, response)) {
    engine::log::Warning("Connecting Error OnFinishedInitialize");
    // Code "0" differs from the success code "1", so IsSuccess reports this error as a failure.
    // The error is a local object: the callback may use the pointer only during the call.
    CentralError error("0", "6173");
    deliver(nullptr, &error);
    return;
  }
  engine::log::Info("OnFinishedInitialize : {}", response->Text());
  auto parsed = engine::ParseJson(response->Text());
  // Text that is not a JSON object becomes an empty object, which fails the success test below and
  // is delivered as a refusal.
  engine::Json reply = parsed && parsed->is_object() ? std::move(*parsed) : engine::Json::object();
  if (!IsSuccess(reply)) {
    CentralError error(SystemManager::GetJsonNodeString(reply, "error"),
                       SystemManager::GetJsonNodeString(reply, "messageID"));
    deliver(nullptr, &error);
    return;
  }
  const engine::Json* client = SystemManager::GetJsonNode(reply, "packageClient");
  // Without packageClient the fields are read from an empty object. The conditional produces a
  // temporary, and binding it to the const reference keeps it alive to the end of the method.
  const engine::Json& node = client ? *client : engine::Json::object();
  const engine::Json* packageAD = SystemManager::GetJsonNode(reply, "packageAD");
  if (packageAD) engine::log::Info("packageAD exists");
  app = CentralResponse::CentralApplication(
      SystemManager::GetJsonNodeString(node, "client_status"), SystemManager::GetJsonNodeString(node, "url"),
      SystemManager::GetJsonNodeString(node, "project_id"), SystemManager::GetJsonNodeString(node, "install_url"),
      SystemManager::GetJsonNodeString(node, "privacy_url"), SystemManager::GetJsonNodeString(node, "terms_url"),
      SystemManager::GetJsonNodeString(node, "copyright_url"), SystemManager::GetJsonNodeInt(node, "text_version"));
  // Only "update" gives false; "close", or a status this client does not know, still gives true.
  isInService = app.clientStatus != CentralClientStatus::REQUIRE_UPDATE;
  // This has to follow the assignment of app, which resets packageAD to null, and precede delivery
  // so that the callback sees the ad settings.
  if (packageAD) app.packageAD = *packageAD;
  // Unlike the errors, this points to a member, whose contents the next successful reply replaces.
  deliver(&app, nullptr);
}

// No error at all counts as success, which matches the null error delivered with app.
bool CentralControl::IsSuccess(const CentralError* error) { return !error || error->resultCode == "1"; }

bool CentralControl::IsSuccess(const engine::Json& data) {
  return data.is_object() && SystemManager::GetJsonNodeString(data, "result") == "1";
}

void CentralControl::OpenInstallURL() {
  engine::log::Info("### OpenInstallURL : [{}]", app.installURL);
  if (app.installURL.empty() || !engine::services::Installed()) return;
  engine::services::Current().links->Open(app.installURL);
}

}  // namespace Vorlane
