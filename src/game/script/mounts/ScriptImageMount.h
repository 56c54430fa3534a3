#pragma once

#include <memory>
#include <string>

#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace Vorlane {

class StaticImageData;

// Brings one still picture of an episode into memory: a background, a minicut, an illustration or an
// emoticon. It looks in the content catalogue first, then in the cache under the image's storage key,
// then downloads it by address (and caches it), and calls OnMountCompleted once, mounted or not.
//
// Backgrounds and minicuts that do not come from the catalogue are only cached while the page loads;
// their sprite is made on the first show (CreateRealtimeSprite), so that a page of many pictures does
// not decode them all before play.
class ScriptImageMount : public engine::Object {
 public:
  // A background ("background", "move_in"), a minicut ("image", "minicut") or an illustration
  // ("illust") by its name in the project.
  ScriptImageMount(std::string type, std::string imageName, engine::Callback cb);
  // An emoticon from its element of the page's "emoticon" list; the type must be "emoticon".
  ScriptImageMount(std::string type, const engine::Json& emoticonData, engine::Callback cb);

  // From the cache, else by download, with the texture and sprite made at once. Each call ends with
  // the callback, also a second one.
  void LoadImage();
  // Makes sure there is a sprite before the stage shows the picture; false when it cannot be made.
  bool CreateRealtimeSprite();
  void SetImageUseCount(int count) { useCount = count; }
  void DecreaseUseCount() { --useCount; }
  // Drops the sprite and lets a catalogue asset go.
  void DestroyAddressable();

  engine::Callback OnMountCompleted;
  std::shared_ptr<engine::gfx::Texture> texture;
  engine::gfx::SpritePtr sprite;
  std::string template_;
  std::string imageName;
  std::string speaker;
  std::string imageUrl;
  std::string imageKey;
  std::shared_ptr<StaticImageData> imageData;  // none for emoticons
  bool isMounted = false;
  bool loadComplete = false;
  // The rows still to show it; bookkeeping for the stage, no decision reads it.
  int useCount = 0;
  float gameScale = 10;
  float offsetX = 0;
  float offsetY = 0;
  bool isAddressable = false;
  std::string addressableKey;
  engine::catalog::AssetHandle mountedAtalsAddressable;
  engine::catalog::AssetHandle mountedSpriteAddressable;

  static constexpr double kDownloadOnlyTimeout = 40;

 private:
  void LoadBackground();
  void LoadMinicut();
  void LoadIllust();
  void LoadEmoticon();
  // The catalogue step with the kind's fallback; `atlas` takes the sprite named after the image.
  void FromCatalog(bool atlas, bool withReason, void (ScriptImageMount::*fallback)());
  // Caches the picture without decoding it.
  void DownloadImage();
  void DownloadToLoad();
  // A texture and a sprite over it from picture bytes; false when they do not decode.
  bool MakeSprite(std::span<const uint8_t> bytes);
  void Complete(bool mounted);

  engine::Json emoticonJSON;
  bool completed = false;
};

}  // namespace Vorlane
