/*
 * Turns one episode's page data into script rows, loads what those rows need and hands the results
 * to the stage. InitPage builds the rows, counts the resources and starts RoutineLoadingResource,
 * which runs the loading routines side by side. Mounts report back through the bound callbacks,
 * and once the counts have fallen to zero RoutineLoadingPostProcess registers the mounted ones
 * with GameManager and BubbleManager and sets isPageImagesInitialized. From then on the page
 * serves rows through the playRow cursor, until ReleasePageResources lets the loaded resources go.
 */
#include "game/script/ScriptPage.h"

#include <algorithm>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptBubbleMount.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

using engine::Bind;
using engine::NextFrame;
using engine::Seconds;
using engine::Until;

namespace {
// The pacing of the loading view: a pause before each instance is built, and after it.
constexpr float kBeforeInstance = 0.1f;
// Also the extra pause after SetBoxColliders for a model whose tallGrade is not set.
constexpr float kAfterInstance = 0.5f;
// Seconds between two looks at whether the live mounts are loaded; the post-process uses it as a
// short pause as well.
constexpr float kLoadedPoll = 0.1f;

// These lists are counted in SetResourceCounts, so each name needs its own RoutineLoadingImage
// call in RoutineLoadingResource. A list that is counted but not loaded would keep the total above
// zero and the page loading for ever.
constexpr std::initializer_list<std::string_view> kImageLists{"background", "image", "illust", "emoticon"};
// The same rule holds here, with RoutineLoadingSound.
constexpr std::initializer_list<std::string_view> kSoundLists{"bgm", "voice", "se"};
// The row templates whose emoticon_expression counts as a use of an emoticon, see
// GetEmoticonUseCount.
constexpr std::initializer_list<std::string_view> kEmoticonTemplates{
    "talk",      "whisper",         "yell",         "feeling",       "speech",
    "monologue", "message_partner", "message_self", "phone_partner", "phone_self"};

bool OneOf(std::string_view text, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), text) != options.end();
}
}  // namespace

const engine::Json& ScriptPage::List(std::string_view col) const {
  // An absent column or one that is not an array gives this shared empty array, so callers can
  // loop without a test. Otherwise the reference points into pageData and is good only while that
  // stays unchanged.
  static const engine::Json empty = engine::Json::array();
  const engine::Json* list = SystemManager::GetJsonNode(pageData, col);
  return list && list->is_array() ? *list : empty;
}

// ===== building the page

void ScriptPage::InitPage(engine::Json data) {
  pageData = data.is_object() ? std::move(data) : engine::Json::object();
  // The rows take their elements over: the largest reply there is is held once, by its rows.
  engine::Json script;
  if (auto it = pageData.find("script"); it != pageData.end()) {
    script = std::move(*it);
    pageData.erase(it);
  }
  if (!script.is_array()) script = engine::Json::array();
  // Everything left from an earlier page is dropped before the new rows are built, so InitPage can
  // be called again on the same object.
  playRow = 0;
  ListRows.clear();
  ListImageMount.clear();
  ListModelMount.clear();
  ListLiveIllustMount.clear();
  ListLiveObjectMount.clear();
  ListBubbleMount.clear();
  ListSoundMount.clear();
  isPageImagesInitialized = false;

  ListRows.reserve(script.size());
  for (size_t i = 0; i < script.size(); ++i) {
    // An element that is not an object is a row without columns.
    engine::Json element = script[i].is_object() ? std::move(script[i]) : engine::Json::object();
    ListRows.push_back(std::make_shared<ScriptRow>(static_cast<int>(i), std::move(element),
                                                   Bind(this, &ScriptPage::OnRowInitialized)));
  }
  // The counts have to be set before the routine starts, because finished mounts count them down.
  SetResourceCounts();
  engine::log::Info("Total Image[{}], Model[{}], Live illust[{}], Live Object[{}] Bubble[{}], Sound[{}]",
                    pageImageResourceCount, pageModelCount, pageLiveIllustCount, pageLiveObjectCount,
                    pageBubbleResourceCount, pageSoundResourceCount);
  StartRoutine(RoutineLoadingResource());
}

