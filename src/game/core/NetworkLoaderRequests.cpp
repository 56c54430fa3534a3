/*
 * Builds the game-server requests for store products, purchases, DLC details, the player's ability
 * data and mail, and hands each to SendPost with the handler that will read its reply. RequestBody
 * puts the func name in, further fields follow, and the body is then moved away. The last two
 * arguments of SendPost say whether the call is synchronous and whether it joins the pending list
 * that CheckServerWork reads. Replies arrive later through the handler, so nothing here returns
 * data to its caller.
 */
#include "engine/core/Log.h"
#include "game/core/BillingManager.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// A handler that lives as long as the manager it calls.
template <class T>
NetworkLoader::ReplyHandler To(const engine::Ref<T>& owner,
                               void (T::*method)(const NetworkLoader::RequestPtr&, const NetworkLoader::ResponsePtr&)) {
  // Without a manager the handler stays empty. The request still goes out, and Send routes its
  // reply to OnResponseEmptyPostProcess.
  if (!owner) return {};
  return engine::Bind(owner, method);
}

}  // namespace

void NetworkLoader::RequestGameProductList() {
  engine::Json body = NetworkLoader::RequestBody("getStoreProductList");
  body["lang"] = SystemManager::CurrentLanguage();
  SendPost(To(BillingManager::main, &BillingManager::OnRequestGameProductList), std::move(body), false, true);
}

void NetworkLoader::RequestUserPurchaseHistory() {
  SendPost(To(BillingManager::main, &BillingManager::OnRequestUserPurchaseHistory),
           NetworkLoader::RequestBody("getUserPurchaseHistory"), false, true);
}

void NetworkLoader::RequestDLCDetail(int dlcID, ReplyHandler callback) {
  engine::Json body = NetworkLoader::RequestBody("getDetailDLC");
  body["dlc_id"] = dlcID;
  SendPost(std::move(callback), std::move(body), false, true);
}

// Stays off the pending list, so CheckServerWork does not wait for this reply.
void NetworkLoader::requestUserAbility() {
  SendPost(ReplyHandler::Free(&OnFinishedRequestUserAbility), NetworkLoader::RequestBody("requestUserAbility"), false,
           false);
}

void NetworkLoader::OnFinishedRequestUserAbility(const RequestPtr& request, const ResponsePtr& response) {
  // The transport check first: without a reply there is nothing to read.
  if (!CheckResponseValidation(request, response)) return;
  // An empty string means the server accepted the request. For a refusal the popup has already
  // been shown, because showMessage is true.
  if (!CheckResponseResult(response->Text(), true).empty()) return;
  auto reply = engine::ParseJson(response->Text());
  const engine::Json* ability = reply ? SystemManager::GetJsonNode(*reply, CommonConst::NODE_USER_ABILITY) : nullptr;
  if (!ability) {
    engine::log::Error("OnFinishedRequestUserAbility Error");
    return;
  }
  engine::log::Info("OnFinishedRequestUserAbility");
  if (StoryManager::main) StoryManager::main->SetStoryAbilityDictionary(*ability, true);
}

void NetworkLoader::RequestUnreadMailList(ReplyHandler callback, bool sync) {
  // The account reads the reply first, then the caller's own handler runs.
  auto handler = ReplyHandler::Free([callback = std::move(callback)](const RequestPtr& req, const ResponsePtr& res) {
    // With no account to check the transport first, the caller's handler gets the reply in
    // whatever state it ended and must check it itself.
    if (!UserManager::main) {
      callback(req, res);
      return;
    }
    UserManager::main->CallbackNotRecievedMail(req, res);
    // A transport failure was counted and resent by the account's check; the resend's reply comes back.
    if (req->state() == engine::net::RequestState::Finished) callback(req, res);
  });
  // The one flag fills both arguments: a background fetch (false) hides the loading indicator and
  // is not listed as pending.
  SendPost(std::move(handler), NetworkLoader::RequestBody(FUNC_MAIL_LIST), sync, sync);
}

void NetworkLoader::RequestSingleMail(ReplyHandler callback, int mailID) {
  engine::Json body = NetworkLoader::RequestBody(FUNC_MAIL_SINGLE_READ);
  body["id"] = mailID;
  SendPost(std::move(callback), std::move(body), true, true);
}

void NetworkLoader::RequestAllMail(ReplyHandler callback) {
  SendPost(std::move(callback), NetworkLoader::RequestBody(FUNC_MAIL_ALL_READ), true, true);
}

}  // namespace Vorlane
