#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/UserManager.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class ImageRequireDownload;
class ItemData;

// One mail of the mailbox: its title, what it carries, how long it is kept, and the button that
// receives it (after a rewarded ad for an "ad_charge" mail).
class MailElement : public engine::Component {
 public:
  static constexpr std::string_view REMAIN_HOURS = "remain_hours";
  static constexpr std::string_view REMAIN_MINS = "remain_mins";
  static constexpr std::string_view kAdCharge = "ad_charge";

  engine::Json data;
  engine::Ref<ImageRequireDownload> itemIcon;
  engine::Ref<engine::text::Label> mailTitle, mailContent, remainTime;
  engine::Ref<engine::Node> primeCurrencyIcon;
  engine::Ref<engine::text::Label> textBaseCurrencyQuantity;
  std::string currencyName, currencyURL, currencyKey;
  engine::Ref<engine::Node> buttonGeneralReceive, buttonAD;
  std::string mailType;
  int id = 0, item_id = 0;
  std::shared_ptr<ItemData> connectedItem;
  int quantity = 0, hour = 0, min = 0;

  void InitMailInfo(const engine::Json& mail);
  void OnClickReceiveMail();
  void GetAdMail();
  void OnRewardAD(bool rewarded);
  void GetMail();
  void CallbackRecievedSingleMail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 private:
  void ClearContent();
};

// The mailbox: the mails the server keeps for the user, received one by one or all at once.
class ViewMail : public CommonView {
 public:
  // The account's hook through which a new mail reply redraws the list of the mailbox started last.
  static inline engine::Callback& OnRequestMailList = UserManager::OnRequestMailList;

  std::vector<engine::Ref<MailElement>> mailElements;
  engine::Ref<engine::Node> mailScroll;
  engine::Ref<engine::Node> noMail;
  // Makes one more slot when the mails outnumber those laid out; unset: the slots bound the list.
  std::function<engine::Ref<MailElement>()> makeElement;

  void OnStartView() override;
  void OnHideView() override;
  void RequestMailList();
  void SetMailList();
  void OnClickRecievedAllMail();
  void CallbackRecievedAllMail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 protected:
  void Start() override;
};

// A receive reply that the server refused (not JSON, or a "result" other than 1) shows its message
// and changes nothing; otherwise the reply becomes the held mail state and the mailbox redraws.
bool TakeMailReply(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response,
                   const char* failure);

}  // namespace Vorlane
