#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace gfx {
class Camera;
class RawImage;
class SpriteRenderer;
}  // namespace gfx
namespace tween {
class Tween;
}
namespace fx {
class ParticleSystem;
class GrayscaleFilter;
class BlurFilter;
class GlitchFilter;
class BloomFilter;
class OldFilmFilter;
class BrokenGlassFilter;
class DreamFilter;
class SnowFilter;
class RainFilter;
class Rain2DEffect;
}  // namespace fx
}  // namespace engine

namespace Vorlane {

// The screen effects of the story scene, started and removed by the screen-effect commands by their
// script words: tints, particle effects, camera filters, zoom, shake and the white flash.
//
// Particle effects are made while the page loads (InstantiateEffect, once per preparation key) and
// are only shown, hidden and given their parameters during play. One that a row starts without its
// preparation is made then. Every instance hangs under this component's node: the background fog
// keeps the node's layer, so the stage camera draws it behind the characters; every other effect
// goes to the layer "Particles", which the effects camera draws over them.
//
// One header; the duties are ScreenEffectManager.cpp (lifetime and preparation),
// ScreenEffectManagerParticles.cpp (particle effects, tints, general removal) and
// ScreenEffectManagerCamera.cpp (camera filters, zoom, shake, flash, camera removal).
class ScreenEffectManager : public engine::Component {
 public:
  static inline engine::Ref<ScreenEffectManager> main;
  // An item list of key=value texts. Empty stands for no list at all: the defaults apply. A row
  // written "name:" hands a list of one empty item, which is a list.
  using Params = std::vector<std::string>;

  // --- the operations of the commands
  // Prepares, hidden, the particle effect that a screen-effect row's text names; once per key.
  void InstantiateEffect(const std::string& data);
  // Colours the tint; seconds above 0 show it that long, else until it is removed.
  void StartScreenEffectTint(glm::vec4 colour, float activeTime);
  void StartBackgroundTint(glm::vec4 colour, float activeTime);
  // Colours the centre character; seconds above 0 turn it white again after that long.
  void StartCharacterTint(glm::vec4 colour, float activeTime);
  void StartParticleEffect(const std::string& effect, const Params& params);
  void StartScreenEffectCamera(const std::string& effect, const Params& params);
  // The white flash: up and down again, each half the item "시간" long (0.1 s by default).
  void DirectiveFlash(const Params& params);
  void RemoveGeneralEffect(const std::string& effect);
  void RemoveCameraEffect(const std::string& effect);
  // Every general effect, then every camera effect, in the commands' list order.
  void RemoveAllScreenEffect();

  // --- scene values, set by the scene's builder before the first frame
  engine::Ref<engine::gfx::Camera> mainCam;          // background and stage
  engine::Ref<engine::gfx::Camera> modelRenderCamC;  // the characters at the centre, left and right
  engine::Ref<engine::gfx::Camera> modelRenderCamL;
  engine::Ref<engine::gfx::Camera> modelRenderCamR;
  engine::Ref<engine::gfx::Camera> generalCam;  // full-screen effects, drawn over the characters
  // A coloured layer over the background (behind the characters) and over the whole stage.
  engine::Ref<engine::gfx::SpriteRenderer> bgTint, screenTint;
  // Light dust of the scene, shown with a lens flare.
  engine::Ref<engine::Node> lightDust;
  // Sorting order of the background fog among the stage camera's drawables: over the backgrounds.
  int backgroundFogOrder = 0;
  // The particle templates: names of the engine's effect library.
  std::string fogTemplate = "fog", snowTemplate = "snow", glitterTemplate = "glitter", fireTemplate = "fire",
              bokeh1Template = "bokeh1", bokeh2Template = "bokeh2", hexagonLightTemplate = "hexagon_light",
              lensFlare1Template = "lens_flare1", lensFlare2Template = "lens_flare2",
              lensFlare3Template = "lens_flare3", radiLineTemplate = "focus_lines", bleeding1Template = "bleeding1",
              bleeding2Template = "bleeding2", bleeding3Template = "bleeding3", bluntStrikeTemplate = "blunt_strike",
              bladeTemplate = "blade_strike", bubbleTemplate = "soap_bubbles",
              reminisceLightTemplate = "flashback_light", waveLineTemplate = "wave_line";