void ScriptPage::SetResourceCounts() {
  pageImageResourceCount = 0;
  for (auto col : kImageLists) pageImageResourceCount += static_cast<int>(List(col).size());
  pageSoundResourceCount = 0;
  for (auto col : kSoundLists) pageSoundResourceCount += static_cast<int>(List(col).size());
  // Has to run before the three sizes below are read, since it fills those mount lists. Images,
  // sounds and bubbles are counted from their data instead, as their mounts are made only later.
  CollectAllEpisodeModels();
  pageModelCount = static_cast<int>(ListModelMount.size());
  pageLiveIllustCount = static_cast<int>(ListLiveIllustMount.size());
  pageLiveObjectCount = static_cast<int>(ListLiveObjectMount.size());
  pageBubbleResourceCount = StoryManager::main ? static_cast<int>(StoryManager::main->bubbleID_Dictionary.size()) : 0;
  // The total at the start of loading, while the single counts go on falling: 3 images, 2 models
  // and 1 sound give 6.
  pageResourceCount = pageImageResourceCount + pageModelCount + pageLiveIllustCount + pageLiveObjectCount +
                      pageBubbleResourceCount + pageSoundResourceCount;
}

void ScriptPage::CollectAllEpisodeModels() {
  engine::log::Info("<color=yellow>Collecting Model Resources</color>");
  // The first pass gathers costume models, live objects and live illustrations, whatever the order
  // of the rows.
  for (auto& row : ListRows) {
    if (row->template_.empty()) continue;
    if (row->IsValidDress()) CollectDemandedDressModelResource(*row);
    if (row->template_ == "live_object") CollectDemandedLiveObjectResource(*row);
    if (row->template_ == "illust" || row->template_ == "live_illust") CollectDemandedLiveIllustResource(*row);
  }
  // A speaker who is put into a costume only after some of their lines needs their own model for
  // those lines; one whose costume row comes before all of them is drawn by the costume alone.
  std::set<std::string> dressed;
  // The second pass depends on row order. Lines of A, then A's costume, need A's own model; the
  // costume first, then the lines, do not. A costume whose model name is not found does not count,
  // so that speaker still gets their own model.
  for (auto& row : ListRows) {
    if (row->template_.empty()) continue;
    if (row->IsValidDress() && StoryManager::main &&
        !StoryManager::main->GetTargetDressModelNameByDressName(row->speaker, row->script_data).empty())
      dressed.insert(row->speaker);
    if (row->IsSpeakable() && !dressed.contains(row->speaker)) CollectDemandedModelResource(*row);
  }
}

void ScriptPage::CollectDemandedDressModelResource(const ScriptRow& row) {
  std::string model =
      StoryManager::main ? StoryManager::main->GetTargetDressModelNameByDressName(row.speaker, row.script_data) : "";
  // An unknown costume is reported and gets no mount, so it adds nothing to the model count.
  if (model.empty()) {
    GameManager::ShowMissingComponent("의상", fmt::format("[{}]의 [{}] 의상 없음!!", row.speaker, row.script_data));
    return;
  }
  engine::log::Info("<color=cyan> [{}]: [{}]/[{}]] </color>", row.speaker, row.script_data, model);
  // AddLoadingModel decides whether the model gets a mount; without a GameManager no model is
  // loaded at all.
  if (GameManager::main && GameManager::main->AddLoadingModel(model))
    ListModelMount.push_back(
        std::make_shared<ScriptModelMount>(model, row.speaker, Bind(this, &ScriptPage::OnModelMountInitialized)));
}

void ScriptPage::CollectDemandedLiveObjectResource(const ScriptRow& row) {
  if (row.script_data.empty()) return;
  // One mount serves all rows that name the same live object: three rows with one name make one
  // mount, with a use count of 3 set after loading.
  bool present = std::any_of(ListLiveObjectMount.begin(), ListLiveObjectMount.end(),
                             [&](auto& mount) { return mount->liveName == row.script_data; });
  if (present) return;
  ListLiveObjectMount.push_back(std::make_shared<ScriptLiveMount>(
      row.rowData, Bind(this, &ScriptPage::OnLiveObjectMountInitialized), this, true));
}

