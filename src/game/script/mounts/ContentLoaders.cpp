#include "game/script/mounts/ContentLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/catalog/Catalog.h"
#include "engine/gfx/Texture.h"
#include "engine/rig/ModelAsset.h"

namespace Vorlane {

using engine::catalog::AssetData;

void RegisterContentLoaders(engine::catalog::Catalog& catalog) {
  // A background takes tens of milliseconds to decode, more than a frame: it is decoded off the main
  // thread, and the page's loading screen goes on moving meanwhile.
  catalog.RegisterLoader("texture", [](const AssetData& data) -> std::any {
    return engine::catalog::OffThread{[bytes = engine::catalog::Bytes(data.bytes.begin(), data.bytes.end()),
                                       key = data.entry.key, share = engine::gfx::Texture::ScreenShare()] {
      auto texture = engine::gfx::Texture::FromBytes(bytes, key, share);
      return texture ? std::any(texture) : std::any();
    }};
  });
  catalog.RegisterLoader("audio", [](const AssetData& data) -> std::any {
    // Music is long and plays alone: it streams; voices and effects are decoded whole.
    auto kind = data.entry.key.starts_with("sound/bgm/") ? engine::audio::AudioClip::Kind::Stream
                                                         : engine::audio::AudioClip::Kind::Sample;
    std::string name = data.entry.key.substr(data.entry.key.rfind('/') + 1);
    auto clip = engine::audio::AudioClip::FromBytes(data.bytes, name.substr(0, name.rfind('.')), kind);
    return clip ? std::any(clip) : std::any();
  });
  catalog.RegisterTypeBuilder("model", [](engine::Node& parent, const AssetData& data) {
    std::string_view text(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size());
    engine::rig::FileReader beside = [read = data.readRelative](const std::string& path) { return read(path); };
    return engine::rig::BuildModel(parent, text, beside, data.entry.path);
  });
}

}  // namespace Vorlane
