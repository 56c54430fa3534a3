/*
 * Holds the account values of the run and updates them from server replies. LoginGameServer posts
 * the login; its callback stores the currency, then the account node, then marks the data as read
 * and signals it. Other replies enter through the Set methods, where a missing currency or mail
 * count leaves the held one alone. A change to primeCurrency made here is followed by a pass over
 * the registered gem counters. Both callbacks read NetworkLoader::checkingResultData only after
 * its two checks have passed.
 */
#include "game/core/UserManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/AuthManager.h"
#include "game/core/CommonConst.h"
#include "game/core/CurrencyIndicator.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/Preferences.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

// The first instance stays main; a later one is left alone.
void UserManager::Awake() {
  if (main) return;
  main = this;
  ListCoinIndicators.clear();
  ListGemIndicators.clear();
}

// The ad manager gets a function, not a copied flag, so a later change of hasNoAds counts. The
// reference is tested first: once this component is gone the answer is false.
void UserManager::Start() {
  if (AdManager* ads = AdManager::Instance.Get())
    ads->GetUserHasNoAdsFunc = [self = engine::Ref<UserManager>(this)] { return self && self->GetHasNoAds(); };
}

void UserManager::OnDestroy() {
  // A second instance that is destroyed must not clear the main one.
  if (main.Get() == this) main.Reset();
}

// ===== login

void UserManager::LoginGameServer() {
  engine::log::Info("<color=cyan>ConnectServer</color>");
  // Stays false if the request is not sent, fails or is refused, because only the callback's last
  // steps set it.
  completeReadUserData = false;
  const std::string& deviceId = engine::Runtime::Current().device().deviceId;
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = NetworkLoader::FUNC_LOGIN_CLIENT;
  body["device_id"] = deviceId;
  body["bundle_id"] = PackageSettings::Current().packageIdentifier;
  AuthManager* auth = AuthManager::Instance();
  // Without a platform identity the device id is sent in this field too.
  body["thirdparty_id"] = auth && auth->hasOrvanIdentifier ? AuthManager::PlayerId() : deviceId;
  if (!NetworkLoader::main) return;
  NetworkLoader::SendPost(engine::Bind(this, &UserManager::CallbackLoginServer), std::move(body), true, true);
}

void UserManager::CallbackLoginServer(const engine::net::RequestPtr& request,
                                      const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("Failed Login Server");
    return;
  }
  // A non-empty result means a refusal. Nothing has been stored yet, so the earlier account values
  // stay.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  engine::log::Info("CallbackLoginServer: {}", response->Text());
  engine::Json reply = NetworkLoader::checkingResultData;
  userJson = reply;
  // Both setters take the whole reply: the currency is at its top level, the account in a node
  // inside it.
  SetBankInfo(reply);
  SetUserInfo(reply);
  completeReadUserData = true;
  engine::ui::Signals::Send("OSTRA", "connectingDone", "");
  isSelectionTutorialClear = GetUserTutorialSelectionClear();
}

// Replaces the account as a whole. Without an "account" node userJson becomes an empty Json and
// the fields below are read from that, so pass only replies that carry the node.
void UserManager::SetUserInfo(const engine::Json& accountInfo) {
  const engine::Json* account = SystemManager::GetJsonNode(accountInfo, "account");
  userJson = account ? *account : engine::Json();
  const engine::Json& node = userJson;
  userKey = SystemManager::GetJsonNodeInt(node, "userkey");
  uid = SystemManager::GetJsonNodeString(node, "uid");
  gameName = SystemManager::GetJsonNodeString(node, "nickname");
  twitterMissionProgress = SystemManager::GetJsonNodeInt(node, "twitter_mission");
  reviewMissionProgress = SystemManager::GetJsonNodeInt(node, "review_mission");
  culture = SystemManager::GetJsonNodeString(node, CommonConst::COL_CULTURE);
}

// ===== replies that carry account updates

void UserManager::SetBankInfo(const engine::Json& j, bool /*refresh*/) {
  // Without this test a reply that omits the currency would overwrite the amount held.
  if (!SystemManager::GetJsonNode(j, CommonConst::PRIME_CURRENCY)) return;
  primeCurrency = SystemManager::GetJsonNodeInt(j, CommonConst::PRIME_CURRENCY);
  RefreshGemIndicators();
}

void UserManager::SetNotificationInfo(const engine::Json& j) {
  if (!SystemManager::GetJsonNode(j, UN_UNREAD_MAIL_COUNT)) return;
  unreadMailCount = SystemManager::GetJsonNodeInt(j, UN_UNREAD_MAIL_COUNT);
  OnRefreshUnreadMailCount(unreadMailCount);
}

void UserManager::SetRefreshInfo(const engine::Json& j) {
  notReceivedMailJson = j;
  SetBankInfo(j);
  SetPropertyData(j);
  SetNotificationInfo(j);
}

void UserManager::SetRefreshUserInfo(const engine::Json& j) {
  SetBankInfo(j);
  SetNotificationInfo(j);
  SetUserInfo(j);
  SystemManager::ShowOneButtonMessagePopupLocalize("6112");
}

