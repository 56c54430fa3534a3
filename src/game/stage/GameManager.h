#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
struct Sprite;
}
}  // namespace engine

namespace Vorlane {

class EpisodeData;
class ItemData;
class ScriptImageMount;
class ScriptLiveMount;
class ScriptModelMount;
class ScriptPage;
class ScriptSoundMount;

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
  std::vector<engine::Json> resumeSelectionRoutes;

  // --- the stage's loaded resources (GameManagerStage.cpp). The page files each resource once it has
  // loaded; every Add keeps the first entry of a key.
  engine::Ref<ScriptPage> currentPage;
  // Where character wrappers and live models hang; this object when unset.
  engine::Ref<engine::Node> modelPillar, illustPillar;
  static constexpr int kSoundGroupCount = 3;  // 0 music, 1 voice, 2 sound effects
  std::map<std::string, std::shared_ptr<ScriptImageMount>> DictBackgroundMounts, DictMinicutImages, DictEmoticons;
  std::map<std::string, std::shared_ptr<const engine::gfx::Sprite>> DictIllustSprites;
  std::map<std::string, std::shared_ptr<ScriptLiveMount>> DictLiveObjects, DictLiveIllusts;
  std::map<std::string, std::shared_ptr<ScriptModelMount>> DictGameModels;
  std::map<std::string, std::string> DictSpeakerModel;  // speaker -> the model that draws them
  // Per channel: sound name -> clip.
  std::array<std::map<std::string, std::shared_ptr<engine::audio::AudioClip>>, kSoundGroupCount> DictSounds;
  // Models being mounted for the page; emptied before a page is set up.
  std::vector<std::string> listLoadingModels;

  // False when the story store has no model of that name or it is being loaded already.
  bool AddLoadingModel(const std::string& modelName);
  void AddGameModel(const std::string& speaker, std::shared_ptr<ScriptModelMount> mount);
  void AddBackgroundMount(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  void AddMinicutImage(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  void AddEmoticon(const std::string& key, std::shared_ptr<ScriptImageMount> mount);
  void AddIllustSprite(const std::string& key, std::shared_ptr<const engine::gfx::Sprite> sprite);
  void AddLiveObject(std::shared_ptr<ScriptLiveMount> mount);
  void AddLiveIllust(std::shared_ptr<ScriptLiveMount> mount);
  // Files the mount's clip under its sound name on the channel; nothing for a channel out of range.
  void AddSound(const std::shared_ptr<ScriptSoundMount>& mount, int groupIndex);
  // Every speaker the page puts on stage is drawn by the model of their own name until a costume says
  // otherwise.
  void CollectDistinctSpeaker();
  void SetModelParent(engine::Node& child);
  void SetIllustParent(engine::Node& child);
  // --- hand-over (GameManagerHandOver.cpp)
  // The episode being played; its completion marks it clear.
  std::shared_ptr<EpisodeData> currentEpisodeData;
  // How the next story scene starts the handed episode: from its first row, or resumed at a scene and
  // script number.
  static inline int resumeSceneId = 0;
  static inline int64_t resumeScriptNo = 0;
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

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
