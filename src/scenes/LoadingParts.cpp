/*
 * Builds the parts of a loading screen under the nodes it is given: a centred picture, a strip
 * along the bottom edge and a progress bar. Each function returns its part for the caller to fill
 * or drive.
 */
#include "scenes/LoadingParts.h"

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

constexpr float kBarWidth = 660;
constexpr float kBarHeight = 22;

}  // namespace

engine::Ref<ImageRequireDownload> LoadingPicture(engine::Node& root) {
  engine::Node& picture = root.AddChild("loadingImage");
  picture.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // A fixed size, not a stretch, so the picture's box keeps the reference shape on other screens.
  picture.SetSizeDelta(engine::gfx::Canvas::kReference);
  auto image = picture.Add<engine::gfx::Image>();
  image->SetRaycastTarget(false);
  auto download = picture.Add<ImageRequireDownload>();
  download->targetImage = image;
  return download;
}

engine::Node& LoadingPanel(engine::Node& root, float height) {
  engine::Node& panel = root.AddChild("panel");
  panel.SetAnchors({0, 0}, {1, 0});
  panel.SetPivot({0.5f, 0});
  panel.SetAnchoredPosition({0, 0});
  // The anchors already span the parent's width, so 0 adds nothing to it; height grows upwards
  // from the bottom pivot.
  panel.SetSizeDelta({0, height});
  kit::Panel(panel, theme::Rgb(0x0A0D22, 0.72f), 0)->SetRaycastTarget(false);
  return panel;
}

engine::Ref<engine::ui::ProgressBar> LoadingBar(engine::Node& panel, float y) {
  engine::Node& bar = kit::Placed(panel, "loadingBar", {0.5f, 0.5f}, {0, y}, {kBarWidth, kBarHeight});
  auto progress = kit::ProgressBar(bar, "progress", theme::Rgb(0xFFFFFF, 0.16f));
  progress->node().Stretch();
  return progress;
}

}  // namespace Vorlane::scenes
