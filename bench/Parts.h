#pragma once

#include <string>

namespace bench {

// The parts of the figures that run inside a process of their own (the game's statics live as long
// as the process), each printing its results as Report lines. `server` is the base address of a
// running vorlane-server, `data` a fresh data folder.
struct PartArgs {
  std::string server;
  std::string data;
  int episode = 0;
  long long rows = 0;
};

// Four full-screen textures blended, then a story frame with two characters and a bubble, drawn and not.
void FramePart(const PartArgs& args);
// A still picture waiting for a tap: frames drawn and CPU over some seconds of the window's loop.
void StillPart(const PartArgs& args);
// A window with the fonts loaded and nothing else, for the peak memory that the parent reads.
void EmptyWindowPart(const PartArgs& args);
// Twenty rounds of lobby, episode, lobby: memory and live textures after each.
void RoundsPart(const PartArgs& args);
// Saves the play position at the last row of the episode, as leaving there would.
void ResumeSavePart(const PartArgs& args);
// Launches again over the saved position and resumes it through the play button.
void ResumePart(const PartArgs& args);

}  // namespace bench
