#include <algorithm>

#include "engine/scene/Node.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

bool GameManager::AddLoadingModel(const std::string& modelName) {
  if (!StoryManager::main || !StoryManager::main->GetModelJsonByModelName(modelName)) return false;
  if (std::find(ListLoadingModel.begin(), ListLoadingModel.end(), modelName) != ListLoadingModel.end()) return false;
  ListLoadingModel.push_back(modelName);
  return true;
}

void GameManager::AddGameModel(const std::string& speaker, std::shared_ptr<ScriptModelMount> mount) {
  DictModels.try_emplace(speaker, std::move(mount));
}

void GameManager::AddBackgroundMount(const std::string& key, std::shared_ptr<ScriptImageMount> mount) {
  DictBackgroundMounts.try_emplace(key, std::move(mount));
}

void GameManager::AddMinicutImage(const std::string& key, std::shared_ptr<ScriptImageMount> mount) {
  DictMinicutImages.try_emplace(key, std::move(mount));
}

void GameManager::AddEmoticon(const std::string& key, std::shared_ptr<ScriptImageMount> mount) {
  DictEmoticons.try_emplace(key, std::move(mount));
}

// Each illustration gets a holder of its own at scale 1, whatever its picture's scale, so that showing
// one later costs nothing; a page with more than the pool holds shows the rest as missing.
void GameManager::AddIllustSprite(const std::string& key, std::shared_ptr<const engine::gfx::Sprite> sprite) {
  if (indexPoolIllust >= static_cast<int>(PoolIllust.size()) || DictIllusts.contains(key)) return;
  auto& holder = PoolIllust[indexPoolIllust];
  if (!holder) return;
  holder->InitSprite(std::move(sprite), key, 1);
  DictIllusts.emplace(key, holder);
  ++indexPoolIllust;
}

void GameManager::AddLiveObject(std::shared_ptr<ScriptLiveMount> mount) {
  auto name = mount->liveName;
  DictLiveObjects.try_emplace(name, std::move(mount));
}

void GameManager::AddLiveIllust(std::shared_ptr<ScriptLiveMount> mount) {
  auto name = mount->liveName;
  DictLiveIllusts.try_emplace(name, std::move(mount));
}

void GameManager::AddSound(const std::shared_ptr<ScriptSoundMount>& mount, int groupIndex) {
  if (!mount || groupIndex < 0 || groupIndex >= kSoundGroupCount || !SoundGroup[groupIndex]) return;
  SoundGroup[groupIndex]->InitSound(mount, mount->sound_name);
}

void GameManager::CollectDistinctSpeaker() {
  if (!currentPage) return;
  for (auto& row : currentPage->ListRows)
    if (row->IsSpeakable()) DictModelByDress.try_emplace(row->speaker, row->speaker);
}

void GameManager::SetModelParent(engine::Node& child) { child.SetParent(modelPillar ? *modelPillar : node()); }

void GameManager::SetIllustParent(engine::Node& child) { child.SetParent(illustPillar ? *illustPillar : node()); }

}  // namespace Vorlane