void UserManager::CallbackNotRecievedMail(const engine::net::RequestPtr& request,
                                          const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("Failed CallbackNotRecievedMail");
    return;
  }
  // A refusal (not JSON, or a "result" of 0) keeps the list and the count that are held.
  if (!NetworkLoader::CheckResponseResult(response->Text(), false).empty()) {
    engine::log::Warning("the mail list was refused; the held list stays");
    return;
  }
  engine::log::Info("CallbackNotRecievedMail : {}", response->Text());
  notReceivedMailJson = NetworkLoader::checkingResultData;
  unreadMailCount = SystemManager::GetJsonNodeInt(notReceivedMailJson, UN_UNREAD_MAIL_COUNT);
  SetRefreshInfo(notReceivedMailJson);
  // Comes last, so the stored reply, the currency and the owned items are up to date when the mail
  // view fills its list.
  OnRequestMailList();
}

// ===== counters on screen

void UserManager::AddCoinIndicator(engine::Ref<CoinIndicator> indicator) {
  if (!indicator) return;
  // A counter that registers again is not listed twice but still gets the current amount.
  if (std::find(ListCoinIndicators.begin(), ListCoinIndicators.end(), indicator) == ListCoinIndicators.end())
    ListCoinIndicators.push_back(indicator);
  RefreshCoinIndicators();
}

void UserManager::AddGemIndicator(engine::Ref<GemIndicator> indicator) {
  if (!indicator) return;
  if (std::find(ListGemIndicators.begin(), ListGemIndicators.end(), indicator) == ListGemIndicators.end())
    ListGemIndicators.push_back(indicator);
  RefreshGemIndicators();
}

void UserManager::RefreshIndicators() {
  RefreshCoinIndicators();
  RefreshGemIndicators();
}

namespace {

// Destroyed counters go first; the rest hear the amount in list order.
template <class T, class F>
void RefreshAll(std::vector<engine::Ref<T>>& list, F&& refresh) {
  // Goes backward so that an erase shifts only entries already looked at.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  // A refresh must not add a counter to this list: growth could invalidate the loop's iterators.
  for (auto& indicator : list) refresh(*indicator);
}

}  // namespace

void UserManager::RefreshCoinIndicators() {
  RefreshAll(ListCoinIndicators, [this](CoinIndicator& indicator) { indicator.RefreshCoin(coin); });
}

void UserManager::RefreshGemIndicators() {
  RefreshAll(ListGemIndicators, [this](GemIndicator& indicator) { indicator.RefreshGem(primeCurrency); });
}

// ===== currencies and flags

void UserManager::SetEnergyInfo(int energy) {
  primeCurrency = energy;
  RefreshGemIndicators();
}

// A negative amount lowers the total: 50 with -20 gives 30. No limit is applied here.
void UserManager::AddEnergy(int energy) {
  primeCurrency += energy;
  RefreshGemIndicators();
}

void UserManager::SetPremiumPass() {
  engine::log::Info("PASS USER!!");
  hasPremiumPass = true;
  // The banner is hidden only while a GameManager exists; hasNoAds is a separate flag and does not
  // change.
  if (GameManager::main && AdManager::Instance.Get()) AdManager::Instance.Get()->HideBannerAd();
}

bool UserManager::CheckAccountLink() { return main && main->accountLink != "-"; }

std::string UserManager::GetUserNickname() const { return SystemManager::GetJsonNodeString(userJson, "nickname"); }

std::string UserManager::GetUserPinCode() const {
  return SystemManager::GetJsonNode(userJson, "uid") ? SystemManager::GetJsonNodeString(userJson, "uid") : "";
}

bool UserManager::CheckAdminUser() { return SystemManager::main && SystemManager::main->isTestVersion; }

void UserManager::SaveUserTutorialSelectionRecord() {
  // The record is kept in the preferences and mirrored in main, so the flag holds at once and a
  // later login can read it back.
  if (auto* prefs = Preferences()) prefs->SetInt(KEY_TUTORIAL_SELECTION, 1);
  if (main) main->isSelectionTutorialClear = true;
}

bool UserManager::GetUserTutorialSelectionClear() {
  auto* prefs = Preferences();
  return prefs && prefs->GetInt(KEY_TUTORIAL_SELECTION, 0) > 0;
}

void UserManager::SaveUID(const std::string& newUid) {
  // An empty id is turned away so that it cannot replace a stored one.
  if (newUid.empty()) {
    engine::log::Error("uid is null");
    return;
  }
  if (auto* prefs = Preferences()) prefs->SetString(KEY_UID, newUid);
}

// A row counts only if speaker and dlc match and its chapter is not past the limit, which is
// inclusive. With grants of 3 in chapter 1, 5 in chapter 2 and 10 in chapter 4, a call for chapter
// 2 gives 8. Without story data the sum is 0.
int UserManager::GetOtomeAbilitySumValue(const std::string& speaker, int chapterNumber, int dlcID) const {
  const engine::Json* rows = StoryManager::main ? StoryManager::main->GetRawStoryAbility() : nullptr;
  if (!rows || !rows->is_array()) return 0;
  int sum = 0;
  for (const auto& row : *rows) {
    if (SystemManager::GetJsonNodeString(row, "speaker") != speaker) continue;
    if (SystemManager::GetJsonNodeInt(row, "dlc_id") != dlcID) continue;
    if (SystemManager::GetJsonNodeInt(row, "chapter_number") > chapterNumber) continue;
    sum += SystemManager::GetJsonNodeInt(row, "add_value");
  }
  return sum;
}

}  // namespace Vorlane
