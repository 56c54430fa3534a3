#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "game/stage/ChoiceButton.h"

namespace engine {
class Node;
namespace gfx {
class CanvasGroup;
class Image;
}  // namespace gfx
}  // namespace engine

namespace Vorlane {

enum class ImageSelectionState { None = 0, Appear = 1, Idle = 2, UnSelect = 3, Select = 4, Out = 5 };
std::string_view ToString(ImageSelectionState state);

// One picture of the image choice panel. The pictures fade and rise into their places one after
// another; the chosen one pulses and glides to the middle while the others fade.
class ImageSelectionButton : public ChoiceButton {
 public:
  static inline std::vector<engine::Ref<ImageSelectionButton>> ListStacks;
  static inline bool isChooseCompleted = false;
  // The side of a picture, and how far below its place it starts to rise.
  static constexpr float kPictureSide = 250;
  static constexpr float kAppearRise = 50;
  static constexpr float kFrameMargin = 8;

  engine::Callback actionInitCallback;  // called each time the button enters Idle
  ImageSelectionState currentState = ImageSelectionState::None;
  engine::Ref<engine::gfx::Image> imageSelection;  // the picture; it alone catches taps
  engine::Ref<engine::Node> frame;                 // behind the picture, a little larger, when the scene has one
  engine::Ref<engine::gfx::Image> lockIcon;
  std::string selectionName;  // the row text, kept when the choice is made
  std::vector<glm::vec2> vector2List;
  engine::gfx::SpritePtr spriteLock, spriteUnlock;
  glm::vec4 lockColor{0.35f, 0.35f, 0.4f, 1}, unlockColor{1, 1, 1, 1};
  // Shown when the page has no picture of the row's name.
  engine::gfx::SpritePtr defaultSprite;

  void SetImageSelection(std::shared_ptr<ScriptRow> row, int idx, engine::Callback cb);
  void OnClickImageSelection();
  void SetState(ImageSelectionState state);
  static void SetOtherSelectionState(const ImageSelectionButton* selected, ImageSelectionState state);
  void InitImageSelection();
  void InitPosition();
  void FadeIn();
  void MovePositionY();
  void SetCanvasGroupAlphaTween(float v);

 protected:
  void ProceedSelection() override;
  void OnEnergyShort() override { ReopenPanel(); }
  void OnPurchaseFailed() override { ReopenPanel(); }
  std::string_view EnergyShortTextId() const override { return "6749"; }
  bool PanelDecided() const override { return isChooseCompleted; }

 private:
  // Every picture of the panel is back at rest and can be tapped again, unless locked.
  void ReopenPanel();
  void Restore();
  void FinishSelection();
  // The picture to show for the row: the page's picture of that name, else the default one.
  engine::gfx::SpritePtr PictureFor(const std::string& name) const;
  float side_ = kPictureSide;
};

}  // namespace Vorlane
