// Project details from outside text, built in their five frames and then asked what the lobby asks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace {

struct World {
  World() : runtime(std::make_unique<engine::ManualClock>()) {
    engine::log::SetThreshold(static_cast<engine::log::Level>(99));
    engine::BuildScope scope;
    auto& root = runtime.sceneRoot();
    root.AddChild("System").Add<Vorlane::SystemManager>();
    root.AddChild("User").Add<Vorlane::UserManager>();
    root.AddChild("Game").Add<Vorlane::GameManager>();
    story = root.AddChild("Story").Add<Vorlane::StoryManager>();
  }
  engine::Runtime runtime;
  engine::Ref<Vorlane::StoryManager> story;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  auto& store = *world.story;
  // The world is kept between inputs, so the story info is initialised again before each new
  // detail.
  store.InitStoryInfo();
  // A refused text starts no build, so there is nothing to wait for or to ask about.
  if (!store.ReceiveProjectDetailText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  for (int i = 0; i < 5; ++i) world.runtime.Frame();
  if (!store.isDetailLoaded && !store.isDetailLoadFailed) __builtin_trap();  // a build always ends
  for (auto& episode : store.ListCurrentProjectEpisodes) {
    // The ids come from the episodes just loaded, so the lookups meet whatever odd values the
    // input put there. Results are dropped, as only a crash or a trap counts.
    store.FindEpisode(episode->episodeID);
    Vorlane::StoryManager::GetNextRegularEpisodeData(episode);
    store.CheckEpisodeProgress(episode->episodeID);
  }
  // The calls in this loop run while the dictionary is being walked, so they must not add or
  // remove speakers.
  for (auto& [speaker, list] : store.DictStoryAbility) {
    store.GetSpeakerProfile(speaker);
    store.GetLobbyCostume(speaker);
    store.GetNametagName(speaker);
  }
  store.GetMainLobbyCostumeSpeaker();
  store.RefreshProfile();
  store.CheckSideEpisodeUnlock();
  store.CheckSceneProgress(1);
  store.CheckProjectSelectionProgressExists(1, 1);
  // The world outlives this input, and a flag left true could let the next input pass the check on
  // finished builds without finishing its own.
  store.isDetailLoaded = false;
  return 0;
}