void ScriptPage::CollectDemandedLiveIllustResource(const ScriptRow& row) {
  if (row.script_data.empty() || !StoryManager::main) return;
  // An illustration without a live version gets no mount here, and one already collected is not
  // taken twice.
  if (!StoryManager::main->CheckExistsLiveIllust(row.script_data) || CheckLiveIllustMountExists(row.script_data))
    return;
  ListLiveIllustMount.push_back(std::make_shared<ScriptLiveMount>(
      row.rowData, Bind(this, &ScriptPage::OnLiveIllustMountInitialized), this, false));
}

bool ScriptPage::CheckLiveIllustMountExists(const std::string& name) const {
  return std::any_of(ListLiveIllustMount.begin(), ListLiveIllustMount.end(),
                     [&](auto& mount) { return mount->liveName == name; });
}

void ScriptPage::CollectDemandedModelResource(const ScriptRow& row) {
  // The speaker's name serves as the model name, and the mount is built from the row's own data
  // rather than from a costume model.
  if (!GameManager::main || !GameManager::main->AddLoadingModel(row.speaker)) return;
  ListModelMount.push_back(
      std::make_shared<ScriptModelMount>(row.rowData, Bind(this, &ScriptPage::OnModelMountInitialized)));
}

// ===== loading

engine::Routine ScriptPage::RoutineLoadingResource() {
  // The downloads and the side routines are all started first and run together. The instances are
  // then built one after another, illustrations and objects before characters, and only then does
  // the routine wait for the remaining counts.
  engine::log::Info("RoutineLoadingResource Start");
  BeginDownloadLiveModels();
  BeginDownloadLiveIllusts();
  BeginDownloadLiveObjects();
  StartRoutine(RoutineLoadingImage("background"));
  StartRoutine(RoutineLoadingImage("illust"));
  StartRoutine(RoutineLoadingBubble());
  StartRoutine(RoutineLoadingImage("image"));
  StartRoutine(RoutineLoadingImage("emoticon"));
  StartRoutine(RoutineLoadingSound("bgm"));
  StartRoutine(RoutineLoadingSound("voice"));
  StartRoutine(RoutineLoadingSound(std::string(COL_SOUND_EFFECT)));
  LoadingScreenEffect();

  co_await RoutineInstantiateLiveIllustsAndObjects();
  co_await RoutineInstantiateLiveCharacters();
  // Each counted resource has to report back, mounted or not; one that stays silent would hold the
  // page here. The post-process sorts out what did not mount.
  co_await Until([this] { return GetCurrentLoadingCount() <= 0; });
  engine::log::Info("RoutineLoadingResource End");
  StartRoutine(RoutineLoadingPostProcess());
}

void ScriptPage::BeginDownloadLiveModels() {
  for (auto& mount : ListModelMount) mount->SetModelDataFromStoryManager(false, false);
}

void ScriptPage::BeginDownloadLiveIllusts() {
  for (auto& mount : ListLiveIllustMount) mount->SetModelDataFromStoryManager(false, 0);
}

void ScriptPage::BeginDownloadLiveObjects() {
  for (auto& mount : ListLiveObjectMount) mount->SetModelDataFromStoryManager(false, 0);
}

engine::Routine ScriptPage::RoutineLoadingImage(std::string col) {
  // Copied: the routine outlives this frame, the page data may not stay as it is.
  engine::Json list = List(col);
  for (auto& element : list) {
    // Noted before the mount is made, so a picture that finishes at once is not missed. With 5
    // noted, the wait ends when the count reaches 4. The count is shared by the four image lists,
    // so a picture of another list can end it too.
    int noted = pageImageResourceCount;
    auto cb = Bind(this, &ScriptPage::OnImageMountInitialized);
    // An emoticon mount takes the whole element, the other kinds only its image_name.
    ListImageMount.push_back(col == "emoticon" ? std::make_shared<ScriptImageMount>(col, element, cb)
                                               : std::make_shared<ScriptImageMount>(
                                                     col, SystemManager::GetJsonNodeString(element, "image_name"), cb));
    // One picture at a time per list: the next starts once some picture of the page has finished.
    co_await Until([this, noted] { return pageImageResourceCount < noted; });
  }
}

