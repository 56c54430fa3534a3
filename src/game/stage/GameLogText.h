#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace gfx {
class Image;
}
namespace text {
class Label;
}
}  // namespace engine

namespace Vorlane {

enum class GameLogType { talk = 0, narration = 1, choice = 2, blank = 3 };

// One row of the back log on screen: a line with its speaker, a narration, or an offered choice.
class GameLogText : public engine::Component {
 public:
  GameLogType gamelogType = GameLogType::talk;
  engine::Ref<engine::text::Label> textLog;
  engine::Ref<engine::text::Label> textSpeaker;
  engine::Ref<engine::Node> rect;
  engine::Ref<engine::gfx::Image> backgroundImage;
  engine::gfx::SpritePtr spriteActiveChoice, spriteInactiveChoice;

  // Every talk row shows its speaker, also when the same one talks twice in a row.
  void SetTalkLog(const std::string& text, const std::string& speaker);
  // A narration's backslashes become line breaks; a blank row takes no text.
  void SetLog(const std::string& text);
  // The picked choice in full colour, the others half transparent.
  void SetChoiceLog(const std::string& text, bool isActive);

 protected:
  void Start() override;
};

}  // namespace Vorlane
