/*
 * Turns one script row into a visible speech bubble and later takes it away again. A row's fields
 * are copied into members, a JSON entry is picked by template, variation, size and position, and
 * that entry then drives sprites, sizes, colours, tail, tag and emoticon. The steps hand their
 * results on through members, so their order matters: reading comes before choosing, choosing
 * before layout, and layout before font, emoticon and position corrections. The same steps also
 * serve a measuring bubble, which stays where it is, plays no effect and only tells whether its
 * text fits.
 */
#include "game/stage/GameBubbleCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Markup.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

namespace tween = engine::tween;
using engine::gfx::Image;

// Index into GameManager's SoundGroup for the voice of a line.
constexpr int kVoiceChannel = 1;
// Used when there is no BubbleManager to ask, or when the size found is zero or negative.
constexpr float kFallbackFontSize = 28;
// The script's character spacing is in hundredths of the font size, a label's in canvas units.
constexpr float kYellCharacterSpacing = -4;
// Turns hundredths into a share of the font size: a yell at size 50 gets -4 * 0.01 * 50 = -2 units
// between characters.
constexpr float kSpacingPerFontSize = 0.01f;
// A line too long for the largest bubble shrinks down to this rather than lose a line.
constexpr float kSmallestFontSize = 14;
constexpr float kShakeDegrees = 20;
constexpr float kShakeSeconds = 0.2f;
constexpr int kShakeVibrato = 40;
// Offsets of the speaker's height grades 1 to 4.
constexpr float kTallOffsets[] = {-240, -180, -90, -30};

// Entry values are read through their text, so a number and a numeric string both work; anything
// missing or unreadable is 0.
std::string EntryText(const engine::Json& entry, std::string_view key) {
  return SystemManager::GetJsonNodeString(entry, key);
}
float EntryFloat(const engine::Json& entry, std::string_view key) {
  float value = 0;
  // A failed parse gives 0 whatever the parser may have left in the variable.
  return text::ParseFloat(EntryText(entry, key), value) ? value : 0;
}
int EntryInt(const engine::Json& entry, std::string_view key) { return text::IntOrZero(EntryText(entry, key)); }

glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }

template <class T>
void SetAlpha(const engine::Ref<T>& graphic, float alpha) {
  // Only the alpha changes, so a graphic keeps the colour it was given earlier; a missing graphic
  // is skipped.
  if (graphic) graphic->SetColor(WithAlpha(graphic->color(), alpha));
}
template <class T>
void Show(const engine::Ref<T>& graphic, bool shown) {
  if (graphic) graphic->node().SetActive(shown);
}
template <class T>
tween::Tween* FadeTo(const engine::Ref<T>& graphic, float alpha, float seconds) {
  // The tween is handed back so that a caller can attach a completion to it. Null means there is
  // no graphic and so no completion will ever come, which OffBubble has to handle itself.
  return graphic ? &tween::Fade(*graphic, alpha, seconds) : nullptr;
}

// The entry of the group closest to the size and position: the same position at the nearest size
// (the larger of two as near, so the text has room), else the nearest position.
const engine::Json* NearestEntry(const engine::Json& group, int size, int pos) {
  const engine::Json* best = nullptr;
  int bestScore = INT_MAX;
  for (auto& entry : group) {
    if (!entry.is_object()) continue;
    int entrySize = EntryInt(entry, "size"), entryPos = EntryInt(entry, "pos");
    // A step in position costs 100, a step in size 2, and being too small 1 more. For size 2 at
    // position 4, an entry of size 3 there scores 2, one of size 1 there scores 3, and one of size
    // 2 at position 5 scores 100. Position outweighs size as long as sizes differ by less than 50.
    int score = std::abs(entryPos - pos) * 100 + std::abs(entrySize - size) * 2 + (entrySize < size ? 1 : 0);
    // Strictly less, so the earlier of two equal entries stays chosen.
    if (score < bestScore) {
      bestScore = score;
      best = &entry;
    }
  }
  // Null when the group holds no object. Otherwise it points into the group and is valid only as
  // long as the group is.
  return best;
}

}  // namespace

// An empty id and "-1" both mean no sprite. The project's sprite is asked for first, so it wins
// over a built-in one with the same id.
engine::gfx::SpritePtr GameBubbleCtrl::SpriteOf(const std::string& id) {
  if (!BubbleManager::main || id.empty() || id == "-1") return nullptr;
  if (auto sprite = BubbleManager::main->GetBubbleSprite(id)) return sprite;
  auto builtIn = BubbleManager::main->builtInSprites.find(id);
  return builtIn != BubbleManager::main->builtInSprites.end() ? builtIn->second : nullptr;
}

