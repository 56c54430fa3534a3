#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Events.h"
#include "game/story/records/EpisodeData.h"

namespace engine {
class Node;
namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio
namespace gfx {
class CanvasGroup;
class Image;
class RawImage;
}  // namespace gfx
}  // namespace engine

namespace Vorlane {

class CustomDressItem;
class DressData;
class LobbyCostumeData;
class NetworkLoadingScreen;
class ProfileData;
class ProfileLineData;
class ProjectCurrentData;
class ScriptImageMount;
class ScriptLiveMount;
class ScriptModelMount;
class TouchEffect;

// The controller of the lobby scene: its start, the standing character in front of its background with
// the lines it says now and then, the lobby music, the gallery's live pictures, the back key, and the
// hand-over of an episode to the story scene. Its duties, one source file each: the start and the
// frame (StoryLobbyManager.cpp), the standing character and its talk (StoryLobbyManagerStanding.cpp),
// sound (StoryLobbyManagerSound.cpp) and the hand-over (StoryLobbyManagerEpisode.cpp).
//
// It is a back handler outside the interface's canvases, so the back key reaches it only when no
// popup or view in front has taken it.
class StoryLobbyManager : public engine::Component, public engine::ui::BackHandler {
 public:
  // The latest lobby; empty outside it.
  static inline engine::Ref<StoryLobbyManager> main;

  static constexpr float kFirstTalkSeconds = 25;
  static constexpr float kTalkMinSeconds = 12;
  static constexpr float kTalkMaxSeconds = 20;
  static constexpr float kStartingCoverAlpha = 0.6f;
  static constexpr float kStartingCoverSeconds = 1;
  static constexpr float kStandingFadeSeconds = 0.2f;
  static constexpr float kBackgroundFadeSeconds = 0.25f;
  static constexpr float kMusicVolume = 0.5f;
  static constexpr float kMusicFadeInSeconds = 2;
  static constexpr float kMusicFadeOutSeconds = 0.2f;
  static constexpr float kVoiceFadeOutSeconds = 1;
  // Where the standing character stands under the controller; the standing camera looks there.
  static constexpr float kStandingX = -100;

  // --- scene objects, set by the scene's builder
  engine::Ref<engine::Node> touchBlocker;
  engine::Ref<engine::Node> bottomToggleLayout;
  engine::Ref<engine::gfx::Image> lobbyBackground;
  engine::Ref<engine::gfx::RawImage> standingTargetImage;
  engine::Ref<engine::gfx::CanvasGroup> episodeStartingCover;
  engine::Ref<TouchEffect> touchEffect;
  engine::Ref<NetworkLoadingScreen> storylobbyNetworkLoadingScreen;
  engine::Ref<engine::audio::AudioSource> audioPlayer;
  engine::Ref<engine::audio::AudioSource> voicePlayer;
  std::shared_ptr<engine::audio::AudioClip> currentMusicClip;
  // While any of these is active the back key does nothing here.
  std::vector<engine::Ref<engine::Node>> activeViews;

  // --- state
  StoryState mainStoryState = StoryState::active;
  std::shared_ptr<EpisodeData> currentMainEpisode;
  std::shared_ptr<ProjectCurrentData> mainStoryCurrent;
  bool isEpisodeContinuePlay = false;
  bool isGameStarting = false;
  // The standing character and its background are up: the lobby shows.
  bool isLobbyReady = false;
  // The start has run to its end, with what it asks and tells a player (the name, the notices, the side
  // stories opened): from now on the play button answers.
  bool isStartFinished = false;
  std::string currentSpeaker;
  std::shared_ptr<LobbyCostumeData> currentCostume;
  std::shared_ptr<ProfileData> currentProfile;
  std::vector<std::shared_ptr<ProfileLineData>> currentProfileLines;
  bool isMainStaningCharacterLoading = false;
  bool isMainBackgroundLoading = false;
  bool isLobbyStandingInited = false;
  std::shared_ptr<ScriptModelMount> standingSpeaker;
  std::shared_ptr<ScriptImageMount> standingBG;
  std::shared_ptr<ScriptLiveMount> currentLiveIllust, currentLiveObject;
  std::string illustName;
  int scaleOffset = 0;
  float talkingDelayTime = 0;
  float nextTalkingTime = kFirstTalkSeconds;
  int soundStep = 1, voiceStep = 1;
  float currentSoundVolume = 0, currentVoiceVolume = 0;
  int voicePlayCount = 0;

  // --- the main story (StoryLobbyManager.cpp)
  void InitMainStoryProcess();
  // The start of the lobby: its loading, the music, the nickname check and the notices.
  engine::Routine LobbyStart();
  // Asks for the project again after the main story's position could not be read, and builds the
  // lobby anew once it can.
  engine::Routine ReloadStory();
  bool isStoryReloading = false;
  engine::Routine RoutineGameNameCheck();
  // The back key's question whether to quit.
  void ShowExitPopup();
  bool OnBack() override;
  engine::Ref<NetworkLoadingScreen> GetLobbyNetworkLoadingScreen() const { return storylobbyNetworkLoadingScreen; }
  // The character and live mounts hang their models here when no story scene runs.
  void SetLiveParent(engine::Node& child);
  void ShowEpisodeStartingCover();
  void HideEpisodeStaringCover();

  // --- the standing character (StoryLobbyManagerStanding.cpp)
  void LoadMainSpeakerStanding();
  void RecoverMainStandingCharacter();
  void ChangeStandingSpeaker(const std::string& speaker);
  void ChangeDress(const CustomDressItem& item);
  void LoadStandingSpeaker(const std::shared_ptr<LobbyCostumeData>& target);
  void LoadStandingBackground(int id);
  void RefreshStandingTalk();
  bool CheckStandingSpeakerStaus() const;
  void PlayStandingSpeakerMotion(const std::string& motionName);
  // The motion and voice of a random line; its text (the nickname put in), or none.
  std::optional<std::string> LoadtStandingTalk();
  // Takes a line, restarts the timer and hands the line to both speech boxes.
  void DispatchStandingTalk();

  // --- sound (StoryLobbyManagerSound.cpp)
  void InitSoundSetting();
  void SetBgmSoundEffectVolume();
  void SetVoiceOnOff();
  void PlayLobbyBGM();
  void MuteLobbyBGM();
  void PlayVoice(std::shared_ptr<engine::audio::AudioClip> clip);
  void StopVoice();
  void CleanLobbyLive2D();

  // --- episodes and the gallery (StoryLobbyManagerEpisode.cpp)
  // The lobby home's play button.
  void StartEpisode();
  void SuperUserEpisodeStart(std::shared_ptr<EpisodeData> episode);
  void PlaySideEpisode(std::shared_ptr<EpisodeData> side);
  void SetGalleryLiveIllust(const std::string& name, int scale, bool liveObj);
  void CleanMemoryIllust();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PlayGameScene(bool isNewGameForce);
  void InitStandingRenderTexture();
  void OnCompleteStandingSpeakerMount();
  void OnLoadStandingBackground();
  engine::Routine WaitingChangeStandingSpeaker();
  void OnGalleryLiveObjectMount();
  void OnGalleryLiveIllustMount();
};

}  // namespace Vorlane
