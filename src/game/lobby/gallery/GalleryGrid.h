#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace Vorlane {

// A grid of slots that grows as the data needs it: the views fill slot i with element i, so the
// grid makes slots until there are `count` of them (the scene's builder gives the maker).
template <typename Slot>
struct SlotGrid {
  std::vector<engine::Ref<Slot>> slots;
  std::function<engine::Ref<Slot>()> make;

  void Reserve(size_t count) {
    while (slots.size() < count && make) {
      auto made = make();
      if (!made) break;
      slots.push_back(made);
    }
  }
  void HideAll() {
    for (auto& slot : slots)
      if (slot) slot->node().SetActive(false);
  }
  size_t size() const { return slots.size(); }
  Slot* operator[](size_t i) const { return slots[i].Get(); }
};

}  // namespace Vorlane
