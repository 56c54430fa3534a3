/*
 * Shows the story packs as a list of banners, one pack's detail, and one pack's memories and
 * endings. A tapped banner requests the pack's detail, hands the answer to DLCManager and signals
 * the detail to open; the detail and memory views then read the chosen pack from DLCManager's
 * currentDLC. The list and the detail also register refresh callbacks with DLCManager, so their
 * fill methods run again outside the normal opening and must cope with being repeated. Whether a
 * pack is owned is read from its record on each fill, not kept in the views.
 */
#include "game/lobby/packs/ViewDLC.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {
namespace {

constexpr std::string_view kPaid = "paid";
constexpr std::string_view kCoupon = "coupon";

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

// ===== one banner

void DLCBannerCtrl::Init(std::shared_ptr<DlcMasterData> data) {
  // InitBanners hides all banners first, so leaving early here keeps a slot without a pack, or
  // with a negative banner id, out of sight.
  masterData = std::move(data);
  if (!masterData || masterData->bannerID < 0) return;
  node().SetActive(true);
  SetUI(masterData->hasDLC);
  SetActive(signNotAvailable, false);
  // Runs after SetUI, which takes the lock off an owned pack: a pack not offered to the player is
  // locked again even when it is owned.
  if (!IsOffered()) {
    SetActive(lockFrame, true);
    SetActive(signNotAvailable, true);
  }
  // Fitted into the banner's slot: a picture at its own size would spill over the list.
  if (bannerImage) bannerImage->SetDownloadURL(masterData->bannerURL, masterData->bannerKey, false);
}

// Judged by the player's culture, or by an empty one when there is no user manager. A banner
// without a pack counts as not offered, so OnClickBanner can read masterData after this check.
bool DLCBannerCtrl::IsOffered() const {
  return masterData && !masterData->CheckExceptionCulture(UserManager::main ? UserManager::main->culture : "");
}

void DLCBannerCtrl::SetUI(bool hasDLC) {
  // An owned pack opens as well: the lock goes, the banner stays tappable.
  if (button) button->SetInteractable(true);
  SetActive(lockFrame, !hasDLC);
}

void DLCBannerCtrl::OnClickBanner() {
  if (!IsOffered()) {
    SystemManager::ShowSimpleAlertLocalize("6294", false);
    return;
  }
  NetworkLoader::RequestDLCDetail(masterData->dlcID, engine::Bind(this, &DLCBannerCtrl::CallbackDetail));
}

// Both checks must pass before anything changes: first the response itself, then the result inside
// it, where a non-empty string means stop. The pack and its data are set before the signal goes
// out, because the detail view reads the current pack as soon as it starts.
void DLCBannerCtrl::CallbackDetail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  // The checks above leave the parsed answer in checkingResultData, which is shared by all
  // requests, so it is handed on at once.
  if (DLCManager::main) DLCManager::main->SetDLC(masterData, NetworkLoader::checkingResultData);
  engine::ui::Signals::Send("Common", "DLCDetail", "");
}

// ===== the pack list

void ViewDLC::Start() { DLCManager::OnPurchaseDLC_Main = engine::Bind(this, &ViewDLC::InitBanners); }

void ViewDLC::OnStartView() {
  CommonView::OnStartView();
  if (ViewCommonTop::ActionControlLobbyOnOffGroup) ViewCommonTop::ActionControlLobbyOnOffGroup(false);
  InitBanners();
}

// Can be run again at any time: it hides everything, adds only the slots still lacking, and fills
// from the first pack on. With 4 packs and 2 slots two are made; if the packs later drop to 3, the
// fourth slot stays hidden.
void ViewDLC::InitBanners() {
  for (auto& banner : listDLC)
    if (banner) banner->node().SetActive(false);
  if (!StoryManager::main) return;
  const auto& packs = StoryManager::main->listDLC;
  while (makeElement && listDLC.size() < packs.size()) {
    auto banner = makeElement();
    if (!banner) break;
    listDLC.push_back(banner);
  }
  for (size_t i = 0; i < packs.size() && i < listDLC.size(); ++i)
    if (listDLC[i]) listDLC[i]->Init(packs[i]);
  // Fills the title and summary for the first pack, since no banner change has been reported yet.
  // This also means each refresh puts the texts back to pack 0.
  if (!packs.empty()) OnBannerChanged(0, 0);
}

// currentIndex counts in StoryManager's pack list, which InitBanners lays out slot by slot in the
// same order. An index outside that list is ignored and the earlier texts stay.
void ViewDLC::OnBannerChanged(int currentIndex, int previousIndex) {
  engine::log::Info("OnBannerChanged : {} / {}", currentIndex, previousIndex);
  if (!StoryManager::main || currentIndex < 0 || currentIndex >= static_cast<int>(StoryManager::main->listDLC.size()))
    return;
  dlcData = StoryManager::main->listDLC[currentIndex];
  engine::log::Info("check dlcData : {}", dlcData ? dlcData->dlcTitle : "");
  if (!dlcData) return;
  SystemManager::SetText(dlcTitle.Get(), dlcData->dlcTitle);
  SystemManager::SetText(dlcSummary.Get(), dlcData->dlcSummary);
  SystemManager::SetText(dlcEtc.Get(), SystemManager::GetLocalizedText("6294"));
}

