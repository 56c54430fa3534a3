/*
 * Turns a JSON body into an HTTP request for the game server. RequestBody starts the object,
 * SendPost and SendPatch settle the loading indicator, and Send adds the common fields, lists the
 * func name as pending when asked and passes the request to the HTTP client. Send needs both the
 * loader's main instance and a client, and logs a warning and returns when either is absent. The
 * caller's handler runs when the reply arrives.
 */
#include <array>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"

namespace Vorlane {
namespace {

// Values that identify the device or the account, or that are worth something: never in the log.
constexpr std::array<std::string_view, 4> kMaskedKeys = {"device_id", "thirdparty_id", "rwtid", "coupon_code"};
constexpr std::string_view kMask = "***";

}  // namespace

engine::Json NetworkLoader::RequestBody(std::string_view func) {
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = func;
  return body;
}

// Fields set here replace those of the same name already in the body, so the "lang" that
// RequestGameProductList adds is written again. Without a UserManager the user key is 0 and the
// culture is empty, so a body can be built before one exists.
void NetworkLoader::SetBaseParams(engine::Json& body) {
  const PackageSettings& package = PackageSettings::Current();
  body[std::string(CommonConst::COL_USERKEY)] = UserManager::main ? UserManager::main->userKey : 0;
  body[std::string(COL_BUILD)] = package.packageIdentifier;
  body[std::string(COL_COUNTRY)] = "XX";
  body["lang"] = SystemManager::CurrentLanguage();
  body[std::string(COL_OS)] = package.editor ? std::string("Editor") : package.os;
  body[std::string(CommonConst::COL_PROJECT_ID)] = SystemManager::main ? SystemManager::main->packageProjectID : 0;
  body["ver"] = package.appVersion;
  body["localTime"] = engine::Runtime::Current().clock().LocalNow().Format();
  body[std::string(COL_CULTURE)] = UserManager::main ? UserManager::main->culture : std::string();
}

std::string NetworkLoader::MaskedForLog(const engine::Json& body) {
  if (!body.is_object()) return engine::DumpJson(body);
  // Masks a copy, so the body itself keeps its real values. The keys are looked up at the top
  // level: {"device_id":"abc"} is logged as {"device_id":"***"}, while a null stays null and shows
  // that no value was set.
  engine::Json shown = body;
  for (std::string_view key : kMaskedKeys)
    if (auto it = shown.find(key); it != shown.end() && !it->is_null()) *it = kMask;
  return engine::DumpJson(shown);
}

void NetworkLoader::SendPost(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList) {
  // A synchronous POST leaves the loading indicator as it stands, whereas a synchronous PATCH
  // turns it on.
  if (!isSync) SystemManager::HideNetworkLoading();
  Send(engine::net::Method::Post, std::move(callback), std::move(sendingData), addList);
}

void NetworkLoader::SendPatch(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList) {
  if (isSync)
    SystemManager::ShowNetworkLoading(false);
  else
    SystemManager::HideNetworkLoading();
  Send(engine::net::Method::Patch, std::move(callback), std::move(sendingData), addList);
}

void NetworkLoader::Send(engine::net::Method method, ReplyHandler callback, engine::Json sendingData, bool addList) {
  if (!main) {
    engine::log::Warning("no game-server client: {} not sent", MaskedForLog(sendingData));
    return;
  }
  NetworkLoader& loader = *main;
  loader.requestURL = loader.url + std::string(CommonConst::CLIENT_URL);
  // A body of another kind, such as an array, gives way to an empty object, because SetBaseParams
  // assigns its fields by key.
  if (!sendingData.is_object()) sendingData = engine::Json::object();
  SetBaseParams(sendingData);
  if (addList) {
    // RemovePending later searches for this same name, so a body without a string under the func
    // key is sent unlisted.
    if (auto it = sendingData.find(CommonConst::FUNC); it != sendingData.end() && it->is_string())
      loader.ListNetwork.push_back(it->get<std::string>());
  }

  std::string text = engine::DumpJson(sendingData);
  auto request = engine::net::Request::Make(method, loader.requestURL);
  request->SetHeader("Content-Type", "application/json; charset=UTF-8");
  request->body = text;
  request->connectTimeout = kConnectTimeoutSeconds;
  request->timeout = kTimeoutSeconds;
  request->tag = text;
  engine::log::Info("{}{}",
                    method == engine::net::Method::Patch ? ">> PATCH : " : ">> POST : ", MaskedForLog(sendingData));
  if (!engine::net::Client::Exists()) {
    engine::log::Warning("no HTTP client: {} not sent", loader.requestURL);
    return;
  }
  // A reply nobody hears still passes the transport check, so that a listed request always leaves the
  // pending list (and a caller that went away does not leave the scenes waiting).
  engine::net::Client::Current().Send(
      request, ReplyHandler::Free([callback = std::move(callback)](const RequestPtr& req, const ResponsePtr& res) {
        if (callback)
          callback(req, res);
        else
          OnResponseEmptyPostProcess(req, res);
      }));
}

}  // namespace Vorlane
