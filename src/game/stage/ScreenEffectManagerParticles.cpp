#include <algorithm>
#include <cmath>

#include "engine/fx/CameraFilters.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ScreenEffectParams.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace {

using namespace screen_effect;

constexpr glm::vec4 kWhite{1, 1, 1, 1};

void Show(const ScreenEffectManager::NodeRef& node) {
  if (node) node->SetActive(true);
}
void Hide(const ScreenEffectManager::NodeRef& node) {
  if (node) node->SetActive(false);
}
void ShowAndPlay(const ScreenEffectManager::NodeRef& node) {
  if (!node) return;
  node->SetActive(true);
  for (auto& system : node->GetAllInChildren<engine::fx::ParticleSystem>()) system->Play(false);
}

}  // namespace

engine::gfx::RawImage* ScreenEffectManager::CentreRender() const {
  return ViewGame::main ? ViewGame::main->modelRenders[1].Get() : nullptr;
}

// --- tints

void ScreenEffectManager::StartScreenEffectTint(glm::vec4 colour, float activeTime) {
  StartTint(screenTint, colour, activeTime);
}

void ScreenEffectManager::StartBackgroundTint(glm::vec4 colour, float activeTime) {
  StartTint(bgTint, colour, activeTime);
}

void ScreenEffectManager::StartTint(const engine::Ref<engine::gfx::SpriteRenderer>& tint, glm::vec4 colour,
                                    float activeTime) {
  if (!tint) return;
  tint->SetColor(colour);
  if (activeTime > 0 && std::isfinite(activeTime))
    StartRoutine(RoutineScreenTint(tint, activeTime));
  else
    tint->node().SetActive(true);
}

void ScreenEffectManager::StartCharacterTint(glm::vec4 colour, float activeTime) {
  if (auto* render = CentreRender()) render->SetColor(colour);
  if (activeTime > 0 && std::isfinite(activeTime)) StartRoutine(RoutineStayTintState(activeTime));
}

// Never cancelled: when its time is up it hides the tint, even one that a later row set meanwhile.
engine::Routine ScreenEffectManager::RoutineScreenTint(engine::Ref<engine::gfx::SpriteRenderer> sprite,
                                                       float activeTime) {
  if (sprite) sprite->node().SetActive(true);
  co_await engine::Seconds(activeTime);
  if (sprite) sprite->node().SetActive(false);
}

engine::Routine ScreenEffectManager::RoutineStayTintState(float activeTime) {
  co_await engine::Seconds(activeTime);
  if (auto* render = CentreRender()) render->SetColor(kWhite);
}

// --- particle effects

void ScreenEffectManager::GlitterSet(int max, int rateOverTime) {
  for (size_t i = 2; i < glitters.size(); ++i)
    if (glitters[i]) {
      glitters[i]->SetMaxParticles(max);
      glitters[i]->SetRateOverTime(float(rateOverTime));
    }
}

void ScreenEffectManager::FogSet(int rateOverTime, bool isScreen) {
  auto& systems = isScreen ? screenFogs : bgFogs;
  for (size_t i = 2; i < systems.size(); ++i)
    if (systems[i]) systems[i]->SetRateOverTime(float(rateOverTime));
}

void ScreenEffectManager::SoapBubbleSet(int max) {
  for (auto& system : bubbles)
    if (system) system->SetMaxParticles(max);
}

