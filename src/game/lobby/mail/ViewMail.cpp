/*
 * Shows the user's mailbox and receives its mails, one at a time or all together. Opening the view
 * requests the unread list, and the OnRequestMailList hook leads to SetMailList, which draws the
 * list held by UserManager into reusable MailElement slots. Both kinds of receive reply pass
 * through TakeMailReply, which refreshes the held account state and fires the same hook, so the
 * list is redrawn before the player is told of the result. A mail's type decides whether its
 * receive request is sent at once or after a rewarded ad.
 */
#include "game/lobby/mail/ViewMail.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {
namespace {

constexpr int kHoursADay = 24;

// Reads the leading digits and gives 0 when there are none or the number does not fit an int: "12"
// gives 12, an empty text 0. A leading space also gives 0, since from_chars skips no blanks.
int ParseDecimal(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// "5091" days and hours, "5092" hours, "5093" under an hour; minutes are not shown.
std::string RemainingTime(int hour) {
  // 50 hours split into 2 days and 2 hours and take "5091"; 5 hours take "5092"; 0 or a negative
  // count falls through to "5093".
  int days = hour / kHoursADay, rest = hour % kHoursADay;
  if (hour >= kHoursADay) return FormatText(SystemManager::GetLocalizedText("5091"), days, rest);
  if (rest >= 1) return FormatText(SystemManager::GetLocalizedText("5092"), rest);
  return FormatText(SystemManager::GetLocalizedText("5093"), rest);
}

}  // namespace

bool TakeMailReply(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response,
                   const char* failure) {
  // Comes before any check, so the loading cover also goes away when the reply failed or was
  // refused.
  SystemManager::HideNetworkLoading();
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("{}", failure);
    return false;
  }
  // The server's verdict first: a refused receive keeps the list, the balance and the badges.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return false;
  // The account must take the reply before the hook runs, because SetMailList draws from
  // UserManager's notReceivedMailJson and would otherwise draw the old list.
  if (UserManager::main) UserManager::main->SetRefreshInfo(NetworkLoader::checkingResultData);
  if (ViewMail::OnRequestMailList) ViewMail::OnRequestMailList();
  return true;
}

// ===== one mail

void MailElement::InitMailInfo(const engine::Json& mail) {
  // Slots are reused, so each part of the slot that can be seen has to be set or hidden on every
  // path below; a part left alone would still show the previous mail.
  data = mail;
  node().SetActive(true);
  id = SystemManager::GetJsonNodeInt(mail, "id");
  item_id = SystemManager::GetJsonNodeInt(mail, "item_id");
  mailType = SystemManager::GetJsonNodeString(mail, "mail_type");
  quantity = SystemManager::GetJsonNodeInt(mail, "quantity");
  SystemManager::SetText(mailTitle.Get(),
                         SystemManager::GetLocalizedText(SystemManager::GetJsonNodeString(mail, "text_id")));
  hour = ParseDecimal(SystemManager::GetJsonNodeString(mail, REMAIN_HOURS));
  min = ParseDecimal(SystemManager::GetJsonNodeString(mail, REMAIN_MINS));

  connectedItem = StoryManager::main ? StoryManager::main->GetItemDataByID(item_id) : nullptr;
  // The title is already set and stays, and so does the slot itself; only the rest is emptied.
  // With both buttons off, this mail cannot be received from its slot.
  if (!connectedItem) {
    engine::log::Error("메일 : {} 연결된 아이템 없음!", id);
    // Nothing of the mail that had this slot before may stay: no icon, content, time or button.
    ClearContent();
    return;
  }

  // Prime currency shows its own icon with the bare amount and downloads nothing; any other item
  // loads its picture from the mail's icon fields. Each branch also turns off what the other
  // turned on.
  if (connectedItem->is_prime) {
    if (itemIcon) itemIcon->node().SetActive(false);
    SetActive(primeCurrencyIcon, true);
    if (textBaseCurrencyQuantity) textBaseCurrencyQuantity->node().SetActive(true);
    SystemManager::SetText(textBaseCurrencyQuantity.Get(), std::to_string(quantity));
  } else {
    currencyURL = SystemManager::GetJsonNodeString(mail, "icon_url");
    currencyKey = SystemManager::GetJsonNodeString(mail, "icon_key");
    if (itemIcon) {
      itemIcon->node().SetActive(true);
      itemIcon->SetDownloadURL(currencyURL, currencyKey, false);
    }
    SetActive(primeCurrencyIcon, false);
    if (textBaseCurrencyQuantity) textBaseCurrencyQuantity->node().SetActive(false);
  }
  currencyName = SystemManager::GetJsonNodeString(mail, "item_name");
  SystemManager::SetText(mailContent.Get(),
                         FormatText(SystemManager::GetLocalizedText("6104"), quantity, currencyName));
  // Exactly one of the two buttons is on, by the same test that OnClickReceiveMail makes.
  SetActive(buttonGeneralReceive, mailType != kAdCharge);
  SetActive(buttonAD, mailType == kAdCharge);
  SystemManager::SetText(remainTime.Get(), RemainingTime(hour));
}

