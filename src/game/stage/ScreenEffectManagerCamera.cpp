/*
 * Runs the camera side of the screen effects: each script word switches a filter, starts a tween
 * or starts a routine, with its values read from the row's items or from defaults. Fades, blur,
 * shakes, zooms and the flash last over several frames, so their routine ids and tweens are kept
 * in members, and a restart or a removal can stop the one under way. Zooms and their removal work
 * from the sizes that Start stored. Removal mostly just disables a filter, leaving its settings
 * for the next start to overwrite.
 */
#include <algorithm>
#include <cmath>

#include "engine/fx/CameraFilters.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/effects/RowActionScreenEffect.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ScreenEffectParams.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace {

using namespace screen_effect;

float FrameSeconds() { return float(engine::Time().deltaTime); }

// Where the stage cameras rest between shakes.
constexpr glm::vec3 kCameraHome{0, 0, -10};
constexpr float kHiddenBlend = 0, kGreyBlend = 1;

// Matches by substring, so the single item "애니메이션=복원" answers both the search for "애니메이션" and the
// one for "복원".
bool AnyItemContains(const ScreenEffectManager::Params& params, std::string_view text) {
  return std::ranges::any_of(params, [text](const std::string& item) { return text::Contains(item, text); });
}

}  // namespace

void ScreenEffectManager::StartScreenEffectCamera(const std::string& effect, const Params& params) {
  // Tells a row with an item list from one without; several effects below use fixed defaults when
  // there is none.
  const bool hasList = !params.empty();
  if (effect == "흑백배경" || effect == "흑백") {
    auto& filter = effect == "흑백" ? screenGrayScale : bgGrayScale;
    if (!filter) return;
    // Without a list the filter stays at full grey; with one, the fade started below takes over
    // the amount.
    filter->SetAmount(1);
    filter->SetEnabled(true);
    if (hasList) SetGrayScaleFade(params, *filter);
  } else if (effect == "흑백인물") {
    StartCharacterGrey(params);
  } else if (effect == "깨짐") {
    if (!brokenScreen) return;
    brokenScreen->SetAmount(Clamp(Param(params, "강도", 1.0f), 0, 1));
    brokenScreen->SetShadow(Clamp(Param(params, "그림자", 1.0f), -1, 1));
    // An animation left from an earlier row is stopped before this row decides whether to start
    // its own.
    brokenScreen->StopAnimation();
    if (AnyItemContains(params, "애니메이션"))
      brokenScreen->StartAnimation(AnyItemContains(params, "복원") ? engine::fx::BrokenGlassFilter::Animation::Restore
                                                                   : engine::fx::BrokenGlassFilter::Animation::Break);
    brokenScreen->SetEnabled(true);
  } else if (effect == "울렁임") {
    if (!dizzy) return;
    // The clamp keeps the table index in range: level 5 becomes 3 and reads distortion 8 and speed
    // 7.5.
    int level = hasList ? std::clamp(Param(params, "단계", 2), 1, 3) : 2;
    static constexpr float kDistortion[3] = {4, 6, 8}, kSpeed[3] = {2.5f, 5, 7.5f};
    dizzy->SetDistortion(kDistortion[level - 1]);
    dizzy->SetSpeed(kSpeed[level - 1]);
    dizzy->SetEnabled(true);
  } else if (effect == "블러") {
    // While skipping, the blur is not started at all, since it is only a passing effect.
    if (IsSkipping() || !blur) return;
    int level = Param(params, "단계", 2);
    // Levels 1, 2 and 3 give 1.5, 2 and 2.5; any other level falls back to 2.
    float amount = !hasList ? 2.0f : level == 1 ? 1.5f : level == 3 ? 2.5f : 2.0f;
    float time = Seconds(Param(params, "시간", 4.0f));
    blur->SetAmount(amount);
    blur->SetEnabled(true);
    // A blur under way gives way to the new one, whose end it would otherwise cut short.
    StopRoutine(blurRoutine);
    blurRoutine = StartRoutine(BlurAnimation(amount, time));
  } else if (effect == "흔들기") {
    if (IsSkipping()) return;
    float time = Clamp(Param(params, "시간", 0.5f), 0, 3);
    float strength = Clamp(Param(params, "세기", 0.5f), 0, 3);
    if (time <= 0) return;
    // Strength changes only how often the cameras shake, not how far: 0.5 gives 15 and the upper
    // limit of 3 gives 90. The distances are the fixed amplitudes below.
    int vibrato = int(strength * 30);
    // A shake still under way ends where it began first, so that the new one starts from the
    // cameras' resting places and leaves them there.
    for (auto& tween : shakeTweens)
      if (tween && tween->IsActive()) tween->Complete();
    shakeTweens.clear();
    // The three character cameras move less than the stage camera, 0.2 against 0.6, and none is
    // shaken in depth. Only the stage camera's tween carries the completion call, so the cameras
    // are put home once per shake.
    for (auto* camera : {&modelRenderCamC, &modelRenderCamL, &modelRenderCamR})
      if (*camera)
        shakeTweens.push_back(engine::tween::ShakePosition((*camera)->node(), time,
                                                           glm::vec3(kModelShakeAmplitude, kModelShakeAmplitude, 0),
                                                           vibrato, kShakeRandomness));
    if (mainCam)
      shakeTweens.push_back(engine::tween::ShakePosition(mainCam->node(), time,
                                                         glm::vec3(kStageShakeAmplitude, kStageShakeAmplitude, 0),
                                                         vibrato, kShakeRandomness)
                                .OnComplete(engine::Bind(this, &ScreenEffectManager::OnCompleteShake)));
  } else if (effect == "폭설") {
    if (!heavySnow) return;
    heavySnow->SetIntensity(Param(params, "강도", 0.95f));
    heavySnow->SetSize(Param(params, "크기", 1.0f));
    heavySnow->SetEnabled(true);
  } else if (effect == "폭우") {
    if (!heavyRain) return;
    heavyRain->SetDistortion(0);
    heavyRain->SetFade(Param(params, "선명함", 0.5f));
    heavyRain->SetIntensity(Param(params, "강도", 0.5f));
    heavyRain->SetDirection(Param(params, "방향", 0.12f));
    heavyRain->SetStormFlash(Param(params, "번개", 0.0f));
    heavyRain->SetEnabled(true);
  } else if (effect == "비") {
    if (!rain) return;
    rain->SetParticleMultiplier(10);
    rain->SetSpeed(Param(params, "속도", 1.0f));
    rain->SetDirection(Param(params, "방향", 1.0f));
    rain->SetZoom(Param(params, "시야", 2.0f));
    rain->SetEnabled(true);
  } else if (effect == "줌인") {
    // With a start size of 8, level 2 brings the size to 6.5 and raises the centre camera by 0.4.
    // A level outside 1 to 3 does nothing.
    switch (Param(params, "단계", 1)) {
      case 1:
        // Level 1 has no raise of its own; it only brings the centre camera back down if an
        // earlier zoom left it higher.
        Zoom(1, originY, kZoomReturnSeconds, true);
        break;
      case 2:
        Zoom(1.5f, originY + 0.4f, kZoomSeconds, false);
        break;
      case 3:
        Zoom(2, originY + 0.8f, kZoomSeconds, false);
        break;
      default:
        break;
    }
  } else if (effect == "줌아웃") {
    // An offset of 0 returns both cameras to their start sizes, as a tween and not a jump.
    Zoom(0, originY, kZoomSeconds, false);
  } else if (effect == "글리치" || effect == "글리치스크린") {
    auto& filter = effect == "글리치" ? glitch : screenGlitch;
    if (filter) GlitchSetting(*filter, params);
  } else if (effect == "회상") {
    if (!params.empty() && text::Contains(params.front(), "밝음")) {
      // InstantiateEffect leaves its result hidden, so the light still has to be activated after
      // it. The second check covers a template that gave no instance.
      if (!reminisceLight) InstantiateEffect("회상:밝음");
      if (reminisceLight) {
        reminisceLight->SetActive(true);
        for (auto& system : reminisceLight->GetAllInChildren<engine::fx::ParticleSystem>()) system->Play(false);
      }
      // The bright flashback is the light alone; the old-film filter below is not touched.
      return;
    }
    if (!reminisce) return;
    int level = Param(params, "단계", 1);
    reminisce->SetFramesPerSecond(!hasList || level == 1 ? 15.0f : level == 3 ? 25.0f : 20.0f);
    reminisce->SetEnabled(true);
  }
}

