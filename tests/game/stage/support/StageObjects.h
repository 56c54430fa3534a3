#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "support/LogGuard.h"

namespace vorlane::test {

// The stage's scene objects as the story scene gives them to the driver, small: a ring of two
// background holders, a pool of `illusts` illustration holders, the default pictures, the cover, the
// minicut and live-object pictures on a canvas, and the three sound channels.
struct StageObjects {
  static constexpr int kRing = 2;

  explicit StageObjects(Vorlane::GameManager& game, int illusts = 2) {
    engine::BuildScope scope;
    auto& root = game.node().AddChild("Stage");
    auto holder = [&root](const std::string& name) {
      auto& node = root.AddChild(name);
      auto ctrl = node.Add<Vorlane::GameSpriteCtrl>();
      ctrl->spriteRenderer = node.Add<engine::gfx::SpriteRenderer>();
      node.SetActive(false);
      return ctrl;
    };
    game.defaultBG = holder("DefaultBG");
    game.defaultBG->InitSprite(Sprite(900, 1600, "default"), "DEFAULT", 1);
    for (int i = 0; i < kRing; ++i) game.PoolSpriteBG.push_back(holder("BG" + std::to_string(i)));
    for (int i = 0; i < illusts; ++i) game.PoolIllust.push_back(holder("Illust" + std::to_string(i)));

    auto& canvas = root.AddChild("Canvas");
    canvas.Add<engine::gfx::Canvas>();
    auto image = [&canvas](const char* name) {
      auto& node = canvas.AddChild(name);
      node.SetActive(false);
      return node.Add<engine::gfx::Image>();
    };
    game.currentMinicut = image("Minicut");
    game.illustCover = image("Cover");
    game.defaultMinicutSprite = Sprite(56, 40, "missing");
    game.liveObjectTexture = canvas.AddChild("LiveObjectTexture").Add<engine::gfx::RawImage>();

    for (int i = 0; i < Vorlane::GameManager::kSoundGroupCount; ++i) {
      auto& channel = root.AddChild("Channel" + std::to_string(i));
      auto ctrl = channel.Add<Vorlane::GameSoundCtrl>();
      ctrl->audioSource = channel.Add<engine::audio::AudioSource>();
      game.SoundGroup[i] = ctrl;
    }
  }

  // A plain picture of that pixel size.
  static engine::gfx::SpritePtr Sprite(int width, int height, const std::string& name) {
    engine::gfx::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(size_t(width) * height * 4, 255);
    return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(std::move(bitmap), name), {0, 0, 0, 0}, name);
  }

  // A loaded picture as the page registers it; without a size, one whose sprite cannot be made.
  static std::shared_ptr<Vorlane::ScriptImageMount> Picture(const std::string& type, const std::string& name,
                                                            int width = 0, int height = 0, float scale = 1) {
    LogCapture quiet;  // made blank, then filled in by hand
    auto mount = std::make_shared<Vorlane::ScriptImageMount>("none", name, engine::Callback());
    mount->template_ = type;
    mount->imageKey = name + ".png";
    mount->gameScale = scale;
    mount->isMounted = true;
    if (width > 0) {
      mount->sprite = Sprite(width, height, name);
      mount->texture = mount->sprite->texture;
    }
    return mount;
  }

  // A loaded sound of that length, as the page registers it.
  static std::shared_ptr<Vorlane::ScriptSoundMount> Sound(const std::string& name, float seconds) {
    LogCapture quiet;  // made without an address, then given its clip by hand
    auto mount = std::make_shared<Vorlane::ScriptSoundMount>("se", engine::Json::object(), engine::Callback());
    mount->sound_name = name;
    mount->audioClip = engine::audio::AudioClip::Silent(name, seconds);
    mount->isMounted = true;
    return mount;
  }
};

}  // namespace vorlane::test
