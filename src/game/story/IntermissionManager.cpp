#include "game/story/IntermissionManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/SystemManager.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

void IntermissionManager::Start() { StartRoutine(Intermission()); }

// Pictures and sounds are shared: each goes as soon as nothing holds it. The lobby's scene has been
// unloaded by the time this one starts, so what it alone showed or played is already freed here, and
// what a live object still shows (the kept system objects' own) is rightly kept.
engine::Routine IntermissionManager::Intermission() {
  co_await engine::Seconds(kStepSeconds);
  engine::log::Info("Intermission Start #2");
  co_await engine::Seconds(kStepSeconds);
  CommonView::ClearActiveViews();
  if (!SystemManager::main || !SystemManager::main->givenEpisodeData) {
    engine::log::Error("!!!No episode data in intermission!!!");
    co_return;
  }
  engine::log::Info("Intermission Start #3");
  std::string_view next = isMovingLobby ? kLobbyScene : kGameScene;
  engine::log::Info("{}", isMovingLobby ? "From Intermission to Lobby" : "From Intermission to Game");
  auto& runtime = engine::Runtime::Current();
  if (runtime.HasScene(std::string(next)))
    runtime.LoadScene(std::string(next));
  else
    engine::log::Error("no scene {} to go on to", next);
}

}  // namespace Vorlane