// Both stage cameras toward their start size less the offset; the centre character camera to the
// height. onlyWhenAway: it moves only when it is not at that height already.
void ScreenEffectManager::Zoom(float sizeOffset, float height, float heightSeconds, bool onlyWhenAway) {
  // The target is measured from the start size, so going from level 2 to level 3 ends at offset 2,
  // not 3.5.
  if (mainCam)
    zoomTweens.push_back(engine::tween::OrthographicSize(*mainCam, mainCamOriginSize - sizeOffset, kZoomSeconds));
  if (!modelRenderCamC) return;
  zoomTweens.push_back(
      engine::tween::OrthographicSize(*modelRenderCamC, modelCamOriginSize - sizeOffset, kZoomSeconds));
  if (!onlyWhenAway || modelRenderCamC->node().localPosition().y != height)
    zoomTweens.push_back(engine::tween::MoveLocalY(modelRenderCamC->node(), height, heightSeconds));
  // Finished tweens are dropped so that the list holds only those a removal still has to kill.
  std::erase_if(zoomTweens, [](auto& tween) { return !tween || !tween->IsActive(); });
}

// Sets the exact resting position after the shake, so no small offset remains on the stage and
// effects cameras. The character cameras are not reset here.
void ScreenEffectManager::OnCompleteShake() {
  if (generalCam) generalCam->node().SetLocalPosition(kCameraHome);
  if (mainCam) mainCam->node().SetLocalPosition(kCameraHome);
}

