// Draws the cast through the engine, to look at: for each character one sheet with the whole figure
// and its face in every expression, plain and talking.
//
//   vorlane-cast-shot CHARACTERS_DIR OUT_DIR [Name ...]
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// Two tiles stacked are 640 pixels high, the same as kFull, which lets the rows of plain and
// talking faces stand flush beside the whole figure. Change one size and the other has to follow.
constexpr int kTile = 320;
constexpr glm::ivec2 kFull{360, 640};
const char* kFaces[] = {"neutral", "smile", "sad", "angry", "surprised", "shy", "cry"};

// Copies a picture into a sheet at x, y (both bottom-up).
void Blit(const gfx::Bitmap& from, gfx::Bitmap& to, int x, int y) {
  // Only the top and right edges are clipped, so x and y must not be negative. Both bitmaps are
  // taken as tightly packed rows of four bytes a pixel.
  for (int row = 0; row < from.height && y + row < to.height; ++row)
    for (int col = 0; col < from.width && x + col < to.width; ++col)
      for (int c = 0; c < 4; ++c)
        to.pixels[((y + row) * to.width + x + col) * 4 + c] = from.pixels[(row * from.width + col) * 4 + c];
}

}  // namespace

// A character that fails to load or lacks a motion is counted and the run goes on, so the other
// sheets are still written. The count turns the exit status into 1; wrong usage gives 2.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: vorlane-cast-shot CHARACTERS_DIR OUT_DIR [Name ...]\n";
    return 2;
  }
  // The final 0 keeps a value already in the environment, so the caller can choose another driver.
  // It has to be set before the window opens, because SDL reads it when video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string dir = argv[1], out = argv[2];
  std::vector<std::string> names;
  for (int i = 3; i < argc; ++i) names.push_back(argv[i]);
  if (names.empty())
    for (auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_directory()) names.push_back(entry.path().filename());
  std::filesystem::create_directories(out);

  auto clock = std::make_unique<ManualClock>();
  // The runtime takes over the clock below; this plain pointer stays behind to move it and must
  // not be used after the runtime is gone.
  ManualClock* time = clock.get();
  Runtime runtime(std::move(clock));
  auto window = gfx::Window::Open({.title = "cast", .size = {kTile, kTile}, .visible = false, .vsync = false});
  if (!window) return 1;
  gfx::Display display(runtime, window.get());
  // Frames only move the motions on; the pictures come from the explicit Capture calls.
  display.drawInFrames = false;
  Node& cameraNode = runtime.sceneRoot().AddChild("camera");
  auto camera = cameraNode.Add<gfx::Camera>();
  camera->SetClearColor(glm::vec4(0.86f, 0.88f, 0.93f, 1));
  auto step = [&](double seconds) {
    // The frame count is cut down to a whole number: 1.5 seconds gives 90 frames, and a remainder
    // shorter than a frame is dropped.
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      time->Advance(1.0 / 60);
      runtime.Frame();
    }
  };

  int failures = 0;
  for (auto& name : names) {
    auto load = rig::LoadModelAsset(rig::FolderReader(dir + "/" + name), name + ".model3.json");
    if (!load.asset) {
      std::cerr << load.error << "\n";
      ++failures;
      continue;
    }
    Ref<Node> node = rig::Instantiate(load.asset, runtime.sceneRoot());
    if (name.starts_with("live_")) {
      // A live picture: its opening motion once, then its loop, as the stage plays them.
      auto clips = node->Add<rig::ClipPlayer>();
      for (auto& [n, clip] : load.asset->motions) clips->AddClip(n, clip, n != "시작");
      if (clips->HasClip("시작")) {
        clips->Play("시작");
        clips->PlayQueued("루프");
      } else {
        clips->Play("루프");
      }
      // The window and the runtime's device hold the size separately, so both change together
      // before a capture.
      window->Resize(kFull);
      runtime.device().screenWidth = kFull.x;
      runtime.device().screenHeight = kFull.y;
      cameraNode.SetLocalPosition({0, 0, 0});
      camera->SetOrthographicSize(load.asset->model->name == "live_tide" ? 8 : 3.2f);
      // Moments since the motion started, not pauses. The loop steps by the difference to the
      // previous one: 0.3, then 0.9, 1.0, 1.3 and 2.0 seconds.
      const double times[] = {0.3, 1.2, 2.2, 3.5, 5.5};
      gfx::Bitmap sheet{kFull.x * 5, kFull.y, {}};
      sheet.pixels.assign(sheet.width * sheet.height * 4, 255);
      double now = 0;
      for (int i = 0; i < 5; ++i) {
        step(times[i] - now);
        now = times[i];
        Blit(display.Capture(), sheet, i * kFull.x, 0);
      }
      gfx::SavePng(sheet, out + "/" + name + ".png");
      // All characters hang below the same scene root, so this one has to go or it would stand in
      // the next one's pictures.
      node->Destroy();
      step(0.1);
      continue;
    }
    auto model = node->Get<rig::RigModel>();
    auto motions = node->Get<rig::MotionController>();
    // Otherwise a capture could fall in the middle of a blink and spoil the expression.
    model->blinking = false;
    // Finds a motion by name and forces it over the one that is running. A missing motion is
    // reported and counted, but the caller still captures, so that tile shows whatever the figure
    // was doing before.
    auto play = [&](const std::string& motion) {
      for (auto& [n, clip] : load.asset->motions)
        if (n == motion) return motions->Play(clip, 0, rig::MotionController::kPriorityForce, true);
      std::cerr << name << " lacks " << motion << "\n";
      ++failures;
      return false;
    };
    const int columns = static_cast<int>(std::size(kFaces));
    // With seven faces the sheet is 360 + 7 * 320 = 2600 pixels wide and 640 high.
    gfx::Bitmap sheet{kFull.x + columns * kTile, 2 * kTile, {}};
    sheet.pixels.assign(sheet.width * sheet.height * 4, 255);

    window->Resize(kFull);
    runtime.device().screenWidth = kFull.x;
    runtime.device().screenHeight = kFull.y;
    cameraNode.SetLocalPosition({0, 0, 0});
    camera->SetOrthographicSize(8);
    play("idle");
    step(1.5);
    gfx::Bitmap full = display.Capture();
    Blit(full, sheet, 0, 0);
    gfx::SavePng(full, out + "/" + name + "_full.png");

    window->Resize({kTile, kTile});
    runtime.device().screenWidth = kTile;
    runtime.device().screenHeight = kTile;
    cameraNode.SetLocalPosition({0, 3.1f, 0});
    // The camera has moved up to the face, and a smaller orthographic size shows less of the
    // scene, enlarging it. CAST_ZOOM replaces the default; a larger value takes in more of the
    // figure.
    camera->SetOrthographicSize(getenv("CAST_ZOOM") ? std::stof(getenv("CAST_ZOOM")) : 2.1f);
    for (int i = 0; i < columns; ++i) {
      for (int talking = 0; talking < 2; ++talking) {
        // The talking motion is the face's name with "_M" added, as "smile_M".
        play(std::string(kFaces[i]) + (talking ? "_M" : ""));
        step(talking ? 1.45 : 1.2);
        gfx::Bitmap tile = display.Capture();
        // Rows count from the bottom, so plain faces go to the upper row at y 320 and talking ones
        // below at 0. "smile", at index 1, starts at x 360 + 320 = 680.
        Blit(tile, sheet, kFull.x + i * kTile, talking ? 0 : kTile);
        if (!talking) gfx::SavePng(tile, out + "/" + name + "_" + kFaces[i] + ".png");
      }
    }
    gfx::SavePng(sheet, out + "/" + name + ".png");
    node->Destroy();
    step(0.1);
  }
  return failures ? 1 : 0;
}
