/*
 * Puts one picture at a time into an Image or a RawImage. SetDownloadURL stores the address,
 * clears the element and requests the download; OnCompleteDownload makes a texture of the bytes
 * and goes on to SetTextureToTargetImage, or falls back to SetNoImage. SetTexture2D joins the same
 * path with a texture already made. Both ends call OnDownloadImage, but SetNoImage does not set
 * isLoadComplete, so a failed address is requested again when it is next asked for.
 */
#include "game/core/views/ImageRequireDownload.h"

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/SystemManager.h"

namespace Vorlane {
namespace {
constexpr std::string_view kClear = "00000000";
}

void ImageRequireDownload::SetDownloadURL(const std::string& url, const std::string& key, bool useNative) {
  // A pending or failed download does not count as a repeat and leads to a new request.
  if (isLoadComplete && url == imageURL && key == imageKey) {
    OnDownloadImage();
    return;
  }
  // Stored before the request, because the reply is compared with imageURL.
  imageURL = url;
  imageKey = key;
  useNativeSize = useNative;
  InitImage();
  if (!targetImage && !targetRawImage) {
    engine::log::Error("No target images here : {}", node().name());
    return;
  }
  if (isRawImage && !targetRawImage) {
    engine::log::Error("No target RawImage here : {}", node().name());
    return;
  }
  if (!isRawImage && !targetImage) {
    engine::log::Error("No target  Image here : {}", node().name());
    return;
  }
  if (imageURL.empty())
    SetNoImage();
  else
    RequestImageDownload();
}

void ImageRequireDownload::InitImage() {
  isLoadComplete = false;
  glm::vec4 clear = HexCodeChanger::HexToColor(kClear);
  if (targetRawImage) {
    // A fade still running would go on raising the alpha after the element is cleared.
    engine::tween::KillTweensOf(*targetRawImage);
    targetRawImage->SetColor(clear);
    targetRawImage->SetTexture(nullptr);
  }
  if (targetImage) {
    engine::tween::KillTweensOf(*targetImage);
    targetImage->SetColor(clear);
    targetImage->SetSprite(nullptr);
    downloadedSprite.reset();
  }
}

void ImageRequireDownload::RequestImageDownload() {
  SystemManager::RequestDownloadImage(imageURL, imageKey,
                                      engine::Bind(this, &ImageRequireDownload::OnCompleteDownload));
}

void ImageRequireDownload::OnCompleteDownload(const engine::net::RequestPtr& request,
                                              const engine::net::ResponsePtr& response) {
  // A reply for an address asked for before the current one is no longer this element's picture.
  if (request && request->url != imageURL) return;
  // A missing request, an error status or bytes that make no texture all end at SetNoImage.
  if (request && request->state() == engine::net::RequestState::Finished && response && response->IsSuccess()) {
    engine::log::Info("ImageRequireDownload - OnCompleteDownload : {}", imageKey);
    auto texture = engine::gfx::Texture::FromBytes(response->Bytes(), imageKey);
    if (texture) {
      downloadedTexture = std::move(texture);
      SetTextureToTargetImage();
      return;
    }
  }
  engine::log::Warning("Fail in downloading, {}", node().name());
  SetNoImage();
}

// Needs a non-null downloadedTexture, which the callers check first. A RawImage takes the texture
// itself; an Image needs a sprite made from it.
void ImageRequireDownload::SetTextureToTargetImage() {
  engine::gfx::Graphic* target = nullptr;
  if (isRawImage && targetRawImage) {
    targetRawImage->SetTexture(downloadedTexture);
    if (useNativeSize) targetRawImage->SetNativeSize();
    target = targetRawImage.Get();
  } else if (targetImage) {
    glm::vec2 size(downloadedTexture->size());
    // The sprite covers the whole texture with its pivot in the middle: a texture of 200 by 100
    // gives the rect 0, 0, 200, 100.
    downloadedSprite = engine::gfx::MakeSprite(downloadedTexture, engine::Rect{0, 0, size.x, size.y}, {0.5f, 0.5f});
    targetImage->SetSprite(downloadedSprite);
    if (useNativeSize) targetImage->node().SetSizeDelta(size);
    target = targetImage.Get();
  }
  if (target) {
    // The fade runs from the present alpha up to 1, so the picture has to start transparent.
    target->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
    if (useFade)
      engine::tween::Fade(*target, 1.0f, kFadeSeconds);
    else
      target->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
  }
  // Set before the owner is told, so that its callback sees the finished state.
  isLoadComplete = true;
  OnDownloadImage();
}

void ImageRequireDownload::SetNoImage() {
  glm::vec4 clear = HexCodeChanger::HexToColor(kClear);
  if (targetRawImage) {
    targetRawImage->SetTexture(nullptr);
    targetRawImage->SetColor(clear);
  }
  if (targetImage) {
    targetImage->SetSprite(nullptr);
    targetImage->SetColor(clear);
    downloadedSprite.reset();
  }
  OnDownloadImage();
}

// Clearing first stops a running fade of the earlier picture; a null texture then gives the
// no-image state.
void ImageRequireDownload::SetTexture2D(std::shared_ptr<engine::gfx::Texture> texture) {
  InitImage();
  downloadedTexture = std::move(texture);
  if (!downloadedTexture)
    SetNoImage();
  else
    SetTextureToTargetImage();
}

void ImageRequireDownload::LoadLocalSavedImage() {
  engine::log::Info("ImageRequireDownload : LoadLocalSavedImage : {}", imageKey);
  downloadedTexture = SystemManager::GetLocalTexture2D(imageKey);
  if (!downloadedTexture) {
    engine::log::Warning("Fail in loading Downloaded Texture, {}", node().name());
    SetNoImage();
    return;
  }
  SetTextureToTargetImage();
}

}  // namespace Vorlane