void ScreenEffectManager::GlitchSetting(engine::fx::GlitchFilter& filter, const Params& params) {
  int level = Param(params, "단계", 2);
  // Level 1 lowers the noise to -5 and level 3 raises it to 5; everything else uses 0.
  filter.SetNoise(params.empty() ? 0.0f : level == 1 ? -5.0f : level == 3 ? 5.0f : 0.0f);
  filter.SetEnabled(true);
}

// --- grayscale

void ScreenEffectManager::SetGrayScaleFade(const Params& params, engine::fx::GrayscaleFilter& filter) {
  // Only the value "흑백" fades toward grey; any other value, or none, fades back to colour.
  std::string animation = Param(params, "애니메이션", std::string());
  float time = Seconds(Param(params, "시간", 2.0f));
  // One fade at a time on a filter: the newer row decides where it goes.
  auto& running = &filter == bgGrayScale.Get() ? bgFadeRoutine : screenFadeRoutine;
  StopRoutine(running);
  running = StartRoutine(GrayScaleEffectAnimation(filter, animation == "흑백" ? 1.0f : 0.0f, time));
}

// Toward grey (fadeValue 1) from colour, or back to colour (0) from grey. The filter stays on at 0.
engine::Routine ScreenEffectManager::GrayScaleEffectAnimation(engine::Ref<engine::fx::GrayscaleFilter> filter,
                                                              float fadeValue, float animTime) {
  // t runs from 0 to 1 in both directions; show mirrors it for the way back to colour, so t = 0.25
  // gives 0.25 toward grey and 0.75 toward colour.
  bool towardGrey = fadeValue >= 1;
  float t = 0;
  auto show = [&] {
    float amount = std::clamp(t, 0.0f, 1.0f);
    // The filter is tested on every call because it may go away while the routine waits between
    // frames.
    if (filter) filter->SetAmount(towardGrey ? amount : 1 - amount);
  };
  // A time of 0 or less goes straight to the end value and also keeps the division below from
  // being reached.
  if (animTime <= 0) t = 1;
  show();
  while (t < 1) {
    co_await engine::NextFrame();
    // With a time of 2 s, a frame of 0.02 s adds 0.01. The last step may pass 1, which the clamp
    // in show absorbs.
    t += FrameSeconds() / animTime;
    show();
  }
}

void ScreenEffectManager::StartCharacterGrey(const Params& params) {
  if (!characterGrey) return;
  auto& material = *characterGrey;
  if (params.empty()) {
    material.SetEnabled(true);
    // Without items the character turns fully grey at once, with no fade.
    if (material.amount() < kGreyBlend) material.SetAmount(kGreyBlend);
    return;
  }
  std::string animation = Param(params, "애니메이션", std::string());
  float time = Seconds(Param(params, "시간", 2.0f));
  // A fade back to colour switches the material off when it completes; left running, it would end
  // a new fade toward grey.
  engine::tween::KillTweensOf(material);
  auto blend = [&material](float end, float seconds) -> engine::tween::Tween& {
    return engine::tween::To<float>(
        material, [&material] { return material.amount(); }, [&material](float v) { material.SetAmount(v); }, end,
        seconds);
  };
  if (animation == "흑백") {
    material.SetEnabled(true);
    // The fade toward grey begins from full colour, whatever the blend was before.
    material.SetAmount(kHiddenBlend);
    if (time <= 0)
      material.SetAmount(kGreyBlend);
    else
      blend(kGreyBlend, time);
  } else if (time <= 0) {
    // Back in colour, the material is switched off as well, unlike the grey filters of
    // SetGrayScaleFade, which stay on.
    material.SetAmount(kHiddenBlend);
    material.SetEnabled(false);
  } else {
    // The fade starts from the present blend, and the material stays on until it completes. The
    // callback holds a Ref and tests it, as the filter may be gone by then.
    engine::Ref<engine::fx::GrayscaleFilter> ref(material);
    blend(kHiddenBlend, time).OnComplete([ref] {
      if (ref) ref->SetEnabled(false);
    });
  }
}