  // --- found on the cameras when the component starts
  float mainCamOriginSize = 8, modelCamOriginSize = 8;
  float originY = 0;                                     // the resting height of the centre character camera
  engine::Ref<engine::fx::GrayscaleFilter> bgGrayScale;  // on mainCam
  engine::Ref<engine::fx::GlitchFilter> glitch;          // on mainCam
  engine::Ref<engine::fx::GrayscaleFilter> screenGrayScale;
  engine::Ref<engine::fx::BlurFilter> blur;
  engine::Ref<engine::fx::GlitchFilter> screenGlitch;
  engine::Ref<engine::fx::BloomFilter> bloom;
  engine::Ref<engine::fx::OldFilmFilter> reminisce;
  engine::Ref<engine::fx::BrokenGlassFilter> brokenScreen;
  engine::Ref<engine::fx::DreamFilter> dizzy;
  engine::Ref<engine::fx::SnowFilter> heavySnow;
  engine::Ref<engine::fx::RainFilter> heavyRain;
  engine::Ref<engine::fx::Rain2DEffect> rain;
  // The centre character's grey material: on (keyword "GREYSCALE_ON") while enabled, its amount the
  // blend "_GreyscaleBlend" (0 colour, 1 grey). On modelRenderCamC.
  engine::Ref<engine::fx::GrayscaleFilter> characterGrey;

  // --- the particle instances, made by the preparation
  using NodeRef = engine::Ref<engine::Node>;
  using SystemRef = engine::Ref<engine::fx::ParticleSystem>;
  NodeRef fire, glitter, bokeh1, bokeh2, hexagonLight, bgFog, screenFog, snow, lensFlare1, lensFlare2, lensFlare3,
      radiLine, bleeding_1, bleeding_2, bleeding_3, bluntStrike, blade, bubble, reminisceLight, waveLine;
  SystemRef flareGlow1, flareGlow2, flareGlow3;
  std::vector<SystemRef> glitters, bgFogs, screenFogs, snowParticles, radiLines, bubbles;
  // The preparation keys handled so far; the value is always 1.
  std::map<std::string, int> DictParticle;

  // --- timings of the camera moves
  static constexpr float kZoomSeconds = 0.7f;
  static constexpr float kZoomReturnSeconds = 1.0f;  // a level-1 zoom bringing the centre camera home
  static constexpr float kModelShakeAmplitude = 0.2f, kStageShakeAmplitude = 0.6f;
  static constexpr float kShakeRandomness = 90;

 protected:
  void Awake() override { main = this; }
  void Start() override;
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }

 private:
  // Adds the key when it is new; false when it was there already.
  bool AddInEffectDictionary(const std::string& key);
  // Makes the named effect's instance (a variant picks among the types of one name).
  void PrepareEffect(const std::string& name, int type, const std::string& variant);
  engine::Node* MakeInstance(const std::string& templateName);
  // The instance to "Particles", and its descendants too, each particle renderer additive.
  static void ChangeJustLayerRecursively(engine::Node& node);
  static void ChangeLayerRecursively(engine::Node& node);
  void GlitterSet(int max, int rateOverTime);
  void FogSet(int rateOverTime, bool isScreen);
  void SoapBubbleSet(int max);
  engine::gfx::RawImage* CentreRender() const;
  // Colours the tint; shown for that many seconds, or until removed when the time is not above 0.
  void StartTint(const engine::Ref<engine::gfx::SpriteRenderer>& tint, glm::vec4 colour, float activeTime);

  engine::Routine DisableBloodEffect(float lifeTime);
  engine::Routine FocusRemain(float activeTime);
  engine::Routine RoutineScreenTint(engine::Ref<engine::gfx::SpriteRenderer> sprite, float activeTime);
  engine::Routine RoutineStayTintState(float activeTime);

  void SetGrayScaleFade(const Params& params, engine::fx::GrayscaleFilter& filter);
  engine::Routine GrayScaleEffectAnimation(engine::Ref<engine::fx::GrayscaleFilter> filter, float fadeValue,
                                           float animTime);
  engine::Routine BlurAnimation(float blurAmount, float blurTime);
  void GlitchSetting(engine::fx::GlitchFilter& filter, const Params& params);
  void StartCharacterGrey(const Params& params);
  void Zoom(float sizeOffset, float height, float heightSeconds, bool onlyWhenAway);
  void OnCompleteShake();

  // The zoom's own tweens, stopped when a zoom is removed; a shake on the same cameras runs on.
  std::vector<engine::Ref<engine::tween::Tween>> zoomTweens;
  std::vector<engine::Ref<engine::tween::Tween>> shakeTweens;
  engine::Ref<engine::tween::Tween> flashTween;
  // The blur and the two grey fades under way (0: none).
  engine::RoutineRunner::Id blurRoutine = 0, bgFadeRoutine = 0, screenFadeRoutine = 0;
};

}  // namespace Vorlane