// The callback runs exactly once on either path, and it does not wait for the in effect to finish.
// An empty line reports back before any entry is chosen or any effect started.
void GameBubbleCtrl::ShowBubble(const ScriptRow& row, engine::Callback cb) {
  if (!rtransform) rtransform = node();
  // A bubble shown again while it leaves starts afresh: its out effect must not hide the new line.
  tween::KillTweensOf(*rtransform);
  // Fades run on the separate graphics and not on the bubble's node, so each graphic has to be
  // stopped as well.
  for (auto* graphic : std::initializer_list<engine::gfx::Graphic*>{
           imageBubble.Get(), imageOutline.Get(), nametag.Get(), textName.Get(), imageTail.Get(),
           imageTailOutline.Get(), emoticon.Get(), textContents.Get(), imageShadow.Get()})
    if (graphic) tween::KillTweensOf(*graphic);
  // Must be cleared before the layout and the font are set, because both treat a measuring bubble
  // differently.
  isFakeBubble = false;
  InitBubble();
  if (!ReadRow(row)) {
    cb();
    return;
  }
  if (GameManager::main) {
    // A position of 0 or less leaves the place to the game. Speakers with a model and speakers
    // without one draw from separate indices, and the index is read before it is increased, so
    // this bubble gets the place as it stood.
    if (bubblePos <= 0) {
      if (GameManager::main->GetSpeakerModelExists(speaker)) {
        bubblePos = BubbleManager::GetDefaultBubbleTalkPosIndex();
        BubbleManager::IncreaseBubbleTalkPosIndex();
      } else {
        bubblePos = BubbleManager::GetDefaultBubbleCenterPosIndex();
        BubbleManager::IncreaseBubbleCenterPosIndex();
      }
    }
    if (bubbleSize <= 0)
      bubbleSize = BubbleManager::main ? BubbleManager::main->GetCurrentAdjustmentSize() : kLargestSize;
  }
  // Size and position must be final here, as the entry is looked up by both.
  ChooseEntry();
  LayoutFromEntry();
  SetFont();
  // Only a shown bubble counts as a use of the emoticon; SetFakeBubble ignores the result, so
  // measuring a line does not use it up.
  if (SetEmoticon() && emoticonMount) emoticonMount->DecreaseUseCount();
  SetCharacterTallAdjustment();
  // Must follow the height adjustment, which writes the vertical position anew from the entry;
  // this step adds to whatever is there.
  SetPositionAdjustment();
  // The tag's colour can also reach the tail, so the lookup is needed even when the tag itself is
  // hidden.
  if ((nametag && nametag->node().activeSelf()) || (BubbleManager::main && BubbleManager::main->isTagColorAffect))
    SetNametag();
  ActiveInEffect();
  if (!row.voice.empty() && GameManager::main && GameManager::main->SoundGroup[kVoiceChannel])
    GameManager::main->SoundGroup[kVoiceChannel]->PlayVoice(row.voice);
  cb();
}

// Lays the row out at the size given, whatever size the row asks for, so that IsTextTruncated can
// tell whether it fits. The default position is read without increasing its index, so measuring
// does not take a place from a bubble that will be shown.
void GameBubbleCtrl::SetFakeBubble(const ScriptRow& row, int size) {
  if (!rtransform) rtransform = node();
  isFakeBubble = true;
  InitBubble();
  // A measuring bubble measures even an empty line, so that its size is never stale.
  ReadRow(row);
  bubbleSize = size;
  if (bubblePos == 0) bubblePos = BubbleManager::GetDefaultBubbleTalkPosIndex();
  ChooseEntry();
  LayoutFromEntry();
  SetFont();
  SetEmoticon();
  // The text is laid out now, so that the caller can ask about truncation straight away.
  if (textContents) textContents->ForceLayout();
}

bool GameBubbleCtrl::IsTextTruncated() const { return textContents && textContents->IsTruncated(); }

// A bubble is reused from line to line, and the later steps write some values only under a
// condition. Whatever they might leave alone must return to its default here: the mirrored scales,
// the emoticon flag and the scale at which the in effect ends. The node in rtransform must already
// be set.
void GameBubbleCtrl::InitBubble() {
  isEmoticonAvailable = false;
  rtransform->SetLocalScale({1, 1, 1});
  rtransform->SetLocalEulerAngles({0, 0, 0});
  for (auto* part : {textContents ? &textContents->node() : nullptr, nametag ? &nametag->node() : nullptr,
                     imageBubble ? &imageBubble->node() : nullptr, emoticon ? &emoticon->node() : nullptr})
    if (part) part->SetLocalScale({1, 1, 1});
  if (fakeReverseTail) fakeReverseTail->SetActive(false);
  ColorFill = {1, 1, 1, 1};
  ColorFont = {0, 0, 0, 1};
  ColorOutline = {0, 0, 0, 1};
  if (textContents) {
    textContents->SetColor({0, 0, 0, 1});
    textContents->SetBold(false);
    textContents->SetItalic(false);
  }
  // Paints from the Color fields, so it has to come after they are reset.
  InitColor();
  tweenLocalScale = {1, 1, 1};
}

