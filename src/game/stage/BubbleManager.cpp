/*
 * Supplies the settings, sizes and positions of talk bubbles and builds a layout entry where the
 * project has none. Start copies the project's master values into fields. To size a line,
 * SetFakeBubbles lays it out in the measuring bubbles and GetCurrentAdjustmentSize then picks the
 * first that holds it, so the two must be called in that order. The position counters live in the
 * shared main instance: a read wraps them, an increase moves them on. BuiltInEntry needs no
 * instance and combines a template's look with the size and position tables.
 */
#include "game/stage/BubbleManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// Size classes and positions of the built-in layouts, in canvas units from the story view's centre.
// They match the sample's so that a line in a built-in bubble stands where the project's would.
struct BuiltInSize {
  float width, height;
};
// Indexed by size class minus one: class 2 is 520 wide and 190 high.
constexpr std::array<BuiltInSize, 4> kBuiltInSizes{{{360, 150}, {520, 190}, {680, 240}, {780, 320}}};
struct BuiltInPos {
  float x, y, tail;  // tail: where the tail leaves the bottom edge, as a fraction of the half width
};
// Indexed by position minus one. Places 1 to 3 form the lower row, 4 to 6 the upper one; a tail of
// 0 leaves from the middle.
constexpr std::array<BuiltInPos, 6> kBuiltInPositions{
    {{-150, 250, -0.35f}, {0, 250, 0}, {150, 250, 0.35f}, {0, 420, 0}, {-120, 480, -0.3f}, {120, 480, 0.3f}}};
constexpr float kBuiltInEmoticonSize = 96;
constexpr float kBuiltInTagInset = 96;

struct BuiltInLook {
  std::string_view kind;  // the art: round, whisper, cloud, spike, box
  std::string_view font, fill, outline;
  float padding;
  bool tail, nametag;
};

// Several templates share one kind of art, and an unknown template gets the round look. The
// returned views point at string literals, so they stay valid after the call.
BuiltInLook LookOf(std::string_view template_) {
  if (template_ == "whisper") return {"whisper", "5A5070", "F4EFF8", "8A80A0", 30, true, true};
  if (template_ == "feeling" || template_ == "phone_partner")
    return {"cloud", "3A3350", "EEF1FA", "6A7AA0", 34, true, true};
  if (template_ == "yell") return {"spike", "1E1420", "FFF1D6", "B4462E", 40, true, true};
  if (template_ == "monologue") return {"cloud", "F6EEDD", "2C3455E6", "C9B98A", 34, true, false};
  if (template_ == "speech") return {"box", "2B2233", "FFFDF7", "B08A3E", 30, true, true};
  return {"round", "2B2233", "FFF8EE", "3A2F4A", 28, true, true};
}

}  // namespace

void BubbleManager::Start() {
  bubbleMaster = StoryManager::main ? StoryManager::main->currentBubbleMasterJson : engine::Json();
  normalFontSize = SystemManager::GetJsonNodeInt(bubbleMaster, "normal_font_size");
  BigFontSize = SystemManager::GetJsonNodeInt(bubbleMaster, "big_font_size");
  // Arabic text is set smaller by a fixed step: a project size of 28 becomes 24.
  if (SystemManager::CurrentLanguage() == "AR") {
    normalFontSize -= kArabicFontReduction;
    BigFontSize -= kArabicFontReduction;
  }
  isTagColorAffect = SystemManager::GetJsonNodeBool(bubbleMaster, "tag_color_affect");
  isTagFollowNametagColor = SystemManager::GetJsonNodeBool(bubbleMaster, "tag_follow_nametag_color");
  tagAlignType = SystemManager::GetJsonNodeString(bubbleMaster, "tag_align_type");
  tagTextareaLeft = SystemManager::GetJsonNodeInt(bubbleMaster, "tag_textarea_left");
  tagTextareaRight = SystemManager::GetJsonNodeInt(bubbleMaster, "tag_textarea_right");
  tagTextareaTop = SystemManager::GetJsonNodeInt(bubbleMaster, "tag_textarea_top");
  tagTextareaBottom = SystemManager::GetJsonNodeInt(bubbleMaster, "tag_textarea_bottom");
  bubbleType = SystemManager::GetJsonNodeString(bubbleMaster, "bubble_type");
  // The factor is nonzero only for half-line bubbles, so it depends on bubbleType having been read
  // just before.
  bubbleInitFactor = bubbleType == HALF_LINE ? kHalfInitFactor : 0;
}