// ===== one pack

void ViewDLCDetail::Start() { DLCManager::OnPurchaseDLC_Detail = engine::Bind(this, &ViewDLCDetail::OnContainerShow); }

void ViewDLCDetail::OnStartView() {
  CommonView::OnStartView();
  // A detail shown before its object started still hears the store's refreshes.
  DLCManager::OnPurchaseDLC_Detail = engine::Bind(this, &ViewDLCDetail::OnContainerShow);
  masterData = DLCManager::main ? DLCManager::main->currentDLC : nullptr;
  OnContainerShow();
}

void ViewDLCDetail::OnHideView() {
  CommonView::OnHideView();
  HideContainer();
}

void ViewDLCDetail::HideContainer() {
  engine::log::Info("HideContainer");
  if (DLCManager::main) DLCManager::main->isGameStarting = false;
}

// Serves both the opening of the view and the refresh from DLCManager, so it reads the current
// pack and its ownership anew. When the store has no current pack, the one already held stays in
// use.
void ViewDLCDetail::OnContainerShow() {
  engine::log::Info(">>> OnContainerShow ");
  auto* store = DLCManager::main.Get();
  if (store) store->isGameStarting = false;
  if (store && store->currentDLC) masterData = store->currentDLC;
  // Portraits are hidden first because only the named cast are shown again below; a pack with two
  // cast members must not keep the third face of the pack before it.
  for (auto& portrait : listPortrait)
    if (portrait) portrait->node().SetActive(false);
  if (!masterData) return;
  SystemManager::SetText(textTitle.Get(), masterData->dlcTitle);
  SystemManager::SetText(textSummary.Get(), masterData->dlcSummary);
  auto episode = store ? store->DLC_CurrentEpisode : nullptr;
  if (textProgress) textProgress->SetText(episode && episode->isValidData() ? episode->storyLobbyTitle : "");
  if (bannerImage) bannerImage->SetDownloadURL(masterData->bannerURL, masterData->bannerKey, false);
  // Must have as many entries as listPortrait, which has 4: the loop runs over the portraits and
  // uses the same index here.
  const std::string* casts[] = {&masterData->cast1, &masterData->cast2, &masterData->cast3, &masterData->cast4};
  for (size_t i = 0; i < listPortrait.size(); ++i)
    if (!casts[i]->empty()) SetCastSprite(listPortrait[i].Get(), *casts[i]);

  // Ownership is tested before the type. An owned pack shows the reset button and text 6216; a
  // coupon pack not yet owned shows 6613 and no price; any other pack not owned shows its price.
  bool owned = masterData->hasDLC;
  SetActive(buttonReset, owned);
  if (owned || masterData->dlcType == kCoupon) {
    SetActive(groupPrice, false);
    if (textPlayInfo) textPlayInfo->node().SetActive(true);
    SystemManager::SetText(textPlayInfo.Get(), SystemManager::GetLocalizedText(owned ? "6216" : "6613"));
  } else {
    SetActive(groupPrice, true);
    if (textPlayInfo) textPlayInfo->node().SetActive(false);
    // The price shows beside the buy button.
    SystemManager::SetText(textPrice.Get(), std::to_string(masterData->salePrice));
  }
}

// The name must match exactly, capitals included. An unknown name leaves the portrait without a
// sprite and hidden.
void ViewDLCDetail::SetCastSprite(engine::gfx::Image* target, const std::string& name) {
  if (!target) return;
  target->SetSprite(nullptr);
  engine::gfx::SpritePtr sprite = name == "Pelo"      ? spCast1
                                  : name == "Kessrin" ? spCast2
                                  : name == "Vanthe"  ? spCast3
                                  : name == "Morix"   ? spCast4
                                                      : nullptr;
  target->SetSprite(sprite);
  target->node().SetActive(sprite != nullptr);
}

// Goes through the cases in order: a paid pack not owned asks to buy, a coupon pack not owned
// shows a message, and the rest go on to play. A finished pack asks to be reset instead of
// starting.
void ViewDLCDetail::PlayDLC() {
  if (!masterData || !DLCManager::main) return;
  auto* store = DLCManager::main.Get();
  if (!masterData->hasDLC) {
    if (masterData->dlcType == kPaid) {
      SystemManager::ShowConfirmPopup(FormatText(SystemManager::GetLocalizedText("6633"), masterData->dlcTitle),
                                      engine::Bind(store, &DLCManager::PurchaseDLC), {}, true, true,
                                      masterData->salePrice);
      return;
    }
    if (masterData->dlcType == kCoupon) {
      SystemManager::ShowOneButtonMessagePopupLocalize("6632");
      return;
    }
  }
  // No current progress counts as not finished, so a pack never begun starts straight away.
  if (!store->DLC_CurrentData || !store->DLC_CurrentData->is_final) {
    store->StartDLC_Episode();
    return;
  }
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6622"), engine::Bind(store, &DLCManager::ResetDLC),
                                  {});
}

