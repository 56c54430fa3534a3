// vorlane: the game in a window.
#include <CLI/CLI.hpp>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  CLI::App cli{"Vorlane, an interactive story game", "vorlane"};
  Vorlane::Options options;
  Vorlane::AddOptions(cli, options);
  // Help also yields a status, 0, so testing for presence ends the program before an App or window
  // is made.
  if (auto status = Vorlane::ParseCommandLine(cli, argc, argv)) return *status;

  Vorlane::App app({.options = options});
  if (!app.ok()) return 1;
  return app.Run();
}
