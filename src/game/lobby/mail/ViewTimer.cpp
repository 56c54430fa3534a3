/*
 * Runs the timer view: it works out from the device clock how many timed rewards are due, draws
 * counters and bars, and claims timed and ad rewards from the server. UpdateTimerView does the
 * drawing on opening, every tenth frame while isTimerInit holds, and after each successful claim.
 * The counts already taken live in StoryManager and change only once TakeReward has accepted a
 * reply. TimerLiveCharacter mounts a character's model when it is first enabled, and since the
 * model may arrive after the view has picked the character, both sides try to start its first
 * clip.
 */
#include "game/lobby/mail/ViewTimer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/GameModelCtrl.h"
#include "game/story/StoryManager.h"
#include "game/story/records/DressData.h"

namespace Vorlane {
namespace {

constexpr int64_t kSecondsAnHour = 3600;
constexpr const char* kNewStartText = "8:00 AM";
constexpr int kClipPriority = 3;

// The tween outlives this call, so its lambdas hold a Ref and test it on every step; a bar
// destroyed halfway is skipped. It starts from the bar's current value, so a repeated call carries
// on from where the bar stands.
void Animate(engine::ui::ProgressBar* bar, float value, float seconds) {
  if (!bar) return;
  engine::Ref<engine::ui::ProgressBar> ref(*bar);
  engine::tween::To<float>(
      *bar, [ref] { return ref ? ref->value() : 0.0f; },
      [ref](float v) {
        if (ref) ref->SetValue(v);
      },
      value, seconds);
}

// Times and counters read left to right in every language: their labels keep the direction they
// were made with.
void SetDigits(engine::text::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The part both reward requests share; the project id is 0 while there is no StoryManager.
engine::Json RewardBody(std::string_view func) {
  engine::Json body = SystemManager::GetEmptyJSON();
  body["func"] = func;
  body["project_id"] = StoryManager::main ? StoryManager::main->CurrentProjectID : 0;
  return body;
}

}  // namespace

void ViewTimer::OnStartView() {
  // The timer view keeps out of the list of active views.
  InitControls();
  UpdateTimerView();
  PlayLive2DIllust();
  if (ViewCommonTop::ActionControlLobbyOnOffGroup) ViewCommonTop::ActionControlLobbyOnOffGroup(false);
}

// Clearing the flag stops the refresh in Update until InitControls sets it again at the next
// opening.
void ViewTimer::OnHideView() { isTimerInit = false; }

void ViewTimer::Update() {
  if (isTimerInit && engine::Time().frameCount % kRefreshFrames == 0) UpdateTimerView();
}

// Bars go back to 0 and labels to empty, so the UpdateTimerView that follows makes the bars rise
// anew at each opening. It has to run before that call, or it would wipe what was just drawn.
void ViewTimer::InitControls() {
  if (infoNewStart) infoNewStart->SetActive(false);
  for (auto* bar : {centerProgressor.Get(), timerProgressor.Get(), adProgressor.Get()})
    if (bar) bar->SetValue(0);
  for (auto* label :
       {textNextTime.Get(), textAvailableRewardCount.Get(), textTimerRewardCounter.Get(), textAdRewardCounter.Get()})
    if (label) label->SetText("");
  isTimerInit = true;
}

// Besides returning the text, this sets currentTimerRewardCount, on which the counters, the bars
// and the claim all depend. The count runs from 1 to 6 and tells how many rewards have fallen due,
// not how many were taken.
std::string ViewTimer::GetNextRewardTime() {
  engine::DateTime now = engine::Runtime::Current().clock().LocalNow();
  currentTime = now;
  debugCurrentTime = now.Format();
  engine::DateTime baseDay = now.Date();
  // The reward day turns at startHour and not at midnight: at 02:00 on the 5th, startTime is 08:00
  // on the 4th.
  if (now.Hour() < startHour) {
    startTime = now.AddDays(-1);
    baseDay = startTime.Date();
  }
  startTime = baseDay.AddSeconds(kFirstHour * kSecondsAnHour);
  debugStartTime = startTime.Format();

  int h = now.Hour();
  // Whole two-hour steps since the start: 13:30 gives (13 - 8) / 2 = 2, so three rewards are due
  // and the next comes at 14:00, shown as "00:30:00".
  int slot = h < startHour ? -1 : (h - startHour) / kHoursApart;
  // From 18:00 on the slot is 5, the day's last, and before 08:00 it is -1. In both cases all six
  // are due and the label names the next start in place of a countdown.
  if (slot < 0 || slot >= kTimerRewardsADay - 1) {
    currentTimerRewardCount = kTimerRewardsADay;
    if (infoNewStart) infoNewStart->SetActive(true);
    return kNewStartText;
  }
  currentTimerRewardCount = slot + 1;
  nextRewardTime = startTime.AddSeconds(int64_t{slot + 1} * kHoursApart * kSecondsAnHour);
  timeDiff = nextRewardTime.Seconds() - now.Seconds();
  if (infoNewStart) infoNewStart->SetActive(false);
  return fmt::format("{:02}:{:02}:{:02}", timeDiff / kSecondsAnHour, timeDiff % kSecondsAnHour / 60, timeDiff % 60);
}

void ViewTimer::UpdateTimerView() {
  int taken = StoryManager::main ? StoryManager::main->timerRewardCount : 0;
  int adTaken = StoryManager::main ? StoryManager::main->timerAdRewardCount : 0;
  SetDigits(textAdRewardCounter.Get(), fmt::format("{}/{}", adTaken, kAdRewardsADay));
  // Has to come before the lines below, which read the currentTimerRewardCount it sets.
  SetDigits(textNextTime.Get(), GetNextRewardTime());
  SetDigits(textTimerRewardCounter.Get(), fmt::format("{}/{}", currentTimerRewardCount, kTimerRewardsADay));
  // Due less taken: with 4 due and 1 taken, 3 are pending and the label shows 3 * 5 = 15.
  int pending = currentTimerRewardCount - taken;
  if (pending <= 0) {
    SetDigits(textAvailableRewardCount.Get(), "0");
  } else {
    availableReward = pending * kCurrencyPerReward;
    SetDigits(textAvailableRewardCount.Get(), std::to_string(availableReward));
  }
  timerProgressorValue = static_cast<float>(currentTimerRewardCount) / kTimerRewardsADay;
  adProgressorValue = static_cast<float>(adTaken) / kAdRewardsADay;
  Animate(timerProgressor.Get(), timerProgressorValue, kBarSeconds);
  Animate(adProgressor.Get(), adProgressorValue, kBarSeconds);
  // The centre bar gives each kind of reward half its length: 3 of 6 timed and 2 of 5 ad rewards
  // make 0.25 + 0.2 = 0.45.
  Animate(centerProgressor.Get(), 0.5f * adProgressorValue + 0.5f * timerProgressorValue, kBarSeconds);
}

void ViewTimer::PlayLive2DIllust() {
  if (live2dIllusts.empty()) return;
  // All are hidden before one is chosen, so the character of the last opening does not stay beside
  // the new one.
  for (auto& illust : live2dIllusts)
    if (illust) illust->SetActive(false);
  auto& chosen = live2dIllusts[engine::Chance().Range(0, static_cast<int>(live2dIllusts.size()))];
  if (!chosen) return;
  // Activation comes first because it sets off the character's OnEnable, which may start the
  // mount. If the model is not there yet, PlayFirstClip finds nothing and OnMounted plays the clip
  // later.
  chosen->SetActive(true);
  PlayFirstClip(*chosen);
}

bool ViewTimer::PlayFirstClip(engine::Node& character) {
  auto player = character.GetInChildren<engine::rig::MotionController>(true);
  auto clips = character.GetInChildren<engine::rig::ModelClips>(true);
  if (player && clips && !clips->ListClips.empty()) {
    player->Play(clips->ListClips.front(), 0, kClipPriority, true, 1.0f);
    return true;
  }
  // A model built from its stored files carries its motions by name.
  auto controller = character.GetInChildren<GameModelCtrl>(true);
  if (!controller || controller->motionLists.empty()) return false;
  controller->PlayLobbyAnimation(controller->motionLists.front());
  return true;
}

// ===== a character of the timer view

bool TimerLiveCharacter::IsMounted() const { return mount_ && mount_->isMounted; }

void TimerLiveCharacter::OnEnable() {
  // An existing mount is kept, so showing the character again does not load its model twice. When
  // no valid costume was found, mount_ stays empty and the next enabling tries again.
  if (mount_ || !StoryManager::main) return;
  auto costume = StoryManager::main->GetLobbyCostume(speaker);
  if (!costume || !costume->IsValid()) {
    engine::log::Warning("no lobby costume for the timer's {}", speaker);
    return;
  }
  // The mount is stored before loading starts, because OnMounted reads mount_ and would return at
  // once if it were still empty.
  mount_ = std::make_shared<ScriptModelMount>(costume->origin_model_name, speaker,
                                              engine::Callback(*this, [this] { OnMounted(); }));
  // The local copy keeps the mount alive until the call below returns, even if mount_ is reset
  // meanwhile.
  auto mount = mount_;
  mount->SetModelDataFromStoryManager(true, true);
}

void TimerLiveCharacter::OnMounted() {
  if (!mount_ || !mount_->isMounted || !mount_->modelCharacter) return;
  engine::Node& character = *mount_->modelCharacter;
  // The model must hang under this node before the clip is started, as PlayFirstClip searches the
  // node's children.
  character.SetParent(node());
  character.SetLocalPosition({0, 0, 0});
  if (!layer.empty()) GameModelCtrl::ChangeLayerRecursively(character, layer);
  // If another character was chosen while the model loaded, this node is inactive and nothing
  // plays now; PlayLive2DIllust starts the clip when it picks this one.
  if (node().activeInHierarchy()) ViewTimer::PlayFirstClip(node());
}

void TimerLiveCharacter::OnDestroy() {
  if (mount_ && mount_->isMounted) mount_->DestroyAddressableModel();
}

void ViewTimer::OnClickClaimTimerReward() {
  int taken = StoryManager::main ? StoryManager::main->timerRewardCount : 0;
  // Uses the count from the last refresh, not a fresh look at the clock, so the request asks for
  // what the view showed.
  int pending = currentTimerRewardCount - taken;
  if (pending <= 0) {
    SystemManager::ShowSimpleAlertLocalize("4026", false);
    return;
  }
  engine::log::Info("쌓인 타이머 적립 보상 요청!!");
  engine::Json body = RewardBody("requestTimerReward");
  body["request_count"] = pending;
  NetworkLoader::SendPost(engine::Bind(this, &ViewTimer::OnFinishedRequestTimerReward), std::move(body), true, true);
}

bool ViewTimer::TakeReward(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response,
                           const char* failure) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("{}", failure);
    return false;
  }
  // Nothing is credited or announced unless both the transport check and the server's own result
  // pass; the callers leave their counts alone when this returns false.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return false;
  const engine::Json& reply = NetworkLoader::checkingResultData;
  if (UserManager::main) UserManager::main->SetBankInfo(reply);
  int gained = SystemManager::GetJsonNodeInt(reply, "getPrime");
  SystemManager::ShowPrimeCurrencyGetPopup(
      FormatText(SystemManager::GetLocalizedText("4025"), gained, SystemManager::GetLocalizedText("2003")), gained);
  return true;
}

