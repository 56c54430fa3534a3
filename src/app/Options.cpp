/*
 * Fills an Options value from the command line. AddOptions ties the flags and their checks to the
 * caller's object by reference, so that object must outlive the parse and holds its final values
 * only afterwards. ParseCommandLine then runs the parse and turns the exceptions of CLI11 into an
 * exit status.
 */
#include "app/Options.h"

#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

namespace Vorlane {
namespace {

// At most five digits a side keeps stoi in range. Width and height are written before the limits
// are tested, so "32x640" returns false yet changes both.
bool ReadSize(const std::string& text, int& width, int& height) {
  static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return false;
  width = std::stoi(m[1]);
  height = std::stoi(m[2]);
  return width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

void AddOptions(CLI::App& app, Options& options) {
  app.add_option("--server", options.server, "Base address of the servers, ending in /")
      ->check([](const std::string& url) -> std::string {
        if (!(url.starts_with("http://") || url.starts_with("https://")) || !url.ends_with("/"))
          return "the address must start with http:// or https:// and end in /";
        return {};
      });
  app.add_option("--data", options.dataDir, "Folder of saved values and caches");
  app.add_option("--size", "Window size in pixels, WxH (default 540x960)")
      ->check([](const std::string& text) -> std::string {
        // The check parses into throwaway variables and runs before the storing step below, so a
        // refused size never reaches the options.
        int width, height;
        if (!ReadSize(text, width, height)) return "the size is written WxH, each side from 64 to 8192, as 540x960";
        return {};
      })
      ->each([&options](const std::string& text) { ReadSize(text, options.width, options.height); });
  app.add_option("--settings", options.settingsFile, "JSON file with the package's values")->check(CLI::ExistingFile);
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), error.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace Vorlane
