#include "game/stage/DefaultCharacterInfo.h"

#include <fmt/format.h>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void DefaultCharacterInfo::SetCharacterInfo(engine::Component& follow, const std::string& talkerName,
                                            const std::string& talker_expression) {
  characterInfo = node().GetInChildren<engine::text::Label>(true);
  dummyCharacter = engine::Ref<engine::Node>(follow.node());
  SystemManager::SetText(characterInfo.Get(), fmt::format("{} : {}", talkerName, talker_expression));
}

// The label is interface and the character is on stage: the character's x goes through the stage camera
// to the screen and from there into the label's canvas.
void DefaultCharacterInfo::Update() {
  if (!dummyCharacter) return;
  auto* camera = engine::gfx::Camera::Main();
  auto* canvas = node().GetInParent<engine::gfx::Canvas>().Get();
  if (!camera || !canvas || !node().parent()) return;
  glm::vec2 screen = camera->WorldToScreen(dummyCharacter->WorldPosition());
  glm::vec2 canvasPoint = canvas->ScreenToCanvas(screen);
  // The label is anchored at its parent's centre.
  float parentCentre = engine::gfx::CanvasRectOf(*node().parent()).Center().x;
  node().SetAnchoredPosition({canvasPoint.x - parentCentre, node().rect().anchoredPosition.y});
}

}  // namespace Vorlane
