/*
 * Maps layer names to bit positions and sorting names to ranks, through two static tables built on
 * first use and shared by all callers. Lookups are linear scans. Nothing here removes or moves an
 * entry, so an index, mask or rank handed out stays valid.
 */
#include "engine/gfx/Layers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gfx {

namespace {

// An empty string marks a free slot: Index skips it and Add takes it.
std::array<std::string, Layers::kCount>& LayerNames() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[5] = "UI";
    n[8] = "Particles";
    n[9] = "Model-L";
    n[10] = "Model-C";
    n[11] = "Model-R";
    n[12] = "LiveObj";
    n[13] = "ILLUST";
    return n;
  }();
  return names;
}

std::vector<std::string>& SortingNames() {
  static std::vector<std::string> names{"Default", "ILLUST", "LiveObj", "Models", "UI"};
  return names;
}

}  // namespace

int Layers::Index(std::string_view name) {
  auto& names = LayerNames();
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

int Layers::Add(std::string_view name) {
  if (int index = Index(name); index >= 0) return index;
  auto& names = LayerNames();
  // The first eight are kept for the engine's own, as the built-in ones above.
  for (int i = 8; i < kCount; ++i)
    if (names[i].empty()) {
      // Slots 8 to 13 have names from the start, so the first new layer gets 14.
      names[i] = std::string(name);
      return i;
    }
  log::Error("no layer left for {}", name);
  return -1;
}

std::string Layers::Name(int index) { return index >= 0 && index < kCount ? LayerNames()[index] : std::string(); }

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Index gives -1 for an unknown name, which Bit turns into 0. "Default" and "UI" give 1 | 32 =
  // 33.
  for (auto name : names) mask |= Bit(Index(name));
  return mask;
}

int SortingLayers::Rank(std::string_view name) {
  auto& names = SortingNames();
  auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? 0 : int(found - names.begin());
}

void SortingLayers::Add(std::string_view name) {
  auto& names = SortingNames();
  // Appending keeps the existing ranks; the first new name gets 5.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

}  // namespace engine::gfx
