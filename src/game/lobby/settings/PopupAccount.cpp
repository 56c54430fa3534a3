#include "game/lobby/settings/PopupAccount.h"

#include "engine/core/Log.h"
#include "game/core/AuthManager.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void PopupAccount::Start() {
  RefreshPopupAccount = engine::Callback(*this, [this] { OnEnable(); });
  SystemManager::refreshPopupAccount = RefreshPopupAccount;
}

void PopupAccount::OnEnable() {
  if (buttonApple) buttonApple->node().SetActive(false);
  if (buttonGoogle) buttonGoogle->node().SetActive(true);
  UpdateUI();
}

void PopupAccount::UpdateUI() {
  engine::log::Info("### PopupAccount UpdateUI");
  std::string ids = AuthManager::Instance() ? AuthManager::Instance()->playerExternalIds : "";
  bool linked = !ids.empty();
  if (groupNotLink) groupNotLink->SetActive(!linked);
  if (groupLinked) groupLinked->SetActive(linked);
  if (linked && linkIcon) {
    bool google = ids.find("google") != std::string::npos || ids.find("Google") != std::string::npos;
    linkIcon->SetSprite(google ? spriteGoogle : spriteApple);
  }
}

void PopupAccount::OnClickGoogle() {
  if (AuthManager::Instance()) AuthManager::Instance()->LoginGoogle();
}

void PopupAccount::OnClickApple() {
  if (AuthManager::Instance()) AuthManager::Instance()->LoginApple();
}

void PopupAccount::OnDestroy() {
  // The settings come back behind the account popup, unless the scene itself is going.
  if (node().parent() && !node().parent()->IsDestroying()) SystemManager::ShowSettingPopup();
  RefreshPopupAccount.Reset();
  SystemManager::refreshPopupAccount.Reset();
}

}  // namespace Vorlane
