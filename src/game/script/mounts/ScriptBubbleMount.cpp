/*
 * Loads one bubble picture and makes a stretchable sprite of it. The constructor reads the slicing
 * first, then asks the catalogue; when that fails or gives no texture, LoadImage tries the cache
 * and then the network. Each road that finds a picture sets the texture, calls MakeSprite and ends
 * in Complete, which lets the callback run a single time.
 */
#include "game/script/mounts/ScriptBubbleMount.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/mounts/MountSteps.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

ScriptBubbleMount::ScriptBubbleMount(std::string id, std::string url, std::string key, engine::Callback cb)
    : OnMountCompleted(std::move(cb)), imageUrl(std::move(url)), imageKey(std::move(key)), spriteId(std::move(id)) {
  // Must come before the load: MakeSprite reads is_slice and the borders as soon as a picture is
  // there.
  ReadSlicing();
  // Id "b7" with a key ending in ".png" gives "Bubble/b7.png".
  addressableKey = "Bubble/" + spriteId + mount::ExtensionIn(imageKey, {".jpg", ".png"});
  // A catalogue picture is used as it is, sliced as the project's bubble set says: the catalogue
  // keeps pictures, not how they stretch.
  mount::LoadFromCatalog(
      *this, addressableKey, spriteId, true,
      [this](const engine::catalog::AssetHandle& handle) {
        auto picture = handle.Result()->As<engine::gfx::Texture>();
        // An asset of another type takes the fallback road; isAddressable stays false, so
        // DestroyAddressable leaves that sprite alone.
        if (!picture) {
          LoadImage();
          return;
        }
        isAddressable = true;
        mountedSpriteAddressable = handle;
        texture = picture;
        MakeSprite();
        Complete(true);
      },
      [this] { LoadImage(); });
}

// The first element with this id decides and later duplicates are not looked at. Without a story
// or a match, is_slice stays false and the sprite gets zero borders.
void ScriptBubbleMount::ReadSlicing() {
  if (!StoryManager::main) return;
  for (auto& element : StoryManager::main->GetNodeBubbleSprite()) {
    if (SystemManager::GetJsonNodeString(element, "bubble_sprite_id") != spriteId) continue;
    spriteOriginJson = element;
    if (SystemManager::GetJsonNodeString(element, COL_SLICE) != "1") return;
    is_slice = true;
    auto border = [&](std::string_view col) {
      float value = 0;
      // Text that is no number counts as 0, so that side simply has no border.
      if (!text::ParseFloat(SystemManager::GetJsonNodeString(element, col), value)) value = 0;
      return value;
    };
    border_left = border(COL_BORDER_LEFT);
    border_right = border(COL_BORDER_RIGHT);
    border_top = border(COL_BORDER_TOP);
    border_bottom = border(COL_BORDER_BOTTOM);
    return;
  }
}

void ScriptBubbleMount::LoadImage() {
  if (auto cached = mount::CacheRead(imageKey)) {
    texture = engine::gfx::Texture::FromBytes(*cached, spriteId);
    if (texture) {
      MakeSprite();
      Complete(true);
      return;
    }
    engine::log::Error("cached bubble {} does not decode; fetching it again", engine::store::Printable(imageKey));
    // Dropped so that the bad bytes are not read again, whether or not the download below
    // succeeds.
    mount::CacheDrop(imageKey);
  }
  if (!mount::IsDownloadable(imageUrl)) {
    Complete(false);
    return;
  }
  mount::Download(*this, imageUrl, 0, {},
                  [this](mount::Fetched fetched, const engine::net::RequestPtr&, const engine::net::ResponsePtr& res) {
                    if (fetched == mount::Fetched::Ok)
                      texture = engine::gfx::Texture::FromBytes(res->Bytes(), spriteId);
                    if (fetched != mount::Fetched::Ok || !texture) {
                      Complete(false);
                      return;
                    }
                    MakeSprite();
                    // Written only after decoding, so undecodable bytes never reach the cache from
                    // here.
                    mount::CacheWrite(imageKey, res->Bytes());
                    Complete(true);
                  });
}

// Needs a texture. A 200 by 100 one gives the rectangle 0, 0, 200, 100 with its pivot in the
// centre.
void ScriptBubbleMount::MakeSprite() {
  engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite = engine::gfx::MakeSprite(texture, whole, {0.5f, 0.5f}, is_slice ? Border() : glm::vec4(0),
                                   engine::gfx::kPixelsPerUnit, spriteId);
  // Bubbles stretch: smooth filtering keeps their edges soft.
  texture->SetFilter(engine::gfx::Filter::Linear);
}

void ScriptBubbleMount::DestroyAddressable() {
  if (!isMounted || !isAddressable) return;
  sprite.reset();
  mountedSpriteAddressable.Release();
}

void ScriptBubbleMount::Complete(bool mounted) {
  if (completed) return;
  // Set before the callback, so a further call to Complete from inside it does nothing.
  completed = true;
  isMounted = mounted;
  OnMountCompleted();
}

}  // namespace Vorlane
