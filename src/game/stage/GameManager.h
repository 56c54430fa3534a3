#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace audio {
class AudioClip;
}
namespace gfx {
class Image;
class RawImage;
struct Sprite;
}  // namespace gfx
}  // namespace engine

namespace Vorlane {

class EpisodeData;
class ItemData;
class ScriptImageMount;
class ScriptLiveMount;
class ScriptModelMount;
class ScriptPage;
class ScriptRow;
class ScriptSoundMount;
class GameModelCtrl;
class GameSoundCtrl;
class GameSpriteCtrl;
class NetworkLoadingScreen;
class DefaultCharacterInfo;

// The episode driver of the story scene. Its duties, one source file each; the episode loop and the
// stage join next to these: the row flags (GameManagerRows.cpp), the key items a condition names
// (GameManagerKeyItems.cpp), the routes followed while a play is resumed (GameManagerResume.cpp) and
// the stage's dictionaries of what the episode page has loaded (GameManagerStage.cpp).
class GameManager : public engine::Component {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<GameManager> main;

  // --- the row flags
  bool isActionHold = false;          // a row's command is still running
  bool isWaitingScreenTouch = false;  // the row waits for a tap
  bool isSelectionInputWait = false;  // a choice panel is open
  bool isSkipping = false;
  bool isPlaying = false;
  int currentSceneId = 0;  // the last played row's positive scene id
  static inline bool isResumePlay = false;
  // The completion callback of every row.
  void OnFinishedRowAction() { isActionHold = false; }
  // An author-facing alert about bad script data; silent while skipping.
  static void ShowMissingComponent(const std::string& template_, const std::string& data);

  // --- key items
  // Items that a true condition named, to be spent; repeats allowed.
  std::vector<std::shared_ptr<ItemData>> listUsedKeyItems;
  // Spends one of each remembered item still owned and tells the game server; then forgets them all.
  void ConsumeKeyItmes();

  // --- resumed play
  // Whether the resumed play has already followed a choice route to the record's target scene.
  bool CheckResumeSelectionPassed(const engine::Json& record) const;
  void AddResumeSelectionRoute(const engine::Json& record);
  std::vector<engine::Json> resumePlaySelectionJSON;

  // --- the stage's loaded resources (GameManagerStage.cpp). The page files each resource once it has
  // loaded; every Add keeps the first entry of a key.
  engine::Ref<ScriptPage> currentPage;
  // Where character wrappers and live models hang; this object when unset.
  engine::Ref<engine::Node> modelPillar, illustPillar;
  static constexpr int kSoundGroupCount = 3;  // 0 music, 1 voice, 2 sound effects
  std::map<std::string, std::shared_ptr<ScriptImageMount>> DictBackgroundMounts, DictMinicutImages, DictEmoticons;
  std::map<std::string, engine::Ref<GameSpriteCtrl>> DictIllusts;  // each on its own pool holder
  std::map<std::string, std::shared_ptr<ScriptLiveMount>> DictLiveObjects, DictLiveIllusts;
  // The page's mounted characters by model name.
  std::map<std::string, std::shared_ptr<ScriptModelMount>> DictModels;
  std::map<std::string, std::string> DictModelByDress;  // speaker -> the model that draws them now
  // Models being mounted for the page; emptied before a page is set up.
  std::vector<std::string> ListLoadingModel;

