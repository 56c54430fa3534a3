/*
 * Turns requests from game code into popups identified by a key, with texts, pictures and
 * callbacks packed into a PopupCall. Most calls pass through Open, which logs them and then either
 * queues the popup or shows it at once. Data that is not passed in the call, such as prices,
 * rewards or ability records, is put in static fields of the popup classes beforehand, so those
 * assignments must come before the popup is opened. Three flows go further: the end-of-episode
 * card, the redirect to the shop and the episode reset. The network-wait overlay at the end works
 * outside the popup system, through a screen held by the main SystemManager.
 */
#include <algorithm>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/views/NetworkLoadingScreen.h"
#include "game/core/views/PopupConfirm.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/core/views/SystemListener.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/mail/PopupAdventureReward.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/stage/GameManager.h"
#include "game/stage/PopupToBeContinue.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace {

using engine::ui::PopupCall;
using engine::ui::Popups;

// Passed to ShowConfirmPopup by ShowFlowResetPopup when the target is not episode 1.
constexpr int kPaidResetPrice = 10;
// Gap between closing the popups in SignalRedirectShop and sending the shop signal.
constexpr float kRedirectShopDelaySeconds = 0.2f;

// The log line reads call.texts, so it has to stay ahead of the std::move calls below, which may
// leave the texts empty. The result of Show is dropped here; ShowToBeContinue needs that result
// and therefore calls Popups::Show itself.
void Open(std::string_view key, bool queued, PopupCall call = {}) {
  engine::log::Info("popup {}{}: {}", key, queued ? " (queued)" : "", fmt::join(call.texts, " | "));
  if (queued)
    Popups::Enqueue(std::string(key), std::move(call));
  else
    Popups::Show(std::string(key), std::move(call));
}

}  // namespace

void SystemManager::ShowOneButtonMessagePopup(const std::string& message) {
  Open(popup_key::kOneButton, false, {.texts = {message}});
}

// An id that cannot be resolved gives an empty string from GetLocalizedText, and the popup still
// opens, with no text.
void SystemManager::ShowOneButtonMessagePopupLocalize(const std::string& textId) {
  ShowOneButtonMessagePopup(GetLocalizedText(textId));
}

// The same callback fills both action slots, so whichever of the two the popup fires, it runs. It
// is copied rather than moved because it is used twice.
void SystemManager::ShowOneButtonMessagePopupWithCallback(const std::string& message, engine::Callback callback) {
  Open(popup_key::kOneButtonCallback, false, {.texts = {message}, .actions = {callback, callback}});
}

// Queued, unlike ShowCustomConfirmPopup, which shows at once. An empty callback is accepted for a
// choice that needs no action, as ShowRedirectShopPopup does for its negative one.
void SystemManager::ShowConfirmPopup(const std::string& message, engine::Callback positive, engine::Callback negative,
                                     bool isBig, bool requirePay, int price) {
  // Both statics are written on each call, so a confirm without payment also clears what an
  // earlier paid one left behind. The price travels a second time as text: price 10 gives texts
  // {message, "10"}.
  PopupConfirm::isRequirePay = requirePay;
  PopupConfirm::payPrice = price;
  Open(isBig ? popup_key::kBigConfirm : popup_key::kConfirm, true,
       {.texts = {message, std::to_string(price)}, .actions = {std::move(positive), std::move(negative)}});
}

// The second text is the label of the yes button here, where ShowConfirmPopup puts the price in
// that position.
void SystemManager::ShowCustomConfirmPopup(const std::string& message, const std::string& yesButton,
                                           engine::Callback positive, engine::Callback negative, bool isBig) {
  Open(isBig ? popup_key::kCustomBigConfirm : popup_key::kCustomConfirm, false,
       {.texts = {message, yesButton}, .actions = {std::move(positive), std::move(negative)}});
}

void SystemManager::ShowSimpleAlert(const std::string& message, bool useQueue) {
  Open(popup_key::kAutoDestroy, useQueue, {.texts = {message}});
}

void SystemManager::ShowSimpleAlertLocalize(const std::string& textId, bool useQueue) {
  ShowSimpleAlert(GetLocalizedText(textId), useQueue);
}

void SystemManager::ShowAccountLinkCancelAlert() { ShowSimpleAlertLocalize("6624", false); }

void SystemManager::ShowMissingFunction(const std::string& message) { ShowSimpleAlert(message, false); }

// The message is logged in any case; the popup and the report to the server are switched
// independently. callBy goes only into the server report.
void SystemManager::ShowDebugErrorMessage(const std::string& msg, const std::string& callBy, bool showPopup,
                                          bool sendServer) {
  engine::log::Error("{}", msg);
  if (showPopup) ShowSimpleAlert(msg, false);
  if (sendServer) NetworkLoader::ReportRequestError(msg, callBy);
}

// The quantity comes first and the message second, so a quantity of 5 gives texts {"5", message}.
// ShowPrimeCurrencyGetPopup uses the same order, the reverse of ShowConfirmPopup.
void SystemManager::ShowResourcePopup(const std::string& message, int quantity) {
  engine::log::Info("{}", message);
  Open(popup_key::kResourceGet, false, {.texts = {std::to_string(quantity), message}});
}

