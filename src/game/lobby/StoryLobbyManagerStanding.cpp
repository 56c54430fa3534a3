/*
 * Puts a speaker's character and background on show and lets the character talk.
 * ChangeStandingSpeaker is the centre: it takes the profile, the lines and the costume from
 * StoryManager and starts two loads, each with its own flag. The flag is raised before the load
 * begins and dropped in its completion callback, which also fades the picture in. Talk is held
 * back until both flags are down; then a random line yields a motion, a voice and a text, and
 * DispatchStandingTalk passes the text to the lobby and talk views.
 */
#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/character/ViewSimpleData.h"
#include "game/lobby/frame/ViewLobby.h"
#include "game/lobby/frame/ViewTalk.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/GameModelCtrl.h"
#include "game/story/StoryManager.h"
#include "game/story/records/DressData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/ProfileLineData.h"
#include "game/story/records/StaticImageData.h"

namespace Vorlane {

namespace tween = engine::tween;

void StoryLobbyManager::LoadMainSpeakerStanding() {
  currentCostume = StoryManager::main ? StoryManager::main->GetMainLobbyCostume() : nullptr;
  // Without a valid costume no mount is created. On the first load standingSpeaker therefore stays
  // null, which is what lets LobbyStart go on without a character.
  if (currentCostume && currentCostume->IsValid()) {
    ChangeStandingSpeaker(currentCostume->speaker);
    return;
  }
  engine::log::Error("메인 스탠딩 캐릭터 정보가 없음");
  SystemManager::ShowSimpleAlert("Can't find the main standing character", false);
}

void StoryLobbyManager::RecoverMainStandingCharacter() {
  if (!StoryManager::main) return;
  // Compares speakers, so nothing is loaded again while the main character is already the current
  // one.
  if (currentSpeaker != StoryManager::main->GetMainLobbyCostumeSpeaker()) LoadMainSpeakerStanding();
}

void StoryLobbyManager::ChangeStandingSpeaker(const std::string& speaker) {
  currentSpeaker = speaker;
  currentProfile = StoryManager::main ? StoryManager::main->GetSpeakerProfile(speaker) : nullptr;
  // The model and background on show stay as they are, but with the lines dropped
  // LoadtStandingTalk has nothing to pick and returns none.
  if (!currentProfile || !currentProfile->isValidData()) {
    SystemManager::ShowOneButtonMessagePopup("Can't find valid profile [" + speaker + "]");
    currentProfileLines.clear();
    return;
  }
  auto lines = currentProfile->GetSatisfiedLine();
  currentProfileLines = lines ? *lines : std::vector<std::shared_ptr<ProfileLineData>>{};

  // StoryManager::main needs no check here: a valid profile can only have come from it.
  currentCostume = StoryManager::main->GetLobbyCostume(speaker);
  if (!currentCostume || !currentCostume->IsValid())
    SystemManager::ShowOneButtonMessagePopup("Can't find valid default costume! [" + speaker + "]");
  LoadStandingSpeaker(currentCostume);
  if (currentCostume && currentCostume->itemData) LoadStandingBackground(currentCostume->itemData->static_image_id);

  // The new character has said nothing yet, so both speech boxes get an empty text in place of the
  // previous line. The handlers are optional, hence the checks.
  if (ViewTalk::ActionStandingTalk) ViewTalk::ActionStandingTalk("");
  if (ViewLobby::ActionStandingTalk) ViewLobby::ActionStandingTalk("");
  if (ViewCostume::ActionChangeSpeaker) ViewCostume::ActionChangeSpeaker(speaker);
  if (ViewSimpleData::ActionChangeSpeaker) ViewSimpleData::ActionChangeSpeaker(speaker);
}

void StoryLobbyManager::ChangeDress(const CustomDressItem& item) {
  // The choice must be stored first, because ChangeStandingSpeaker reads the costume back from
  // StoryManager.
  if (StoryManager::main) StoryManager::main->ChangeLobbySpeakerCostume(currentSpeaker, item.dressData);
  ChangeStandingSpeaker(currentSpeaker);
}

void StoryLobbyManager::LoadStandingSpeaker(const std::shared_ptr<LobbyCostumeData>& target) {
  if (!currentCostume || !currentCostume->IsValid() || !target) {
    engine::log::Error("LobbyCostumeData 올바르지 않음");
    SystemManager::ShowSimpleAlert("Invalid LobbyCostumeData", false);
    return;
  }
  engine::log::Info("LoadStandingSpeaker : {}", target->speaker);
  // Compared by model name: a costume that uses the model already standing causes no new load and
  // no fade.
  if (standingSpeaker && standingSpeaker->modelController &&
      standingSpeaker->modelController->originModelName == target->origin_model_name) {
    // The model already stands: that is a finished load, also for a start that cleared the flag after
    // the home had brought the character in.
    if (standingSpeaker->isMounted && !isMainStaningCharacterLoading) isLobbyStandingInited = true;
    return;
  }

  // Raised before the mount exists, since a mount that completes at once lowers it again in its
  // callback.
  isMainStaningCharacterLoading = true;
  if (standingSpeaker && standingSpeaker->modelController) {
    standingSpeaker->modelController->StopAnimation();
    standingSpeaker->DestroyAddressableModel();
  }
  // Makes the image transparent, so nothing shows between the old model and the fade-in at
  // completion.
  InitStandingRenderTexture();
  standingSpeaker =
      std::make_shared<ScriptModelMount>(target->origin_model_name, target->speaker,
                                         engine::Callback(*this, [this] { OnCompleteStandingSpeakerMount(); }));
  // Kept by value: a mount that completes at once must still find itself here.
  auto mount = standingSpeaker;
  mount->SetModelDataFromStoryManager(true, true);
  if (mount->modelCharacter) mount->modelCharacter->SetLocalPosition({kStandingX, 0, 0});
}

void StoryLobbyManager::InitStandingRenderTexture() {
  if (!standingTargetImage) return;
  tween::KillTweensOf(*standingTargetImage);
  standingTargetImage->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
}

void StoryLobbyManager::OnCompleteStandingSpeakerMount() {
  if (standingTargetImage) {
    tween::KillTweensOf(*standingTargetImage);
    tween::Fade(*standingTargetImage, 1.0f, kStandingFadeSeconds);
  }
  // Both flags are set even when the mount failed; otherwise LobbyStart would wait forever and the
  // touch blocker would stay up.
  isLobbyStandingInited = true;
  isMainStaningCharacterLoading = false;
  if (standingSpeaker && standingSpeaker->isMounted)
    StartRoutine(WaitingChangeStandingSpeaker());
  else
    engine::log::Error("스탠딩 캐릭터 Mount가 제대로 되지 않았음 {}", currentSpeaker);
}

// Gives a freshly loaded character its first motion. It polls every 0.1 seconds until the
// background is ready too, because LoadtStandingTalk refuses while either load runs. The returned
// text is dropped, so the speech boxes stay empty.
engine::Routine StoryLobbyManager::WaitingChangeStandingSpeaker() {
  while (isMainBackgroundLoading || isMainStaningCharacterLoading) co_await engine::Seconds(0.1f);
  co_await engine::Seconds(0.1f);
  LoadtStandingTalk();
}

void StoryLobbyManager::LoadStandingBackground(int id) {
  engine::log::Info("##### LoadStandingBackground : {}", id);
  auto image = StoryManager::main ? StoryManager::main->GetBackgroundImageData(id) : nullptr;
  if (!image) {
    engine::log::Error("연결된 스탠딩 배경 정보가 없음");
    return;
  }
  if (standingBG && standingBG->sprite) {
    // The same picture is kept, also when another speaker uses it. A different one is released
    // before its successor is loaded.
    if (standingBG->imageName == image->image_name) return;
    standingBG->DestroyAddressable();
  }
  // Raised only after the early returns: OnLoadStandingBackground is what lowers it, and without a
  // load it would never be called.
  isMainBackgroundLoading = true;
  if (lobbyBackground) lobbyBackground->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  standingBG = std::make_shared<ScriptImageMount>("background", image->image_name,
                                                  engine::Callback(*this, [this] { OnLoadStandingBackground(); }));
}

void StoryLobbyManager::OnLoadStandingBackground() {
  // Lowered before the check below, so a missing image object cannot keep the lobby blocked.
  isMainBackgroundLoading = false;
  if (!lobbyBackground || !standingBG) return;
  // A picture kept in the cache becomes a sprite only when it is first shown.
  if (standingBG->isMounted && !standingBG->sprite) standingBG->CreateRealtimeSprite();
  lobbyBackground->SetSprite(standingBG->sprite);
  // A gameScale of 0 or less would make the picture vanish or flip, so it counts as 1.
  float scale = standingBG->gameScale > 0 ? standingBG->gameScale : 1;
  lobbyBackground->node().SetLocalScale({scale, scale, 1});
  tween::Fade(*lobbyBackground, 1.0f, kBackgroundFadeSeconds);
}

// --- talk

bool StoryLobbyManager::CheckStandingSpeakerStaus() const {
  return isLobbyStandingInited && !isMainBackgroundLoading && !isMainStaningCharacterLoading;
}

void StoryLobbyManager::RefreshStandingTalk() {
  // During a load nothing is sent and the talk timer runs on untouched.
  if (CheckStandingSpeakerStaus()) DispatchStandingTalk();
}

void StoryLobbyManager::DispatchStandingTalk() {
  auto line = LoadtStandingTalk();
  // The timer restarts even when no line was found. Otherwise Update would find it expired and try
  // again on every frame. A failed try sends an empty text to both boxes.
  talkingDelayTime = 0;
  nextTalkingTime = engine::Chance().Range(kTalkMinSeconds, kTalkMaxSeconds);
  std::string text = line.value_or("");
  if (ViewLobby::ActionStandingTalk) ViewLobby::ActionStandingTalk(text);
  if (ViewTalk::ActionStandingTalk) ViewTalk::ActionStandingTalk(text);
}

std::optional<std::string> StoryLobbyManager::LoadtStandingTalk() {
  if (!CheckStandingSpeakerStaus()) {
    engine::log::Warning("스탠딩 캐릭터 불러오기가 진행중이라 대사 교체 하지 않음");
    return std::nullopt;
  }
  if (currentProfileLines.empty()) return std::nullopt;
  // The upper bound must be exclusive, as the result is used directly as an index: 3 lines give 0,
  // 1 or 2. The empty list has already been ruled out.
  int index = engine::Chance().Range(0, static_cast<int>(currentProfileLines.size()));
  const auto& line = currentProfileLines[static_cast<size_t>(index)];
  PlayStandingSpeakerMotion(line->motion_name);
  // A voice that has not loaded is skipped, while the motion and the text still go ahead.
  if (line->voiceMount && line->voiceMount->isMounted) PlayVoice(line->voiceMount->audioClip);
  // The player's name goes in as typed; the speech box shows it without reading tags.
  std::string name = UserManager::main ? UserManager::main->gameName : "";
  if (name.empty()) name = SystemManager::GetLocalizedText("4004");
  return text::ReplaceAll(line->line_text, ScriptRow::REPLACE_USER_NAME, name);
}

void StoryLobbyManager::PlayStandingSpeakerMotion(const std::string& motionName) {
  // Lines can be picked while no model is up, for instance after CleanLobbyLive2D has destroyed
  // it, so a missing controller just means no motion.
  if (!standingSpeaker || !standingSpeaker->modelController) return;
  engine::log::Info("## PlayStandingSpeakerMotion : {}", motionName);
  standingSpeaker->modelController->PlayLobbyAnimation(motionName);
}

}  // namespace Vorlane
