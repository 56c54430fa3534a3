// The figures of a long resume, of rounds between the lobby and an episode, and of an empty window.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "Measure.h"
#include "Parts.h"
#include "Process.h"
#include "Session.h"
#include "app/App.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/TextureCount.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "game/core/NetworkLoader.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace bench {

namespace {

constexpr int kRounds = 20;
// Rows read in each round's episode before leaving it.
constexpr int kRoundTaps = 4;

// The scene of the generated episodes: one for the whole episode (see bench/main.cpp).
int SceneOf(int episode) { return episode * 100 + 1; }
// The last row's number: the sample numbers an episode's rows from its id times 1000.
long long LastRow(const PartArgs& args) { return args.episode * 1000LL + args.rows; }

}  // namespace

void ResumeSavePart(const PartArgs& args) {
  Session session(args.server, args.data);
  Player& player = session.player();
  if (!player.Arrive()) throw std::runtime_error("the lobby never came");
  Vorlane::NetworkLoader::UpdateUserProjectCurrent(args.episode, SceneOf(args.episode), LastRow(args), true);
  if (!player.StepUntil([] { return Vorlane::NetworkLoader::CheckServerWork(); }, 30))
    throw std::runtime_error("the position was not saved");
}

void ResumePart(const PartArgs& args) {
  Session session(args.server, args.data);
  Player& player = session.player();
  if (!player.Arrive(false)) throw std::runtime_error("the lobby never came");
  // From the tap on, every frame is the window's: a step of the driver could hide the request.
  if (!player.Tap("OnClickPlay", 0)) throw std::runtime_error("no play button");
  // Through the intermission to the story scene's driver.
  if (!session.RunPaced([] { return bool(Vorlane::GameManager::main); }, 60))
    throw std::runtime_error("the story scene never came");
  auto& game = Vorlane::GameManager::main;
  auto reached = [&] {
    auto row = game ? game->currentRow() : nullptr;
    return game && game->isPlaying && !game->isSkipping && row && row->script_no == LastRow(args);
  };
  // The window's loop: 60 frames a second, drawn. The page is asked for (the clock starts), arrives and
  // is read; its pictures, characters and sounds load (as for any page, whatever its length); then the
  // rows before the saved one are played back.
  auto asking = [] {
    auto& network = Vorlane::NetworkLoader::main;
    return network && std::ranges::count(network->ListNetwork, std::string("getGameScript")) > 0;
  };
  // Each moment is taken as the frame that reaches it ends; the main thread's processor time besides,
  // which leaves out the waits for the next frame and for the server.
  if (!session.RunPaced(asking, 120)) throw std::runtime_error("the page was never asked for");
  double asked = Now(), askedBusy = ThreadBusySeconds();
  if (!session.RunPaced([&] { return game && game->currentPage; }, 120)) throw std::runtime_error("no page came");
  double read = Now(), readBusy = ThreadBusySeconds();
  // Loaded once every mount has reported: the rows may play from the next frame on.
  auto loaded = [&] { return game && game->currentPage && game->currentPage->IsPageInitialized(); };
  if (!session.RunPaced(loaded, 120)) throw std::runtime_error("the page never loaded");
  double ready = Now(), readyBusy = ThreadBusySeconds();
  if (!session.RunPaced(reached, 120)) throw std::runtime_error("the resume never reached its row");
  double done = Now(), doneBusy = ThreadBusySeconds();
  Report("resume_read_seconds", read - asked);
  Report("resume_load_seconds", ready - read);
  Report("resume_rows_seconds", done - ready);
  Report("resume_busy_seconds", (readBusy - askedBusy) + (doneBusy - readyBusy));
}

void RoundsPart(const PartArgs& args) {
  Session session(args.server, args.data);
  Player& player = session.player();
  session.DrawFrames(true);
  if (!player.Arrive()) throw std::runtime_error("the lobby never came");
  for (int round = 1; round <= kRounds; ++round) {
    if (!player.EnterEpisode()) throw std::runtime_error("round " + std::to_string(round) + ": no episode");
    for (int tap = 0; tap < kRoundTaps; ++tap) {
      if (!player.TapChoice(1)) player.TapAt(270, 750);
      player.Step(1);
    }
    if (!player.LeaveToLobby()) throw std::runtime_error("round " + std::to_string(round) + ": no way back");
    // What the lobby's entrance loads has landed.
    player.Step(3);
    Report("round_mib", ResidentMiB());
    Report("round_textures", double(engine::gfx::LiveTextures()));
  }
}

void EmptyWindowPart(const PartArgs&) {
  engine::Runtime runtime(std::make_unique<engine::ManualClock>());
  auto window = engine::gfx::Window::Open({.size = {540, 960}, .visible = false, .resizable = false, .vsync = false});
  if (!window) throw std::runtime_error("no window");
  {
    engine::gfx::Display display(runtime, window.get());
    engine::Node& canvas = runtime.sceneRoot().AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    // One line in each script of the seven languages, so that every font is loaded.
    for (const char* text : {"Vorlane", "보를레인", "ヴォルレーン", "فورلين", "Ворлейн"}) {
      engine::Node& line = canvas.AddChild("Line");
      line.Stretch();
      line.Add<engine::text::Label>()->SetText(text);
    }
    for (int i = 0; i < 3; ++i) {
      runtime.Frame();
      display.Draw(true);
    }
    canvas.Destroy();
    runtime.Sweep();
  }
  Report("empty_frames", 3);
}

}  // namespace bench
