#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

class ScriptImageMount;
class ScriptRow;

// One talk bubble: the body sized to its text, an outline, a tail towards the speaker, a name tag and
// an emoticon, laid out from the project's bubble set by template, variation, size and position. The
// story view owns a ring of them and the two phone bubbles; the bubble manager owns the measuring
// bubbles, which lay a row out at each size so that the smallest size that holds the text is found.
class GameBubbleCtrl : public engine::Component {
 public:
  // The keys of a layout entry besides "size" and "pos".
  static constexpr std::string_view COL_TEXTAREA_LEFT = "textarea_left";
  static constexpr std::string_view COL_TEXTAREA_RIGHT = "textarea_right";
  static constexpr std::string_view COL_TEXTAREA_TOP = "textarea_top";
  static constexpr std::string_view COL_TEXTAREA_BOTTOM = "textarea_bottom";
  static constexpr std::string_view COL_POS_X = "pos_x";
  static constexpr std::string_view COL_POS_Y = "pos_y";
  static constexpr std::string_view COL_BUBBLE_SPRITE_ID = "bubble_sprite_id";
  static constexpr std::string_view COL_OUTLINE_SPRITE_ID = "outline_sprite_id";
  static constexpr std::string_view COL_SCALE_X = "scale_x";
  static constexpr std::string_view COL_SCALE_Y = "scale_y";
  static constexpr std::string_view COL_TAIL_SPRITE_ID = "tail_sprite_id";
  static constexpr std::string_view COL_TAIL_OUTLINE_SPRITE_ID = "tail_outline_sprite_id";
  static constexpr std::string_view COL_TAIL_POS_X = "tail_pos_x";
  static constexpr std::string_view COL_TAIL_POS_Y = "tail_pos_y";
  static constexpr std::string_view COL_TAIL_SCALE_X = "tail_scale_x";
  static constexpr std::string_view COL_TAIL_SCALE_Y = "tail_scale_y";
  static constexpr std::string_view COL_REVERSE_TAIL_SPRITE_ID = "reverse_tail_sprite_id";
  static constexpr std::string_view COL_REVERSE_TAIL_OUTLINE_SPRITE_ID = "reverse_tail_outline_sprite_id";
  static constexpr std::string_view COL_REVERSE_TAIL_POS_X = "reverse_tail_pos_x";
  static constexpr std::string_view COL_REVERSE_TAIL_POS_Y = "reverse_tail_pos_y";
  static constexpr std::string_view COL_REVERSE_TAIL_SCALE_X = "reverse_tail_scale_x";
  static constexpr std::string_view COL_REVERSE_TAIL_SCALE_Y = "reverse_tail_scale_y";
  static constexpr std::string_view COL_EMOTICON_POS_X = "emoticon_pos_x";
  static constexpr std::string_view COL_EMOTICON_POS_Y = "emoticon_pos_y";
  static constexpr std::string_view COL_EMOTICON_SCALE_X = "emoticon_scale_x";
  static constexpr std::string_view COL_EMOTICON_SCALE_Y = "emoticon_scale_y";
  static constexpr std::string_view COL_EMOTICON_WIDTH = "emoticon_width";
  static constexpr std::string_view COL_EMOTICON_HEIGHT = "emoticon_height";
  static constexpr std::string_view COL_FONT_COLOR = "font_color";
  static constexpr std::string_view COL_FILL_COLOR = "fill_color";
  static constexpr std::string_view COL_OUTLINE_COLOR = "outline_color";
  static constexpr std::string_view COL_CUSTOM_SIZE_X = "custom_size_x";
  static constexpr std::string_view COL_CUSTOM_SIZE_Y = "custom_size_y";
  static constexpr std::string_view COL_TAG_SPRITE_ID = "tag_sprite_id";
  static constexpr std::string_view COL_TAG_POS_X = "tag_pos_x";
  static constexpr std::string_view COL_TAG_POS_Y = "tag_pos_y";

  static constexpr glm::vec2 centerPivot{0.5f, 0.5f};
  static constexpr glm::vec3 reverseScaleX{-1, 1, 1};
  // The shown name when the speaker has no name tag.
  static constexpr std::string_view kNoNametag = "네임태그없음";
  static constexpr glm::vec2 defaultTagSize{250, 76};
  // A size-1 talk line this short gets a narrower body.
  static constexpr int kShortLineLength = 10;
  static constexpr float kShortLineNarrowing = 66;
  static constexpr float kPlainInSeconds = 0.12f;
  static constexpr float kPopInSeconds = 0.2f;
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kScaleDownSeconds = 0.3f;
  static constexpr int kLargestSize = 4;

