#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Runtime;
namespace gfx {
class Camera;
class RawImage;
}  // namespace gfx
}  // namespace engine

namespace Vorlane {
class ScreenEffectManager;
}
namespace Vorlane {
class GameManager;
class ViewGame;
}  // namespace Vorlane

// The builders of the story scene: the scene itself and its views, one builder per view family. Each
// family declares its builder here; the scene's builder calls them in drawing order.
namespace Vorlane::scenes {

inline constexpr const char* kGameScene = "Game";

// Registers the story scene with the runtime.
void RegisterGameScene(engine::Runtime& runtime);

// The talk bubbles (BubbleViews.cpp): the bubble manager with its built-in art and its measuring
// bubbles, and the ring of talk bubbles in front of the characters. The view gets the ring.
void BuildTalkBubbles(engine::Node& parent, ViewGame& view);
// The two bubbles of a phone call, to stand in front of the call screen.
void BuildPhoneBubbles(engine::Node& parent, ViewGame& view);
// --- characters (CharacterStage.cpp)
// Beside the model pillar: the measuring boxes of the characters' heights; and the driver's placeholder
// picture and label for a character whose model cannot be drawn.
void BuildCharacterStage(engine::Node& modelPillar, GameManager& game);

// --- screen effects (EffectLayers.cpp)
// The cameras of the stage that the effects work on. The characters must be drawn after the stage
// camera and before the effects camera, which draws the layer "Particles" without clearing, so that
// a background effect leaves them alone and a screen effect covers them.
struct EffectCameras {
  engine::Ref<engine::gfx::Camera> mainCam, generalCam;
  engine::Ref<engine::gfx::Camera> modelRenderCamL, modelRenderCamC, modelRenderCamR;
  // Where the centre character is drawn; the story view's when empty.
  engine::Ref<engine::gfx::RawImage> centreCharacterRender;
};
// Puts the filters on the cameras, and the screen-effect manager with its tints and light dust under
// the stage node (whose layer the stage camera draws).
engine::Ref<ScreenEffectManager> BuildEffectLayers(engine::Node& stage, const EffectCameras& cameras);

// --- the stage (StageViews.cpp)
// Where the stage's objects go. The stage camera draws `stage`; `pictures` is an interface node over
// the characters, inside the letterbox, that the live-object picture, the minicut and the cover of an
// illustration fill back to front; the three sound channels go under `sounds`, and the camera of the
// live objects under `cameras`.
struct StagePlaces {
  engine::Node* stage = nullptr;
  engine::Node* pictures = nullptr;
  engine::Node* sounds = nullptr;
  engine::Node* cameras = nullptr;
  // The stage camera: live objects leave its layers, as their own camera draws them into a picture.
  engine::Ref<engine::gfx::Camera> mainCam;
};
// The background ring and the default background, the illustration pool, the cover, the minicut, the
// live-object picture and the sound channels, set on the driver.
void BuildStageViews(const StagePlaces& places, GameManager& game);

}  // namespace Vorlane::scenes
