#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::gfx {
class RenderTexture;
}

// The builders of the gallery family: the whole collection, the standing character's memories and
// one entry full screen.
namespace Vorlane {
class EndingColCtrl;
class MemoryColCtrl;
}  // namespace Vorlane

namespace Vorlane::scenes {

// One slot of a memory grid and of an ending grid, for the views that show them (the gallery, the
// memories, the character data view).
engine::Ref<MemoryColCtrl> MemorySlot(engine::Node& grid);
engine::Ref<EndingColCtrl> EndingSlot(engine::Node& grid);

engine::Ref<engine::Node> BuildViewGallery(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewMemory(engine::Node& canvas);
// `live` is what the gallery camera films of a live illustration or live object.
engine::Ref<engine::Node> BuildViewIllustDetail(engine::Node& canvas, std::shared_ptr<engine::gfx::RenderTexture> live);

}  // namespace Vorlane::scenes
