/*
 * Drives the top bar and lets other views change it through static actions, so they need no
 * reference to it. Awake binds those actions, Start fills in the name and joins the two "Top"
 * signal streams, and enabling or disabling the bar afterwards joins or leaves them. Clicks go out
 * as signals, popups or a mail request.
 */
#include "game/lobby/frame/ViewCommonTop.h"

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/shop/ViewShop.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

using engine::ui::Signals;

// The actions are static, so the bar that wakes last takes them over from an earlier one.
void ViewCommonTop::Awake() {
  ActionUpdateUserName = engine::Bind(this, &ViewCommonTop::UpdateUserName);
  ActionUpdateNoticeNotify = engine::Bind(this, &ViewCommonTop::RefreshNoticeChanged);
  ActionControlLobbyOnOffGroup = engine::Bind(this, &ViewCommonTop::SetLobbyControlGroup);
  OnRefreshAccountLink = engine::Bind(this, &ViewCommonTop::RefreshAccountLink);
  ActionControlCurrencyBar = engine::Bind(this, &ViewCommonTop::SetCurrencyBar);
  // The notices' badge of the system: a new list since it was last opened.
  SystemManager::updateNoticeNotify = engine::Bind(this, &ViewCommonTop::RefreshNoticeChanged);
  for (auto* badge : {moreNotify.Get(), mailNotify.Get(), noticeNotify.Get()})
    if (badge) badge->SetActive(false);
}

void ViewCommonTop::Start() {
  UserManager::OnRefreshUnreadMailCount = engine::Bind(this, &ViewCommonTop::RefreshMailNotification);
  UpdateUserName(UserManager::main ? UserManager::main->gameName : "");
  started_ = true;
  Connect();
}

void ViewCommonTop::OnEnable() {
  // Before Start has run this does nothing, because Start makes the first connection itself.
  if (started_) Connect();
}

void ViewCommonTop::Connect() {
  // A nonzero id means the bar is connected. Connecting twice would run each handler twice and
  // lose the first id, which OnDisable needs to disconnect.
  if (saveStateReceiver_) return;
  saveStateReceiver_ =
      Signals::Stream("Top", "topSignalSaveState").Connect(engine::Bind(this, &ViewCommonTop::OnSaveState));
  recoverReceiver_ = Signals::Stream("Top", "topSignalRecover").Connect(engine::Bind(this, &ViewCommonTop::OnRecover));
}

void ViewCommonTop::OnDisable() {
  if (!saveStateReceiver_) return;
  Signals::Stream("Top", "topSignalSaveState").Disconnect(saveStateReceiver_);
  Signals::Stream("Top", "topSignalRecover").Disconnect(recoverReceiver_);
  // Zeroed so that the next Connect is not turned away by its guard.
  saveStateReceiver_ = recoverReceiver_ = 0;
}

void ViewCommonTop::OnStartView() { CommonView::OnStartView(); }

void ViewCommonTop::OnSaveState(const engine::ui::Signal&) { engine::log::Info("SavePreviousState"); }

void ViewCommonTop::UpdateUserName(const std::string& name) {
  // An empty name is replaced by text "4004" before it goes into the "4007" pattern.
  std::string shown = name.empty() ? SystemManager::GetLocalizedText("4004") : name;
  SystemManager::SetText(textGameName.Get(), FormatText(SystemManager::GetLocalizedText("4007"), shown));
}

void ViewCommonTop::RefreshMailNotification(int count) {
  for (auto* badge : {mailNotify.Get(), mailNotify2.Get()})
    if (badge) badge->SetActive(count > 0);
}

void ViewCommonTop::RefreshNoticeChanged(bool flag) {
  if (noticeNotify) noticeNotify->SetActive(flag);
}

void ViewCommonTop::RefreshAccountLink() {
  // The badge shows while the account is not linked; with no user manager it is switched off.
  if (moreNotify) moreNotify->SetActive(UserManager::main && !UserManager::CheckAccountLink());
}

void ViewCommonTop::SetLobbyControlGroup(bool flag) {
  // Outside the lobby there is no lobby manager, and the group is left as it is.
  if (StoryLobbyManager::main && leftVerticalGroup) leftVerticalGroup->SetActive(flag);
}

void ViewCommonTop::SetCurrencyBar(bool flag) {
  if (currencyBar) currencyBar->SetActive(flag);
}

void ViewCommonTop::OnClickShop() {
  engine::log::Info("OnClickShop in Top");
  Signals::Send("Common", "Shop", "");
}

void ViewCommonTop::OnClickMail() {
  // The mail view is opened from the reply, not from the click, so a failed request only leaves a
  // log entry.
  NetworkLoader::RequestUnreadMailList(
      engine::net::OnReply(*this,
                           [](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             // The account has run the transport check on this reply already.
                             if (response && response->IsSuccess())
                               Signals::Send("Common", "Mail", "");
                             else
                               engine::log::Error("Failed CallbackOpenMail");
                           }),
      true);
}

void ViewCommonTop::OnClickNotice() {
  // With no notice to show, the player gets an alert instead of an empty popup.
  if (!SystemManager::main || !SystemManager::main->HasNotice()) {
    SystemManager::ShowSimpleAlertLocalize("6747", false);
    return;
  }
  engine::log::Info("Notice Clicked!");
  SystemManager::ShowNoticePopup(true);
}

void ViewCommonTop::OnClickName() { SystemManager::ShowGameNamePopup(true); }

void ViewCommonTop::OnClickSetting() { SystemManager::ShowSettingPopup(); }

void ViewCommonTop::OnClickBack() {
  engine::log::Info("### TOP OnClickBack");
  // The action is not cleared here, so it runs on each press until its owner removes it. The tests
  // below come after it and see what it changed: with no game running or the shop open the press
  // ends here, a game in play asks first, and any other is ended at once.
  if (OnBackAction) OnBackAction();
  if (!GameManager::main || ViewShop::isShopActive) return;
  if (GameManager::main->isPlaying)
    GameManager::main->ShowQuitConfirm();
  else
    GameManager::main->EndGame();
}

}  // namespace Vorlane
