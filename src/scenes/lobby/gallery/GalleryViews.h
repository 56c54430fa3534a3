#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::gfx {
class RenderTexture;
}

// The builders of the gallery family: the whole collection, the standing character's memories and
// one entry full screen.
namespace Vorlane::scenes {

engine::Ref<engine::Node> BuildViewGallery(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewMemory(engine::Node& canvas);
// `live` is what the gallery camera films of a live illustration or live object.
engine::Ref<engine::Node> BuildViewIllustDetail(engine::Node& canvas, std::shared_ptr<engine::gfx::RenderTexture> live);

}  // namespace Vorlane::scenes
