/*
 * Runs a game world on bubble data generated here, so a test knows in advance which colour, size
 * and place a bubble should get. The constructor puts the generated master and set into the
 * fixture's detail, lets the caller alter it, builds the world and then the scene's bubbles, and
 * steps one frame before it takes the manager and adds the sprites. A test then makes a row with
 * Row, picks a bubble with Ring and passes both to Show.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Json.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Texture.h"
#include "game/script/ScriptRow.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/ViewGame.h"
#include "game/support/GameWorld.h"
#include "scenes/game/GameViews.h"

namespace vorlane::test {

// The story view's talk bubbles as the scene builds them, over the fixture project with a bubble set of
// this file's making: every template has its own fill colour ("F1" talk, "F2" whisper, ...), four sizes
// of widths 300, 460, 620 and 780, and positions 1 to 8 at x = 10 × pos, y = 100 × pos.
class BubbleStage {
 public:
  static constexpr const char* kTemplates[] = {"talk", "whisper", "feeling", "yell", "monologue", "speech"};
  static constexpr float kWidths[] = {300, 460, 620, 780};
  static constexpr float kHeights[] = {120, 170, 230, 320};

  // The digit is the place in kTemplates plus one: "feeling" sits at index 2 and gives "F3F0F0". A
  // name not in the list gives an empty string. The loop's 6 has to match the length of
  // kTemplates.
  static std::string FillOf(std::string_view template_) {
    for (int i = 0; i < 6; ++i)
      if (template_ == kTemplates[i]) return "F" + std::to_string(i + 1) + "F0F0";
    return "";
  }

  // The size must be 1 to 4, as size - 1 indexes kWidths and kHeights. Entry("whisper", 2, 3)
  // gives width 460, height 170, pos_x 30, pos_y 300 and fill F2F0F0. Some ids are strings and
  // others numbers, so a reader of the set meets both forms.
  static engine::Json Entry(std::string_view template_, int size, int pos) {
    engine::Json e;
    e["size"] = size;
    e["pos"] = std::to_string(pos);  // a numeric string reads like a number
    e["textarea_left"] = 30;
    e["textarea_right"] = 30;
    e["textarea_top"] = 24;
    e["textarea_bottom"] = 24;
    e["pos_x"] = 10 * pos;
    e["pos_y"] = 100 * pos;
    e["bubble_sprite_id"] = "1";
    e["outline_sprite_id"] = 2;
    e["scale_x"] = 1;
    e["scale_y"] = 1;
    e["tail_sprite_id"] = 3;
    e["tail_outline_sprite_id"] = "-1";
    e["tail_pos_x"] = -40;
    e["tail_pos_y"] = -80;
    e["tail_scale_x"] = 1;
    e["tail_scale_y"] = 1;
    e["reverse_tail_sprite_id"] = 4;
    e["reverse_tail_outline_sprite_id"] = "-1";
    e["reverse_tail_pos_x"] = 40;
    e["reverse_tail_pos_y"] = -80;
    e["reverse_tail_scale_x"] = -1;
    e["reverse_tail_scale_y"] = 1;
    e["emoticon_pos_x"] = -100;
    e["emoticon_pos_y"] = 60;
    e["emoticon_scale_x"] = 1;
    e["emoticon_scale_y"] = 1;
    e["emoticon_width"] = 0;
    e["emoticon_height"] = 0;
    e["font_color"] = "101010";
    e["fill_color"] = FillOf(template_);
    e["outline_color"] = "202020FF";
    e["custom_size_x"] = kWidths[size - 1];
    e["custom_size_y"] = kHeights[size - 1];
    e["tag_sprite_id"] = 5;
    e["tag_pos_x"] = -60;
    e["tag_pos_y"] = 70;
    return e;
  }

  // Entries run by size, then by position, 32 in all: size 2 at position 3 stands at index (2 - 1)
  // × 8 + (3 - 1) = 10.
  static engine::Json Group(std::string_view template_) {
    engine::Json group = engine::Json::array();
    for (int size = 1; size <= 4; ++size)
      for (int pos = 1; pos <= 8; ++pos) group.push_back(Entry(template_, size, pos));
    return group;
  }

  // The four variations of a template hold equal groups, so a test that must tell which one was
  // read has to alter one through the constructor's change function.
  static engine::Json Set() {
    engine::Json set = engine::Json::object();
    for (const char* name : kTemplates)
      for (const char* variation : {"normal", "emoticon", "reverse_emoticon", "double"})
        set[name][variation] = Group(name);
    return set;
  }

  static engine::Json Master() {
    return {{"bubbleID", 3},
            {"bubble_ver", 2},
            {"normal_font_size", 30},
            {"big_font_size", 40},
            {"tag_color_affect", 0},
            {"tag_follow_nametag_color", 1},
            {"tag_align_type", "left"},
            {"tag_textarea_left", 10},
            {"tag_textarea_right", -10},
            {"tag_textarea_top", -4},
            {"tag_textarea_bottom", 4},
            {"bubble_type", "body"}};
  }

  // A picture of a plain colour, as a bubble sprite.
  static engine::gfx::SpritePtr Sprite(int width, int height) {
    engine::gfx::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Four bytes a pixel, all 255, make opaque white. The cast comes first so that the product is
    // not worked out in int.
    bitmap.pixels.assign(size_t(width) * height * 4, 255);
    return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(std::move(bitmap)), {8, 8, 8, 8});
  }

  // The detail may be changed before the store builds it (another set, another master).
  explicit BubbleStage(std::function<void(engine::Json&)> change = {}, std::string language = "EN") {
    world.system->currentAppLanguageCode = language;
    engine::Json detail = GameWorld::Fixture();
    detail["bubbleMaster"] = Master();
    detail["bubbleSet"] = Set();
    // Runs after Master and Set are in place, so it can replace or edit them as well as the
    // fixture's own data.
    if (change) change(detail);
    world.Build(std::move(detail));
    {
      engine::BuildScope scope;
      engine::Node& canvas = world.frames.root().AddChild("Canvas");
      canvas.Add<engine::gfx::Canvas>();
      engine::Node& viewNode = canvas.AddChild("ViewGame");
      viewNode.Stretch();
      view = viewNode.Add<Vorlane::ViewGame>();
      Vorlane::scenes::BuildTalkBubbles(viewNode, *view);
      Vorlane::scenes::BuildPhoneBubbles(viewNode, *view);
      engine::Node& voice = canvas.AddChild("Voice");
      voiceSource = voice.Add<engine::audio::AudioSource>();
      auto channel = voice.Add<Vorlane::GameSoundCtrl>();
      channel->audioSource = voiceSource;
      world.game->SoundGroup[1] = channel;
    }
    world.frames.Step();
    manager = Vorlane::BubbleManager::main;
    // These are the ids that Entry names. Each sprite has its own size, from 41 × 31 for "1" to 45
    // × 35 for "5", so the size tells which one a bubble took.
    for (int id = 1; id <= 5; ++id) manager->AddBubbleSprite(std::to_string(id), Sprite(40 + id, 30 + id));
  }

  // A row of the given columns; the template defaults to "talk" and the text to a short line.
  std::unique_ptr<Vorlane::ScriptRow> Row(engine::Json columns) {
    // Only absent columns are filled in: an empty script_data given by the test stays empty.
    if (!columns.contains("template")) columns["template"] = "talk";
    if (!columns.contains("script_data")) columns["script_data"] = "Hello there";
    if (!columns.contains("speaker")) columns["speaker"] = "Ari";
    return std::make_unique<Vorlane::ScriptRow>(0, columns);
  }

  Vorlane::GameBubbleCtrl& Ring(int i) { return *view->ListBubbles.at(i); }

  // Shows the row in ring bubble 0 and says how often its callback ran.
  int Show(Vorlane::GameBubbleCtrl& bubble, const Vorlane::ScriptRow& row) {
    int calls = 0;
    bubble.ShowBubble(row, engine::Callback::Free([&calls] { ++calls; }));
    return calls;
  }

  // Declared first and so destroyed last, after the references below it.
  GameWorld world;
  engine::Ref<Vorlane::ViewGame> view;
  engine::Ref<Vorlane::BubbleManager> manager;
  engine::Ref<engine::audio::AudioSource> voiceSource;
};

}  // namespace vorlane::test
