#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

class GameBubbleCtrl;
class ScriptRow;

// The talk-bubble settings of the story scene: the project's bubble master values, the bubble sprites
// by id, the measuring bubbles that find the smallest size that holds a text, and the two counters
// that give a line without a position of its own the next place on screen.
class BubbleManager : public engine::Component {
 public:
  static constexpr std::string_view HALF_LINE = "half";
  static constexpr std::string_view BODY_LINE = "body";
  static constexpr int kLargestSize = 4;
  static constexpr int kLastDefaultPos = 6;
  static constexpr int kFirstTalkPos = 1;
  static constexpr int kFirstCenterPos = 4;
  static constexpr int kArabicFontReduction = 4;
  static constexpr float kHalfInitFactor = 0.92f;

  // The latest instance; empty outside a scene with bubbles.
  static inline engine::Ref<BubbleManager> main;

  int normalFontSize = 28;
  int BigFontSize = 36;
  int defaultTalkPos = kFirstTalkPos;
  int defaultFeelingPos = kFirstCenterPos;
  // Set by the scene, in size order.
  std::vector<engine::Ref<GameBubbleCtrl>> FakeBubbles;
  std::map<std::string, engine::gfx::SpritePtr> DictBubbleSprites;
  std::vector<engine::gfx::SpritePtr> partnerBubbleSprites;
  engine::Json bubbleMaster;
  std::string bubbleType = std::string(BODY_LINE);
  bool isTagColorAffect = false;
  std::string tagAlignType = "center";
  int tagTextareaLeft = 0, tagTextareaRight = 20, tagTextareaTop = -2, tagTextareaBottom = -2;
  float bubbleInitFactor = 0;
  bool isTagFollowNametagColor = false;

  // The scene's own bubble art, for bubbles whose set or sprite the project lacks, by built-in id.
  std::map<std::string, engine::gfx::SpritePtr> builtInSprites;

  bool IsHalfBubbleSprite() const { return bubbleType == HALF_LINE; }
  // The sprite filed under the id, or none.
  engine::gfx::SpritePtr GetBubbleSprite(const std::string& id) const;
  // Files a sprite under its bubble sprite id; an id already there keeps its first sprite.
  void AddBubbleSprite(const std::string& id, engine::gfx::SpritePtr sprite) {
    DictBubbleSprites.try_emplace(id, std::move(sprite));
  }
  void ClearBubbleSpriteDictionary() { DictBubbleSprites.clear(); }
  // Activates or deactivates every measuring bubble.
  void ShowFakeBubbles(bool flag);
  // Lays the row out in every measuring bubble, one size each.
  void SetFakeBubbles(const ScriptRow& row);
  // The smallest size whose measuring bubble holds the text; the largest when none does.
  int GetCurrentAdjustmentSize() const;
  engine::text::HAlign GetTagAlign() const;

  // The default position counters of `main`: reading turns a value past the last position back to
  // the first centre one; advancing adds one.
  static int GetDefaultBubbleTalkPosIndex();
  static int GetDefaultBubbleCenterPosIndex();
  static void IncreaseBubbleTalkPosIndex();
  static void IncreaseBubbleCenterPosIndex();

  // The phone partner's sprite of that size (the first for 0 or less); none when there is none.
  engine::gfx::SpritePtr GetForPhoneSprite(int size) const;
  static glm::vec2 GetRandomPos(glm::vec2 pos);

  // The built-in layout entry for a bubble that the project's set has no entry for: the shapes of the
  // built-in art, sized and placed like the sample layouts by size class and position.
  static engine::Json BuiltInEntry(std::string_view template_, std::string_view variation, int size, int pos);
  // The built-in sprite id of a template's part ("body", "outline", "tail", "tail_outline", "tag").
  static std::string BuiltInSpriteId(std::string_view template_, std::string_view part);

 protected:
  void Awake() override { main = this; }
  void Start() override;
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
