#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Vorlane {

// What the programs take on their command line (the window, the driver and the lab alike).
struct Options {
  std::string server;   // base address ending in "/"; empty: the address of the settings
  std::string dataDir;  // saved values and caches; empty: under $XDG_DATA_HOME
  int width = 540;      // window size in pixels
  int height = 960;
  std::string settingsFile;  // JSON with the package's values; empty: the built-in defaults
};

// Adds the shared options to a command line; the caller adds its own before parsing.
void AddOptions(CLI::App& app, Options& options);

// Parses the command line. On --help prints the help and returns 0; on a bad option prints one
// line and returns 2; otherwise returns nothing and the caller goes on.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace Vorlane