engine::gfx::SpritePtr BubbleManager::GetBubbleSprite(const std::string& id) const {
  // A lookup with find leaves the dictionary unchanged; indexing would file an empty sprite, and
  // AddBubbleSprite would then keep that instead of the real one.
  auto found = DictBubbleSprites.find(id);
  return found != DictBubbleSprites.end() ? found->second : nullptr;
}

void BubbleManager::ShowFakeBubbles(bool flag) {
  for (auto& bubble : FakeBubbles)
    if (bubble) bubble->node().SetActive(flag);
}

void BubbleManager::SetFakeBubbles(const ScriptRow& row) {
  for (size_t i = 0; i < FakeBubbles.size(); ++i)
    if (FakeBubbles[i]) FakeBubbles[i]->SetFakeBubble(row, static_cast<int>(i) + 1);
}

// The first bubble that is not truncated wins, which gives the smallest size only because the list
// is in size order. If sizes 1 and 2 are truncated and 3 is not, the result is 3. Empty slots are
// skipped.
int BubbleManager::GetCurrentAdjustmentSize() const {
  for (size_t i = 0; i < FakeBubbles.size(); ++i)
    if (FakeBubbles[i] && !FakeBubbles[i]->IsTextTruncated()) return static_cast<int>(i) + 1;
  return kLargestSize;
}

engine::text::HAlign BubbleManager::GetTagAlign() const {
  if (tagAlignType == "left") return engine::text::HAlign::Left;
  if (tagAlignType == "right") return engine::text::HAlign::Right;
  return engine::text::HAlign::Center;
}

int BubbleManager::GetDefaultBubbleTalkPosIndex() {
  if (!main) return kFirstTalkPos;
  // The wrap happens on reading and is written back: after position 6 the counter stands at 7, and
  // the next read turns it into 4, not 1. The lower places are thus used only on the first round.
  if (main->defaultTalkPos > kLastDefaultPos) main->defaultTalkPos = kFirstCenterPos;
  return main->defaultTalkPos;
}

int BubbleManager::GetDefaultBubbleCenterPosIndex() {
  if (!main) return kFirstCenterPos;
  // This counter already starts at 4, so it cycles through 4, 5 and 6.
  if (main->defaultFeelingPos > kLastDefaultPos) main->defaultFeelingPos = kFirstCenterPos;
  return main->defaultFeelingPos;
}

void BubbleManager::IncreaseBubbleTalkPosIndex() {
  if (main) ++main->defaultTalkPos;
}

void BubbleManager::IncreaseBubbleCenterPosIndex() {
  if (main) ++main->defaultFeelingPos;
}

engine::gfx::SpritePtr BubbleManager::GetForPhoneSprite(int size) const {
  // Sizes 0 and 1 both give the first sprite; a size beyond the list gives null.
  size_t index = size <= 0 ? 0 : static_cast<size_t>(size - 1);
  return index < partnerBubbleSprites.size() ? partnerBubbleSprites[index] : nullptr;
}

glm::vec2 BubbleManager::GetRandomPos(glm::vec2 pos) {
  auto& random = engine::Chance();
  return {pos.x + static_cast<float>(random.Range(-10, 11)), pos.y + static_cast<float>(random.Range(-10, 11))};
}

// The name tag is one sprite for all templates. Other parts are filed by kind, so the tail of
// "yell" is "builtin/spike/tail".
std::string BubbleManager::BuiltInSpriteId(std::string_view template_, std::string_view part) {
  if (part == "tag") return "builtin/tag";
  return "builtin/" + std::string(LookOf(template_).kind) + "/" + std::string(part);
}