engine::Routine ScriptPage::RoutineLoadingSound(std::string col) {
  engine::Json list = List(col);
  for (auto& element : list) {
    ListSoundMount.push_back(
        std::make_shared<ScriptSoundMount>(col, element, Bind(this, &ScriptPage::OnSoundMountInitialized)));
    // Sounds are spread over frames, one mount per frame for each list, without waiting for the
    // one before to finish.
    co_await NextFrame();
  }
}

engine::Routine ScriptPage::RoutineLoadingBubble() {
  if (StoryManager::main) {
    auto& story = *StoryManager::main;
    // One mount per dictionary entry, to match the count taken in SetResourceCounts. The key is
    // looked up by url, and an entry without one is passed on with an empty key.
    for (auto& [id, url] : story.bubbleID_Dictionary) {
      const std::string* key = story.bubbleURL_Dictionary.Find(url);
      ListBubbleMount.push_back(std::make_shared<ScriptBubbleMount>(id, url, key ? *key : std::string(),
                                                                    Bind(this, &ScriptPage::OnBubbleMountInitialized)));
    }
  }
  co_await Until([this] { return pageBubbleResourceCount <= 0; });
}

void ScriptPage::LoadingScreenEffect() {
  if (!ScreenEffectManager::main) return;
  for (auto& row : ListRows) {
    const engine::Json& element = row->rowData;
    // The columns are read from the raw row data, so a row without them gives no match and is
    // passed over.
    if (SystemManager::GetJsonNodeString(element, "template") != "screen_effect") continue;
    std::string data = SystemManager::GetJsonNodeString(element, "script_data");
    // Tints need no preparing.
    if (!data.empty() && data.find("틴트") == std::string::npos) ScreenEffectManager::main->InstantiateEffect(data);
  }
}

bool ScriptPage::CheckLiveModelLoading() const {
  // True for an empty list as well, so a page without models does not wait.
  return std::all_of(ListModelMount.begin(), ListModelMount.end(), [](auto& mount) { return mount->isLoaded; });
}

bool ScriptPage::CheckLiveObjectAndIllustLoading() const {
  auto loaded = [](auto& mount) { return mount->isLoaded; };
  return std::all_of(ListLiveObjectMount.begin(), ListLiveObjectMount.end(), loaded) &&
         std::all_of(ListLiveIllustMount.begin(), ListLiveIllustMount.end(), loaded);
}

engine::Routine ScriptPage::RoutineInstantiateLiveIllustsAndObjects() {
  engine::log::Info("#### RoutineInstantiateLiveIllustsAndObjects #1");
  while (!CheckLiveObjectAndIllustLoading()) co_await Seconds(kLoadedPoll);
  engine::log::Info("#### RoutineInstantiateLiveIllustsAndObjects #2");
  for (auto* list : {&ListLiveObjectMount, &ListLiveIllustMount}) {
    // The loop runs over a copy because it waits between mounts, and RemoveLiveObjectMount may
    // change the list in the meantime. The copy also keeps the mounts alive until the loop is
    // done.
    auto mounts = *list;
    for (auto& mount : mounts) {
      if (!mount->isLoaded) continue;
      // The pauses spread the building out: three mounts take at least 3 x (0.1 + 0.5) = 1.8
      // seconds.
      co_await Seconds(kBeforeInstance);
      mount->InstantiateCubismModel();
      co_await Seconds(kAfterInstance);
      // Hidden again after the pause, so that nothing shows before its row is played.
      if (mount->liveImageController) mount->liveImageController->HideModel();
    }
  }
  engine::log::Info("#### RoutineInstantiateLiveIllustsAndObjects END");
}