// Makes the parts opaque again, taking body, outline, tail and text from the Color fields. After
// InitBubble those hold defaults; when a fade effect calls this they hold the entry's colours,
// which is why the layout stores them. The tag and the emoticon keep their tint and only regain
// alpha.
void GameBubbleCtrl::InitColor() {
  SetAlpha(nametag, 1);
  if (textName) textName->SetColor({1, 1, 1, 1});
  if (imageBubble) imageBubble->SetColor(ColorFill);
  if (imageTail) imageTail->SetColor(ColorFill);
  if (imageOutline) imageOutline->SetColor(ColorOutline);
  if (imageTailOutline) imageTailOutline->SetColor(ColorOutline);
  SetAlpha(emoticon, 1);
  if (textContents) textContents->SetColor(ColorFont);
  if (imageShadow) imageShadow->SetColor(shadowColor);
}

// Returns false for an empty line and then leaves the fields and the label's text of the previous
// row as they were, apart from the delay flag.
bool GameBubbleCtrl::ReadRow(const ScriptRow& row) {
  needDelayShow = false;
  if (row.script_data.empty()) {
    engine::log::Info(">> Message is empty << ");
    return false;
  }
  // A single backslash in the script is a line break: "Wait\Stop" becomes two lines.
  message = text::ReplaceAll(row.script_data, "\\", "\n");
  // Both phone templates borrow the entries, sprites and font size of "talk".
  template_ = row.template_ == "phone_partner" || row.template_ == "phone_self" ? "talk" : row.template_;
  holdingCount = row.bubble_hold;
  bubbleSize = row.bubble_size;
  bubblePos = row.bubble_pos;
  bubbleReverse = row.bubble_reverse;
  emoticon_expression = row.emoticon_expression;
  in_effect = row.in_effect;
  out_effect = row.out_effect;
  speaker = row.speaker;
  alternativeName = row.controlAlternativeName;
  SystemManager::SetText(textContents.Get(), message);
  return true;
}

// Falls back step by step: the exact size and position, then the nearest entry, then a built-in
// one. The built-in entry is used when there is no group, when the group is not an array, or when
// it contains no object.
void GameBubbleCtrl::ChooseEntry() {
  variation = GetBubbleVariation();
  // The variation depends on speaker, emoticon and reverse flag, so ReadRow must have run before.
  const engine::Json* group =
      StoryManager::main ? StoryManager::main->GetBubbleGroupJSON(template_, variation) : nullptr;
  if (!group) {
    engine::log::Error("Can't take bubble group json");
    // The template's plain bubbles stand in for a variation that the set lacks.
    if (StoryManager::main && variation != "normal")
      group = StoryManager::main->GetBubbleGroupJSON(template_, "normal");
  }
  currentBubbleGroup = group ? *group : engine::Json();
  const engine::Json* entry = nullptr;
  if (group && group->is_array()) {
    for (auto& candidate : *group)
      if (candidate.is_object() && EntryInt(candidate, "size") == bubbleSize &&
          EntryInt(candidate, "pos") == bubblePos) {
        entry = &candidate;
        break;
      }
    if (!entry) entry = NearestEntry(*group, bubbleSize, bubblePos);
  }
  isBuiltInEntry = entry == nullptr;
  // The entry is copied, so the layout does not depend on the group that the pointer leads into.
  targetBubbleJson = entry ? *entry : BubbleManager::BuiltInEntry(template_, variation, bubbleSize, bubblePos);
}

// A sprite that is not found clears the image, and with showWhenFound also hides it, so the art of
// an earlier line does not linger.
void GameBubbleCtrl::SetImage(Image& image, const std::string& id, bool showWhenFound) {
  auto sprite = SpriteOf(id);
  image.SetSprite(sprite);
  if (showWhenFound) image.node().SetActive(sprite != nullptr);
}

