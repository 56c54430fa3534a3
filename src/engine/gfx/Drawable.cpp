/*
 * Keeps a drawable's place in the drawing order and marks the picture changed when it appears,
 * disappears or moves to another sorting layer.
 */
#include "engine/gfx/Drawable.h"

#include "engine/gfx/Layers.h"
#include "engine/gfx/internal/Changed.h"

namespace engine::gfx {

void Drawable::SetSortingLayer(std::string name) {
  if (name == sortingLayer_) return;
  // Looked up first, because the move below may empty name.
  sortingRank_ = SortingLayers::Rank(name);
  sortingLayer_ = std::move(name);
  Changed();
}

void Drawable::SetSortingOrder(int order) { internal::Assign(sortingOrder_, order); }

void Drawable::OnEnable() { Changed(); }
void Drawable::OnDisable() { Changed(); }
void Drawable::Changed() { internal::MarkChanged(); }

}  // namespace engine::gfx
