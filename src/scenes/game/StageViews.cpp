// The stage's objects in the story scene: the background ring and the default background behind the
// characters, the pool of illustration holders, the cover an illustration enters under, the minicut,
// the picture the live objects are drawn into, and the three sound channels.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "game/core/CommonConst.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "scenes/game/GameViews.h"
#include "scenes/game/StageArt.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Layers;

// The ring holds the background on stage and the one being prepared, with one to spare for a pan
// that is still ending; no episode shows more illustrations on one page than the pool holds.
constexpr int kBackgroundRing = 3;
constexpr int kIllustPool = 8;
constexpr const char* kLiveObjectLayer = "LiveObj";
constexpr const char* kChannelNames[GameManager::kSoundGroupCount] = {"BGM", "Voice", "SE"};
constexpr float kStageAspect = 9.0f / 16.0f;
constexpr float kLiveObjectCameraDepth = -5;  // before the stage, so its picture is ready for the frame

Ref<GameSpriteCtrl> Holder(Node& parent, const std::string& name) {
  Node& node = parent.AddChild(name);
  auto holder = node.Add<GameSpriteCtrl>();
  holder->spriteRenderer = node.Add<engine::gfx::SpriteRenderer>();
  node.SetActive(false);
  return holder;
}

Ref<engine::gfx::Image> FullScreen(Node& parent, const char* name, glm::vec4 colour) {
  Node& node = parent.AddChild(name);
  node.Stretch();
  auto image = node.Add<engine::gfx::Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

void BuildStageViews(const StagePlaces& places, GameManager& game) {
  // --- the world, seen by the main camera: backgrounds, then illustrations in front of them
  Node& backgrounds = places.stage->AddChild("Backgrounds");
  game.defaultBG = Holder(backgrounds, "DefaultBG");
  game.defaultBG->InitSprite(stage_art::NightSky(), "DEFAULT", 1);
  for (int i = 0; i < kBackgroundRing; ++i) game.PoolSpriteBG.push_back(Holder(backgrounds, "BG" + std::to_string(i)));
  Node& illustrations = places.stage->AddChild("Illustrations");
  for (int i = 0; i < kIllustPool; ++i) game.PoolIllust.push_back(Holder(illustrations, "Illust" + std::to_string(i)));

  // --- live objects: their own camera draws them into a picture, which the commands fade as a whole
  int liveLayer = Layers::Add(kLiveObjectLayer);
  if (places.mainCam) places.mainCam->SetCullingMask(places.mainCam->cullingMask() & ~Layers::Bit(liveLayer));
  Node& liveCameraNode = (places.cameras ? *places.cameras : *places.stage).AddChild("LiveObjectCamera");
  auto liveCamera = liveCameraNode.Add<engine::gfx::Camera>();
  liveCamera->SetOrthographicSize(places.mainCam ? places.mainCam->orthographicSize() : 8);
  liveCamera->SetDepth(kLiveObjectCameraDepth);
  liveCamera->SetCullingMask(Layers::Bit(liveLayer));
  liveCamera->SetClearColor(glm::vec4(0, 0, 0, 0));
  // The picture shows the stage's part of the screen: all of it, or its 9:16 middle when letterboxed.
  const auto& device = engine::Runtime::Current().device();
  int height = std::max(device.screenHeight, 1);
  int width = std::clamp(device.screenWidth, 1, static_cast<int>(std::lround(height * kStageAspect)));
  liveCamera->SetTargetTexture(engine::gfx::RenderTexture::Create({width, height}, "LiveObjectTexture"));

  // --- inside the letterbox: the live objects behind the characters, so that a lamp never hides a
  // face; the minicut and the cover over them
  Node& liveNode = places.pictures->AddChild("LiveObjectTexture");
  liveNode.SetAsFirstSibling();
  liveNode.Stretch();
  game.liveObjectTexture = liveNode.Add<engine::gfx::RawImage>();
  game.liveObjectTexture->SetTexture(liveCamera->targetTexture());
  game.liveObjectTexture->SetRaycastTarget(false);

  Node& pictures = places.pictures->AddChild("StagePictures");
  pictures.Stretch();

  Node& minicutNode = pictures.AddChild("Minicut");
  minicutNode.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  minicutNode.SetPivot({0.5f, 0.5f});
  game.currentMinicut = minicutNode.Add<engine::gfx::Image>();
  game.currentMinicut->SetRaycastTarget(false);
  game.currentMinicut->SetPreserveAspect(true);
  game.defaultMinicutSprite = stage_art::MissingPicture();
  minicutNode.SetActive(false);

  game.illustCover = FullScreen(pictures, "IllustCover", CommonConst::COLOR_BLACK);
  game.illustCover->node().SetActive(false);

  // --- the three sound channels: music, voice, sound effects
  for (int i = 0; i < GameManager::kSoundGroupCount; ++i) {
    Node& channel = places.sounds->AddChild(kChannelNames[i]);
    auto source = channel.Add<engine::audio::AudioSource>();
    auto ctrl = channel.Add<GameSoundCtrl>();
    ctrl->audioSource = source;
    game.SoundGroup[i] = ctrl;
  }
  game.isVoicePlaying = [voice = game.SoundGroup[1]] { return voice && voice->GetIsPlaying(); };
}

}  // namespace Vorlane::scenes