// Applies the chosen entry to every part. Values are kept in members because later steps need
// them: posX and posY for the position corrections, the colours for the fades, and
// isEmoticonAvailable for SetEmoticon.
void GameBubbleCtrl::LayoutFromEntry() {
  const engine::Json& entry = targetBubbleJson;
  textAreaLeft = EntryFloat(entry, COL_TEXTAREA_LEFT);
  textAreaRight = EntryFloat(entry, COL_TEXTAREA_RIGHT);
  textAreaTop = EntryFloat(entry, COL_TEXTAREA_TOP);
  textAreaBottom = EntryFloat(entry, COL_TEXTAREA_BOTTOM);
  if (textContents) textContents->node().Stretch({textAreaLeft, textAreaBottom, textAreaRight, textAreaTop});
  customSizeX = EntryFloat(entry, COL_CUSTOM_SIZE_X);
  customSizeY = EntryFloat(entry, COL_CUSTOM_SIZE_Y);

  // Body and outline: nine-sliced over the bubble with a custom size, else at their own size. A body
  // whose sprite the project lacks takes the built-in one, so that no line shows on a bare rectangle.
  const bool reversed = bubbleReverse >= 1;
  // One positive dimension is enough to count as custom; both are then applied as they stand.
  const bool custom = customSizeX > 0 || customSizeY > 0;
  if (imageBubble) {
    auto sprite = SpriteOf(EntryText(entry, COL_BUBBLE_SPRITE_ID));
    if (!sprite) sprite = SpriteOf(BubbleManager::BuiltInSpriteId(template_, "body"));
    imageBubble->SetSprite(sprite);
    imageBubble->SetType(Image::Type::Sliced);
  }
  if (imageOutline) {
    SetImage(*imageOutline, EntryText(entry, COL_OUTLINE_SPRITE_ID), true);
    imageOutline->SetType(Image::Type::Sliced);
  }
  if (imageTail) {
    SetImage(*imageTail, EntryText(entry, reversed ? COL_REVERSE_TAIL_SPRITE_ID : COL_TAIL_SPRITE_ID), true);
    if (imageTail->sprite()) imageTail->SetNativeSize();
  }
  if (imageTailOutline) {
    SetImage(*imageTailOutline,
             EntryText(entry, reversed ? COL_REVERSE_TAIL_OUTLINE_SPRITE_ID : COL_TAIL_OUTLINE_SPRITE_ID), true);
    if (imageTailOutline->sprite()) imageTailOutline->SetNativeSize();
  }
  // An earlier line with a custom size may have left the image stretched, so anchors, pivot and
  // position are put back before the sprite's size is set.
  auto ownSize = [](Image& image) {
    engine::Node& n = image.node();
    n.SetAnchors(centerPivot, centerPivot);
    n.SetPivot(centerPivot);
    n.SetLocalPosition({0, 0, 0});
    if (image.sprite()) n.SetSizeDelta(image.sprite()->size());
    image.SetType(Image::Type::Simple);
  };
  if (!custom) {
    if (imageBubble && imageBubble->sprite()) ownSize(*imageBubble);
    if (imageOutline && imageOutline->sprite()) ownSize(*imageOutline);
  } else {
    float width = customSizeX;
    // A short line in a talk bubble of size 1 gets a narrower body, unless the bubble is reversed.
    // The length is counted in characters and not in bytes, so text outside ASCII is judged alike.
    if (bubbleSize == 1 && engine::text::CharCount(message) < kShortLineLength && bubbleReverse <= 0 &&
        template_ == "talk")
      width = customSizeX - kShortLineNarrowing;
    rtransform->SetSizeDelta({width, customSizeY});
    if (imageBubble) imageBubble->node().Stretch();
    if (imageOutline) imageOutline->node().Stretch();
  }
  if (imageShadow && imageBubble) {
    // The built-in art has a soft shadow of its own shape; a project's body casts its own silhouette.
    auto soft = SpriteOf(BubbleManager::BuiltInSpriteId(template_, "shadow"));
    // Compares the sprites and not the ids, so a body that fell back to the built-in art also gets
    // the soft shadow.
    bool builtInBody = imageBubble->sprite() == SpriteOf(BubbleManager::BuiltInSpriteId(template_, "body"));
    imageShadow->SetSprite(builtInBody && soft ? soft : imageBubble->sprite());
    imageShadow->SetType(imageBubble->type());
    // Copies the body's finished rectangle, so the shadow has to come after the body has been
    // sized.
    engine::RectLayout layout = imageBubble->node().rect();
    layout.anchoredPosition += shadowOffset;
    layout.sizeDelta += builtInBody && soft ? shadowGrow : glm::vec2(0);
    imageShadow->node().SetRect(layout);
  }

  fontColor = EntryText(entry, COL_FONT_COLOR);
  fillColor = EntryText(entry, COL_FILL_COLOR);
  outlineColor = EntryText(entry, COL_OUTLINE_COLOR);
  ColorFont = HexCodeChanger::HexToColor(fontColor);
  ColorFill = HexCodeChanger::HexToColor(fillColor);
  ColorOutline = HexCodeChanger::HexToColor(outlineColor);
  if (textContents) textContents->SetColor(ColorFont);
  if (imageBubble) imageBubble->SetColor(ColorFill);
  if (imageTail) imageTail->SetColor(ColorFill);
  if (imageOutline) imageOutline->SetColor(ColorOutline);
  if (imageTailOutline) imageTailOutline->SetColor(ColorOutline);

  posX = EntryFloat(entry, COL_POS_X);
  posY = EntryFloat(entry, COL_POS_Y);
  scaleX = EntryFloat(entry, COL_SCALE_X);
  scaleY = EntryFloat(entry, COL_SCALE_Y);
  // A measuring bubble keeps its own place and the plain scale from InitBubble.
  if (!isFakeBubble) {
    rtransform->SetAnchoredPosition({posX, posY});
    rtransform->SetLocalScale({scaleX, scaleY, 1});
  }

  tailPosX = EntryFloat(entry, COL_TAIL_POS_X);
  tailPosY = EntryFloat(entry, COL_TAIL_POS_Y);
  tailScaleX = EntryFloat(entry, COL_TAIL_SCALE_X);
  tailScaleY = EntryFloat(entry, COL_TAIL_SCALE_Y);
  reverseTailPosX = EntryFloat(entry, COL_REVERSE_TAIL_POS_X);
  reverseTailPosY = EntryFloat(entry, COL_REVERSE_TAIL_POS_Y);
  reverseTailScaleX = EntryFloat(entry, COL_REVERSE_TAIL_SCALE_X);
  reverseTailScaleY = EntryFloat(entry, COL_REVERSE_TAIL_SCALE_Y);
  glm::vec2 tailAt = reversed ? glm::vec2(reverseTailPosX, reverseTailPosY) : glm::vec2(tailPosX, tailPosY);
  glm::vec3 tailScale =
      reversed ? glm::vec3(reverseTailScaleX, reverseTailScaleY, 1) : glm::vec3(tailScaleX, tailScaleY, 1);
  // Tail and outline share one position and scale, so that they stay aligned.
  for (auto& tail : {imageTail, imageTailOutline}) {
    if (!tail) continue;
    tail->node().SetAnchoredPosition(tailAt);
    tail->node().SetLocalScale(tailScale);
  }

  if (nametag) {
    // The presence of the key decides whether there is a tag, not its value: a negative id still
    // gives an active tag, only a transparent one.
    if (entry.contains(COL_TAG_SPRITE_ID)) {
      tagSpriteID = EntryInt(entry, COL_TAG_SPRITE_ID);
      tagPosX = EntryFloat(entry, COL_TAG_POS_X);
      tagPosY = EntryFloat(entry, COL_TAG_POS_Y);
      // When names run from the right, the tag moves to the mirrored side, and further down left
      // and right alignment swap too; centred names stay centred.
      if (nameFromTheRight) tagPosX = -tagPosX;
      nametag->SetColor({1, 1, 1, 1});
      nametag->node().SetActive(true);
      if (isBuiltInEntry) {
        // The built-in tag is drawn, not transparent: the scene's own art stands in for the project's.
        nametag->SetSprite(SpriteOf(BubbleManager::BuiltInSpriteId(template_, "tag")));
        nametag->SetType(Image::Type::Sliced);
        nametag->node().SetSizeDelta(defaultTagSize * glm::vec2(0.8f, 0.74f));
      } else if (tagSpriteID < 0) {
        // Transparent; should the tag take the speaker's colour, it is a pill rather than a box.
        nametag->SetSprite(SpriteOf(BubbleManager::BuiltInSpriteId(template_, "tag")));
        nametag->SetType(Image::Type::Sliced);
        nametag->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
        nametag->node().SetSizeDelta(defaultTagSize);
      } else {
        nametag->SetSprite(SpriteOf(std::to_string(tagSpriteID)));
        nametag->SetType(Image::Type::Sliced);
        if (nametag->sprite()) nametag->node().SetSizeDelta(nametag->sprite()->size());
      }
      nametag->node().SetLocalPosition({tagPosX, tagPosY, 0});
      if (nametagRect && BubbleManager::main) {
        auto& m = *BubbleManager::main;
        // Taken as they stand: right and top are offsets of the upper right corner, not insets.
        nametagRect->Stretch({static_cast<float>(m.tagTextareaLeft), static_cast<float>(m.tagTextareaBottom),
                              -static_cast<float>(m.tagTextareaRight), -static_cast<float>(m.tagTextareaTop)});
      }
      if (textName && BubbleManager::main) {
        auto align = BubbleManager::main->GetTagAlign();
        if (nameFromTheRight && align != engine::text::HAlign::Center)
          align = align == engine::text::HAlign::Left ? engine::text::HAlign::Right : engine::text::HAlign::Left;
        textName->SetAlignment(align, engine::text::VAlign::Middle);
      }
    } else {
      nametag->node().SetActive(false);
    }
  }

  // Stays hidden until SetEmoticon has found a sprite; this part only prepares place and size.
  Show(emoticon, false);
  if (!emoticon_expression.empty()) {
    emoticonPosX = EntryFloat(entry, COL_EMOTICON_POS_X);
    emoticonPosY = EntryFloat(entry, COL_EMOTICON_POS_Y);
    emoticonScaleX = EntryFloat(entry, COL_EMOTICON_SCALE_X);
    emoticonScaleY = EntryFloat(entry, COL_EMOTICON_SCALE_Y);
    emoticonWidth = EntryInt(entry, COL_EMOTICON_WIDTH);
    emoticonHeight = EntryInt(entry, COL_EMOTICON_HEIGHT);
    if (emoticon) {
      emoticon->node().SetAnchoredPosition({emoticonPosX, emoticonPosY});
      emoticon->node().SetLocalScale({emoticonScaleX, emoticonScaleY, 1});
      emoticon->node().SetSizeDelta({static_cast<float>(emoticonWidth), static_cast<float>(emoticonHeight)});
    }
    // One positive dimension suffices. Without an expression the flag keeps the false that
    // InitBubble gave it.
    isEmoticonAvailable = emoticonWidth > 0 || emoticonHeight > 0;
  }

  // A negative scale mirrors the whole bubble, which would also mirror its writing, so text, tag
  // and emoticon are flipped back. The tag's x is negated as well: under a parent scaled by -1, a
  // tag meant for x 100 must sit at -100 to appear at 100.
  if (scaleX < 0) {
    if (textContents) textContents->node().SetLocalScale(reverseScaleX);
    if (nametag && nametag->node().activeSelf()) {
      glm::vec3 at = nametag->node().localPosition();
      nametag->node().SetLocalScale(reverseScaleX);
      nametag->node().SetLocalPosition({-at.x, at.y, 0});
    }
    // The scaling in effects end at this value, so the bubble stays mirrored once they are done.
    tweenLocalScale = reverseScaleX;
    if (emoticon) emoticon->node().SetLocalScale(reverseScaleX);
  }
}