engine::Routine ScriptPage::RoutineInstantiateLiveCharacters() {
  engine::log::Info("#### RoutineInstantiateLiveCharacters #1");
  while (!CheckLiveModelLoading()) co_await Seconds(kLoadedPoll);
  engine::log::Info("#### RoutineInstantiateLiveCharacters #2");
  // Copied for the same reason as the live mounts: the list may change during the pauses.
  auto mounts = ListModelMount;
  for (auto& mount : mounts) {
    if (!mount->isLoaded) continue;
    co_await Seconds(kBeforeInstance);
    mount->InstantiateCubismModel();
    co_await Seconds(kAfterInstance);
    if (!mount->modelController) continue;
    // A model without a height grade gets its colliders and a second pause before it is hidden, so
    // it takes at least 1.1 seconds instead of 0.6. The post-process removes the colliders later.
    if (mount->modelController->tallGrade <= 0) {
      engine::log::Info("{}tall is not set", mount->originModelName);
      mount->modelController->SetBoxColliders();
      co_await Seconds(kAfterInstance);
    }
    mount->HideModel();
  }
  engine::log::Info("#### RoutineInstantiateLiveCharacters END");
}

// ===== registration

engine::Routine ScriptPage::RoutineLoadingPostProcess() {
  engine::log::Info("<color=white>RoutineLoadingPostProcess Start</color>");
  auto* game = GameManager::main ? GameManager::main.Get() : nullptr;
  // Only mounted pictures are registered, and the template decides where they go. The use count is
  // the number of rows that call for the picture; an illustration is handed over as a bare sprite
  // and gets none.
  for (auto& mount : ListImageMount) {
    if (!mount->isMounted || !game) continue;
    const auto& kind = mount->template_;
    if (kind == "background" || kind == "move_in") {
      game->AddBackgroundMount(mount->imageName, mount);
      mount->SetImageUseCount(GetBackgroundUseCount(mount->imageName));
    } else if (kind == "image" || kind == "image_selection") {
      game->AddMinicutImage(mount->imageName, mount);
      mount->SetImageUseCount(GetSpecificImageUsageCount(mount->imageName));
    } else if (kind == "illust") {
      game->AddIllustSprite(mount->imageName, mount->sprite);
    } else {
      // Any template not named above is taken for an emoticon.
      game->AddEmoticon(mount->imageName, mount);
      mount->SetImageUseCount(GetEmoticonUseCount(mount->imageName));
    }
  }
  // Copied because the loop can wait for a sprite between two mounts.
  auto bubbles = ListBubbleMount;
  for (auto& mount : bubbles) {
    if (!mount->isMounted) continue;
    while (!mount->sprite) co_await NextFrame();
    if (BubbleManager::main) BubbleManager::main->AddBubbleSprite(mount->spriteId, mount->sprite);
  }
  // The live mounts are registered under the same rule as pictures: mounted ones only, each with
  // its use count, and hidden afterwards.
  for (auto& mount : ListLiveObjectMount) {
    if (!mount->isMounted) continue;
    if (game) game->AddLiveObject(mount);
    mount->SetLiveImageUseCount(GetLiveObjUseCount(mount->liveName));
    if (mount->liveImageController) mount->liveImageController->HideModel();
  }
  for (auto& mount : ListLiveIllustMount) {
    if (!mount->isMounted) continue;
    if (game) game->AddLiveIllust(mount);
    mount->SetLiveImageUseCount(GetLiveIllustUseCount(mount->liveName));
    if (mount->liveImageController) mount->liveImageController->HideModel();
  }

  co_await Seconds(kLoadedPoll);
  // Fetched again after the pause, since the manager may have gone in the meantime.
  game = GameManager::main ? GameManager::main.Get() : nullptr;
  engine::log::Info("### LIST MODEL MOUNT CHECK ### :: {}", ListModelMount.size());
  // Ends up with the names of the models that did not mount; the others are registered under their
  // originModelName.
  ListFailedModelMount.clear();
  for (auto& mount : ListModelMount) {
    if (mount->isMounted) {
      if (game) game->AddGameModel(mount->originModelName, mount);
    } else {
      ListFailedModelMount.push_back(mount->originModelName);
    }
  }
  for (auto& mount : ListModelMount)
    if (mount->modelController) mount->modelController->RemoveColliders();
  // Called once the mounted models have been added.
  if (game) game->CollectDistinctSpeaker();

  co_await NextFrame();
  game = GameManager::main ? GameManager::main.Get() : nullptr;
  // Hides every model of the page, including those the building routine passed over.
  for (auto& mount : ListModelMount) mount->HideModel();
  engine::log::Info("<color=white>MountValidation Sound Check</color>");
  for (auto& mount : ListSoundMount) {
    if (!mount->isMounted || !game) continue;
    // The tests run in order and the first match wins, so a type that contains "voice" gets
    // channel 1 even if "se" occurs in it too. A sound that matches nothing keeps -1 and is not
    // registered.
    int channel = -1;
    if (mount->template_.find("bgm") != std::string::npos)
      channel = 0;
    else if (mount->type.find("voice") != std::string::npos)
      channel = 1;
    else if (mount->type.find("se") != std::string::npos)
      channel = 2;
    if (channel >= 0) game->AddSound(mount, channel);
  }
  engine::log::Info("<color=white>RoutineLoadingPostProcess Done</color>");
  // Set last, so whoever sees it true finds the registration above finished. InitPage clears it
  // again.
  isPageImagesInitialized = true;
}

