#pragma once

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// Shows a picture named by a web address in an image element: it clears the element, downloads the
// address, shows the picture (fading it in), and tells its owner. It keeps no cache: only a repeat of
// the picture already shown is skipped. While a download is pending, and when there is no picture, the
// element is transparent.
class ImageRequireDownload : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.4f;

  // Called when a picture is shown, when the no-image state is set, and when a request names the
  // picture already shown.
  engine::Callback OnDownloadImage;
  bool isRawImage = false;
  bool useFade = true;
  bool useNativeSize = false;
  bool isLoadComplete = false;
  std::string imageURL;
  std::string imageKey;
  engine::Ref<engine::gfx::Image> targetImage;
  engine::Ref<engine::gfx::RawImage> targetRawImage;
  std::shared_ptr<engine::gfx::Texture> downloadedTexture;
  engine::gfx::SpritePtr downloadedSprite;
  engine::Ref<engine::Node> noImageMark, loadingMark;

  void SetDownloadURL(const std::string& url, const std::string& key, bool useNative);
  void InitImage();
  void SetTexture2D(std::shared_ptr<engine::gfx::Texture> texture);
  engine::Ref<engine::gfx::Image> GetTargetImage() const { return targetImage; }

 private:
  void RequestImageDownload();
  void OnCompleteDownload(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void SetTextureToTargetImage();
  void SetNoImage();
  void LoadLocalSavedImage();
  void OnCompleteLoadImage() { isLoadComplete = true; }
};

}  // namespace Vorlane
