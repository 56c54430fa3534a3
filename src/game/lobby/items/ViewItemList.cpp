/*
 * Lists the inventory and lets the player give an item to the character in the lobby. The list
 * view makes and fills the slots and works out the collection gauge; each slot then runs its own
 * gift path of tap, confirm popup, server request and reply. The item is spent locally only after
 * the reply has been accepted. Slots draw from the shared item record, so a redraw after a gift
 * needs no new data.
 */
#include "game/lobby/items/ViewItemList.h"

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/SideUnlockData.h"

namespace Vorlane {
namespace {

// Items of this type cannot be given: a tap on one shows a popup with an empty callback and sends
// nothing.
constexpr std::string_view kKeyItem = "key";
// Shared by the popup text, the request and the local deduction, so that the three agree on the
// amount.
constexpr int kGiftQuantity = 1;

}  // namespace

// ===== one item

void ItemElement::Init(std::shared_ptr<ItemData> data) {
  // Colour comes back first, because a slot that is filled again may still be grey from a locked
  // item and setItemUI only turns grey on.
  if (thumbnailImage && thumbnailImage->targetImage) thumbnailImage->targetImage->SetGrey(false);
  node().SetActive(true);
  itemData = std::move(data);
  // The recipient is fixed when the slot is filled, not when it is tapped. Without a lobby manager
  // it is null, and a gift request then carries profile id 0.
  targetProfile = StoryLobbyManager::main ? StoryLobbyManager::main->currentProfile : nullptr;
  setItemUI();
}

void ItemElement::setItemUI() {
  if (!itemData) return;
  if (button) button->SetInteractable(true);
  engine::log::Info("count check : {}", itemData->hasItemCount);
  if (thumbnailImage) thumbnailImage->SetDownloadURL(itemData->iconURL, itemData->iconKey, false);
  SystemManager::SetText(textQuntity.Get(),
                         FormatText(SystemManager::GetLocalizedText("6727"), itemData->hasItemCount));
  // Three states follow from here. A count above 0 keeps the button live; a count of 0 on an
  // unlocked item keeps colour and count text but disables the button; a count of 0 on a locked
  // item also turns grey and has its count text replaced.
  if (itemData->hasItemCount > 0) return;
  if (button) button->SetInteractable(false);
  if (itemData->is_unlock) return;
  if (thumbnailImage && thumbnailImage->targetImage) thumbnailImage->targetImage->SetGrey(true);
  SystemManager::SetText(textQuntity.Get(), SystemManager::GetLocalizedText("6728"));
}

void ItemElement::OnClickItem() {
  if (!itemData) return;
  engine::log::Info("아이템 {}, '{}' 클릭", itemData->item_id, itemData->item_name);
  std::string speaker = targetProfile ? targetProfile->speaker : "";
  engine::log::Info("{}", speaker);
  auto sprite = thumbnailImage && thumbnailImage->targetImage ? thumbnailImage->targetImage->sprite() : nullptr;
  if (itemData->item_type == kKeyItem) {
    SystemManager::ShowItemConfirmPopup(sprite, itemData->item_name, SystemManager::GetLocalizedText("6732"), {}, true);
    return;
  }
  std::string message =
      FormatText(SystemManager::GetLocalizedText("6730"), itemData->item_name, kGiftQuantity, speaker);
  // The tap itself sends nothing: the request leaves only when the popup runs this callback.
  SystemManager::ShowItemConfirmPopup(sprite, message, SystemManager::GetLocalizedText("6741"),
                                      engine::Bind(this, &ItemElement::RequestUseGiftItem), false);
}

void ItemElement::RequestUseGiftItem() {
  engine::log::Info("<color=yellow>RequestUseGiftItem START</color>");
  engine::Json body = SystemManager::GetEmptyJSON();
  body["func"] = "useGiftItem";
  body[PopupPresentConfirm::ITEM_ID] = itemData->item_id;
  body["item_name"] = itemData->item_name;
  body[PopupPresentConfirm::PROFILE_ID] = targetProfile ? targetProfile->profile_id : 0;
  body["quantity"] = kGiftQuantity;
  NetworkLoader::SendPost(engine::Bind(this, &ItemElement::Callback), std::move(body), true, true);
}

void ItemElement::Callback(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("Callback");
    return;
  }
  // Anything but an empty result ends the gift here, with the item still unspent.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  // This is a reference into the loader's shared result, not a copy: it is valid for this reply
  // only after the check above and until another response is checked.
  const engine::Json& reply = NetworkLoader::checkingResultData;
  engine::log::Info("{}", response->Text());
  int value = SystemManager::GetJsonNodeInt(reply, "ability_value");
  int abilityID = SystemManager::GetJsonNodeInt(reply, "ability_id");
  int limit = SystemManager::GetJsonNodeInt(reply, "gift_limit_value");
  int current = SystemManager::GetJsonNodeInt(reply, "current_gift_value");
  engine::log::Info("check ability!!  [ abilityId:{} , abilityValue:{}]", abilityID, value);
  engine::log::Info("호감도 체크 : {}/{}", current, limit);
  std::string speaker = targetProfile ? targetProfile->speaker : "";
  // Both conditions are needed. A gain of 0 at 100/100 shows the alert and leaves the local item
  // unspent, while a gain of 5 that reaches 100/100, or a gain of 0 at 80/100, goes on to the
  // ability popup.
  if (value == 0 && current >= limit) {
    SystemManager::ShowSimpleAlert(speaker + "의 선물하기 호감도를 모두 채웠습니다.", false);
    return;
  }
  if (!StoryManager::main) return;
  // The abilities are updated before the popup looks one up by id, so the lookup works on the new
  // values.
  if (const engine::Json* ability = SystemManager::GetJsonNode(reply, "ability"))
    StoryManager::main->SetStoryAbilityDictionary(*ability, true);
  SystemManager::ShowAbilityPopup(StoryManager::main->GetAbilityDataByID(speaker, abilityID), speaker, value);
  // Spent before the redraw, so that the count text and the button reflect the gift just made.
  itemData->UseItem(kGiftQuantity);
  setItemUI();
  // Runs last, once both the abilities and the item have been updated, so the unlock check sees
  // the result of this gift.
  StoryManager::main->CheckSideEpisodeUnlock();
}