  // False when the story store has no model of that name or it is being loaded already.
  bool AddLoadingModel(const std::string& modelName);
  void AddGameModel(const std::string& speaker, std::shared_ptr<ScriptModelMount> mount);
  void AddBackgroundMount(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  void AddMinicutImage(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  void AddEmoticon(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  // Puts the picture on the next free illustration holder; nothing once the pool is used up.
  void AddIllustSprite(const std::string& key, std::shared_ptr<const engine::gfx::Sprite> sprite);
  void AddLiveObject(std::shared_ptr<ScriptLiveMount> mount);
  void AddLiveIllust(std::shared_ptr<ScriptLiveMount> mount);
  // Files the mount under its sound name on the channel; nothing for a channel out of range.
  void AddSound(const std::shared_ptr<ScriptSoundMount>& mount, int groupIndex);
  // Every speaker the page puts on stage is drawn by the model of their own name until a costume says
  // otherwise.
  void CollectDistinctSpeaker();
  void SetModelParent(engine::Node& child);
  void SetIllustParent(engine::Node& child);
  // --- the scene's objects, set by its builder
  std::array<engine::Ref<GameSoundCtrl>, kSoundGroupCount> SoundGroup;
  engine::Ref<NetworkLoadingScreen> gameNetworkLoadingScreen;
  // Where the character holder stands, in units below the stage's centre, with and without a notch.
  static constexpr float kPillarY = -13.0f, kPillarSafeAreaY = -13.8f;
  // Views during which the back key does not ask to quit: while one of these nodes is active.
  std::vector<engine::Ref<engine::Node>> backExceptionViews;

  // --- backgrounds, pictures, live images (GameManagerImages.cpp). The holders, the default pictures
  // and the picture elements are the scene's; a page fills the holders with its own pictures.
  std::vector<engine::Ref<GameSpriteCtrl>> PoolSpriteBG;  // the background ring
  int indexPoolBG = 0;                                    // the ring's next holder
  engine::Ref<GameSpriteCtrl> defaultBG;                  // shown when a background is missing
  engine::Ref<GameSpriteCtrl> currentBG;                  // a ring holder or the default background
  std::shared_ptr<ScriptImageMount> currentBackgroundMount;
  std::vector<engine::Ref<GameSpriteCtrl>> PoolIllust;
  int indexPoolIllust = 0;  // the next free illustration holder
  engine::Ref<GameSpriteCtrl> currentIllust;
  engine::Ref<engine::gfx::Image> illustCover;  // the black cover an illustration enters under
  engine::Ref<engine::gfx::Image> currentMinicut;
  std::shared_ptr<ScriptImageMount> currentMinicutMount;
  std::shared_ptr<const engine::gfx::Sprite> defaultMinicutSprite;
  std::shared_ptr<ScriptLiveMount> currentLiveIllust;  // stays current once hidden
  std::shared_ptr<ScriptLiveMount> currentLiveObj;     // forgotten once taken off
  engine::Ref<engine::gfx::RawImage> liveObjectTexture;
  static constexpr float kMinicutRaise = 100;  // a minicut stands this far above its own offset
  static constexpr float kMinicutScale = 0.67f;
  static constexpr float kIllustCoverSeconds = 1.0f;

  // Hides the holders of both pools and forgets the page's pictures; before each page.
  void ResetStagePictures();
  // Clears the stage but the background and prepares the named one on the next ring holder, hidden;
  // the caller shows and colours it. Not mounted or not drawable: the default background and null.
  // A background that is only passed over (`decode` false) takes its place with no picture, so a resume
  // does not decode the pictures of the places it skips through.
  engine::Ref<GameSpriteCtrl> SetGameBackground(const std::string& imageName, bool decode = true);
  void SetDefaultGameBG();
  bool IsDefaultBG() const;
  // Seconds for a pan of the current background, and in movableWidth how far it can pan from the
  // centre to one edge. Call it once the background is set.
  float CalcMoveBGAnimTime(float& movableWidth) const;
  // Takes phone screens, pictures, characters, bubbles and screen effects off; the background stays.
  void CleanScreenWithoutBackground();
  // Takes illustration, live illustration, minicut and live object off.
  void HideImageResources();
  engine::Ref<GameSpriteCtrl> SetGameIllust(const std::string& imageName);
  // A black cover over the stage that clears in a second.
  void StartIllustFade();
  std::shared_ptr<ScriptLiveMount> SetGameLiveIllust(const std::string& illustName);
  std::shared_ptr<ScriptLiveMount> SetGameLiveObj(const std::string& objName);
  void HideLiveObj();
  void SetMinicutImage(const std::string& imageName);
  void SetDefaultImage();
  void HideImageMinicut();
  // The minicut element with the named picture, neither placed nor shown (image choices).
  engine::Ref<engine::gfx::Image> GetImageSelectionMinicut(const std::string& imageName);
  std::shared_ptr<ScriptImageMount> GetEmoticonSprite(const std::string& key) const;
  // Whether the scene shows a picture of the gallery before the next labelled scene begins.
  bool CheckNextSceneHasIllust(int sceneID);
  // Queues the announcement of a newly collected picture.
  void ShowAchieveIllust(const std::string& illustName);
  // The speaker is drawn with that model from their next line on.
  void UpdateModelByDress(const std::string& speaker, const std::string& targetOriginModelName);

  // --- characters on stage (GameManagerCharacters.cpp)
  // The three slots: 0 left, 1 centre, 2 right; an empty Ref is an empty slot. -1 names no slot.
  static constexpr int kSlotCount = 3;
  std::array<engine::Ref<GameModelCtrl>, kSlotCount> characterModels;
  // The mount of the speaker placed in a slot most recently; none after all characters went off.
  std::shared_ptr<ScriptModelMount> standingSpeaker;
  // The placeholder of a character whose model has no renderer, and the maker of its label (under
  // the story view's node).
  std::shared_ptr<const engine::gfx::Sprite> defaultCharacterSprite;
  std::function<engine::Ref<DefaultCharacterInfo>(engine::Node& parent)> infoPrefab;
  // Stages a talk row by the slot rules, then the story view shows the row's bubble for the slot the
  // speaker took (-1 when no character stands for it); cb is the bubble's, never called here.
  void SetTalkProcess(ScriptRow& row, engine::Callback cb);
  // The slot rules alone: places, swaps or plays the speaker's character and gives the slot the
  // bubble belongs to, or -1.
  int StageTalkRow(const ScriptRow& row);
  // How many slots hold a character (a leaving one counts until its slot is emptied).
  int CheckModelStanding() const;
  // The speaker is drawn by the model of the standing speaker.
  bool CompareWithCurrentSpeaker(const std::string& nextSpeaker) const;
  bool GetSpeakerModelExists(const std::string& standSpeaker) const;
  // The height grade that places the speaker's bubble; needs a standing speaker.
  int GetCurrentModelTall(const std::string& standSpeaker) const;
  // No character in a slot is entering, leaving or being pushed.
  bool CheckModelMoveComlete() const;
  // Every character leaves at once and the slots are emptied.
  void HideCharacters();
  // The name shown for the row's speaker: the name tag of the control's alternative name, else of the
  // speaker.
  std::string GetNotationName(const ScriptRow& row) const;

  // --- sound set-up (GameManagerSound.cpp): music and effects follow soundStep, the voice voiceStep;
  // 1 is on, any other value off.
  int soundStep = 2;  // 2 only until the start reads the setting
  int voiceStep = 1;
  void InitSoundSetting();
  void SetBgmSoundEffectVolume();
  void SetVoiceOnOff();

  // --- hand-over (GameManagerHandOver.cpp)
  // The episode being played; its completion marks it clear.
  std::shared_ptr<EpisodeData> currentEpisodeData;
  // How the next story scene starts the handed episode: from its first row, or resumed at a scene and
  // script number.
  static inline int lastPlaySceneId = 0;
  static inline int64_t lastPlayScriptNo = 0;  // <= 0: none, the scene id decides
  static void SetNewGame();
  static void SetResumeGame(int sceneId, int64_t scriptNo);
  // Plays the handed episode again from its start.
  void RetryPlay();
  // Leaves the story scene: once no request is pending the project is asked for again, and the lobby
  // follows.
  void EndGame();

  // --- replies
  // Whether the episode's clear-reward ad has been taken already; false until a reply says so.
  bool currentEpisodeHasAdRewardRecive = false;
  void CallbackRequestOtomeEpisodeAdRewardHistory(const engine::net::RequestPtr& request,
                                                  const engine::net::ResponsePtr& response);

  // --- start of the scene (GameManagerStart.cpp)
  std::shared_ptr<EpisodeData> nextEpisodeData;
  engine::Json scriptDataJson, loadingMasterJson, loadingDetailJson;
  bool isScriptFetch = false;  // the script arrived and the page exists
  int episodeDownloadableResourceCount = 0;
  void InitPlayEpisode(std::shared_ptr<EpisodeData> episode);
  void RequestEpisodeScript();
  void OnFetchEpisodeScript(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  // Makes the page from the reply, moves a resume point inside a run of choices to its first, and
  // starts the episode loop.
  void InitGamePage();
  void InitGameResourceObjects();
  // Loading progress, 0 to 1, for the loading view.
  float GetPagePrepValue() const;
  bool GetCurrentPageInitialized() const;
  // The page's outstanding resources by kind, for the loading view's log (GameManagerEnd.cpp).
  std::string GetDebugDouwnloadFactor() const;
  static void GarbageCollect();

  // --- the episode loop (GameManagerLoop.cpp)
  // Rows run back to back in one frame while skipping. A skipped row whose picture is painted over costs
  // a microsecond or two, so a resume over a whole long episode plays in one frame; one that shows what
  // it does (the rows after the last cover) costs a hundred times more. So the loop lets a frame pass
  // once the rows of this frame have taken kRowsFrameSeconds of real time, or after kMaxRowsPerFrame rows
  // whatever the time (the bound where time stands still, as under the driver's clock): a script whose
  // jumps form a loop, or a long stretch of rows that all show, never freezes the window.
  static constexpr int kMaxRowsPerFrame = 20000;
  static constexpr double kRowsFrameSeconds = 0.05;
  bool skipable = false;
  bool isJustSkipStop = false;
  int targetSelectionSceneID = 0;
  int targetRow = -1;
  engine::Routine RoutineEpisodePlay();
  std::shared_ptr<ScriptRow> currentRow() const;
  std::shared_ptr<ScriptRow> prevRow() const;
  // The row that plays next, a jump to a scene included (its condition is not evaluated).
  std::shared_ptr<ScriptRow> nextRow() const;
  // A row that opens a choice panel; its jumps are the panel's buttons.
  static bool IsChoiceTemplate(const std::string& name) { return name == "selection" || name == "image_selection"; }
  // The row's template contains the text.
  bool IsSameTemplate(const ScriptRow* row, std::string_view text) const;
  void HandleScriptJump(const ScriptRow& row);
  void MoveToScriptDestination(const ScriptRow& row);
  void MoveToTargetScene(int sceneId);
  void MoveToTargetEpisode(int episodeId) { FinishEpisodePlay(episodeId); }
  // A developer jump to the row's script number.
  void JumpForce(const ScriptRow& row);
  void ExecuteDelayRow(int seconds);

  // --- taps, auto play and skip (GameManagerPlay.cpp)
  bool isAutoPlay = false;
  int autoPlayStep = 0;  // 0 off, 1 slow, 2 fast
  float flowTime = 0;    // auto-play time counted in the current tap wait
  float autoPlayDelayTime = 0;
  bool isGameFrontAdvertisementShow = false;
  static constexpr float kAutoPlaySlowSeconds = 2.0f;
  static constexpr float kAutoPlayFastLiveSeconds = 0.5f;
  static constexpr float kAutoPlayFastSeconds = 0.1f;
  // Whether a voice is playing on the voice channel; the stage's sound channels set it.
  std::function<bool()> isVoicePlaying;
  // A tap on the story view: ends the tap wait unless a command runs or an ad is in front.
  void OnTouchScreen();
  // The menu's auto button: off, slow, fast.
  void SetAutoPlay(int step);
  static float AutoPlayDelayFor(int step);
  void SetRewardAdStatus(bool flag);
  // The banner shows from the second chapter on, for readers who have not bought their ads away.
  void PlayBannerAd();
  // Whether an ad may be offered at the end of this episode.
  bool CheckAdAvailable() const;
  // Sets skipable for the scene; ends skipping at a scene not seen before.
  void CheckSkipable(int sceneId);
  // Whether a skipped row's picture is painted over before the player must act.
  bool RenderingPass();
  // While a resume skips: a row before its stop point puts another background up after the current
  // row, and no jump or choice comes between, so the current row's background is never seen.
  bool BackgroundPaintedOver();

  // --- resumed play (GameManagerResume.cpp)
  void InitSelectionProgressRoute() { resumePlaySelectionJSON.clear(); }
  void CheckResumePlayValidation();
  bool CheckResumePlayStopPoint();

  // --- end of an episode (GameManagerEnd.cpp)
  // Ends the episode once; 0: the regular next episode.
  void FinishEpisodePlay(int nextEpisodeId);
  // What follows the last row: the next episode, the to-be-continued card, the completion request, the
  // end view's signal, and the release of the page's resources.
  engine::Routine RoutineFinishGame(int nextEpisodeId);
  // The episode that follows, in the pack being played or in the main story: any episode of that id,
  // or the chapter numbered one higher (none after an ending or a side episode, or the last chapter).
  static std::shared_ptr<EpisodeData> GetNextFollowingEpisodeData(int episodeId);
  static std::shared_ptr<EpisodeData> GetNextRegularEpisodeData(const std::shared_ptr<EpisodeData>& episode);
  // Records the episode as read, in the pack or in the main story.
  void RequestCompleteEpisode(const std::shared_ptr<EpisodeData>& next, int lastSceneId);
  // EndGame's way out: the project again, then the lobby. It runs once: a second tap on the way out
  // would ask for the project while the lobby is already reading the first reply.
  engine::Routine EndingGame();
  bool isEndingGame = false;
  void SaveCurrentPlayPosition(const ScriptRow* row, int episodeId, int sceneId, bool needSync);
  void QuitGame();
  void ShowQuitConfirm();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // --- characters on stage
  bool CheckModelResourceExists(const std::string& speaker) const;
  std::shared_ptr<ScriptModelMount> GetConnectedModelMount(const std::string& speaker) const;
  void SetCharacterReady(const std::string& speaker, int index);
  void PushOutOfCenter(int index);
  void ChanageDuetSpeaker(int newSpeakerIndex, const ScriptRow& row);
  // Empties the slot once every character has finished moving, unless another character took it.
  engine::Routine RoutineWaitCharacterOut(int index, engine::Ref<GameModelCtrl> leaving);
  // Empties the slots of characters that were taken off or are on their way out.
  void ReleaseLeavingSlots();
  // Plays the row on the character in the slot; an empty slot gets the speaker placed in it.
  void PlaySlot(const ScriptRow& row, int index);
  void PlaceAt(const ScriptRow& row, int index);

  void PlayTapWaitPass();
  engine::Routine TapWait();
  // RenderingPass's last scan: from which row, and the row that decided it (-1: a choice or the end).
  const ScriptPage* renderScanPage = nullptr;
  int renderScanFrom = -1, renderScanTo = -1, renderScanHit = -1;
  bool loopRunning = false;
  // The row index that a developer jump chose to play next, or -1. It holds over the current row's own
  // jump and over whatever moved the cursor while the row still waited (a choice being picked).
  int forcedJumpRow = -1;
};

}  // namespace Vorlane
