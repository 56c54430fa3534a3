// vorlane-drive: the whole game without a display or sound device, played by commands on standard
// input, one JSON answer a line on standard output; the log goes to standard error.
#include <cstdlib>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "app/Options.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/store/Store.h"

int main(int argc, char** argv) {
  CLI::App cli{"The Vorlane game, driven through standard input", "vorlane-drive"};
  Vorlane::Options options;
  Vorlane::AddOptions(cli, options);
  std::string lang;
  std::string now = "2026-01-01 09:00:00";
  uint64_t seed = 1;
  bool draw = false;
  cli.add_option("--lang", lang, "Store this language before the game starts");
  cli.add_option("--now", now, "The local time at start, \"yyyy-MM-dd HH:mm:ss\"")->check([](const std::string& text) {
    return engine::DateTime::Parse(text) ? std::string{} : std::string{"the time is written yyyy-MM-dd HH:mm:ss"};
  });
  cli.add_option("--seed", seed, "Seed of the random numbers (default 1)");
  cli.add_flag("--draw", draw, "Draw every frame as the window would");
  if (auto status = Vorlane::ParseCommandLine(cli, argc, argv)) return *status;

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto clock = std::make_unique<engine::ManualClock>(*engine::DateTime::Parse(now));
  engine::ManualClock& clockRef = *clock;
  Vorlane::App app({.options = options, .visible = false, .silent = true, .clock = std::move(clock), .seed = seed});
  if (!app.ok()) return 1;
  // The game reads its language from the save file when it starts, in the first frame.
  if (!lang.empty()) app.store().saveFile().SetString("currentLang", lang);
  Vorlane::Driver driver(app, clockRef, draw);

  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    std::cout << engine::DumpJson(driver.Execute(line)) << std::endl;
  }
  return 0;
}
