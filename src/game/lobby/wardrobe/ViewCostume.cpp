/*
 * Fills the wardrobe with one character's costumes, puts owned ones on, offers the others for sale
 * and changes the lobby's main character. A change of the standing character reaches ViewCostume
 * through its static ActionChangeSpeaker, which hides the old slots and fills them again from
 * StoryManager. A tap on a slot leads either to the lobby and the server or to PopupBuyDress,
 * which marks the same shared ItemData as owned once a purchase succeeds. SpeakerToggle asks
 * StoryLobbyManager for another standing character, and PopupCharacterChange reads which toggle is
 * on.
 */
#include "game/lobby/wardrobe/ViewCostume.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Popups.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/story/records/DressData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"

namespace Vorlane {

// Korean for "no linked profile"; SpeakerToggle::OnToggle shows it when the speaker has no valid
// profile.
constexpr const char* kNoProfile = "연결된 프로필 없음";

void SetMainLobbyCharacter(const std::string& speaker) {
  engine::Json body = NetworkLoader::RequestBody("setLobbyMainCharacter");
  body["speaker"] = speaker;
  // The reply handler is bound to no component and captures nothing, so it does not depend on the
  // view that asked still being there.
  NetworkLoader::SendPost(
      engine::net::OnReply::Free([](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
        if (NetworkLoader::CheckResponseValidation(request, response))
          NetworkLoader::CheckResponseResult(response->Text(), true);
      }),
      body, false, false);
  // The records change at once; the server's answer is only checked.
  if (StoryManager::main) StoryManager::main->SetNewMainLobbySpeakerCostume(speaker);
  SystemManager::ShowSimpleAlertLocalize("6529", false);
}

// --- one costume

void CustomDressItem::SetDress(std::shared_ptr<DressData> dress, bool currentDress) {
  // Both marks go off before the data is looked at, because slots are used again for other
  // costumes: with a null dress or item the slot stays visible, but without the marks of the last
  // one.
  node().SetActive(true);
  if (activeBox) activeBox->SetActive(false);
  if (lockBox) lockBox->SetActive(false);
  dressData = std::move(dress);
  itemData = dressData ? dressData->itemData : nullptr;
  if (!itemData) return;
  if (iconImage) iconImage->SetDownloadURL(itemData->iconURL, itemData->iconKey, false);
  SystemManager::SetText(textName.Get(), itemData->item_name);
  if (lockBox) lockBox->SetActive(!itemData->hasItem);
  if (activeBox) activeBox->SetActive(currentDress);
}

// The lock is worked out again from hasItem, so moving the worn mark also brings the lock up to
// date. A slot without item data shows no lock.
void CustomDressItem::SetActiveBox(bool flag) {
  if (activeBox) activeBox->SetActive(flag);
  if (lockBox) lockBox->SetActive(itemData && !itemData->hasItem);
}

void CustomDressItem::SetLockBoxActive(bool isActive) {
  if (lockBox) lockBox->SetActive(isActive);
}

void CustomDressItem::OnClickDressItem() {
  auto* lobby = StoryLobbyManager::main.Get();
  // Taps are dropped while the standing character or the background loads, so ChangeDress is not
  // called in the middle of a load. Without a lobby the choice is still sent to the server.
  if (lobby && (lobby->isMainStaningCharacterLoading || lobby->isMainBackgroundLoading)) return;
  if (!dressData || !itemData) return;
  if (!itemData->hasItem) {
    engine::log::Info("{} is {}", itemData->item_name, itemData->product_type);
    // The popup is given the slot itself and not just the item, so that it can take the lock off
    // after the purchase.
    SystemManager::ShowBuyDressPopup(engine::Ref<CustomDressItem>(*this));
    return;
  }
  // The lobby changes before the request is sent, and the empty reply handler ignores the server's
  // answer.
  if (lobby) lobby->ChangeDress(*this);
  engine::Json body = NetworkLoader::RequestBody("setLobbyCharacterDress");
  body["speaker"] = dressData->speaker;
  body["dress_id"] = dressData->dress_id;
  NetworkLoader::SendPost(
      engine::net::OnReply::Free([](const engine::net::RequestPtr&, const engine::net::ResponsePtr&) {}), body, false,
      false);
}

// --- the wardrobe

ViewCostume::ViewCostume() {
  // The action is static, so a newly built ViewCostume replaces the one before it as the listener.
  ActionChangeSpeaker =
      engine::Action<const std::string&>(*this, [this](const std::string& s) { ChangeCostumeList(s); });
}

void ViewCostume::OnStartView() {
  CommonView::OnStartView();
  auto* lobby = StoryLobbyManager::main.Get();
  if (!lobby) return;
  if (!lobby->isLobbyStandingInited) {
    StartRoutine(FillWhenStandingReady());
    return;
  }
  FillForStanding();
}

engine::Routine ViewCostume::FillWhenStandingReady() {
  // The wait also ends when the lobby manager goes away, hence the second check: FillForStanding
  // uses the pointer without testing it.
  co_await engine::Until([] { return !StoryLobbyManager::main || StoryLobbyManager::main->isLobbyStandingInited; });
  if (StoryLobbyManager::main) FillForStanding();
}

void ViewCostume::FillForStanding() {
  auto* lobby = StoryLobbyManager::main.Get();
  // ChangeCostumeList does nothing while the node or its canvas is inactive; the direct
  // SetCostumeList has no such test and fills the slots in that case too.
  ChangeCostumeList(lobby->currentSpeaker);
  SetCostumeList(lobby->currentSpeaker);
  for (auto& toggle : listSpeakerToggle)
    if (toggle && toggle->speaker == lobby->currentSpeaker) {
      if (toggle->uiToggle) toggle->uiToggle->SetIsOn(true, true, true);
      break;
    }
}

void ViewCostume::ChangeCostumeList(const std::string& speaker) {
  if (!node().activeInHierarchy() || (canvas && !canvas->activeInHierarchy())) return;
  // Hiding comes first because SetCostumeList touches only the slots it needs: going from 5
  // costumes to 3 would otherwise leave slots 3 and 4 showing the last character's.
  InitCostumeList();
  SetCostumeList(speaker);
}

void ViewCostume::InitCostumeList() { listCostume.HideAll(); }

void ViewCostume::SetCostumeList(const std::string& speaker) {
  // Stored before the checks, so currentSpeaker names the requested character even when no
  // costumes are found for them.
  currentSpeaker = speaker;
  if (speaker.empty()) {
    SystemManager::ShowDebugErrorMessage("speaker 정보 없음 (ViewCostume SetCostumeList)", "SetCostumeList", true,
                                         false);
    return;
  }
  currentDressList = StoryManager::main ? StoryManager::main->GetSpeakerAllDress(speaker) : nullptr;
  if (!currentDressList || currentDressList->empty()) {
    SystemManager::ShowDebugErrorMessage(speaker + "의 코스튬 정보 없음 (ViewCostume SetCostumeList)", "SetCostumeList",
                                         true, false);
    return;
  }
  engine::log::Info("대상 캐릭터의 의상 리스트 개수 : {}", currentDressList->size());
  // A list that is not null can only have come from StoryManager::main, so the pointer needs no
  // further test from here on.
  currentLobbyCostume = StoryManager::main->GetLobbyCostume(speaker);
  size_t k = 0;
  // k counts only the costumes shown, so skipped ones leave no gap: with valid, invalid, valid the
  // first goes to slot 0 and the third to slot 1.
  for (auto& dress : *currentDressList) {
    if (!dress || !dress->itemData || !dress->itemData->IsValidData()) continue;
    // Slots are made as the costumes need them, so every costume can be reached.
    listCostume.Reserve(k + 1);
    if (k >= listCostume.size()) break;
    // Worn is decided by pointer, so the lobby costume has to refer to the very DressData object
    // held in the list, not to an equal copy.
    bool worn = currentLobbyCostume && currentLobbyCostume->dressData == dress;
    if (auto* slot = listCostume[k]) slot->SetDress(dress, worn);
    ++k;
  }
  currentMainSpeaker = StoryManager::main->GetMainLobbyCostumeSpeaker();
}

// currentMainSpeaker is the value read when the list was last filled; if it is the speaker on
// show, nothing is sent.
void ViewCostume::OnClickSetMain() {
  if (currentMainSpeaker == currentSpeaker) return;
  SetMainLobbyCharacter(currentSpeaker);
}

// --- the speaker toggle

void SpeakerToggle::OnEnable() {
  // Cleared first, so a toggle with no speaker or no valid profile counts as not ready. The
  // profile is looked up again each time the toggle is enabled.
  isInited = false;
  if (speaker.empty()) return;
  profile = StoryManager::main ? StoryManager::main->GetSpeakerProfile(speaker) : nullptr;
  isInited = profile && profile->isValidData();
}

void SpeakerToggle::OnToggle() {
  // Leaving here keeps isToggleOn as it was, so a toggle without a profile is not picked up by
  // PopupCharacterChange::SelectedSpeaker.
  if (!isInited) {
    SystemManager::ShowSimpleAlert(kNoProfile, false);
    return;
  }
  if (isCostume) {
    engine::log::Info("옷장 토글!! {} 활성화!!!", speaker);
    if (outLine) outLine->SetSprite(selectedOutLine);
  } else {
    engine::log::Info("데이터 토글!! {} 활성화!!!", speaker);
    if (onFrame) onFrame->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
  }
  if (StoryLobbyManager::main) StoryLobbyManager::main->ChangeStandingSpeaker(speaker);
  isToggleOn = true;
}

void SpeakerToggle::OffToggle() {
  if (isCostume) {
    engine::log::Info("옷장 토글!! {} 비활성화!!!", speaker);
    if (outLine) outLine->SetSprite(commonLine);
  } else {
    engine::log::Info("데이터 토글!! {} 비활성화!!!", speaker);
    if (onFrame) onFrame->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  }
  isToggleOn = false;
}

void SpeakerToggle::SetActiveToggle(bool flag) {
  if (uiToggle) uiToggle->SetInteractable(flag);
}

// --- the purchase popup

std::shared_ptr<ItemData> PopupBuyDress::Item() const { return slot_ ? slot_->itemData : nullptr; }

void PopupBuyDress::InitPopup() {
  isPurchasable = false;
  // The tapped slot is copied on opening, so a later change of the static selectedDress does not
  // alter what this popup sells.
  slot_ = selectedDress;
  auto item = Item();
  if (!item) return;
  if (previewImage) previewImage->SetDownloadURL(item->imageURL, item->imageKey, false);
  if (thumbnailImage) thumbnailImage->SetDownloadURL(item->iconURL, item->iconKey, false);
  // Price, its icon and the "cannot buy" text all start hidden; the code below turns on either the
  // first two or the last.
  for (auto* part : {textPrice ? &textPrice->node() : nullptr, priceIcon.Get(), textCantPurchase.Get()})
    if (part) part->SetActive(false);
  if (textPrice) textPrice->SetText(fmt::format("{}", item->price));
  // A figure reads left to right in every language, so it keeps the label's own direction.
  if (textAbilityPercent) textAbilityPercent->SetText(fmt::format("{}%", item->ability_percent));
  SystemManager::SetText(textName.Get(), item->item_name);
  // A coupon costume cannot be bought here: isPurchasable stays false, and OnClickBuy tests the
  // product type again for itself.
  if (item->product_type == "coupon") {
    if (textCantPurchase) textCantPurchase->SetActive(true);
    return;
  }
  if (textPrice) textPrice->node().SetActive(true);
  if (priceIcon) priceIcon->SetActive(true);
  isPurchasable = true;
}

void PopupBuyDress::OnClickBuy() {
  auto item = Item();
  // isWaitingResponse lets one purchase run at a time; OnCompleteBuy clears it.
  if (isWaitingResponse || !item || item->product_type == "coupon") return;
  // The balance is tested before anything is sent; a player who cannot pay the price is pointed to
  // the shop instead.
  if (!UserManager::main || !UserManager::main->CheckEnergyProperty(item->price)) {
    SystemManager::ShowRedirectShopPopup();
    return;
  }
  engine::Json body = NetworkLoader::RequestBody("buyCostume");
  body["item_id"] = item->item_id;
  NetworkLoader::SendPost(
      engine::net::OnReply(*this,
                           [this](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             OnCompleteBuy(request, response);
                           }),
      body, true, true);
  isWaitingResponse = true;
}

void PopupBuyDress::OnCompleteBuy(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
  // Cleared before the checks, so that the button works again after a failed purchase.
  isWaitingResponse = false;
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  engine::log::Info("### OnCompleteBuy : {}", response->Text());
  // An empty string means success here. checkingResultData is read only after this call, as it
  // holds the reply that was checked.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  const engine::Json& reply = NetworkLoader::checkingResultData;
  if (UserManager::main) UserManager::main->SetBankInfo(reply);
  // The item is shared with the slot's DressData, so the wardrobe sees it as owned the next time
  // it fills its slots. The slot on show is unlocked separately below.
  if (auto item = Item()) {
    item->hasItem = true;
    item->hasItemCount = 1;
  }
  if (slot_) slot_->SetLockBoxActive(false);
  if (const auto* ability = SystemManager::GetJsonNode(reply, "ability"); ability && StoryManager::main)
    StoryManager::main->SetStoryAbilityDictionary(*ability, true);
  if (auto* popup = node().GetInParent<engine::ui::Popup>().Get()) popup->Close();
  SystemManager::ShowSimpleAlertLocalize("6542", true);
}

// --- the character change popup

void PopupCharacterChange::OnEnable() {
  // Skipped on the first enabling, when Start does the work; each later opening comes through
  // here.
  if (started_) SwitchOnMain();
}

void PopupCharacterChange::Start() {
  started_ = true;
  SwitchOnMain();
}

void PopupCharacterChange::SwitchOnMain() {
  std::string main = StoryManager::main ? StoryManager::main->GetMainLobbyCostumeSpeaker() : "";
  for (auto& toggle : listToggle)
    if (toggle && toggle->speaker == main && toggle->uiToggle) toggle->uiToggle->SetIsOn(true, true, true);
}

std::string PopupCharacterChange::SelectedSpeaker() const {
  // The first toggle that is on wins. An empty string means that none is, and ChangeMainCharacter
  // then does nothing.
  for (auto& toggle : listToggle)
    if (toggle && toggle->isToggleOn) return toggle->speaker;
  return "";
}

void PopupCharacterChange::ChangeMainCharacter() {
  std::string selected = SelectedSpeaker();
  // The main speaker is read afresh, so choosing the character who already holds the place sends
  // no request.
  std::string main = StoryManager::main ? StoryManager::main->GetMainLobbyCostumeSpeaker() : "";
  if (selected.empty() || selected == main) return;
  SetMainLobbyCharacter(selected);
}

}  // namespace Vorlane
