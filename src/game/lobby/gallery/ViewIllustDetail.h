#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class ImageRequireDownload;
class ScriptImageMount;
class VisualCollectionData;

// Live entries play as models through the lobby controller; every other kind is a still picture.
bool IsLiveVisual(const std::string& visualType);

// One gallery entry full screen: a still picture (an illustration or a cut), or a live illustration
// or live object that the lobby controller has mounted before the view opens, with the entry's public
// name and summary under it.
class ViewIllustDetail : public CommonView {
 public:
  static constexpr float kIllustScale = 0.76f;

  // The entry to show; the memory slot sets it before the view opens.
  static inline std::shared_ptr<VisualCollectionData> vcData;
  static void SetData(std::shared_ptr<VisualCollectionData> vc) { vcData = std::move(vc); }

  engine::Ref<engine::Node> viewRect;
  engine::Ref<ImageRequireDownload> illustImage;
  engine::Ref<engine::gfx::Image> image;
  // Shows what the gallery camera films of the live model.
  engine::Ref<engine::gfx::RawImage> liveRenderTexture;
  engine::Ref<engine::Node> illustContents;
  engine::Ref<engine::text::Label> illustTitle, illustSummary;
  engine::Ref<engine::Node> minicutFrame;
  engine::Ref<engine::text::Label> minicutTitle, minicutSummary;
  engine::Ref<engine::ui::ScrollView> rect;
  engine::Ref<engine::Node> topGroup;
  std::shared_ptr<ScriptImageMount> imageMount;

  void OnStartView() override;
  void OnView() override;
  void OnHideView() override;
  // When the view has faded out: the live models go.
  void OnHideFinished();
  void SetScrollContentPosition();
  void OnClickAcitveIllustContents() {}

 private:
  void OnCompleteImageLoad();
  void IllustResize();
  void MinicutResize();
};

}  // namespace Vorlane
