/*
 * Handles the price, purchase and fading of a choice button. InitPrice decides from the row
 * whether the choice costs anything and whether it is already owned, and ProceedOrPurchase acts on
 * that result, so InitPrice must run first. A purchase goes to the server through StoryManager and
 * comes back in CallbackPurchaseSelection, which records it and lets the choice proceed.
 */
#include "game/stage/ChoiceButton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/PayChoice.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

// The button's own fade decides when gone runs. Without a canvas group there is nothing to wait
// for, so gone runs at once even if info is still fading.
void ChoiceButton::FadeOut(engine::gfx::CanvasGroup* info, std::function<void()> gone) {
  if (canvasGroup) engine::tween::KillTweensOf(*canvasGroup);
  if (info) engine::tween::Fade(*info, 0.0f, kOutSeconds);
  if (!canvasGroup) {
    gone();
    return;
  }
  engine::tween::Fade(*canvasGroup, 0.0f, kOutSeconds).OnComplete(std::move(gone));
}

void ChoiceButton::PutAway() {
  node().SetActive(false);
  // Alpha is restored only after the node is hidden, so the button does not flash back into view
  // and is opaque when next shown.
  if (canvasGroup) canvasGroup->SetAlpha(1);
}

void ChoiceButton::LogPassItself() { engine::log::Info("SetOtherSelectionState pass itself"); }

bool ChoiceButton::InitPrice(const ScriptRow& row) {
  originPrice = row.selectionPrice;
  if (originPrice <= 0) {
    if (payChoice) payChoice->Hide();
    isPurchasable = false;
    isAlreadyPurchased = false;
    return false;
  }
  bool bought = false;
  // A premium pass counts as owning the choice, so the purchase record is not consulted.
  if (UserManager::main && UserManager::main->hasPremiumPass)
    bought = true;
  else if (StoryManager::main)
    bought = StoryManager::main->IsPurchaseSelection(fmt::format("{}", StoryManager::main->CurrentEpisodeID),
                                                     row.selection_group, row.selection_no);
  isPurchasable = !bought;
  isAlreadyPurchased = bought;
  if (payChoice) payChoice->InitPayChoice(originPrice, bought);
  return true;
}

void ChoiceButton::ProceedOrPurchase() {
  if (originPrice <= 0 || isAlreadyPurchased)
    ProceedSelection();
  else
    PurchaseSelection();
}

void ChoiceButton::PurchaseSelection() {
  engine::log::Info("SelectionProcess [{}]", originPrice);
  // The balance is checked before any request is sent; a missing UserManager is treated as too
  // little energy.
  if (!UserManager::main || !UserManager::main->CheckEnergyProperty(originPrice)) {
    SystemManager::ShowSimpleAlertLocalize(std::string(EnergyShortTextId()), false);
    OnEnergyShort();
    return;
  }
  // The flag stays up until the reply is handled, so a second tap meanwhile cannot send another
  // purchase.
  if (selectionPurchaseStart || !scriptRow || !StoryManager::main) return;
  selectionPurchaseStart = true;
  StoryManager::main->PurchaseSelection(scriptRow->selection_group, scriptRow->selection_no, originPrice,
                                        scriptRow->script_data,
                                        engine::Bind(this, &ChoiceButton::CallbackPurchaseSelection));
}

void ChoiceButton::CallbackPurchaseSelection(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response) {
  bool bought = false;
  if (!NetworkLoader::CheckResponseValidation(request, response, false, {})) {
    engine::log::Error("Failed CallbackPurchaseSelection");
  } else if (NetworkLoader::CheckResponseResult(response->Text(), true).empty()) {
    bought = true;
  }
  // Lowered on success and failure alike, so a failed purchase can be tried again.
  selectionPurchaseStart = false;
  if (!bought) {
    OnPurchaseFailed();
    return;
  }
  const engine::Json& reply = NetworkLoader::checkingResultData;
  engine::log::Info("CallbackPurchaseSelection : {}", response->Text());
  if (StoryManager::main)
    StoryManager::main->SetPurchaseSelection(reply, SystemManager::GetJsonNodeInt(reply, "episode_id"));
  if (UserManager::main) UserManager::main->SetBankInfo(reply, true);
  isPurchasable = false;
  isAlreadyPurchased = true;
  // The purchase has been recorded by now in either case; PanelDecided only settles whether the
  // choice also proceeds without another tap.
  if (!PanelDecided()) ProceedSelection();
}

}  // namespace Vorlane