void SystemManager::ShowPrimeCurrencyGetPopup(const std::string& message, int quantity) {
  Open(popup_key::kPrimeCurrencyGet, false, {.texts = {std::to_string(quantity), message}});
}

void SystemManager::ShowAdventureRewardPopup(const std::string& message,
                                             std::vector<std::shared_ptr<AdventureRewardData>> rewards,
                                             const std::string& currency) {
  // The reward list goes through a static of the popup class, while the message and the currency
  // travel in the call. It has to be in place before Open.
  PopupAdventureReward::rewardDatas = std::move(rewards);
  Open(popup_key::kAdventureReward, true, {.texts = {message, currency}});
}

// Just one action is supplied, the positive one. isKey changes the popup key and nothing else:
// texts, picture and action are the same for both variants.
void SystemManager::ShowItemConfirmPopup(std::shared_ptr<const engine::gfx::Sprite> image, const std::string& message,
                                         const std::string& message2, engine::Callback positive, bool isKey) {
  engine::log::Info("아이템 팝업 소환");
  Open(isKey ? popup_key::kKeyItemConfirm : popup_key::kPresentConfirm, true,
       {.texts = {message, message2}, .pictures = {std::move(image)}, .actions = {std::move(positive)}});
}

void SystemManager::ShowGameNamePopup(bool addQueue) { Open(popup_key::kUserName, addQueue); }
void SystemManager::ShowCouponPopup() { Open(popup_key::kCoupon, false); }
void SystemManager::ShowSettingPopup() { Open(popup_key::kSetting, true); }
void SystemManager::ShowAccountPopup() { Open(popup_key::kAccount, true); }
void SystemManager::ShowDevEpisodeList() { Open(popup_key::kDevEpisode, true); }

void SystemManager::ShowGameMessage(const std::string& message, const std::string& control) {
  // A substring test: the marker may stand anywhere in control, and an empty control gives the
  // ordinary message popup. The whole control string is passed on as the second text in both
  // cases.
  bool negative = control.find("부정") != std::string::npos;
  Open(negative ? popup_key::kGameMessageNegative : popup_key::kGameMessage, true, {.texts = {message, control}});
}

void SystemManager::ShowAchieveIllust(const std::string& illustName) {
  Open(popup_key::kIllustAchievement, true, {.texts = {illustName}});
}

// --- the story's own popups

void SystemManager::ShowToBeContinue(const std::shared_ptr<EpisodeData>& nextEpisode) {
  // A record that exists but fails isValidData counts as no next episode, the same as a null
  // pointer.
  bool hasNext = nextEpisode && nextEpisode->isValidData();
  bool pack = DLCManager::main && DLCManager::main->isDLC_Play;
  // With no GameManager or no current episode, ending is false and the error branch reports
  // episode id 0.
  auto current = GameManager::main ? GameManager::main->currentEpisodeData : nullptr;
  bool ending = current && current->episodeType == EpisodeType::Ending;
  std::string text;
  // The order of these branches matters. A pack with nothing after it takes this text even when
  // the current episode is an ending.
  if (pack && !hasNext) {
    text = GetLocalizedText("6619");
  } else if (!pack && !ending && !hasNext) {
    // Outside a pack, a non-ending episode must have a successor. When it has none, the current
    // episode's id is reported and the method returns without opening the card or touching
    // isShowingToBeContinue.
    std::string id = fmt::format("{}", current ? current->episodeID : 0);
    engine::log::Error("ShowToBeContinue nextEpisode data is wrong");
    NetworkLoader::ReportRequestError(id, "ShowToBeContinue nextEpisode data is wrong");
    return;
  } else if (ending) {
    // An ending gets this text whether or not a next episode was given, so nextEpisode may be null
    // here and must not be read.
    text = GetLocalizedText("6010");
  } else if (nextEpisode->episodeType == EpisodeType::Ending) {
    // From here on nextEpisode is not null: with hasNext false, the pack, error and ending
    // branches above have taken all the cases. An ending is announced by its title, another
    // episode by its episodeNO, each filled into the localized pattern.
    text = FormatText(GetLocalizedText("6493"), nextEpisode->episodeTitle);
  } else {
    text = FormatText(GetLocalizedText("6492"), nextEpisode->episodeNO);
  }
  auto popup = Popups::Show(std::string(popup_key::kToBeContinue), {.texts = {text}});
  engine::log::Info(">> ShowToBeContinue >> {}", text);
  // Without the card there is nothing to close: the end of the episode must not wait for it.
  PopupToBeContinue::isShowingToBeContinue = static_cast<bool>(popup);
}

void SystemManager::ShowAbilityPopup(std::shared_ptr<AbilityData> abilityData, const std::string& speaker,
                                     int addValue) {
  // The three statics describe one popup together and are set before it is queued.
  PopupGameAbility::currentAbilityData = std::move(abilityData);
  PopupGameAbility::targetCharacter = speaker;
  PopupGameAbility::abilityValue = addValue;
  Open(popup_key::kGameAbility, true);
}