// ===== counts

int ScriptPage::GetCurrentLoadingCount() const {
  // The sum of what is still outstanding; RoutineLoadingResource goes on to the post-process when
  // it reaches 0.
  return pageImageResourceCount + pageModelCount + pageLiveIllustCount + pageLiveObjectCount + pageBubbleResourceCount +
         pageSoundResourceCount;
}

std::string ScriptPage::GetDebugLoadingCount() const {
  return fmt::format(
      "pageImageResourceCount[{}] / pageModelCount[{}] / pageLiveIllustCount[{}] / pageLiveObjectCount[{}] / "
      "pageBubbleResourceCount[{}] / pageSoundResourceCount[{}] / GetCurrentLoadingCount[{}]",
      pageImageResourceCount, pageModelCount, pageLiveIllustCount, pageLiveObjectCount, pageBubbleResourceCount,
      pageSoundResourceCount, GetCurrentLoadingCount());
}

int ScriptPage::CountRows(const std::function<bool(const ScriptRow&)>& counts) const {
  // Rows without a template are left out here, so the callers' conditions need not test for them.
  return static_cast<int>(std::count_if(ListRows.begin(), ListRows.end(),
                                        [&](auto& row) { return !row->template_.empty() && counts(*row); }));
}

int ScriptPage::GetBackgroundUseCount(const std::string& name) const {
  if (name.empty()) return 0;
  return CountRows([&](const ScriptRow& row) {
    if (row.script_data.empty()) return false;
    // A background row has to match exactly, while a move_in row counts when the name occurs
    // anywhere in its script_data. One row of each kind for the same picture gives 2.
    return (row.template_ == "background" && row.script_data == name) ||
           (row.template_ == "move_in" && row.script_data.find(name) != std::string::npos);
  });
}

int ScriptPage::GetSpecificImageUsageCount(const std::string& name) const {
  return CountRows([&](const ScriptRow& row) {
    return row.template_ == "image" && !row.script_data.empty() && row.script_data == name;
  });
}

int ScriptPage::GetEmoticonUseCount(const std::string& name) const {
  return CountRows([&](const ScriptRow& row) {
    return OneOf(row.template_, kEmoticonTemplates) && !row.emoticon_expression.empty() &&
           row.emoticon_expression == name;
  });
}

int ScriptPage::GetLiveObjUseCount(const std::string& name) const {
  return CountRows([&](const ScriptRow& row) {
    return row.template_ == "live_object" && !row.script_data.empty() && row.script_data == name;
  });
}

