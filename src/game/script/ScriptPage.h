#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Vorlane {

class ScriptBubbleMount;
class ScriptImageMount;
class ScriptLiveMount;
class ScriptModelMount;
class ScriptRow;
class ScriptSoundMount;

// One episode's script as the game server delivers it ("getGameScript"): its rows, the row cursor of
// the episode loop, and the loading of every resource the rows need. InitPage builds the rows, counts
// and starts the mounts; once every mount has reported and the loaded resources are filed with the
// stage, IsPageInitialized holds and play may start. A mount that fails still reports: its resource is
// then missing on stage, and play goes on.
class ScriptPage : public engine::Component {
 public:
  static constexpr std::string_view COL_SOUND_EFFECT = "se";

  // Builds the page from the reply and starts loading; a list that the reply lacks is empty. The rows
  // take the elements of "script" over; pageData keeps the rest of the reply.
  void InitPage(engine::Json data);
  // Every mount has reported and the resources are filed with the stage.
  bool IsPageInitialized() const { return GetCurrentLoadingCount() <= 0 && isPageImagesInitialized; }
  // The number of resources counted when the page was built: the total of the loading bar.
  int GetPrepCount() const { return pageResourceCount; }
  // Mounts still outstanding.
  int GetCurrentLoadingCount() const;
  std::string GetDebugLoadingCount() const;

  // --- the row cursor: playRow is the index of the row that runs next
  std::shared_ptr<ScriptRow> GetNextRow();
  std::shared_ptr<ScriptRow> GetNextRowWithoutIncrement() const;
  std::shared_ptr<ScriptRow> GetCurrentRow() const;
  std::shared_ptr<ScriptRow> GetPrevRow() const;
  // The first row of the scene, or none.
  std::shared_ptr<ScriptRow> FindSceneRow(int scene_id) const;
  // Moves the cursor to the first row of the scene; false, and the cursor unchanged, when there is none.
  bool SetCurrentRowBySceneID(int sceneID);

  // --- what a resumed play may rely on
  bool CheckHasScriptNO(int64_t scriptNO) const;
  // Some choice row leads to no scene of this page (an episode target, or none): such a page is not
  // resumed.
  bool CheckIncompleteSelection() const;

  // Lets every mount's resource go; the lists keep their entries.
  void ReleasePageResources();
  void RemoveImageMount(const std::shared_ptr<ScriptImageMount>& mount);
  void RemoveLiveObjectMount(const std::shared_ptr<ScriptLiveMount>& mount);

  // --- use counts: the rows that will show each resource
  int GetBackgroundUseCount(const std::string& name) const;
  int GetSpecificImageUsageCount(const std::string& name) const;
  int GetEmoticonUseCount(const std::string& name) const;
  int GetLiveObjUseCount(const std::string& name) const;
  int GetLiveIllustUseCount(const std::string& name) const;

  int playRow = 0;
  std::vector<std::shared_ptr<ScriptRow>> ListRows;
  std::vector<std::shared_ptr<ScriptImageMount>> ListImageMount;
  std::vector<std::shared_ptr<ScriptModelMount>> ListModelMount;
  std::vector<std::shared_ptr<ScriptLiveMount>> ListLiveIllustMount;
  std::vector<std::shared_ptr<ScriptLiveMount>> ListLiveObjectMount;
  std::vector<std::shared_ptr<ScriptBubbleMount>> ListBubbleMount;
  std::vector<std::shared_ptr<ScriptSoundMount>> ListSoundMount;
  std::vector<std::string> ListFailedModelMount;
  bool isPageImagesInitialized = false;

 private:
  // The list of that name; an empty array when the reply lacks it or it is not one.
  const engine::Json& List(std::string_view col) const;
  void SetResourceCounts();
  void CollectAllEpisodeModels();
  void CollectDemandedDressModelResource(const ScriptRow& row);
  void CollectDemandedLiveObjectResource(const ScriptRow& row);
  void CollectDemandedLiveIllustResource(const ScriptRow& row);
  void CollectDemandedModelResource(const ScriptRow& row);
  bool CheckLiveIllustMountExists(const std::string& name) const;
  void BeginDownloadLiveModels();
  void BeginDownloadLiveIllusts();
  void BeginDownloadLiveObjects();
  bool CheckLiveModelLoading() const;
  bool CheckLiveObjectAndIllustLoading() const;
  void LoadingScreenEffect();
  int CountRows(const std::function<bool(const ScriptRow&)>& counts) const;

  engine::Routine RoutineLoadingResource();
  engine::Routine RoutineLoadingImage(std::string col);
  engine::Routine RoutineLoadingSound(std::string col);
  engine::Routine RoutineLoadingBubble();
  engine::Routine RoutineInstantiateLiveIllustsAndObjects();
  engine::Routine RoutineInstantiateLiveCharacters();
  engine::Routine RoutineLoadingPostProcess();

  void OnImageMountInitialized() { --pageImageResourceCount; }
  void OnBubbleMountInitialized() { --pageBubbleResourceCount; }
  void OnSoundMountInitialized() { --pageSoundResourceCount; }
  void OnModelMountInitialized() { --pageModelCount; }
  void OnLiveIllustMountInitialized() { --pageLiveIllustCount; }
  void OnLiveObjectMountInitialized() { --pageLiveObjectCount; }
  void OnRowInitialized() {}

  engine::Json pageData;
  int pageResourceCount = 0;
  int pageImageResourceCount = 0;
  int pageBubbleResourceCount = 0;
  int pageModelCount = 0;
  int pageLiveIllustCount = 0;
  int pageLiveObjectCount = 0;
  int pageSoundResourceCount = 0;
};

}  // namespace Vorlane
