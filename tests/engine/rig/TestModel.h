#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Json.h"
#include "engine/gfx/Bitmap.h"
#include "engine/rig/ModelData.h"
#include "engine/rig/MotionClip.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"

// A small model whose every parameter does one thing that can be checked in numbers, served from
// memory.
namespace rigtest {

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A 4 × 4 opaque picture in PNG form.
inline std::vector<uint8_t> Png(glm::u8vec4 colour = {255, 0, 0, 255}) {
  engine::gfx::Bitmap bitmap{4, 4, {}};
  for (int i = 0; i < 16; ++i) bitmap.pixels.insert(bitmap.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
  // CTest runs test processes side by side: each writes a file of its own.
  std::string path = testing::TempDir() + "rig_texture_" + std::to_string(getpid()) + ".png";
  EXPECT_TRUE(engine::gfx::SavePng(bitmap, path));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  std::remove(path.c_str());
  return bytes;
}

// Units are pixels / 100. "square" spans (1,0)-(2,1) under Turner (pivot (1,0)) under Mover; "sheet"
// spans (0,0)-(2,2) under a 1 × 1 warp whose top left corner Bend pulls one unit right.
inline engine::Json ModelJson() {
  return engine::Json::parse(R"({
    "version": 1, "name": "Tester", "pixelsPerUnit": 100, "origin": [0, 0],
    "textures": ["tex/skin.png"],
    "parameters": [
      {"id": "Move", "min": -1, "max": 1, "default": 0},
      {"id": "Turn", "min": -90, "max": 90},
      {"id": "Fade", "min": 0, "max": 1, "default": 1},
      {"id": "Bend", "min": 0, "max": 1},
      {"id": "Order", "min": 0, "max": 1},
      {"id": "Eye", "min": 0, "max": 1, "default": 1},
      {"id": "Mouth", "min": 0, "max": 1},
      {"id": "Breath", "min": 0, "max": 1}
    ],
    "parts": [{"id": "Body"}, {"id": "Arm", "parent": "Body"}],
    "deformers": [
      {"id": "Mover", "kind": "transform", "pivot": [0, 0],
       "bindings": [{"parameter": "Move", "keys": [-1, 0, 1], "x": [-100, 0, 100]}]},
      {"id": "Turner", "kind": "transform", "parent": "Mover", "pivot": [100, 0],
       "bindings": [{"parameter": "Turn", "keys": [-90, 90], "angle": [-90, 90]},
                    {"parameter": "Fade", "keys": [0, 1], "opacity": [0, 1]}]},
      {"id": "Bender", "kind": "warp", "rect": [0, 0, 200, 200], "grid": [1, 1],
       "bindings": [{"parameter": "Bend", "keys": [0, 1], "offsets": [[0,0, 0,0, 0,0, 0,0], [0,0, 0,0, 100,0, 0,0]]}]}
    ],
    "meshes": [
      {"id": "square", "part": "Arm", "deformer": "Turner", "order": 10,
       "positions": [100,0, 200,0, 200,100, 100,100], "uvs": [0,0, 1,0, 1,1, 0,1], "triangles": [0,1,2, 0,2,3]},
      {"id": "sheet", "part": "Body", "deformer": "Bender", "order": 5,
       "positions": [0,0, 200,0, 200,200, 0,200], "uvs": [0,0, 1,0, 1,1, 0,1], "triangles": [0,1,2, 0,2,3],
       "bindings": [{"parameter": "Order", "keys": [0, 1], "order": [0, 10]}]}
    ],
    "expressions": {"happy": [{"parameter": "Mouth", "value": 0.8}]},
    "automatic": {"blink": ["Eye"], "lip": "Mouth", "breath": "Breath"},
    "motions": {"wave": "motions/wave.motion3.json"}
  })");
}

// A motion that moves Move from 0 to 1 over a second, played once.
inline const char* kWaveMotion = R"({"version": 1, "duration": 1, "loop": false, "fadeIn": 0, "fadeOut": 0,
  "curves": [{"id": "Move", "points": [0, 0, 1, 1]}]})";

// Files of a model folder in memory.
struct Files {
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> asked;

  static Files Good() {
    Files f;
    f.files["chars/tester.model3.json"] = Bytes(ModelJson().dump());
    f.files["chars/tex/skin.png"] = Png();
    f.files["chars/motions/wave.motion3.json"] = Bytes(kWaveMotion);
    return f;
  }
  engine::rig::FileReader Reader() {
    return [this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
      asked.push_back(path);
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

// A clip from motion text that the test knows to be good.
inline engine::rig::ClipPtr Clip(const std::string& text, const std::string& name = "clip") {
  std::string error;
  auto clip = engine::rig::ParseMotion(text, name, &error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

// A motion that holds one parameter at a value, with the given fades.
inline engine::rig::ClipPtr Hold(const std::string& parameter, float value, float duration, float fadeIn = 0,
                                 float fadeOut = 0, const std::string& name = "hold") {
  engine::Json j = {{"version", 1},
                    {"duration", duration},
                    {"fadeIn", fadeIn},
                    {"fadeOut", fadeOut},
                    {"curves", {{{"id", parameter}, {"points", {0, value, duration, value}}}}}};
  return Clip(j.dump(), name);
}

// The tester on a node with one motion player, the automatic motions off, stepped by hand.
template <class Player>
struct Rig {
  vorlane::test::Frames frames;
  engine::Node& node = frames.root().AddChild("model");
  engine::Ref<engine::rig::RigModel> model = node.Add<engine::rig::RigModel>();
  engine::Ref<Player> player = node.Add<Player>();
  Rig() {
    auto files = Files::Good();
    auto load = engine::rig::LoadModel(files.Reader(), "chars/tester.model3.json");
    EXPECT_TRUE(load.model) << load.error;
    model->SetModel(load.model);
    model->blinking = model->breathing = model->swaying = false;
  }
  float Move() { return model->model().parameter(0); }
  void Tick(float seconds) { model->Tick(seconds); }
};

}  // namespace rigtest