void SystemManager::ShowAbilityPopup(const std::string& speaker, const std::string& abilityName, int addValue) {
  // Without a StoryManager the ability is null, and the overload above still queues the popup with
  // that null record.
  auto ability = StoryManager::main ? StoryManager::main->GetAbilityDataByName(speaker, abilityName) : nullptr;
  ShowAbilityPopup(std::move(ability), speaker, addValue);
}

void SystemManager::ShowBuyDressPopup(engine::Ref<CustomDressItem> item) {
  PopupBuyDress::selectedDress = std::move(item);
  Open(popup_key::kBuyDress, false);
}

// --- the shop redirect

void SystemManager::ShowRedirectShopPopup() {
  // The positive choice leads to SignalRedirectShop; the negative one has an empty callback. No
  // payment is asked for, hence false and 0.
  ShowConfirmPopup(GetLocalizedText("101273"), engine::Callback::Free([] { SignalRedirectShop(); }), {}, false, false,
                   0);
}

void SystemManager::SignalRedirectShop() {
  engine::log::Info("## SignalRedirectShop ENTER");
  if (GameManager::main) return;  // never out of the story scene
  engine::log::Info("## RedirectShop ENTER");
  // Popups are cleared before the tab bar is switched on and the shop signal goes out.
  CloseCurrentPopup();
  // The lobby's bottom tab bar comes up, and the shop's view with the signal.
  if (StoryLobbyManager::main && StoryLobbyManager::main->bottomToggleLayout)
    StoryLobbyManager::main->bottomToggleLayout->SetActive(true);
  // The delay needs a live SystemManager to run on. Without one the signal is sent immediately
  // rather than lost.
  if (main)
    main->Invoke(kRedirectShopDelaySeconds, engine::Callback::Free([] { SendRedirectShopSignal(); }));
  else
    SendRedirectShopSignal();
}

void SystemManager::SendRedirectShopSignal() { engine::ui::Signals::Send("Common", "Shop", ""); }

// --- starting the main story over

void SystemManager::ShowFlowResetPopup(std::shared_ptr<EpisodeData> targetEpisode) {
  if (!targetEpisode) return;
  engine::log::Info("## ShowFlowResetPopup : {}", targetEpisode->episodeTitle);
  // The reset callbacks capture nothing and read the target from this static when they run, so it
  // must be set before the confirm popup is queued.
  SystemListener::resetTargetEpisode = targetEpisode;
  std::string message =
      FormatText(GetLocalizedText("6219"), targetEpisode->episodeNO) + "\n\n" + GetLocalizedText("6631");
  // Episode 1 restarts without payment: requirePay is false, the price is 0 and
  // ResetEpisodeProgressFree runs. Episode 4, for example, asks for kPaidResetPrice, so the popup
  // receives requirePay true and the text "10", and ResetEpisodeProgressPay runs.
  if (targetEpisode->episodeNumber == 1)
    ShowConfirmPopup(message, engine::Callback::Free([] { ResetEpisodeProgressFree(); }), {}, true, false, 0);
  else
    ShowConfirmPopup(message, engine::Callback::Free([] { ResetEpisodeProgressPay(); }), {}, true, true,
                     kPaidResetPrice);
}

// Reads the target stored by ShowFlowResetPopup and does nothing if there is none. It differs from
// ResetEpisodeProgressPay in the last argument alone.
void SystemManager::ResetEpisodeProgressFree() {
  if (auto& episode = SystemListener::resetTargetEpisode)
    NetworkLoader::ResetEpisodeProgress(episode->episodeID, 0, true);
}

void SystemManager::ResetEpisodeProgressPay() {
  if (auto& episode = SystemListener::resetTargetEpisode)
    NetworkLoader::ResetEpisodeProgress(episode->episodeID, 0, false);
}

// Despite the singular name this calls HideAll, so it is not limited to the topmost popup.
void SystemManager::CloseCurrentPopup() { Popups::HideAll(); }

// --- the network-wait overlay

void SystemManager::ShowNetworkLoading(bool isInstant) {
  // The overlay belonging to the current scene replaces the remembered one. If the scene has none,
  // the earlier reference is kept and used when it still holds.
  if (!main) return;
  if (auto current = NetworkLoadingScreen::OfCurrentScene()) main->networkLoadingScreen = current;
  if (main->networkLoadingScreen) main->networkLoadingScreen->ShowNetworkLoading(isInstant);
}

// Works on the screen that ShowNetworkLoading remembered and does not look up the current scene
// again.
void SystemManager::HideNetworkLoading() {
  if (main && main->networkLoadingScreen) main->networkLoadingScreen->OffNetworkLoading();
}

bool SystemManager::CheckNetworkLoading() {
  return main && main->networkLoadingScreen && main->networkLoadingScreen->node().activeSelf();
}

}  // namespace Vorlane