void GameBubbleCtrl::SetFont() {
  if (!textContents) return;
  // A yell before this line may have left its tighter spacing on the label.
  textContents->SetCharacterSpacing(0);
  float size = textContents->fontSize();
  if (!BubbleManager::main) {
    size = kFallbackFontSize;
  } else if (template_ == "yell") {
    size = static_cast<float>(BubbleManager::main->BigFontSize);
    textContents->SetCharacterSpacing(kYellCharacterSpacing * kSpacingPerFontSize * size);
  } else if (template_ == "talk" || template_ == "feeling" || template_ == "speech" || template_ == "monologue" ||
             template_ == "whisper") {
    size = static_cast<float>(BubbleManager::main->normalFontSize);
  }
  // Templates not named above keep the label's current size, which may not be usable.
  if (size <= 0) size = kFallbackFontSize;
  textContents->SetFontSize(size);
  // A measuring bubble reports a text that its size cannot hold; a shown bubble shrinks such a text
  // rather than cut a line off.
  textContents->SetOverflow(isFakeBubble ? engine::text::Overflow::Clip : engine::text::Overflow::Shrink);
  // The lower bound never exceeds the upper: size 28 may shrink to 14, while size 10 stays at 10.
  textContents->SetSizeRange(std::min(kSmallestFontSize, size), size);
}

