#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace Vorlane {

// Brings one talk-bubble sprite into memory, nine-sliced when the project's bubble sprite says so:
// from the catalogue, else the cache, else by address. Calls OnMountCompleted once, mounted or not.
class ScriptBubbleMount : public engine::Object {
 public:
  static constexpr std::string_view COL_SLICE = "is_slice";
  static constexpr std::string_view COL_BORDER_LEFT = "border_left";
  static constexpr std::string_view COL_BORDER_RIGHT = "border_right";
  static constexpr std::string_view COL_BORDER_TOP = "border_top";
  static constexpr std::string_view COL_BORDER_BOTTOM = "border_bottom";

  // The bubble sprite id, its address and its cache key; loading starts at once.
  ScriptBubbleMount(std::string id, std::string url, std::string key, engine::Callback cb);

  // The cache, else the download; also the fallback of the catalogue.
  void LoadImage();
  // Lets a catalogue sprite go; a cached or downloaded one is kept.
  void DestroyAddressable();

  engine::Callback OnMountCompleted;
  std::shared_ptr<engine::gfx::Texture> texture;
  engine::gfx::SpritePtr sprite;
  std::string imageUrl;
  std::string imageKey;
  bool isMounted = false;
  std::string spriteId;
  bool isAddressable = false;
  std::string addressableKey;
  engine::catalog::AssetHandle mountedSpriteAddressable;

  bool IsSliced() const { return is_slice; }
  glm::vec4 Border() const { return {border_left, border_bottom, border_right, border_top}; }

 private:
  void ReadSlicing();
  // The sprite over the whole texture; sliced ones keep their borders.
  void MakeSprite();
  void Complete(bool mounted);

  engine::Json spriteOriginJson;
  bool is_slice = false;
  float border_left = 0, border_right = 0, border_top = 0, border_bottom = 0;
  bool completed = false;
};

}  // namespace Vorlane