void MailElement::ClearContent() {
  if (itemIcon) itemIcon->node().SetActive(false);
  SetActive(primeCurrencyIcon, false);
  if (textBaseCurrencyQuantity) textBaseCurrencyQuantity->node().SetActive(false);
  for (auto* label : {mailContent.Get(), remainTime.Get()})
    if (label) label->SetText("");
  SetActive(buttonGeneralReceive, false);
  SetActive(buttonAD, false);
  currencyName.clear();
  currencyURL.clear();
  currencyKey.clear();
}

void MailElement::OnClickReceiveMail() {
  if (mailType == kAdCharge)
    GetAdMail();
  else
    GetMail();
}

// The mail is requested only from OnRewardAD, once the ad reports a reward. An ad broken off
// leaves the mail in the box, to be tried again.
void MailElement::GetAdMail() {
  if (AdManager::Instance) AdManager::Instance->ShowRewardAdWithCallback(engine::Bind(this, &MailElement::OnRewardAD));
}

void MailElement::OnRewardAD(bool rewarded) {
  if (rewarded) GetMail();
}

void MailElement::GetMail() {
  SystemManager::ShowNetworkLoading(false);
  NetworkLoader::RequestSingleMail(engine::Bind(this, &MailElement::CallbackRecievedSingleMail), id);
}

void MailElement::CallbackRecievedSingleMail(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response) {
  // What the mail gave is kept first: the reply redraws the slots, this one among them.
  std::string type = mailType;
  // Must stay a copy: TakeMailReply can run InitMailInfo on this very element, and quantity would
  // then belong to another mail. If a mail of 30 is received and the next one holds 5, the popup
  // still says 30.
  int given = quantity;
  if (!TakeMailReply(request, response, "Failed CallbackRecievedSingleMail")) return;
  if (type == kAdCharge)
    SystemManager::ShowResourcePopup(FormatText(SystemManager::GetLocalizedText("6699"), given), given);
  else
    SystemManager::ShowSimpleAlertLocalize("80082", false);
}

// ===== the mailbox

void ViewMail::Start() { OnRequestMailList = engine::Bind(this, &ViewMail::SetMailList); }

void ViewMail::OnStartView() {
  CommonView::OnStartView();
  // A mailbox shown before its object started still takes the replies.
  OnRequestMailList = engine::Bind(this, &ViewMail::SetMailList);
  if (UserManager::main && UserManager::main->completeReadUserData) RequestMailList();
}

void ViewMail::OnHideView() {
  CommonView::OnHideView();
  // Runs on each hiding once the account has been read, whether or not a mail was received.
  if (UserManager::main && UserManager::main->completeReadUserData) NetworkLoader::requestUserAbility();
}

void ViewMail::RequestMailList() {
  engine::log::Info("<color=yellow>메일리스트 요청!</color>");
  // The callback is passed empty, since the redraw comes through OnRequestMailList and not from
  // this call.
  NetworkLoader::RequestUnreadMailList({}, true);
}

void ViewMail::SetMailList() {
  // A reply that arrives while the mailbox is hidden draws nothing; the next OnStartView asks for
  // the list again.
  if (!node().activeInHierarchy()) return;
  const engine::Json* list =
      UserManager::main ? SystemManager::GetJsonNode(UserManager::main->notReceivedMailJson, "mailList") : nullptr;
  // No account, no "mailList", a value that is not an array and an empty array all count as an
  // empty mailbox.
  bool empty = !list || !list->is_array() || list->empty();
  SetActive(mailScroll, !empty);
  SetActive(noMail, empty);
  if (empty) return;
  engine::log::Info("### SetMailList : {}", list->size());
  // Hides all slots first, since InitMailInfo turns on only those it fills: after eight mails, a
  // list of five leaves the last three hidden.
  for (auto& slot : mailElements)
    if (slot) slot->node().SetActive(false);
  // Slots are only ever added here, and later lists reuse them. A null slot ends the growth, and
  // the mails past the last slot are left undrawn.
  while (makeElement && mailElements.size() < list->size()) {
    auto slot = makeElement();
    if (!slot) break;
    mailElements.push_back(slot);
  }
  for (size_t i = 0; i < list->size() && i < mailElements.size(); ++i)
    if (mailElements[i]) mailElements[i]->InitMailInfo((*list)[i]);
}

void ViewMail::OnClickRecievedAllMail() {
  // The "no mail" node doubles as the record of an empty list, as SetMailList left it. Changing
  // when that node shows also changes when this request may be sent.
  if (noMail && noMail->activeSelf()) {
    SystemManager::ShowSimpleAlertLocalize("80065", false);
    return;
  }
  SystemManager::ShowNetworkLoading(false);
  NetworkLoader::RequestAllMail(engine::Bind(this, &ViewMail::CallbackRecievedAllMail));
}

void ViewMail::CallbackRecievedAllMail(const engine::net::RequestPtr& request,
                                       const engine::net::ResponsePtr& response) {
  if (TakeMailReply(request, response, "Failed CallbackRecieveAllMail"))
    SystemManager::ShowSimpleAlertLocalize("80063", false);
}

}  // namespace Vorlane