// ===== the list

void ViewItemList::OnStartView() {
  CommonView::OnStartView();
  InitItemList();
  // Has the last word on btnSpecialEpisode: it hides the button again, whatever InitItemList
  // decided, and shows it only for a valid side unlock that is open.
  InitSpeicalStory();
}

void ViewItemList::InitItemList() {
  engine::log::Info("### Init Item List ###");
  if (btnSpecialEpisode) btnSpecialEpisode->SetActive(false);
  for (auto& slot : itemList)
    if (slot) slot->node().SetActive(false);
  if (!StoryManager::main) return;
  const auto& items = StoryManager::main->inventoryItemList;
  // Slots are added but not removed, so a later start reuses them; the ones beyond the current
  // items stay hidden by the loop above. A missing maker or a null slot ends the growth.
  while (makeElement && itemList.size() < items.size()) {
    auto slot = makeElement();
    if (!slot) break;
    itemList.push_back(slot);
  }
  int collected = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= itemList.size()) {
      engine::log::Error("item 게임 오브젝트 부족");
      break;
    }
    if (itemList[i]) itemList[i]->Init(items[i]);
    engine::log::Info("check hasItem : $아이템 아이디 : {}, 획득 여부 : {}", items[i]->item_id, items[i]->hasItem);
    // Goes by the unlock flag and not by the amount held, so an unlocked item whose count is 0
    // still adds to the collection.
    if (items[i]->is_unlock) ++collected;
  }
  int total = static_cast<int>(items.size());
  // The cast keeps this from being an integer division: 3 of 4 gives 0.75 and not 0. An empty
  // inventory gives 0 without dividing by zero.
  if (special_gauge) special_gauge->SetValue(total > 0 ? static_cast<float>(collected) / total : 0.0f);
  SystemManager::SetText(textCollectionStatus.Get(),
                         FormatText(SystemManager::GetLocalizedText("6729"), collected, total));
  if (btnSpecialEpisode && total > 0 && collected == total) btnSpecialEpisode->SetActive(true);
}

void ViewItemList::InitSpeicalStory() {
  if (btnSpecialEpisode) btnSpecialEpisode->SetActive(false);
  itemCollectSideUnlock = StoryManager::main ? StoryManager::main->GetItemCollectSideUnlock() : nullptr;
  if (btnSpecialEpisode && itemCollectSideUnlock && itemCollectSideUnlock->IsValidData() &&
      itemCollectSideUnlock->is_unlock)
    btnSpecialEpisode->SetActive(true);
}

void ViewItemList::OnClickSpecialEpisode() { SystemManager::ShowSimpleAlertLocalize("6294", false); }

}  // namespace Vorlane