// True means that the emoticon was found, even if it has no sprite to show; the caller bases the
// use count on that. It relies on isEmoticonAvailable from the layout.
bool GameBubbleCtrl::SetEmoticon() {
  Show(emoticon, false);
  // Dropped first, so that a failed lookup does not leave the mount of the previous line behind.
  emoticonMount.reset();
  if (emoticon_expression.empty() || !isEmoticonAvailable || !GameManager::main) return false;
  auto& emoticons = GameManager::main->DictEmoticons;
  auto found = emoticons.find(emoticon_expression);
  if (found == emoticons.end() || !found->second) return false;
  emoticonMount = found->second;
  // The sprite is made on first need, and only from an image that is already mounted.
  if (!emoticonMount->sprite && emoticonMount->isMounted) emoticonMount->CreateRealtimeSprite();
  if (emoticon) {
    emoticon->SetSprite(emoticonMount->sprite);
    emoticon->SetPreserveAspect(true);
    emoticon->node().SetActive(emoticonMount->sprite != nullptr);
  }
  return true;
}

// Shifts the bubble to suit the speaker's height, for positions up to 6 and only while a model
// stands. Grade 2 with posY 300 gives 300 - 180 = 120. The offset is added to the entry's posY and
// not to the current position, so repeated calls do not add up.
void GameBubbleCtrl::SetCharacterTallAdjustment() {
  if (!GameManager::main || speaker.empty() || bubblePos > 6 || GameManager::main->CheckModelStanding() < 1) return;
  speakerTall = GameManager::main->GetCurrentModelTall(speaker);
  if (speakerTall >= 1 && speakerTall <= 4) {
    rtransform->SetAnchoredPosition({posX, posY + kTallOffsets[speakerTall - 1]});
  } else if (speakerTall < 0) {
    needDelayShow = true;
  }
}

