/*
 * Squeezes the on-screen cameras into a centred 9:16 area and puts a black bar camera on each side
 * of it. Awake decides from the screen ratio whether this is needed, then UpdateResolution does
 * the work. Viewports are scaled from their present values, so the result depends on each camera
 * being fitted once.
 */
#include "game/core/views/ScissorCtrl.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {
namespace {

void CollectCameras(engine::Node& node, std::vector<engine::gfx::Camera*>& out) {
  // An inactive node ends the descent, so cameras below it are not fitted.
  if (!node.activeInHierarchy()) return;
  // A camera that draws into a texture is not on the screen: its picture is placed by whoever shows it.
  if (auto camera = node.Get<engine::gfx::Camera>(); camera && camera->enabled() && !camera->targetTexture())
    out.push_back(camera.Get());
  for (auto& child : node.children()) CollectCameras(*child, out);
}

engine::Node& BlackBar(engine::Node& parent) {
  engine::Node& bar = parent.AddChild("BackScissor");
  auto camera = bar.Add<engine::gfx::Camera>();
  camera->SetCullingMask(0);
  camera->SetClearColor(glm::vec4(0, 0, 0, 1));
  camera->SetDepth(100);
  return bar;
}

}  // namespace

void ScissorCtrl::Awake() {
  auto& device = engine::Runtime::Current().device();
  float aspect = static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
  engine::log::Info("★★★ ScissorCtrl currentAspectRatio :: {}", aspect);
  // Exact 9:16 is 0.5625, so a 1080 x 1920 screen stays below the limit and is left alone.
  if (aspect > kLetterBoxRatio) {
    _needChange = true;
    isLetterBoxUse = true;
  } else {
    _needChange = false;
  }
  UpdateResolution();
}

void ScissorCtrl::UpdateResolution() {
  if (!_needChange) return;
  engine::log::Info("★★★ ScissorCtrl UpdateResolution");
  auto& runtime = engine::Runtime::Current();
  float w = static_cast<float>(runtime.device().screenWidth), h = static_cast<float>(runtime.device().screenHeight);
  // 0.0625 is 1/16: a and b are the unit of a 9:16 picture measured by width and by height. A 1200
  // x 1600 screen gives 133.3 and 100, so it is too wide.
  float a = w / 9, b = h * 0.0625f;
  if (a == b) return;
  // Collected before the bars are made; otherwise the bar cameras would be squeezed along with the
  // stage.
  std::vector<engine::gfx::Camera*> cameras;
  CollectCameras(runtime.sceneRoot(), cameras);
  CollectCameras(runtime.keptRoot(), cameras);
  auto makeBar = m_objBackScissor ? m_objBackScissor : BlackBar;
  if (a > b) {
    // m is the share of the width for one bar and k the share left for the picture. At 1200 x
    // 1600, m is 0.125 and k 0.75: a picture 900 wide between bars of 150.
    float m = (a - b) * 0.5f / a, k = 1 - 2 * m;
    for (auto* camera : cameras) {
      engine::Rect r = camera->viewport();
      camera->SetViewport({m + k * r.x, r.y, k * r.width, r.height});
    }
    makeBar(node()).Get<engine::gfx::Camera>()->SetViewport({0, 0, m, 1});
    makeBar(node()).Get<engine::gfx::Camera>()->SetViewport({1 - m, 0, m, 1});
  } else {
    // The same by height: 900 x 2000 gives a = 100 and b = 125, so m is 0.1, k is 0.8 and the
    // picture is 1600 high.
    float m = (b - a) * 0.5f / b, k = 1 - 2 * m;
    for (auto* camera : cameras) {
      engine::Rect r = camera->viewport();
      camera->SetViewport({r.x, m + k * r.y, r.width, k * r.height});
    }
    makeBar(node()).Get<engine::gfx::Camera>()->SetViewport({0, 0, 1, m});
    makeBar(node()).Get<engine::gfx::Camera>()->SetViewport({0, 1 - m, 1, m});
  }
}

}  // namespace Vorlane
