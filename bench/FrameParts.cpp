// The drawing figures: a story frame against four blended full-screen textures, and a still picture.
#include <cmath>
#include <iostream>
#include <stdexcept>

#include <sys/resource.h>

#include "Measure.h"
#include "Parts.h"
#include "Process.h"
#include "Session.h"
#include "app/App.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Runtime.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace bench {

namespace {

constexpr glm::ivec2 kScreen{540, 960};
// Chapter 1's narration over its first illustration, where nothing on screen moves; the sample numbers
// an episode's rows from its id times 1000.
constexpr long long kStillRow = 101 * 1000 + 27;
constexpr double kStillSeconds = 5;

// A picture of the screen's size, half transparent, with a gradient so that no texel is like the next.
std::shared_ptr<engine::gfx::Texture> HalfClearPicture(int seed) {
  engine::gfx::Bitmap bitmap;
  bitmap.width = kScreen.x;
  bitmap.height = kScreen.y;
  bitmap.pixels.resize(size_t(kScreen.x) * kScreen.y * 4);
  for (int y = 0; y < kScreen.y; ++y)
    for (int x = 0; x < kScreen.x; ++x) {
      uint8_t* p = &bitmap.pixels[(size_t(y) * kScreen.x + x) * 4];
      // Premultiplied: colour at most alpha.
      p[0] = uint8_t((x + seed * 40) % 128);
      p[1] = uint8_t((y + seed * 70) % 128);
      p[2] = uint8_t((x + y) % 128);
      p[3] = 128;
    }
  return engine::gfx::Texture::FromBitmap(std::move(bitmap), "blend" + std::to_string(seed));
}

// The yardstick: four full-screen textures blended over each other by the engine's renderer.
double BlendFourTextures() {
  engine::Runtime runtime(std::make_unique<engine::ManualClock>());
  auto window = engine::gfx::Window::Open({.size = kScreen, .visible = false, .resizable = false, .vsync = false});
  if (!window) throw std::runtime_error("no window");
  engine::gfx::Display display(runtime, window.get());
  display.finishFrames = true;
  engine::Node& canvas = runtime.sceneRoot().AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  for (int i = 0; i < 4; ++i) {
    engine::Node& picture = canvas.AddChild("Picture");
    picture.Stretch();
    picture.Add<engine::gfx::RawImage>()->SetTexture(HalfClearPicture(i));
  }
  runtime.Frame();  // lays out and uploads
  double seconds = SecondsPerCall("blend four full-screen textures", [&] { display.Draw(true); });
  if (display.lastDrawCalls() < 1) throw std::runtime_error("the textures were not drawn");
  // The scene goes while the context is there.
  canvas.Destroy();
  runtime.Sweep();
  return seconds;
}

int CharactersOnStage() {
  int count = 0;
  if (auto& game = Vorlane::GameManager::main)
    for (auto& slot : game->characterModels) count += slot ? 1 : 0;
  return count;
}

bool WaitingForTap() {
  auto& game = Vorlane::GameManager::main;
  return game && game->isPlaying && game->isWaitingScreenTouch && !game->isActionHold;
}

long long PlayingRow() {
  auto& game = Vorlane::GameManager::main;
  auto row = game ? game->currentRow() : nullptr;
  return row ? row->script_no : -1;
}

// Taps through the first episode until the condition holds at a row that waits for a tap. Choices take
// their second card: the first of chapter 1 then leads on without a jump, through the illustration.
bool TapUntil(Session& session, const std::function<bool()>& reached, int taps = 60) {
  Player& player = session.player();
  for (int i = 0; i < taps; ++i) {
    player.Step(2);  // moves, fades and the bubble's entrance are over
    if (WaitingForTap() && reached()) return true;
    if (!player.TapChoice(1)) player.TapAt(270, 750);
  }
  return false;
}

// The story frame, drawn and not, in seconds.
std::pair<double, double> StoryFrame(const PartArgs& args) {
  Session session(args.server, args.data);
  Player& player = session.player();
  if (!player.Arrive() || !player.EnterEpisode()) throw std::runtime_error("the episode did not start");
  if (!TapUntil(session, [] { return CharactersOnStage() >= 2; }))
    throw std::runtime_error("two characters never stood on stage");
  auto& display = session.app().display();
  session.DrawFrames(true);
  auto& time = session.app().runtime().time();
  long long drawnBefore = display.framesDrawn(), framesBefore = time.frameCount;
  double drawn = SecondsPerCall("story frame, two characters and a bubble", [&] { session.Frame(); });
  // Every frame is drawn: the characters breathe.
  if (display.framesDrawn() - drawnBefore < time.frameCount - framesBefore)
    throw std::runtime_error("some story frames were not drawn");
  session.DrawFrames(false);
  double updated = SecondsPerCall("the same frame without drawing", [&] { session.Frame(); });
  return {drawn, updated};
}

}  // namespace

void FramePart(const PartArgs& args) {
  // The yardstick before and after, so that a change in the machine's load shows less.
  double before = BlendFourTextures();
  auto [drawn, updated] = StoryFrame(args);
  double after = BlendFourTextures();
  Report("blend_ms", std::min(before, after) * 1e3);
  Report("frame_ms", drawn * 1e3);
  Report("update_ms", updated * 1e3);
}

void StillPart(const PartArgs& args) {
  Session session(args.server, args.data);
  Player& player = session.player();
  if (!player.Arrive() || !player.EnterEpisode()) throw std::runtime_error("the episode did not start");
  // The narration over the first illustration of chapter 1.
  if (!TapUntil(session, [] { return PlayingRow() >= kStillRow; })) throw std::runtime_error("the picture never came");
  auto& display = session.app().display();
  // What is left of the entrance settles first.
  session.RunPaced([] { return false; }, 1.0);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  long long drawnBefore = display.framesDrawn();
  double start = Now();
  session.RunPaced([] { return false; }, kStillSeconds);
  double wall = Now() - start;
  getrusage(RUSAGE_SELF, &after);
  Report("still_row", double(PlayingRow()));
  Report("still_frames_drawn", double(display.framesDrawn() - drawnBefore));
  Report("still_cpu_percent", (CpuSeconds(after) - CpuSeconds(before)) / wall * 100);
}

}  // namespace bench
