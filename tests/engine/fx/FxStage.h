#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Window.h"
#include "support/Frames.h"

// A small story stage drawn offscreen: an evening sky with a floor, two figures left and right, the
// stage camera, and an effects camera above it that sees the layer "Particles" only. Effects hang
// under `effects`, filters go on `stageCamera` or `effectsCamera`.
namespace fxtest {

using engine::gfx::Bitmap;

inline Bitmap Picture(int w, int h, auto&& color) {
  Bitmap b{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec4 c = glm::clamp(color(float(x) / (w - 1), float(y) / (h - 1)), 0.0f, 1.0f);
      uint8_t* p = &b.pixels[(size_t(y) * w + x) * 4];
      for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * c.a * 255));
      p[3] = static_cast<uint8_t>(std::lround(c.a * 255));
    }
  return b;
}

// Sky fading from dusk rose to night blue over a warm floor, with a bright window to bloom.
inline Bitmap Backdrop() {
  return Picture(90, 160, [](float u, float v) {
    glm::vec4 sky = glm::mix(glm::vec4(0.85f, 0.55f, 0.55f, 1), glm::vec4(0.09f, 0.12f, 0.3f, 1), v);
    glm::vec4 floor = glm::vec4(0.45f, 0.33f, 0.25f, 1) * (0.8f + 0.2f * u);
    floor.a = 1;
    glm::vec4 c = v < 0.3f ? floor : sky;
    if (u > 0.62f && u < 0.82f && v > 0.62f && v < 0.8f) c = {1, 0.93f, 0.7f, 1};
    if ((u > 0.715f && u < 0.725f) || (v > 0.705f && v < 0.715f))
      if (u > 0.62f && u < 0.82f && v > 0.62f && v < 0.8f) c = {0.3f, 0.22f, 0.2f, 1};
    return c;
  });
}

// A figure: head and shoulders in one colour, softly shaded, on transparent.
inline Bitmap Figure(glm::vec3 tone) {
  return Picture(120, 240, [tone](float u, float v) {
    float head = std::hypot((u - 0.5f) * 120, (v - 0.8f) * 240) < 30 ? 1.0f : 0.0f;
    float width = 0.2f + std::min(0.22f, (0.66f - v) * 0.9f);
    float body = v < 0.66f && std::abs(u - 0.5f) < width ? 1.0f : 0.0f;
    float shade = 0.72f + 0.28f * u;
    return glm::vec4(tone * shade, std::max(head, body));
  });
}

class Stage {
 public:
  explicit Stage(vorlane::test::Frames& frames, glm::ivec2 size = {180, 320}) : frames_(frames) {
    window_ = engine::gfx::Window::Open({.title = "fx", .size = size, .visible = false, .vsync = false});
    if (!window_) {
      ADD_FAILURE() << "no window";
      return;
    }
    display_ = std::make_unique<engine::gfx::Display>(frames.runtime(), window_.get());
    auto& device = frames.runtime().device();
    device.screenWidth = size.x;
    device.screenHeight = size.y;

    engine::Node& root = frames.root();
    engine::Node& stageCam = root.AddChild("StageCamera");
    stageCam.SetLocalPosition({0, 0, -10});
    stageCamera = stageCam.Add<engine::gfx::Camera>();
    stageCamera->SetCullingMask(engine::gfx::Layers::Bit(0));
    stageCamera->SetClearColor(glm::vec4(0, 0, 0, 1));
    engine::Node& effectsCam = root.AddChild("EffectsCamera");
    effectsCam.SetLocalPosition({0, 0, -10});
    effectsCamera = effectsCam.Add<engine::gfx::Camera>();
    effectsCamera->SetDepth(10);
    effectsCamera->SetCullingMask(engine::gfx::Layers::Mask({"Particles"}));
    effectsCamera->SetClearColor(std::nullopt);

    Sprite(root, "Backdrop", Backdrop(), {0, 0}, 10);
    Sprite(root, "Left", Figure({0.95f, 0.78f, 0.62f}), {-2.1f, -3.6f}, 27);
    Sprite(root, "Right", Figure({0.55f, 0.7f, 0.95f}), {2.1f, -3.6f}, 27);
    effects = &root.AddChild("Effects");
    effects->SetLayer(engine::gfx::Layers::Index("Particles"));
  }
  ~Stage() {
    display_.reset();
    window_.reset();
  }
  bool ok() const { return display_ != nullptr; }

  // Runs a frame, then draws it.
  Bitmap Shot() {
    frames_.Step();
    return display_->Capture();
  }
  // Keeps a picture for a person to look at, when $VORLANE_SHOTS names a folder.
  static void Keep(const Bitmap& bitmap, const std::string& name) {
    const char* folder = std::getenv("VORLANE_SHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    engine::gfx::SavePng(bitmap, std::string(folder) + "/" + name + ".png");
  }

  // Lays pictures of one size side by side, `columns` a row, and keeps the sheet like Keep.
  static void KeepSheet(const std::vector<Bitmap>& pictures, int columns, const std::string& name) {
    if (pictures.empty() || !std::getenv("VORLANE_SHOTS")) return;
    int w = pictures[0].width, h = pictures[0].height, gap = 4;
    int rows = (int(pictures.size()) + columns - 1) / columns;
    Bitmap sheet{columns * (w + gap) - gap, rows * (h + gap) - gap, {}};
    sheet.pixels.assign(size_t(sheet.width) * sheet.height * 4, 255);
    for (size_t i = 0; i < pictures.size(); ++i) {
      int ox = int(i % columns) * (w + gap), oy = (rows - 1 - int(i / columns)) * (h + gap);
      for (int y = 0; y < h && y < pictures[i].height; ++y)
        std::copy_n(&pictures[i].pixels[size_t(y) * pictures[i].width * 4], size_t(std::min(w, pictures[i].width)) * 4,
                    &sheet.pixels[(size_t(oy + y) * sheet.width + ox) * 4]);
    }
    Keep(sheet, name);
  }

  engine::Ref<engine::gfx::Camera> stageCamera;
  engine::Ref<engine::gfx::Camera> effectsCamera;
  engine::Node* effects = nullptr;

 private:
  static void Sprite(engine::Node& parent, std::string name, Bitmap bitmap, glm::vec2 at, float pixelsPerUnit) {
    auto texture = engine::gfx::Texture::FromBitmap(std::move(bitmap), name);
    auto sprite =
        engine::gfx::MakeSprite(texture, engine::Rect{0, 0, float(texture->width()), float(texture->height())},
                                {0.5f, 0.5f}, {0, 0, 0, 0}, pixelsPerUnit);
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition({at, 0});
    node.Add<engine::gfx::SpriteRenderer>()->SetSprite(sprite);
  }

  vorlane::test::Frames& frames_;
  std::unique_ptr<engine::gfx::Window> window_;
  std::unique_ptr<engine::gfx::Display> display_;
};

// Share of pixels whose colour moved by more than `tolerance` in some channel.
inline double Changed(const Bitmap& a, const Bitmap& b, int tolerance = 3) {
  if (a.size() != b.size() || a.empty()) return 1;
  size_t moved = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > tolerance) {
        ++moved;
        break;
      }
  size_t count = a.pixels.size() / 4;
  return double(moved) / double(count);
}

}  // namespace fxtest
