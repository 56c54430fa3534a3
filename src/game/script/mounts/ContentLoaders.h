#pragma once

namespace engine::catalog {
class Catalog;
}

namespace Vorlane {

// Teaches the content catalogue the asset types that the mounts load: "texture" (pictures, also the
// one-picture sprite atlases of backgrounds, minicuts and illustrations), "audio" (music streams,
// voices and effects are samples) and "model" (rigged models, built from the model file and the files
// beside it). Called once at start-up, after the catalogue is made.
void RegisterContentLoaders(engine::catalog::Catalog& catalog);

}  // namespace Vorlane