// --- blur: up in a quarter of the time, held for half, down in the last quarter, then off.
engine::Routine ScreenEffectManager::BlurAnimation(float blurAmount, float blurTime) {
  auto filter = blur;
  // A time of 4 s gives 1 s up, 2 s held and 1 s down.
  float quarter = blurTime / 4;
  for (bool up : {true, false}) {
    // A time of 0 or less jumps to the end of each ramp.
    float t = quarter > 0 ? 0.0f : 1.0f;
    for (;;) {
      float k = std::clamp(t, 0.0f, 1.0f);
      // The second pass runs the same ramp downward, from the full amount to 0.
      if (filter) filter->SetAmount(up ? blurAmount * k : blurAmount - blurAmount * k);
      if (t >= 1) break;
      co_await engine::NextFrame();
      // Reached only while t is below 1, which requires a quarter above 0, so the division is
      // sound.
      t += FrameSeconds() / quarter;
    }
    // The hold belongs between the ramps, so it follows the upward pass only.
    if (up && blurTime > 0) co_await engine::Seconds(blurTime / 2);
  }
  if (filter) filter->SetEnabled(false);
}

// --- the flash

void ScreenEffectManager::DirectiveFlash(const Params& params) {
  // The flash borrows the view's fade panel; without a view or a panel there is nothing to show.
  if (!ViewGame::main || !ViewGame::main->fadeImage) return;
  auto& image = *ViewGame::main->fadeImage;
  float time = Seconds(Param(params, "시간", 0.1f));
  // A flash under way gives way to the new one, whose panel its end would hide.
  if (flashTween) flashTween->Kill();
  // White and fully transparent, so the panel can be activated below without a visible jump.
  image.SetColor({1, 1, 1, 0});
  // With no time to show it, the panel is hidden, which also clears one left on by the flash just
  // killed.
  if (time <= 0) {
    image.node().SetActive(false);
    return;
  }
  image.node().SetActive(true);
  engine::Ref<engine::gfx::Image> ref(image);
  // The time is used for each half, so 0.1 s gives a flash of 0.2 s in all. The panel is hidden
  // only after the second half.
  flashTween = engine::tween::Sequence(image)
                   .Append(engine::tween::Fade(image, 1.0f, time))
                   .Append(engine::tween::Fade(image, 0.0f, time))
                   .OnComplete([ref] {
                     if (ref) ref->node().SetActive(false);
                   });
}

// --- removal

void ScreenEffectManager::RemoveCameraEffect(const std::string& effect) {
  // Generic because the filter classes differ; a filter that its camera lacks is passed over.
  auto off = [](auto& filter) {
    if (filter) filter->SetEnabled(false);
  };
  if (effect == "흑백") {
    off(screenGrayScale);
  } else if (effect == "흑백배경") {
    off(bgGrayScale);
  } else if (effect == "흑백인물") {
    off(characterGrey);
  } else if (effect == "회상") {
    // One word covers both forms of the flashback, so the film filter and the bright light are
    // both ended.
    off(reminisce);
    if (reminisceLight && reminisceLight->activeSelf()) reminisceLight->SetActive(false);
  } else if (effect == "글리치") {
    off(glitch);
  } else if (effect == "글리치스크린") {
    off(screenGlitch);
  } else if (effect == "출혈") {
    // The removal word carries no type, so all three bleeding instances are hidden, whichever was
    // shown.
    for (auto* bleeding : {&bleeding_1, &bleeding_2, &bleeding_3})
      if (*bleeding) (*bleeding)->SetActive(false);
  } else if (effect == "울렁임") {
    off(dizzy);
  } else if (effect == "폭설") {
    off(heavySnow);
  } else if (effect == "폭우") {
    off(heavyRain);
  } else if (effect == "비") {
    off(rain);
  } else if (effect == "깨짐") {
    off(brokenScreen);
  } else if (effect == "줌인") {
    // A zoom still under way would carry on past the reset.
    for (auto& tween : zoomTweens)
      if (tween) tween->Kill();
    zoomTweens.clear();
    // The sizes and the height jump back at once, where "줌아웃" would glide.
    if (mainCam) mainCam->SetOrthographicSize(mainCamOriginSize);
    if (modelRenderCamC) {
      modelRenderCamC->SetOrthographicSize(modelCamOriginSize);
      // Only the height belongs to the zoom, so x and z are kept as they are.
      glm::vec3 at = modelRenderCamC->node().localPosition();
      modelRenderCamC->node().SetLocalPosition({at.x, originY, at.z});
    }
  }
}

// The names come from the lists of RowActionScreenEffect, so an effect has to be listed there to
// be removed here.
void ScreenEffectManager::RemoveAllScreenEffect() {
  for (auto& name : RowActionScreenEffect::GeneralEffects()) RemoveGeneralEffect(name);
  for (auto& name : RowActionScreenEffect::CameraEffects()) RemoveCameraEffect(name);
}

}  // namespace Vorlane