int ScriptPage::GetLiveIllustUseCount(const std::string& name) const {
  return CountRows([&](const ScriptRow& row) {
    return row.template_ == "illust" && !row.script_data.empty() && row.script_data == name;
  });
}

// ===== the row cursor

std::shared_ptr<ScriptRow> ScriptPage::GetNextRow() {
  // playRow is the index of the row to be handed out next. With 3 rows it goes from 0 to 3 and
  // stays there, and further calls give null.
  if (playRow < 0 || playRow >= static_cast<int>(ListRows.size())) return nullptr;
  return ListRows[playRow++];
}

std::shared_ptr<ScriptRow> ScriptPage::GetNextRowWithoutIncrement() const {
  // Looks at the same row as GetNextRow but leaves the cursor where it is.
  if (playRow < 0 || playRow >= static_cast<int>(ListRows.size())) return nullptr;
  return ListRows[playRow];
}

std::shared_ptr<ScriptRow> ScriptPage::GetCurrentRow() const {
  // The row handed out last is one behind the cursor: after two calls of GetNextRow playRow is 2
  // and the current row is 1. Before the first call the index is -1 and the result null.
  int index = playRow - 1;
  if (index < 0 || index >= static_cast<int>(ListRows.size())) return nullptr;
  return ListRows[index];
}

std::shared_ptr<ScriptRow> ScriptPage::GetPrevRow() const {
  // Two behind the cursor, so there is a previous row only once two rows have been handed out.
  int index = playRow - 2;
  if (index < 0 || index >= static_cast<int>(ListRows.size())) return nullptr;
  return ListRows[index];
}

std::shared_ptr<ScriptRow> ScriptPage::FindSceneRow(int scene_id) const {
  for (auto& row : ListRows)
    if (row->scene_id == scene_id) return row;
  return nullptr;
}

bool ScriptPage::SetCurrentRowBySceneID(int sceneID) {
  engine::log::Info("SetCurrentRowBySceneID :: {}", sceneID);
  for (size_t i = 0; i < ListRows.size(); ++i) {
    // The first row with the id wins. The cursor is put on that row itself, so the next GetNextRow
    // returns it; until then GetCurrentRow gives the row before it. If the scene is not found, the
    // cursor does not move.
    if (ListRows[i]->scene_id != sceneID) continue;
    playRow = static_cast<int>(i);
    return true;
  }
  engine::log::Info("Can't find scene : {}", sceneID);
  return false;
}

bool ScriptPage::CheckHasScriptNO(int64_t scriptNO) const {
  return std::any_of(ListRows.begin(), ListRows.end(), [&](auto& row) { return row->script_no == scriptNO; });
}

bool ScriptPage::CheckIncompleteSelection() const {
  return std::any_of(ListRows.begin(), ListRows.end(), [](auto& row) {
    // A choice that leads nowhere: its destination scene is zero or negative. One such row is
    // enough.
    return (row->template_ == "selection" || row->template_ == "image_selection") && row->dest_scene_id <= 0;
  });
}

// ===== release

void ScriptPage::ReleasePageResources() {
  // Only the loaded resources are let go; the mounts stay in their lists, which InitPage clears
  // for the next page.
  for (auto& mount : ListModelMount) mount->DestroyAddressableModel();
  for (auto& mount : ListLiveIllustMount) mount->DestroyAddressableModel();
  for (auto& mount : ListLiveObjectMount) mount->DestroyAddressableModel();
  for (auto& mount : ListImageMount) mount->DestroyAddressable();
  for (auto& mount : ListBubbleMount) mount->DestroyAddressable();
  for (auto& mount : ListSoundMount) mount->DestroyAddressable();
}

// Matches by pointer and drops only the list's own share; the mount lives on while something else
// holds it.
void ScriptPage::RemoveImageMount(const std::shared_ptr<ScriptImageMount>& mount) { std::erase(ListImageMount, mount); }

void ScriptPage::RemoveLiveObjectMount(const std::shared_ptr<ScriptLiveMount>& mount) {
  std::erase(ListLiveObjectMount, mount);
}

}  // namespace Vorlane
