#include <array>

#include "engine/fx/CameraFilters.h"
#include "engine/fx/EffectLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "game/stage/ScreenEffectManager.h"
#include "scenes/game/GameViews.h"

namespace Vorlane::scenes {
namespace {

using engine::gfx::SpriteRenderer;

// The tints cover the stage cameras' view on the tallest phone, and the shake's reach beyond it.
constexpr glm::vec2 kTintSize{24, 44};
// Within the stage camera: the background tint over the backgrounds, the background fog
// over the tint. Within the effects camera: the screen tint over every particle effect.
constexpr int kBackgroundTintOrder = 100;
constexpr int kBackgroundFogOrder = 110;
constexpr int kScreenTintOrder = 1000;

engine::Ref<SpriteRenderer> Tint(engine::Node& parent, const char* name, int layer, int order) {
  const auto& white = engine::gfx::Texture::White();
  float side = float(white->width());
  auto sprite = engine::gfx::MakeSprite(white, engine::Rect{0, 0, side, float(white->height())}, {0.5f, 0.5f},
                                        {0, 0, 0, 0}, side, name);
  engine::Node& node = parent.AddChild(name);
  node.SetLayer(layer);
  node.SetLocalScale({kTintSize.x, kTintSize.y * side / float(white->height()), 1});
  auto tint = node.Add<SpriteRenderer>();
  tint->SetSprite(sprite);
  tint->SetSortingOrder(order);
  node.SetActive(false);
  return tint;
}

}  // namespace

void BuildEffectLayers(GameSceneParts& scene) {
  // The manager's node is on the stage camera's layer: the background tint and fog stay there.
  if (!scene.effects) scene.effects = scene.root->AddChild("ScreenEffectManager").Add<ScreenEffectManager>();
  auto& manager = *scene.effects;
  // The stage camera's own filters work on the background alone: the characters are drawn after it.
  if (scene.mainCam) {
    scene.mainCam->node().Add<engine::fx::GlitchFilter>()->SetEnabled(false);
    scene.mainCam->node().Add<engine::fx::GrayscaleFilter>()->SetEnabled(false);
  }
  // The effects camera draws over the stage and the characters and filters all of it.
  if (scene.generalCam) engine::fx::AddCameraFilters(scene.generalCam->node());
  // The centre character's grey material.
  auto& centre = scene.modelCams[1];
  if (centre) centre->node().Add<engine::fx::GrayscaleFilter>()->SetEnabled(false);

  manager.mainCam = scene.mainCam;
  manager.modelRenderCamL = scene.modelCams[0];
  manager.modelRenderCamC = scene.modelCams[1];
  manager.modelRenderCamR = scene.modelCams[2];
  if (centre) manager.originY = centre->node().localPosition().y;
  manager.generalCam = scene.generalCam;

  engine::Node& root = manager.node();
  int particles = engine::gfx::Layers::Index("Particles");
  manager.bgTint = Tint(root, "BackgroundTint", root.layer(), kBackgroundTintOrder);
  manager.screenTint = Tint(root, "ScreenTint", particles, kScreenTintOrder);
  if (engine::Node* dust = engine::fx::EffectLibrary::Shared().Instantiate("light_dust", root)) {
    dust->SetLayerRecursively(particles);
    dust->SetActive(false);
    manager.lightDust = dust;
  }
  manager.backgroundFogOrder = kBackgroundFogOrder;
}

}  // namespace Vorlane::scenes
