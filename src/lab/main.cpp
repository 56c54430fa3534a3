// vorlane-lab: the developer scenes, each a small scene that exercises one facility of the game against
// the servers; without a scene it lists them.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "app/Options.h"
#include "lab/LabScenes.h"

int main(int argc, char** argv) {
  CLI::App cli{"Vorlane's developer scenes", "vorlane-lab"};
  Vorlane::Options options;
  Vorlane::AddOptions(cli, options);
  std::string name;
  cli.add_option("scene", name, "The developer scene to open; none lists them")
      ->check([](const std::string& text) -> std::string {
        if (Vorlane::lab::FindLabScene(text)) return {};
        return "no developer scene is named " + text + "; vorlane-lab alone lists them";
      });
  if (auto status = Vorlane::ParseCommandLine(cli, argc, argv)) return *status;

  if (name.empty()) {
    for (auto& scene : Vorlane::lab::LabScenes()) std::printf("%-24s %s\n", scene.name.c_str(), scene.summary.c_str());
    return 0;
  }
  Vorlane::App app({.options = options});
  if (!app.ok()) return 1;
  Vorlane::lab::FindLabScene(name)->start(app);
  return app.Run();
}