// Positions fall into three groups, 1 to 3, 4 to 6 and above, each with its own offset per range
// of the ratio. A ratio of 0.46 at position 8 gives -100, 0.6 gives 0 at any position, and 0.75 at
// position 8 gives 100. The value 0.7 itself still gives 0.
float GameBubbleCtrl::ScreenShapeOffset(float ratio, int pos) {
  int column = pos <= 3 ? 0 : pos <= 6 ? 1 : 2;
  static constexpr float kNarrowest[] = {-150, -150, -250};
  static constexpr float kNarrow[] = {-50, 0, -100};
  static constexpr float kTall[] = {0, 0, -100};
  static constexpr float kWide[] = {0, 0, 100};
  if (ratio < 0.45f) return kNarrowest[column];
  if (ratio < 0.47f) return kNarrow[column];
  if (ratio < 0.56f) return kTall[column];
  if (ratio <= 0.7f) return 0;
  return kWide[column];
}

// Adds to the current height, so it may run only once after each layout; a second call would shift
// the bubble again.
void GameBubbleCtrl::SetPositionAdjustment() {
  adjustmentPosY = ScreenShapeOffset(SystemManager::screenRatio, bubblePos);
  rtransform->SetAnchoredPosition({posX, rtransform->rect().anchoredPosition.y + adjustmentPosY});
}

void GameBubbleCtrl::SetNametag() {
  // An alternative name replaces the speaker for the text and the colours of the tag alike.
  const std::string& who = alternativeName.empty() ? speaker : alternativeName;
  if (StoryManager::main) {
    tagText = StoryManager::main->GetNametagName(who);
    tagMainColor = StoryManager::main->GetNametagColor(who, true);
    tagSubColor = StoryManager::main->GetNametagColor(who, false);
    // A name without an entry takes the default colours and the placeholder text together.
    if (tagText.empty()) {
      tagMainColor = StoryManager::main->GetNametagColor("default", true);
      tagSubColor = StoryManager::main->GetNametagColor("default", false);
      tagText = std::string(kNoNametag);
    }
  } else if (tagText.empty()) {
    tagText = std::string(kNoNametag);
  }
  auto& manager = BubbleManager::main;
  if (manager && manager->isTagFollowNametagColor && nametag)
    nametag->SetColor(HexCodeChanger::HexToColor(tagMainColor));
  if (textName) textName->SetColor(HexCodeChanger::HexToColor(tagSubColor));
  // The tail takes the colour of the name, so this must follow the line that sets it.
  if (manager && manager->isTagColorAffect && imageTail && textName) imageTail->SetColor(textName->color());
  SystemManager::SetText(textName.Get(), tagText);
}

// Colours the outline with the default tag colour, provided a tag is showing. Only the image is
// painted; ColorOutline keeps the entry's colour, and the next InitColor brings that back.
void GameBubbleCtrl::SetProfileNametag() {
  if (!nametag || !nametag->node().activeSelf() || !BubbleManager::main || !BubbleManager::main->isTagColorAffect)
    return;
  std::string color = StoryManager::main ? StoryManager::main->GetNametagColor("default", true) : "";
  if (!color.empty() && imageOutline) imageOutline->SetColor(HexCodeChanger::HexToColor(color));
}

// Plays the in effect again with the layout as it is; no row is read.
void GameBubbleCtrl::OnBubble() { ActiveInEffect(); }

void GameBubbleCtrl::DelayOnBubble() {
  engine::log::Info("DelayOnBubble : {}", node().name());
  if (!needDelayShow) return;
  SetCharacterTallAdjustment();
  ActiveInEffect();
}

