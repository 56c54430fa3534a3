/*
 * Loads one sound clip, starting from the constructor. The row's fields give a catalogue key; when
 * there is none, or the catalogue cannot supply an audio clip, MountSound tries the cache and then
 * the download. Each route ends in Complete, which records the outcome and calls the owner back.
 */
#include "game/script/mounts/ScriptSoundMount.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/MountSteps.h"

namespace Vorlane {

using engine::audio::AudioClip;
using engine::audio::AudioFormat;

ScriptSoundMount::ScriptSoundMount(std::string type_, const engine::Json& j, engine::Callback cb)
    : OnMountCompleted(std::move(cb)), template_(std::move(type_)), resourceData(j) {
  sound_id = SystemManager::GetJsonNodeString(j, SOUND_ID);
  sound_name = SystemManager::GetJsonNodeString(j, "sound_name");
  sound_url = SystemManager::GetJsonNodeString(j, "sound_url");
  sound_key = SystemManager::GetJsonNodeString(j, "sound_key");
  volume = SystemManager::GetJsonNodeFloat(j, GAME_VOLUME);
  type = SystemManager::GetJsonNodeString(j, SOUND_TYPE);

  auto extension = mount::ExtensionIn(sound_key, {".mp3", ".wav", ".ogg"});
  std::string folder = template_ == "voice" ? "voice/voice/"
                       : template_ == "bgm" ? "sound/bgm/"
                       : template_ == "se"  ? "sound/se/"
                                            : "";
  // The extension comes from the storage key but the file name from sound_name: type "bgm", name
  // "rain" and a key ending in ".mp3" give "sound/bgm/rain.mp3". An unknown type or extension
  // gives no key.
  addressableKey = folder.empty() || extension.empty() ? "" : folder + sound_name + extension;
  if (addressableKey.empty()) {
    // With the bytes in the cache this completes at once, so the callback can run before the
    // constructor returns and must not rely on the owner having stored the new object.
    MountSound();
    return;
  }
  mount::LoadFromCatalog(
      *this, addressableKey, sound_name, false,
      [this](const engine::catalog::AssetHandle& handle) {
        auto clip = handle.Result()->As<AudioClip>();
        // An asset of another type is treated like a miss and falls back to the cache.
        if (!clip) {
          MountSound();
          return;
        }
        isAddressable = true;
        mountedAddressable = handle;
        audioClip = clip;
        Complete(true);
      },
      [this] { MountSound(); });
}

std::shared_ptr<AudioClip> ScriptSoundMount::Decode(std::span<const uint8_t> bytes, bool upperCaseMp3) const {
  // Matches anywhere in the key, not just at its end, and the first of mp3, wav and ogg wins.
  // Capital "MP3" counts only for cached bytes, where the caller passes true.
  auto has = [&](std::string_view part) { return sound_key.find(part) != std::string::npos; };
  AudioFormat format;
  if (has("mp3") || (upperCaseMp3 && has("MP3")))
    format = AudioFormat::Mp3;
  else if (has("wav"))
    format = AudioFormat::Wav;
  else if (has("ogg"))
    format = AudioFormat::OggVorbis;
  else
    return nullptr;
  // Music is long: it streams as it plays.
  auto kind = template_ == "bgm" ? AudioClip::Kind::Stream : AudioClip::Kind::Sample;
  return AudioClip::FromBytes(bytes, sound_name, kind, format);
}

void ScriptSoundMount::MountSound() {
  if (auto cached = mount::CacheRead(sound_key)) {
    bool known = !mount::ExtensionIn(sound_key, {".mp3", "MP3", ".wav", ".ogg"}).empty();
    audioClip = known ? Decode(*cached, true) : nullptr;
    // A key that names no format mounts without a clip, as the stage expects of it.
    if (audioClip || !known) {
      Complete(true);
      return;
    }
    engine::log::Error("cached sound {} does not decode; fetching it again", engine::store::Printable(sound_key));
    // Dropped so that the bad bytes are not read again; control then falls through to the
    // download, which writes a new entry.
    mount::CacheDrop(sound_key);
  }
  if (!mount::IsDownloadable(sound_url) || !engine::net::Client::Exists()) {
    engine::log::Error("Download failed : {}", sound_url);
    Complete(false);
    return;
  }
  // No download check and no resend: a sound that does not come is left out.
  auto request = engine::net::Request::Get(sound_url);
  engine::net::Client::Current().Send(
      request,
      engine::net::OnReply(*this, [this](const engine::net::RequestPtr& req, const engine::net::ResponsePtr& res) {
        bool ok = req->state() == engine::net::RequestState::Finished && res && res->IsSuccess();
        if (ok) {
          // Stored before decoding, so bytes that fail to decode are stored as well; the cache
          // path above drops such an entry when it meets one.
          mount::CacheWrite(sound_key, res->Bytes());
          audioClip = Decode(res->Bytes(), false);
          // Bytes that do not decode are no sound; a key that names no format mounts without a clip.
          bool known = !mount::ExtensionIn(sound_key, {"mp3", "wav", "ogg"}).empty();
          ok = audioClip != nullptr || !known;
        }
        if (!ok) engine::log::Error("Download failed : {}", sound_url);
        Complete(ok);
      }));
}

void ScriptSoundMount::DestroyAddressable() {
  if (!isMounted) return;
  if (isAddressable) mountedAddressable.Release();
  // Gives up only this mount's share; a clip still held elsewhere lives on.
  audioClip.reset();
}

void ScriptSoundMount::Complete(bool mounted) {
  if (completed) return;
  // Both flags are set before the callback, which can then read isMounted, and a nested call to
  // Complete returns at once.
  completed = true;
  isMounted = mounted;
  OnMountCompleted();
}

}  // namespace Vorlane
