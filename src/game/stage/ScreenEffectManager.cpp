/*
 * Looks up the camera filters once at start, then turns a script text such as "출혈:타입=2" into a
 * hidden particle instance. InstantiateEffect parses the text into a name, type and variant and
 * builds a key from them; DictParticle lets each key through once. PrepareEffect then makes the
 * instance, sets its layer and shaders, and stores it in the member that the play-time code shows
 * and hides. The start sizes read here are the base of the zooms, so Start has to run before the
 * first zoom.
 */
#include "game/stage/ScreenEffectManager.h"

#include "engine/core/Log.h"
#include "engine/fx/CameraFilters.h"
#include "engine/fx/EffectLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Layers.h"
#include "engine/scene/Node.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"

namespace Vorlane {
namespace {

using engine::Node;
using engine::fx::ParticleShader;
using engine::fx::ParticleSystem;

constexpr const char* kParticleLayer = "Particles";

// The particle systems of a node's children from the given child on, each child's subtree included.
std::vector<ScreenEffectManager::SystemRef> SystemsOfChildren(Node& node, size_t from) {
  std::vector<ScreenEffectManager::SystemRef> systems;
  for (size_t i = from; i < node.ChildCount(); ++i)
    for (auto& system : node.Child(i).GetAllInChildren<ParticleSystem>(true)) systems.push_back(system);
  return systems;
}

// Follows child indices downward: {0, 1} is the second child of the first child. A null node or an
// index past the children gives null, so templates with fewer nodes are tolerated.
Node* ChildAt(Node* node, std::initializer_list<size_t> path) {
  for (size_t index : path) {
    if (!node || index >= node->ChildCount()) return nullptr;
    node = &node->Child(index);
  }
  return node;
}

// Accepts null so that a ChildAt result can be passed straight in; a node without a particle
// system is left alone.
void SetShader(Node* node, ParticleShader shader) {
  if (!node) return;
  if (auto system = node->Get<ParticleSystem>()) system->SetShader(shader);
}

}  // namespace

void ScreenEffectManager::Start() {
  // Zooms subtract from this stored size, not from the current one, so repeated zooms do not add
  // up.
  if (mainCam) {
    mainCamOriginSize = mainCam->orthographicSize();
    bgGrayScale = mainCam->node().Get<engine::fx::GrayscaleFilter>();
    glitch = mainCam->node().Get<engine::fx::GlitchFilter>();
  }
  if (modelRenderCamC) {
    modelCamOriginSize = modelRenderCamC->orthographicSize();
    characterGrey = modelRenderCamC->node().Get<engine::fx::GrayscaleFilter>();
  }
  if (generalCam) {
    Node& cam = generalCam->node();
    screenGrayScale = cam.Get<engine::fx::GrayscaleFilter>();
    blur = cam.Get<engine::fx::BlurFilter>();
    screenGlitch = cam.Get<engine::fx::GlitchFilter>();
    bloom = cam.Get<engine::fx::BloomFilter>();
    reminisce = cam.Get<engine::fx::OldFilmFilter>();
    brokenScreen = cam.Get<engine::fx::BrokenGlassFilter>();
    dizzy = cam.Get<engine::fx::DreamFilter>();
    heavySnow = cam.Get<engine::fx::SnowFilter>();
    heavyRain = cam.Get<engine::fx::RainFilter>();
    rain = cam.Get<engine::fx::Rain2DEffect>();
  }
}

// emplace leaves an existing entry untouched and reports false, which is what stops a second
// instance of the same effect.
bool ScreenEffectManager::AddInEffectDictionary(const std::string& key) { return DictParticle.emplace(key, 1).second; }

void ScreenEffectManager::InstantiateEffect(const std::string& data) {
  // "출혈:타입=2" splits into the name "출혈" and the rest "타입=2", giving type 2 and the key "출혈2".
  // Without a colon the whole text is the name and the type stays 1.
  size_t colon = data.find(':');
  std::string name = data.substr(0, colon);
  std::string rest = colon == std::string::npos ? "" : data.substr(colon + 1);
  int type = 1;
  if (colon != std::string::npos && text::Contains(data, "타입"))
    ScriptRow::GetParam(text::Split(rest, ","), "타입", type);

  std::string key, variant;
  if (name == "안개" || name == "스크린안개" || name == "눈" || name == "반짝이" || name == "비눗방울" ||
      name == "육각형빛" || name == "집중선" || name == "불" || name == "웨이브라인") {
    key = name;
  } else if (name == "출혈" || name == "렌즈플레어" || name == "원형빛") {
    key = name + std::to_string(type);
  } else if (name == "타격") {
    // A hit without a colon counts as "둔기". With one, "둔기" is tested before "검", so a text holding
    // both words becomes the blunt kind.
    if (colon == std::string::npos || text::Contains(rest, "둔기"))
      variant = "둔기";
    else if (text::Contains(rest, "검"))
      variant = "검";
    key = variant.empty() ? "" : name + variant;
  } else if (name == "회상") {
    // Only the bright flashback has particles; the plain one is a camera filter and needs no
    // preparation, so no key is recorded for it.
    if (!text::Contains(data, "밝음")) return;
    key = name + "밝음";
  }
  // A name that no branch above knows gets no further than PrepareEffect, where nothing matches
  // and nothing is made.
  if (!AddInEffectDictionary(key)) return;
  PrepareEffect(name, type, variant);
}

Node* ScreenEffectManager::MakeInstance(const std::string& templateName) {
  return engine::fx::EffectLibrary::Shared().Instantiate(templateName, node());
}

// The root gets only the layer and keeps its template's shader; the additive shader starts with
// its children.
void ScreenEffectManager::ChangeJustLayerRecursively(Node& node) {
  node.SetLayer(engine::gfx::Layers::Index(kParticleLayer));
  for (auto& child : node.children()) ChangeLayerRecursively(*child);
}

void ScreenEffectManager::ChangeLayerRecursively(Node& node) {
  node.SetLayer(engine::gfx::Layers::Index(kParticleLayer));
  SetShader(&node, ParticleShader::Additive);
  for (auto& child : node.children()) ChangeLayerRecursively(*child);
}

void ScreenEffectManager::PrepareEffect(const std::string& name, int type, const std::string& variant) {
  // Layering comes first because it makes the descendants additive; the branches below then
  // override the shader on the systems that need another one.
  auto make = [this](const std::string& templateName, bool layered = true) -> Node* {
    Node* instance = MakeInstance(templateName);
    if (instance && layered) ChangeJustLayerRecursively(*instance);
    return instance;
  };
  auto systemsOf = [](Node* instance) {
    std::vector<SystemRef> systems;
    if (instance)
      for (auto& system : instance->GetAllInChildren<ParticleSystem>(true)) systems.push_back(system);
    return systems;
  };

  Node* instance = nullptr;
  if (name == "안개") {
    // Behind the characters: it stays on this node's layer, which the stage camera draws.
    instance = make(fogTemplate, false);
    bgFog = instance;
    bgFogs = systemsOf(instance);
    for (auto& system : bgFogs) {
      system->SetShader(ParticleShader::AlphaBlended);
      // The fog shares the stage camera with the backdrops, so its place among them comes from
      // this order and not from a layer.
      system->SetSortingOrder(backgroundFogOrder);
    }
  } else if (name == "스크린안개") {
    instance = make(fogTemplate);
    screenFog = instance;
    screenFogs = systemsOf(instance);
    for (auto& system : screenFogs) system->SetShader(ParticleShader::AlphaBlended);
  } else if (name == "눈") {
    instance = make(snowTemplate);
    snow = instance;
    // The flakes are gathered from the second child of the first child onward; the first one is
    // left out of the list.
    if (Node* flakes = ChildAt(instance, {0})) snowParticles = SystemsOfChildren(*flakes, 1);
  } else if (name == "회상") {
    instance = make(reminisceLightTemplate);
    reminisceLight = instance;
    SetShader(ChildAt(instance, {0, 0}), ParticleShader::AlphaBlended);
    SetShader(ChildAt(instance, {0, 1}), ParticleShader::Additive);
  } else if (name == "반짝이") {
    instance = make(glitterTemplate);
    glitter = instance;
    glitters = systemsOf(instance);
  } else if (name == "출혈") {
    // Types other than 1 and 2 use the third template, so type 7 is treated as 3.
    int which = type == 1 || type == 2 ? type : 3;
    engine::log::Info("출혈 인스턴시에이트 #{}", which);
    instance = make(which == 1 ? bleeding1Template : which == 2 ? bleeding2Template : bleeding3Template);
    (which == 1 ? bleeding_1 : which == 2 ? bleeding_2 : bleeding_3) = instance;
    SetShader(ChildAt(instance, {0, 0}), ParticleShader::AlphaBlended);
    SetShader(ChildAt(instance, {0, 1}), ParticleShader::AlphaBlended);
  } else if (name == "비눗방울") {
    instance = make(bubbleTemplate);
    bubble = instance;
    // Here the first two children of the group are left out of the list.
    if (Node* group = ChildAt(instance, {0})) bubbles = SystemsOfChildren(*group, 2);
  } else if (name == "육각형빛") {
    instance = make(hexagonLightTemplate);
    hexagonLight = instance;
  } else if (name == "타격") {
    if (variant.empty()) return;
    instance = make(variant == "검" ? bladeTemplate : bluntStrikeTemplate);
    (variant == "검" ? blade : bluntStrike) = instance;
  } else if (name == "집중선") {
    instance = make(radiLineTemplate);
    radiLine = instance;
    // The list is filled by push_back below, so it is emptied first to keep systems of an earlier
    // instance out.
    radiLines.clear();
    if (Node* lines = ChildAt(instance, {0, 0}))
      for (auto& line : lines->children())
        if (auto system = line->Get<ParticleSystem>()) {
          system->SetShader(ParticleShader::AlphaBlended);
          radiLines.push_back(system);
        }
  } else if (name == "불") {
    instance = make(fireTemplate);
    fire = instance;
  } else if (name == "렌즈플레어") {
    int which = type == 1 || type == 2 ? type : 3;
    instance = make(which == 1 ? lensFlare1Template : which == 2 ? lensFlare2Template : lensFlare3Template);
    // The glow sits at the first child of the first child; if it is absent, an empty reference is
    // stored beside the flare.
    Node* glow = ChildAt(instance, {0, 0});
    SystemRef glowSystem = glow ? glow->Get<ParticleSystem>() : SystemRef();
    if (which == 1) lensFlare1 = instance, flareGlow1 = glowSystem;
    if (which == 2) lensFlare2 = instance, flareGlow2 = glowSystem;
    if (which == 3) lensFlare3 = instance, flareGlow3 = glowSystem;
  } else if (name == "원형빛") {
    instance = make(type == 1 ? bokeh1Template : bokeh2Template);
    (type == 1 ? bokeh1 : bokeh2) = instance;
  } else if (name == "웨이브라인") {
    instance = make(waveLineTemplate);
    waveLine = instance;
    // Two levels turn soft additive: every grandchild of the wave node, then its first two
    // children themselves. Other direct children keep the additive shader from the layering step.
    if (Node* wave = ChildAt(instance, {0})) {
      for (auto& child : wave->children())
        for (auto& grandchild : child->children()) SetShader(grandchild.get(), ParticleShader::SoftAdditive);
      SetShader(ChildAt(wave, {0}), ParticleShader::SoftAdditive);
      SetShader(ChildAt(wave, {1}), ParticleShader::SoftAdditive);
    }
  }
  // Preparation must not show anything on screen, so the instance stays inactive until a command
  // starts it.
  if (instance) instance->SetActive(false);
}

}  // namespace Vorlane
