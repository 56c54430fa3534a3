// "episodes": the game itself, as the window assembles it, with a developer button over its screens
// that opens the episode list in the story lobby and the row list in the story scene.
#include "app/App.h"
#include "lab/LabScenes.h"
#include "scenes/dev/DevTools.h"

namespace Vorlane::lab {

LabScene EpisodesScene() {
  return {.name = "episodes",
          .summary = "The game with developer lists: start any episode anew, jump the story to a row",
          .start = [](App& app) { scenes::InstallDevTools(app.runtime()); }};
}

}  // namespace Vorlane::lab
