// The rigged-model loader on outside text: the model file is the input up to the first NUL, the motion
// file what follows. Every texture it names reads as one small picture; whatever loads is then
// evaluated with every parameter at both ends of its range and with the motion applied.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"
#include "engine/rig/Model.h"
#include "engine/rig/ModelAsset.h"

namespace {

std::vector<uint8_t> Picture() {
  static const std::vector<uint8_t> png = [] {
    engine::gfx::Bitmap bitmap{2, 2, std::vector<uint8_t>(16, 255)};
    std::string path = "/tmp/rig_fuzz_texture.png";
    engine::gfx::SavePng(bitmap, path);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<uint8_t> bytes;
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    if (f) std::fclose(f);
    return bytes;
  }();
  return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::log::SetThreshold(engine::log::Level::Error), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto split = input.find('\0');
  std::string model(input.substr(0, split));
  std::string motion(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  engine::rig::FileReader read = [&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    if (path == "m.model3.json") return std::vector<uint8_t>(model.begin(), model.end());
    if (path.ends_with(".png")) return Picture();
    if (path.ends_with(".motion3.json")) return std::vector<uint8_t>(motion.begin(), motion.end());
    return std::nullopt;
  };
  auto load = engine::rig::LoadModelAsset(read, "m.model3.json");
  if (!load.asset) return 0;
  engine::rig::Model rig(load.asset->model);
  for (float end : {0.0f, 1.0f}) {
    rig.ResetParameters();
    for (size_t i = 0; i < load.asset->model->parameters.size(); ++i) {
      auto& p = load.asset->model->parameters[i];
      rig.SetParameter(static_cast<int>(i), end == 0 ? p.min : p.max);
    }
    for (auto& [name, clip] : load.asset->motions) clip->Apply(rig, clip->duration * end, 1);
    rig.Evaluate();
  }
  return 0;
}
