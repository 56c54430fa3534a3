#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/catalog/Catalog.h"
#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace Vorlane {

// Brings one piece of music ("bgm"), voice ("voice") or sound effect ("se") into memory: from the
// catalogue, else the cache under its storage key, else by address. The storage key's extension names
// the audio format. Calls OnMountCompleted once, mounted or not.
class ScriptSoundMount : public engine::Object {
 public:
  static constexpr std::string_view SOUND_ID = "sound_id";
  static constexpr std::string_view GAME_VOLUME = "game_volume";
  static constexpr std::string_view SOUND_TYPE = "sound_type";

  // One element of the page's "bgm", "voice" or "se" list, or a lobby talk line; loading starts at once.
  ScriptSoundMount(std::string type, const engine::Json& j, engine::Callback cb);

  // Lets the clip go.
  void DestroyAddressable();

  engine::Callback OnMountCompleted;
  std::shared_ptr<engine::audio::AudioClip> audioClip;
  std::string sound_id;
  std::string template_;
  std::string sound_name;  // the name the channels play it under
  std::string speaker;     // never filled
  std::string sound_url;
  std::string sound_key;
  engine::Json resourceData;
  bool isMounted = false;
  float volume = 0;  // kept with the mount; the channels do not apply it
  std::string type;  // "voice" or "se": the channel a non-music sound goes to
  bool isAddressable = false;
  std::string addressableKey;
  engine::catalog::AssetHandle mountedAddressable;

 private:
  // The cache, else the download.
  void MountSound();
  // Decodes the bytes as the key's extension says; an unknown extension gives no clip.
  std::shared_ptr<engine::audio::AudioClip> Decode(std::span<const uint8_t> bytes, bool upperCaseMp3) const;
  void Complete(bool mounted);

  bool completed = false;
};

}  // namespace Vorlane