void ScreenEffectManager::StartParticleEffect(const std::string& effect, const Params& params) {
  // An effect that its page did not prepare (a name written with blanks around it, an odd type) is
  // made now, under its own key, so that a later page does not make it twice.
  auto ensure = [this](const NodeRef& field, const std::string& text) {
    if (!field) InstantiateEffect(text);
  };

  if (effect == "안개" || effect == "스크린안개") {
    bool isScreen = effect == "스크린안개";
    ensure(isScreen ? screenFog : bgFog, effect);
    int level = std::clamp(Param(params, "분포", 3), 1, 5);
    FogSet(level, isScreen);
    Show(isScreen ? screenFog : bgFog);
  } else if (effect == "눈") {
    ensure(snow, effect);
    static constexpr int kRates[3][3] = {{4, 1, 1}, {8, 2, 2}, {12, 4, 3}};
    int level = std::clamp(Param(params, "단계", 2), 1, 3);
    for (size_t i = 0; i < 3 && i < snowParticles.size(); ++i)
      if (snowParticles[i]) snowParticles[i]->SetRateOverTime(float(kRates[level - 1][i]));
    ShowAndPlay(snow);
  } else if (effect == "반짝이") {
    ensure(glitter, effect);
    static constexpr int kSettings[5][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}, {10, 8}};
    int level = std::clamp(Param(params, "분포", 3), 1, 5);
    GlitterSet(kSettings[level - 1][0], kSettings[level - 1][1]);
    Show(glitter);
  } else if (effect == "출혈") {
    int type = Param(params, "타입", 1);
    float time = Seconds(Param(params, "시간", 2.0f));
    int which = type == 1 || type == 2 ? type : 3;
    NodeRef& instance = which == 1 ? bleeding_1 : which == 2 ? bleeding_2 : bleeding_3;
    ensure(instance, "출혈:타입=" + std::to_string(which));
    if (instance)
      if (auto system = instance->Get<engine::fx::ParticleSystem>()) system->SetStartLifetime(time);
    Show(instance);
    StartRoutine(DisableBloodEffect(time));
  } else if (effect == "비눗방울") {
    ensure(bubble, effect);
    static constexpr int kMax[3] = {3, 5, 10};
    SoapBubbleSet(kMax[std::clamp(Param(params, "단계", 2), 1, 3) - 1]);
    ShowAndPlay(bubble);
  } else if (effect == "육각형빛") {
    ensure(hexagonLight, effect);
    Show(hexagonLight);
  } else if (effect == "타격") {
    std::string first = params.empty() ? "" : params.front();
    if (params.empty() || text::Contains(first, "둔기")) {
      ensure(bluntStrike, "타격");
      ShowAndPlay(bluntStrike);
    } else if (text::Contains(first, "검")) {
      ensure(blade, "타격:검");
      ShowAndPlay(blade);
    }
  } else if (effect == "집중선") {
    if (IsSkipping()) return;
    ensure(radiLine, effect);
    glm::vec4 colour = HexCodeChanger::HexToColor(Param(params, "색", std::string()));
    colour.a = Clamp(Param(params, "강도", 1.0f), 0, 1);
    for (auto& system : radiLines)
      if (system) system->SetStartColor(colour);
    StartRoutine(FocusRemain(Seconds(Param(params, "시간", 2.0f))));
  } else if (effect == "불") {
    ensure(fire, effect);
    static constexpr float kHeights[5] = {-6, -5, -4, -2, 0};
    int level = std::clamp(Param(params, "분포", 3), 1, 5);
    if (fire) fire->SetLocalPosition({1, kHeights[level - 1], 1});
    Show(fire);
  } else if (effect == "렌즈플레어") {
    std::string direction = text::ToUpper(Param(params, "방향", std::string("L")));
    int strength = std::clamp(Param(params, "세기", 2), 1, 3);
    int type = Param(params, "타입", 1);
    // An unknown type shows the third flare, the one its preparation made.
    int which = type == 1 || type == 2 ? type : 3;
    NodeRef& flare = which == 1 ? lensFlare1 : which == 2 ? lensFlare2 : lensFlare3;
    ensure(flare, "렌즈플레어:타입=" + std::to_string(which));
    SystemRef glow = which == 1 ? flareGlow1 : which == 2 ? flareGlow2 : flareGlow3;
    static constexpr float kGlowAlpha[3][3] = {{4, 7, 15}, {40, 60, 80}, {5, 15, 25}};
    if (glow) glow->SetStartAlpha(kGlowAlpha[which - 1][strength - 1] / 255.0f);
    if (flare) flare->SetLocalPosition({text::Contains(direction, "L") ? 1.0f : -1.0f, 1, 1});
    if (bloom) bloom->SetEnabled(true);
    Show(lightDust);
    Show(flare);
  } else if (effect == "원형빛") {
    bool second = Param(params, "타입", 1) >= 2;
    NodeRef& light = second ? bokeh2 : bokeh1;
    ensure(light, second ? "원형빛:타입=2" : "원형빛:타입=1");
    Show(light);
  } else if (effect == "웨이브라인") {
    ensure(waveLine, effect);
    float angle = Clamp(Param(params, "각도", 0.0f), 0, 360);
    float height = Clamp(Param(params, "높이", 1.0f), -6, 8);
    if (waveLine) {
      waveLine->SetLocalEulerAngles({0, 0, angle});
      waveLine->SetLocalPosition({0, height, 0});
    }
    ShowAndPlay(waveLine);
  }
}

// Hides every bleeding, not only the one it timed: a newer bleeding ends with the older one's time.
engine::Routine ScreenEffectManager::DisableBloodEffect(float lifeTime) {
  co_await engine::Seconds(lifeTime);
  Hide(bleeding_1);
  Hide(bleeding_2);
  Hide(bleeding_3);
}

engine::Routine ScreenEffectManager::FocusRemain(float activeTime) {
  Show(radiLine);
  co_await engine::Seconds(activeTime);
  Hide(radiLine);
}

// --- removal

void ScreenEffectManager::RemoveGeneralEffect(const std::string& effect) {
  if (effect == "안개") {
    Hide(bgFog);
  } else if (effect == "스크린안개") {
    Hide(screenFog);
  } else if (effect == "눈") {
    Hide(snow);
  } else if (effect == "반짝이") {
    Hide(glitter);
  } else if (effect == "비눗방울") {
    Hide(bubble);
  } else if (effect == "육각형빛") {
    Hide(hexagonLight);
  } else if (effect == "집중선") {
    Hide(radiLine);
  } else if (effect == "불") {
    Hide(fire);
  } else if (effect == "원형빛") {
    Hide(bokeh1);
    Hide(bokeh2);
  } else if (effect == "타격") {
    Hide(bluntStrike);
    Hide(blade);
  } else if (effect == "렌즈플레어") {
    Hide(lensFlare1);
    Hide(lensFlare2);
    Hide(lensFlare3);
    if (bloom) bloom->SetEnabled(false);
    Hide(lightDust);
  } else if (effect == "웨이브라인") {
    Hide(waveLine);
  } else if (effect == "틴트스크린") {
    if (screenTint) screenTint->node().SetActive(false);
  } else if (effect == "틴트") {
    if (bgTint) bgTint->node().SetActive(false);
  } else if (effect == "틴트인물") {
    if (auto* render = CentreRender()) render->SetColor(kWhite);
  }
}

}  // namespace Vorlane
