/*
 * Turns a template word and a name, or an emoticon row, into a picture ready for the stage. The
 * constructors fill in address, key and placement, then a loader for the kind builds the catalogue
 * key and names a fallback. DownloadImage only fills the cache and leaves decoding to
 * CreateRealtimeSprite, while LoadImage makes texture and sprite at once. The roads meet in
 * Complete, whose guard LoadImage clears so that it can run again.
 */
#include "game/script/mounts/ScriptImageMount.h"

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/MountSteps.h"
#include "game/story/StoryManager.h"
#include "game/story/records/StaticImageData.h"

namespace Vorlane {

using engine::catalog::AssetHandle;

ScriptImageMount::ScriptImageMount(std::string type, std::string name, engine::Callback cb)
    : OnMountCompleted(std::move(cb)), template_(std::move(type)), imageName(std::move(name)) {
  auto* story = StoryManager::main ? StoryManager::main.Get() : nullptr;
  // Five words fall into three groups, each with its own lookup in the story: "move_in" is looked
  // up as a background, "minicut" and "image" as minicuts, and "illust" by itself.
  bool minicut = template_ == "minicut" || template_ == "image";
  bool background = template_ == "background" || template_ == "move_in";
  if (!minicut && !background && template_ != "illust") {
    engine::log::Error("잘못된 ImageMount 생성! 템플릿 확인!!");
    // The callback runs inside the constructor here, before the caller holds the new object; an
    // owner's callback must not count on its own pointer to the mount yet.
    Complete(false);
    return;
  }
  if (story)
    imageData = minicut      ? story->GetMinicutDataByName(imageName)
                : background ? story->GetBackgroundImageData(imageName)
                             : story->GetImageIllustData(imageName);
  // Without a story manager imageData is still null, so that case ends here too.
  if (!imageData || !imageData->IsValidData()) {
    SystemManager::ShowDebugErrorMessage("이미지 리소스 없음 " + template_ + "/" + imageName, "ScriptImageMount");
    Complete(false);
    return;
  }
  imageUrl = imageData->image_url;
  imageKey = imageData->image_key;
  speaker = imageData->speaker;
  gameScale = imageData->game_scale;
  offsetX = imageData->offset_x;
  offsetY = imageData->offset_y;
  // Only the five known words get this far, so the last branch is "illust".
  if (background)
    LoadBackground();
  else if (minicut)
    LoadMinicut();
  else
    LoadIllust();
}

ScriptImageMount::ScriptImageMount(std::string type, const engine::Json& emoticonData, engine::Callback cb)
    : OnMountCompleted(std::move(cb)), template_(std::move(type)), emoticonJSON(emoticonData) {
  if (template_ != "emoticon") {
    engine::log::Error("잘못된 ImageMount 생성! 이모티콘 리소스만 사용가능!");
    Complete(false);
    return;
  }
  imageName = SystemManager::GetJsonNodeString(emoticonJSON, "image_name");
  imageUrl = SystemManager::GetJsonNodeString(emoticonJSON, "image_url");
  imageKey = SystemManager::GetJsonNodeString(emoticonJSON, "image_key");
  speaker = SystemManager::GetJsonNodeString(emoticonJSON, "speaker");
  // An emoticon row without a speaker fails before anything is loaded.
  if (!SystemManager::GetJsonNode(emoticonJSON, "speaker")) {
    engine::log::Error("이모티콘 owner 가 없는 사용이 확인됨!");
    Complete(false);
    return;
  }
  LoadEmoticon();
}

// --- the loaders of the four kinds

void ScriptImageMount::LoadBackground() {
  // Backgrounds that a move-in row names always come by address.
  addressableKey = template_ == "background" ? "image/bg/" + imageName + ".spriteatlas" : "";
  // "background" with the name "park" asks for "image/bg/park.spriteatlas"; "move_in" leaves the
  // key empty.
  FromCatalog(true, true, &ScriptImageMount::DownloadImage);
}

void ScriptImageMount::LoadMinicut() {
  // Only "image" minicuts are catalogued; "minicut" ones always come by address.
  addressableKey = template_ == "image" ? "image/minicut/" + imageName + ".spriteatlas" : "";
  FromCatalog(true, true, &ScriptImageMount::DownloadImage);
}

void ScriptImageMount::LoadIllust() {
  addressableKey = "image/illust/" + imageName + ".spriteatlas";
  engine::log::Info(">> SetIllustImage  : {}", addressableKey);
  // Unlike backgrounds and minicuts, the fallback decodes at once, so a mounted illustration has
  // its sprite when the callback runs.
  FromCatalog(true, true, &ScriptImageMount::LoadImage);
}

void ScriptImageMount::LoadEmoticon() {
  auto extension = mount::ExtensionIn(imageKey, {".jpg", ".png"});
  // Name "smile" with a key ending in ".png" gives "image/emoticon/smile.png"; with neither
  // extension the key stays empty.
  addressableKey = extension.empty() ? "" : "image/emoticon/" + imageName + extension;
  FromCatalog(false, false, &ScriptImageMount::LoadImage);
}

// The fallback runs in two cases: the catalogue fails, or it delivers something that is not a
// texture. `atlas` also picks the field that keeps the handle, and it must agree with
// DestroyAddressable, which picks by template: emoticons pass false, the other kinds true.
void ScriptImageMount::FromCatalog(bool atlas, bool withReason, void (ScriptImageMount::*fallback)()) {
  mount::LoadFromCatalog(
      *this, addressableKey, imageName, withReason,
      [this, atlas, fallback](const AssetHandle& handle) {
        auto picture = handle.Result()->As<engine::gfx::Texture>();
        if (!picture) {
          engine::log::Info(">> Failed LoadAssetAsync {} / not a picture", imageName);
          (this->*fallback)();
          return;
        }
        isAddressable = true;
        texture = picture;
        // One atlas an image name: its one sprite is the picture, named after the image.
        sprite = engine::gfx::MakeSprite(texture, {0, 0, 0, 0}, imageName);
        (atlas ? mountedAtalsAddressable : mountedSpriteAddressable) = handle;
        // Catalogue backgrounds drop the scale from the project's data, which downloaded ones
        // keep. Done before Complete, so the callback already sees the final scale.
        if (template_ == "background" || template_ == "move_in") gameScale = 1;
        Complete(true);
      },
      [this, fallback] { (this->*fallback)(); });
}

// --- the cache and the address

void ScriptImageMount::DownloadImage() {
  // Here isMounted can become true while texture and sprite are still null, so
  // CreateRealtimeSprite has to run before the picture is shown.
  if (mount::CacheHas(imageKey)) {
    Complete(true);
    return;
  }
  if (imageName.empty() || imageUrl.empty()) {
    Complete(false);
    return;
  }
  if (!mount::IsDownloadable(imageUrl)) {
    NetworkLoader::ReportRequestError("[" + template_ + "]/[" + imageName + "]", "DownloadImage Error");
    Complete(false);
    return;
  }
  engine::log::Info("scriptImageMount : {}", imageUrl);
  mount::Download(*this, imageUrl, kDownloadOnlyTimeout, {},
                  [this](mount::Fetched fetched, const engine::net::RequestPtr&, const engine::net::ResponsePtr& res) {
                    // OnDownloadOnly: cached as it came, decoded on the first show.
                    if (fetched == mount::Fetched::Ok && mount::CacheWrite(imageKey, res->Bytes())) {
                      // The cache is the only place these bytes go, so a failed write is a failed
                      // mount.
                      Complete(true);
                      return;
                    }
                    Complete(false);
                  });
}

void ScriptImageMount::LoadImage() {
  // Called again by the messenger, each call completes again.
  completed = false;
  if (auto cached = mount::CacheRead(imageKey)) {
    if (MakeSprite(*cached)) {
      Complete(true);
      return;
    }
    // A damaged cache file: fetch the picture once more.
    engine::log::Error("cached picture {} does not decode; fetching it again", engine::store::Printable(imageKey));
    // Without the drop, the damaged entry would be met again on the next load if the download
    // fails.
    mount::CacheDrop(imageKey);
  }
  DownloadToLoad();
}

// Decodes before it caches, the reverse of DownloadImage. Once the sprite exists the mount
// succeeds, whatever becomes of the cache write.
void ScriptImageMount::DownloadToLoad() {
  if (!mount::IsDownloadable(imageUrl)) {
    Complete(false);
    return;
  }
  mount::Download(*this, imageUrl, 0, {},
                  [this](mount::Fetched fetched, const engine::net::RequestPtr&, const engine::net::ResponsePtr& res) {
                    // OnImageDownloaded
                    if (fetched != mount::Fetched::Ok || !MakeSprite(res->Bytes())) {
                      Complete(false);
                      return;
                    }
                    mount::CacheWrite(imageKey, res->Bytes());
                    Complete(true);
                  });
}

// The members change only after the bytes have decoded, so a failure leaves an earlier texture and
// sprite in place.
bool ScriptImageMount::MakeSprite(std::span<const uint8_t> bytes) {
  auto made = engine::gfx::Texture::FromBytes(bytes, imageName);
  if (!made) return false;
  texture = made;
  sprite = engine::gfx::MakeSprite(texture, {0, 0, 0, 0}, imageName);
  return true;
}

// Makes only what is missing. After DestroyAddressable the sprite is gone but the texture is still
// held, so the sprite is made anew without reading the cache; after DownloadImage both are missing
// and the cached bytes are decoded.
bool ScriptImageMount::CreateRealtimeSprite() {
  bool fromAtlas = template_ == "background" || template_ == "image" || template_ == "illust";
  if (isAddressable && fromAtlas && sprite) return true;
  if (texture && sprite) return true;
  // Both failures below are thrown and caught here, so they share one log line and the caller just
  // gets false.
  try {
    if (!texture) {
      auto cached = mount::CacheRead(imageKey);
      if (!cached) throw std::runtime_error("no cached picture under " + engine::store::Printable(imageKey));
      // A failed decode leaves texture null, so a later call reads the cache again.
      texture = engine::gfx::Texture::FromBytes(*cached, imageName);
      if (!texture)
        throw std::runtime_error("the cached picture " + engine::store::Printable(imageKey) + " does not decode");
    }
    if (!sprite) sprite = engine::gfx::MakeSprite(texture, {0, 0, 0, 0}, imageName);
    return true;
  } catch (const std::exception& e) {
    engine::log::Error("CreateRealtimeSprite {} : {}", imageName, e.what());
    return false;
  }
}

// Does nothing for a failed mount. A downloaded picture loses its sprite too, but has no catalogue
// handle to release.
void ScriptImageMount::DestroyAddressable() {
  if (!isMounted) return;
  sprite.reset();
  if (!isAddressable) return;
  if (template_ == "emoticon")
    mountedSpriteAddressable.Release();
  else
    mountedAtalsAddressable.Release();
}

void ScriptImageMount::Complete(bool mounted) {
  if (completed) {
    engine::log::Error("image mount {} completed twice", imageName);
    return;
  }
  // The flags are set before the callback, which may read them or call LoadImage again.
  // loadComplete means finished, not successful: it is true after a failure as well, and isMounted
  // tells the two apart.
  completed = true;
  isMounted = mounted;
  loadComplete = true;
  OnMountCompleted();
}

}  // namespace Vorlane
