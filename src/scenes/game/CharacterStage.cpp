#include <string>

#include "engine/gfx/BoxTrigger.h"
#include "engine/scene/Node.h"
#include "game/stage/DefaultCharacterInfo.h"
#include "game/stage/GameManager.h"
#include "game/stage/HeightHitBox.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {

namespace {

// The measuring strips at heights of the stage (0 its centre, 8 its top), lowest grade first: what
// decides a bubble's height is where the head stands on screen, wherever the model pillar is. A character's highest
// drawable part reaches some of them; the highest strip it reaches is its height grade, which lifts
// or lowers its talk bubble. Strips are thin and apart, so that they never touch one another. A
// character of the sample reaches a little above 4 units: grade 3, the grade of an unmeasured one.
struct Strip {
  int grade;
  float y;
};
constexpr Strip kStrips[] = {{1, 2.4f}, {2, 3.3f}, {3, 4.1f}, {4, 5.0f}};
constexpr float kStripWidth = 1.6f;
constexpr float kStripHeight = 0.1f;

constexpr glm::vec2 kInfoSize{460, 76};
constexpr float kInfoY = -240;

void BuildHeightBoxes(engine::Node& modelPillar) {
  engine::Node& stage = modelPillar.parent() ? *modelPillar.parent() : modelPillar;
  engine::Node& boxes = stage.AddChild("HeightHitBoxes");
  for (const auto& strip : kStrips) {
    engine::Node& box = boxes.AddChild("tall_" + std::to_string(strip.grade));
    box.SetLocalPosition({0, strip.y, 0});
    auto trigger = box.Add<engine::gfx::BoxTrigger>();
    trigger->size = {kStripWidth, kStripHeight};
    box.Add<HeightHitBox>()->tallGrade = strip.grade;
  }
}

engine::Ref<DefaultCharacterInfo> BuildCharacterInfo(engine::Node& parent) {
  engine::Node& card = parent.AddChild("DefaultCharacterInfo");
  card.SetSizeDelta(kInfoSize);
  card.SetAnchoredPosition({0, kInfoY});
  kit::Surface(card, theme::kNightRaised, kInfoSize.y / 2);
  auto label = kit::Label(card, theme::kOnNightText, {}, "characterInfo");
  label->node().Stretch({theme::kGap, 0, theme::kGap, 0});
  label->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  return card.Add<DefaultCharacterInfo>();
}

}  // namespace

void BuildCharacterStage(engine::Node& modelPillar, GameManager& game) {
  BuildHeightBoxes(modelPillar);
  // Centred on its point 10 units over the pillar, the figure stands in the lower half of the stage.
  game.defaultCharacterSprite = art::CharacterSilhouette();
  game.infoPrefab = [](engine::Node& parent) { return BuildCharacterInfo(parent); };
}

}  // namespace Vorlane::scenes