engine::Json BubbleManager::BuiltInEntry(std::string_view template_, std::string_view variation, int size, int pos) {
  const BuiltInLook look = LookOf(template_);
  // The clamps guard the table lookups only: position 9 is drawn at place 6, yet the entry below
  // still reports the size and position asked for.
  const BuiltInSize box = kBuiltInSizes[std::clamp(size, 1, 4) - 1];
  const BuiltInPos at = kBuiltInPositions[std::clamp(pos, 1, 6) - 1];
  const bool withEmoticon = variation == "emoticon" || variation == "reverse_emoticon";
  const bool reverse = variation == "reverse_emoticon";
  const float height = box.height * (variation == "double" ? 1.45f : 1.0f);
  // A line beyond the six places of the layouts stands at the place its number wraps to.
  const float emoticonRoom = withEmoticon ? kBuiltInEmoticonSize * 0.8f : 0;
  // The tail's offset is measured from the bubble's centre. For size 2 at position 1 it is -0.35 *
  // 520 / 2 = -91 across and -190 / 2 - 18 = -113 down.
  const float tailX = at.tail * box.width / 2;
  const float tailY = -height / 2 - 18;
  auto id = [&](std::string_view part) { return BuiltInSpriteId(template_, part); };

  engine::Json e;
  e["size"] = size;
  e["pos"] = pos;
  // A cloud's puffs and a burst's spikes reach in from the edges: the text keeps clear of them.
  const float sideShare = look.kind == "cloud" ? 0.17f : look.kind == "spike" ? 0.13f : 0;
  const float capShare = look.kind == "cloud" ? 0.23f : look.kind == "spike" ? 0.12f : 0;
  // The larger of fixed padding and share of the box wins. A size 2 "feeling" cloud gets 520 *
  // 0.17 = 88.4 at the sides instead of 34; a round bubble has no share and keeps its 28.
  const float side = std::max(look.padding, box.width * sideShare);
  const float cap = std::max(look.padding * 0.8f, height * capShare);
  // Room is added only on the side where the emoticon stands: left normally, right when reversed.
  // A round bubble then gets 28 + 76.8 = 104.8 there.
  e["textarea_left"] = side + (withEmoticon && !reverse ? emoticonRoom : 0);
  e["textarea_right"] = side + (reverse ? emoticonRoom : 0);
  e["textarea_top"] = cap;
  e["textarea_bottom"] = cap;
  e["pos_x"] = at.x;
  e["pos_y"] = at.y;
  e["bubble_sprite_id"] = id("body");
  e["outline_sprite_id"] = id("outline");
  e["scale_x"] = 1;
  e["scale_y"] = 1;
  e["tail_sprite_id"] = look.tail ? id("tail") : "-1";
  e["tail_outline_sprite_id"] = look.tail ? id("tail_outline") : "-1";
  e["tail_pos_x"] = tailX;
  e["tail_pos_y"] = tailY;
  // The tail art is mirrored when it leans left. The reverse entries below flip both offset and
  // scale, so a tail at -91 with scale -1 becomes one at 91 with scale 1.
  e["tail_scale_x"] = at.tail < 0 ? -1 : 1;
  e["tail_scale_y"] = 1;
  e["reverse_tail_sprite_id"] = e["tail_sprite_id"];
  e["reverse_tail_outline_sprite_id"] = e["tail_outline_sprite_id"];
  e["reverse_tail_pos_x"] = -tailX;
  e["reverse_tail_pos_y"] = tailY;
  e["reverse_tail_scale_x"] = at.tail < 0 ? 1 : -1;
  e["reverse_tail_scale_y"] = 1;
  const float emoticonSize = withEmoticon ? kBuiltInEmoticonSize : 0;
  // The emoticon sits on the top corner, pulled inward by 0.3 of its size: for size 2 that is 260
  // - 28.8 = 231.2, negative on the left and positive when reversed.
  e["emoticon_pos_x"] = (box.width / 2 - emoticonSize * 0.3f) * (reverse ? 1 : -1);
  e["emoticon_pos_y"] = height / 2;
  e["emoticon_scale_x"] = 1;
  e["emoticon_scale_y"] = 1;
  e["emoticon_width"] = static_cast<int>(emoticonSize);
  e["emoticon_height"] = static_cast<int>(emoticonSize);
  e["font_color"] = look.font;
  e["fill_color"] = look.fill;
  e["outline_color"] = look.outline;
  e["custom_size_x"] = box.width;
  e["custom_size_y"] = height;
  // Looks without a name tag, here the monologue, get no tag keys at all, so readers of the entry
  // must cope with their absence.
  if (look.nametag) {
    // A text id keeps the name tag's built-in sprite apart from the project's numbered ones.
    e["tag_sprite_id"] = -1;
    e["tag_pos_x"] = -box.width / 2 + kBuiltInTagInset;
    e["tag_pos_y"] = height / 2 + 6;
  }
  return e;
}

}  // namespace Vorlane
