#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Signals.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The top bar of the lobby (and of the story scene): the player's name, the currency counter, the
// shop, mail, notice and settings buttons with their badges, and the back button.
class ViewCommonTop : public CommonView {
 public:
  // Run first by the back button when set; the episode end view and the intermission clear it.
  static inline engine::Callback OnBackAction;
  static inline engine::Callback OnRefreshAccountLink;
  static inline engine::Action<bool> ActionControlLobbyOnOffGroup;
  static inline engine::Action<bool> ActionControlCurrencyBar;
  static inline engine::Action<const std::string&> ActionUpdateUserName;
  static inline engine::Action<bool> ActionUpdateNoticeNotify;

  engine::Ref<engine::Node> currencyBar;
  engine::Ref<engine::Node> moreNotify, mailNotify, mailNotify2, noticeNotify;
  engine::Ref<engine::Node> leftVerticalGroup;
  engine::Ref<engine::text::Label> textGameName;

  void OnStartView() override;
  void UpdateUserName(const std::string& name);
  void RefreshMailNotification(int count);
  void RefreshNoticeChanged(bool flag);
  void RefreshAccountLink();
  void SetLobbyControlGroup(bool flag);
  void SetCurrencyBar(bool flag);

  void OnClickShop();
  void OnClickMail();
  void OnClickNotice();
  void OnClickName();
  void OnClickSetting();
  void OnClickBack();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSaveState(const engine::ui::Signal& signal);
  void OnRecover(const engine::ui::Signal& signal) {}
  void Connect();
  int saveStateReceiver_ = 0, recoverReceiver_ = 0;
  bool started_ = false;
};

}  // namespace Vorlane