void ViewTimer::OnFinishedRequestTimerReward(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response) {
  // After a failure the taken count is unchanged, so the same rewards can be claimed again.
  if (!TakeReward(request, response, "OnFinishedRequestTimerReward")) return;
  if (StoryManager::main) StoryManager::main->timerRewardCount = currentTimerRewardCount;
  UpdateTimerView();
}

void ViewTimer::OnClickAdvertiseReward() {
  int adTaken = StoryManager::main ? StoryManager::main->timerAdRewardCount : 0;
  // Checked before the ad starts, so nobody watches a sixth ad for nothing; the alert takes its
  // place.
  if (adTaken >= kAdRewardsADay) {
    SystemManager::ShowSimpleAlertLocalize("6537", false);
    return;
  }
  if (AdManager::Instance) AdManager::Instance->ShowRewardAdWithCallback(engine::Bind(this, &ViewTimer::OnCompleteAD));
}

// Finishing the ad only sends the request. The counter moves when the server's reply has been
// accepted, so an ad whose request fails uses up none of the five in this count.
void ViewTimer::OnCompleteAD(bool rewarded) {
  if (!rewarded) {
    SystemManager::ShowSimpleAlertLocalize("6094", false);
    return;
  }
  engine::log::Info("광고 보고 보상 요청!!");
  NetworkLoader::SendPost(engine::Bind(this, &ViewTimer::OnFinishedRequestAdReward), RewardBody("requestTimerAdReward"),
                          true, true);
}

void ViewTimer::OnFinishedRequestAdReward(const engine::net::RequestPtr& request,
                                          const engine::net::ResponsePtr& response) {
  if (!TakeReward(request, response, "OnFinishedRequestAdReward")) return;
  // One ad pays one reward, so the count goes up by one, while a timer claim marks all due rewards
  // as taken together.
  if (StoryManager::main) ++StoryManager::main->timerAdRewardCount;
  UpdateTimerView();
}

}  // namespace Vorlane
