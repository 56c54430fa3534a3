#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::gfx {

// Named object layers: a node's layer decides which cameras see it. Up to 32; the built-in ones are
// "Default" (0), "UI" (5), "Particles", "Model-L", "Model-C", "Model-R", "LiveObj" and "ILLUST".
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kEverything = 0xffffffffu;
  // The index of the layer, or -1 when there is none of that name.
  static int Index(std::string_view name);
  // The index of the layer, adding it when new; -1 with an error line when all 32 are taken.
  static int Add(std::string_view name);
  // Its name, or empty.
  static std::string Name(int index);
  // The mask of the named layers; unknown names are left out.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static uint32_t Bit(int index) { return index >= 0 && index < kCount ? 1u << index : 0u; }
};

// Sorting layers order world drawables seen by one camera, before their sorting order: "Default",
// "ILLUST", "LiveObj", "Models", "UI", back to front. Unknown names sort with "Default".
class SortingLayers {
 public:
  // Back-to-front rank of the name.
  static int Rank(std::string_view name);
  // Adds a layer in front of all the others; an existing name keeps its place.
  static void Add(std::string_view name);
};

}  // namespace engine::gfx