  // --- parts of the bubble object, set by its builder
  engine::Ref<engine::Node> rtransform;
  engine::Ref<engine::gfx::Image> imageBubble, imageOutline, nametag;
  engine::Ref<engine::Node> nametagRect;
  engine::Ref<engine::text::Label> textName, textContents;
  engine::Ref<engine::gfx::Image> imageTail, imageTailOutline, emoticon;
  std::shared_ptr<ScriptImageMount> emoticonMount;
  engine::Ref<engine::Node> fakeReverseTail;
  // The body's soft shadow: it takes the body's sprite and follows the body's size.
  engine::Ref<engine::gfx::Image> imageShadow;
  glm::vec4 shadowColor{0.03f, 0.02f, 0.09f, 0.22f};
  glm::vec2 shadowOffset{0, -10};
  // How much larger than the body a built-in soft shadow is laid out: its blur on both sides.
  glm::vec2 shadowGrow{0, 0};
  bool isFakeBubble = false;
  // How far the screen's shape moves a bubble at a position (width over height; positions from 1).
  static float ScreenShapeOffset(float ratio, int pos);
  // The language reads from the right: the name tag stands where a line begins, at the other end of
  // the top edge from where the bubble set places it, and its name keeps to that end.
  bool nameFromTheRight = false;
  bool needDelayShow = false;

  // --- from the row
  std::string template_, message;
  int bubbleSize = 0, bubblePos = 0, bubbleReverse = 0, holdingCount = 0;
  std::string emoticon_expression, in_effect, out_effect, speaker, alternativeName;

  // --- layout state
  glm::vec3 tweenLocalScale{1, 1, 1};
  int speakerTall = 0;
  bool isStandingSpeak = false;
  bool isEmoticonAvailable = false;
  float adjustmentPosY = 0;
  std::string variation;
  engine::Json currentBubbleGroup;
  engine::Json targetBubbleJson;
  // The entry came from the built-in set: the project's had none for this bubble.
  bool isBuiltInEntry = false;

  float posX = 0, posY = 0, scaleX = 1, scaleY = 1;
  float tailPosX = 0, tailPosY = 0, tailScaleX = 1, tailScaleY = 1;
  float reverseTailPosX = 0, reverseTailPosY = 0, reverseTailScaleX = 1, reverseTailScaleY = 1;
  float textAreaTop = 0, textAreaBottom = 0, textAreaLeft = 0, textAreaRight = 0;
  float customSizeX = 0, customSizeY = 0;
  std::string fontColor, fillColor, outlineColor;
  glm::vec4 ColorFont{0, 0, 0, 1}, ColorFill{1, 1, 1, 1}, ColorOutline{0, 0, 0, 1};
  float emoticonPosX = 0, emoticonPosY = 0, emoticonScaleX = 1, emoticonScaleY = 1;
  int emoticonWidth = 0, emoticonHeight = 0;
  int tagSpriteID = -1;
  float tagPosX = 0, tagPosY = 0;

  // --- name tag
  std::string tagMainColor = "000000FF";
  std::string tagSubColor = "FFFFFFFF";
  std::string tagText;

  // Lays the row out and shows it; cb once, right after the in effect has started (never waiting for
  // it). An empty line calls cb at once and shows nothing.
  void ShowBubble(const ScriptRow& row, engine::Callback cb);
  // Lays the row out as a measuring bubble of this size.
  void SetFakeBubble(const ScriptRow& row, int size);
  // A request to hide: a held bubble stays for as many requests as its hold; immediate (skipping)
  // hides at once.
  void OffBubble(bool immediate);
  // The in effect.
  void OnBubble();
  void DelayOnBubble();
  void SetProfileNametag();
  void SetProfileTail() {}

  // Whether the text as laid out is cut off (measuring bubbles ask after SetFakeBubble).
  bool IsTextTruncated() const;
  // The bubble's sprite of that id: the project's, else the built-in art's.
  static engine::gfx::SpritePtr SpriteOf(const std::string& id);

 private:
  void InitBubble();
  void InitColor();
  // Step 2 of a show; false for an empty line.
  bool ReadRow(const ScriptRow& row);
  void ChooseEntry();
  void LayoutFromEntry();
  void SetFont();
  // Step 7; true when an image resource of this row's expression was found.
  bool SetEmoticon();
  void SetCharacterTallAdjustment();
  void SetPositionAdjustment();
  void SetNametag();
  void ActiveInEffect();
  std::string GetBubbleVariation();
  void SetImage(engine::gfx::Image& image, const std::string& id, bool showWhenFound);
  void Hide();
};

}  // namespace Vorlane
