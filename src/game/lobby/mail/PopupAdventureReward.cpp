/*
 * Fills the list of item rewards and runs the countdown that ends in an interstitial ad. InitPopup
 * hides every slot, adds slots through makeElement when the list is longer, and hands each entry
 * to AdventureReward::Init, which shows its slot again. The advertisement part stands alone:
 * StartTimer starts the CountDown routine, which ticks once a frame and finishes through Hide.
 */
#include "game/lobby/mail/PopupAdventureReward.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Popups.h"
#include "game/core/AdManager.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/GameManager.h"
#include "game/story/records/AdventureData.h"

namespace Vorlane {

void AdventureReward::Init(std::shared_ptr<AdventureRewardData> data) {
  node().SetActive(true);
  rewardData = std::move(data);
  setItemUI();
}

void AdventureReward::setItemUI() {
  if (!rewardData) return;
  engine::log::Info("Item check :{}, {}", rewardData->item_name, rewardData->quantity);
  if (imageDownloader) imageDownloader->SetDownloadURL(rewardData->image_url, rewardData->image_key, false);
  SystemManager::SetText(text.Get(), FormatText("{0} ({1})", rewardData->item_name, rewardData->quantity));
}

void PopupAdventureReward::InitPopup(const std::vector<std::shared_ptr<AdventureRewardData>>& list) {
  for (auto& slot : rewards)
    if (slot) slot->node().SetActive(false);
  // A null slot from makeElement ends the growth, so the loop cannot spin; entries beyond the last
  // slot are then not drawn.
  while (makeElement && rewards.size() < list.size()) {
    auto slot = makeElement();
    if (!slot) break;
    rewards.push_back(slot);
  }
  for (size_t i = 0; i < list.size() && i < rewards.size(); ++i)
    if (rewards[i]) rewards[i]->Init(list[i]);
}

void PopupAdvertisementShow::StartTimer() {
  // The flag is set before the routine starts and is not cleared when it ends, so a second call
  // changes nothing.
  if (isTimerOn) return;
  engine::log::Info("Timer ON!!!!!");
  isTimerOn = true;
  StartRoutine(CountDown());
}

engine::Routine PopupAdvertisementShow::CountDown() {
  co_await engine::NextFrame();
  timer = maxTimer = kSeconds;
  for (;;) {
    co_await engine::NextFrame();
    if (timer <= 0) break;
    // The label rounds to the nearest whole second: from 3.2 it reads 3 until the timer falls to
    // 2.5, then 2, then 1, and 0 for about the last half second.
    timer -= static_cast<float>(engine::Time().deltaTime);
    // Halves go to the even number, as the countdown's label always did.
    if (textTimer) textTimer->SetText(std::to_string(static_cast<int>(std::nearbyint(timer))));
  }
  co_await engine::NextFrame();
  Hide();
}

void PopupAdvertisementShow::Hide() {
  // The popup closes first, whether or not an ad follows.
  if (auto popup = node().GetInParent<engine::ui::Popup>()) popup->Close();
  if (GameManager::main && GameManager::main->CheckAdAvailable() && AdManager::Instance)
    AdManager::Instance->ShowInterstitialAd();
}

}  // namespace Vorlane