void GameBubbleCtrl::ActiveInEffect() {
  needDelayShow = false;
  // A scale still running from an earlier effect would work against the new one.
  tween::KillTweensOf(*rtransform);
  engine::Node& bubble = *rtransform;
  if (in_effect.empty() || in_effect == "none") {
    float factor = BubbleManager::main ? BubbleManager::main->bubbleInitFactor : 0;
    // Starts from a fraction of the present scale: a factor of 0.5 begins at half size. Without a
    // manager the factor is 0 and the bubble grows from nothing.
    bubble.SetLocalScale(bubble.localScale() * factor);
    bubble.SetActive(true);
    bubble.SetPivot(centerPivot);
    tween::Scale(bubble, tweenLocalScale, kPlainInSeconds);
  } else if (in_effect == "fadein") {
    InitColor();
    SetAlpha(textContents, 0);
    SetAlpha(textName, 0);
    SetAlpha(nametag, 0);
    if (imageOutline) imageOutline->SetColor(WithAlpha(ColorOutline, 0));
    bubble.SetActive(true);
    FadeTo(imageBubble, ColorFill.a, kFadeSeconds);
    // Ends at the alpha of the entry's own colour, so a translucent outline does not turn opaque.
    FadeTo(imageOutline, ColorOutline.a, kFadeSeconds);
    FadeTo(nametag, 1, kFadeSeconds);
    FadeTo(textName, 1, kFadeSeconds);
    FadeTo(imageTail, 1, kFadeSeconds);
    FadeTo(emoticon, 1, kFadeSeconds);
    FadeTo(textContents, 1, kFadeSeconds);
  } else if (in_effect == "shake") {
    bubble.SetActive(true);
    tween::PunchRotation(bubble, {0, 0, kShakeDegrees}, kShakeSeconds, kShakeVibrato, 1);
  } else {
    // Every effect name not handled above ends up here, and pops up from nothing with a slight
    // overshoot before it settles.
    bubble.SetLocalScale({0, 0, 0});
    bubble.SetActive(true);
    tween::Scale(bubble, tweenLocalScale, kPopInSeconds).SetEase(tween::Ease::OutBack);
  }
}

void GameBubbleCtrl::OffBubble(bool immediate) {
  if (needDelayShow) {
    needDelayShow = false;
    return;
  }
  if (!rtransform) rtransform = node();
  // Skips both the hold count and the out effect.
  if (immediate) {
    Hide();
    return;
  }
  // Each call uses up one hold: with a count of 2 the bubble survives two calls and leaves on the
  // third.
  if (holdingCount > 0) {
    --holdingCount;
    return;
  }
  if (out_effect == "fadeout") {
    InitColor();
    auto* body = FadeTo(imageBubble, 0, kFadeSeconds);
    FadeTo(imageOutline, 0, kFadeSeconds);
    FadeTo(nametag, 0, kFadeSeconds);
    FadeTo(textName, 0, kFadeSeconds);
    FadeTo(imageTail, 0, kFadeSeconds);
    FadeTo(imageTailOutline, 0, kFadeSeconds);
    FadeTo(emoticon, 0, kFadeSeconds);
    FadeTo(textContents, 0, kFadeSeconds);
    FadeTo(imageShadow, 0, kFadeSeconds);
    // All the fades last equally long, so the body's completion stands for the whole bubble.
    // Without a body nothing would report the end, so the bubble is hidden at once.
    if (body)
      body->OnComplete(engine::Callback(*this, [this] { Hide(); }));
    else
      Hide();
  } else if (out_effect == "scaledown") {
    // The scale is left at zero afterwards; InitBubble restores it before the next line.
    tween::Scale(*rtransform, glm::vec3(0), kScaleDownSeconds).OnComplete(engine::Callback(*this, [this] { Hide(); }));
  } else {
    Hide();
  }
}

// Only deactivates the node; colours and scale stay as the effect left them until the next
// InitBubble.
void GameBubbleCtrl::Hide() {
  if (rtransform) rtransform->SetActive(false);
}

// A speaker who is the current one on stage gets "double" with two or more models standing, else
// "normal", even if the row has an emoticon. For the others the emoticon decides, and the reverse
// flag matters only together with one.
std::string GameBubbleCtrl::GetBubbleVariation() {
  if (speaker.empty()) {
    engine::log::Warning("speaker is empty");
    return "normal";
  }
  GameManager* game = GameManager::main.Get();
  isStandingSpeak = game && game->CompareWithCurrentSpeaker(speaker);
  if (isStandingSpeak) return game->CheckModelStanding() >= 2 ? "double" : "normal";
  if (!emoticon_expression.empty()) return bubbleReverse > 0 ? "reverse_emoticon" : "emoticon";
  return "normal";
}

}  // namespace Vorlane
