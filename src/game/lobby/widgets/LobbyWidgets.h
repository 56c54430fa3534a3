#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/Toggle.h"

namespace Vorlane {

class ImageRequireDownload;

// One tab of the lobby's bottom tab bar: its icon lights up and its backing shows while it is on.
class BottomToggle : public engine::Component {
 public:
  engine::Ref<engine::gfx::Image> activeIcon, baseIcon, activeBG;

  void OnToggle();
  void OffToggle();
  // Switches the tab's toggle on, animated and with its events.
  void ForceToggleOn();
};

// A tab button that swaps its picture while pressed in.
class SimpleTabButtonCtrl : public engine::Component {
 public:
  engine::Ref<engine::gfx::Image> buttonBody;
  engine::gfx::SpritePtr normalSprite, pressedSprite;

  void OnToggle();
  void OffToggle();

 protected:
  void Awake() override;
};

// A toggle with a label.
class CustomToggle : public engine::Component {
 public:
  engine::Ref<engine::text::Label> textToggle;

  void InitToggle(const std::string& text);
  void OnValueChanged(bool on);
};

// Shows one picture of its list, drawn at random, each time it comes on.
class RandomImageCtrl : public engine::Component {
 public:
  engine::Ref<engine::gfx::Image> targetImage;
  std::vector<engine::gfx::SpritePtr> listSprite;
  bool isNatvieSize = false;

 protected:
  void OnEnable() override;
};

// A gentle pulse of its own element, for as long as it is on.
class LoopScaleEffect : public engine::Component {
 public:
  static constexpr float kScale = 1.1f;
  static constexpr float kSeconds = 0.4f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The lobby's tap effect: where a finger lifts, a small effect plays.
class TouchEffect : public engine::Component {
 public:
  // Makes one effect at a point (world units, or window pixels when the scene has no main camera);
  // the effect removes itself.
  std::function<engine::Ref<engine::Node>(glm::vec3 point)> touchEffect;
  engine::Ref<engine::Node> effect;
  glm::vec2 touchInPos{1, 1};
  glm::vec3 touchOutPos{1, 1, 1};

  void OnTouchPosition(const engine::ui::ActionContext& context);
  void OnTouchScreen(const engine::ui::ActionContext& context);
};

// A resource's icon with its quantity.
class ResourceIconQuantity : public engine::Component {
 public:
  engine::Ref<ImageRequireDownload> icon;
  engine::Ref<engine::text::Label> textQuantity;

  void SetResourceInfo(const std::string& url, const std::string& key, int quantity);
};

}  // namespace Vorlane