void ViewDLCDetail::OnClickResetDLC() {
  // Repeats the condition under which the reset button is shown, so a call for a pack that is not
  // owned does nothing.
  if (!masterData || !masterData->hasDLC || !DLCManager::main) return;
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6621"),
                                  engine::Bind(DLCManager::main.Get(), &DLCManager::ResetDLC), {});
}

// ===== one pack's memories

void ViewDLCMemory::OnStartView() {
  CommonView::OnStartView();
  masterData = DLCManager::main ? DLCManager::main->currentDLC : nullptr;
  // Without a pack or a story manager the list is empty; the view then shows empty grids and zero
  // counts rather than the entries of the pack before.
  dlcMemeory = masterData && StoryManager::main ? StoryManager::main->GetVisualCollectionsForDLC(masterData->dlcID)
                                                : RecordList<VisualCollectionData>{};
  SetScrollContentPosition();
  OnContainerShow();
}

void ViewDLCMemory::SetScrollContentPosition() {
  engine::log::Info("SetScrollContentPosition");
  if (rect) rect->SetNormalizedPosition({0, 1});
}

// For example 3 entries give 280, 4 give 580 and 7 give 860; no entries give the smallest height.
float ViewDLCMemory::GridHeight(size_t m) {
  return m <= 3 ? kGridHeights[0] : m <= 6 ? kGridHeights[1] : kGridHeights[2];
}

void ViewDLCMemory::OnContainerShow() {
  SystemManager::SetText(textTitle.Get(), masterData ? masterData->dlcTitle : "");
  for (auto* label : {textMemoryCount.Get(), textEndingCount.Get()})
    if (label) label->SetText("");
  listMemory.HideAll();
  listEnding.HideAll();

  listMemory.Reserve(dlcMemeory.size());
  // Reserve may leave fewer slots than entries, so the loop stops at the smaller count, while the
  // total shown below is still the full number of entries.
  size_t m = std::min(dlcMemeory.size(), listMemory.size());
  int opened = 0;
  for (size_t i = 0; i < m; ++i) {
    auto* slot = listMemory[i];
    if (!slot) continue;
    slot->InitMemoryData(dlcMemeory[i], dlcMemeory[i]->speaker);
    // illustOpen is read after InitMemoryData, since the slot is reused and could otherwise still
    // hold the state of an earlier entry.
    if (slot->illustOpen) ++opened;
  }
  if (memoryGrid) {
    auto size = memoryGrid->Get<engine::ui::LayoutElement>();
    // Added on the first showing only; later ones find it and just change the height.
    if (!size) size = memoryGrid->Add<engine::ui::LayoutElement>();
    // At least the height for its count; more entries than that grows it rather than overlap the endings.
    size->minHeight = GridHeight(dlcMemeory.size());
  }

  // Endings are gathered into their own list first, so that slot numbers and the total leave out
  // the pack's other episodes.
  RecordList<EpisodeData> endings;
  if (DLCManager::main)
    for (auto& episode : DLCManager::main->DLC_EpisodeList)
      if (episode && episode->episodeType == EpisodeType::Ending) endings.push_back(episode);
  listEnding.Reserve(endings.size());
  int openedEndings = 0;
  for (size_t i = 0; i < endings.size(); ++i) {
    if (i < listEnding.size())
      if (auto* slot = listEnding[i]) slot->InitEnding(endings[i], endings[i]->connectedSpeaker);
    // Counted outside the slot check: an open ending counts even if there is no slot to show it.
    if (endings[i]->endingOpen) ++openedEndings;
  }

  // Counts are figures: they read left to right in every language.
  std::string memories = fmt::format(fmt::runtime(memoryCountFormat), opened, dlcMemeory.size());
  for (auto* label : {textMemoryCount.Get(), textSingleMemoryCount.Get()})
    if (label) label->SetText(memories);
  if (textEndingCount)
    textEndingCount->SetText(fmt::format(fmt::runtime(endingCountFormat), openedEndings, endings.size()));
  // With endings, the two counters stand on either side of being shown together with the line;
  // without them, only the single memory counter shows. Both memory labels already hold the same
  // text, so switching needs no refill.
  bool hasEndings = !endings.empty();
  for (auto* label : {textMemoryCount.Get(), textEndingCount.Get()})
    if (label) label->node().SetActive(hasEndings);
  SetActive(verticalLine, hasEndings);
  if (textSingleMemoryCount) textSingleMemoryCount->node().SetActive(!hasEndings);
}

}  // namespace Vorlane
