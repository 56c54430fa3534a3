#pragma once

#include <string>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/MotionClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// The content catalogue's test: each button runs one catalogue operation on the scene's keys and logs
// how it went. Nothing happens on start or per frame.
class AddressableManager : public engine::Component {
 public:
  // Where the dependencies that OnClickDownloadBundle fetches are filed.
  static constexpr const char* kDependencyKey = "57";
  static constexpr float kInstanceScale = 5;

  engine::Ref<engine::gfx::Image> image;
  engine::gfx::SpritePtr sprite;
  std::string assetKey;
  engine::Ref<engine::Node> modelParent;
  engine::Ref<engine::Node> loadedObject;  // the instance last made
  engine::Ref<engine::rig::ClipPlayer> modelAnim;
  std::string modelName;
  std::vector<engine::rig::ClipPtr> ListClips;  // of the loaded model

  // Loads the catalogue from the content server's fixed address and logs the status.
  void OnClickUpdateCatalog();
  // Asks where the assets of assetKey are, and logs the status and their number.
  void OnClickBundleCheck();
  // Makes an instance of modelName, five times its size, and takes its clips.
  void OnClickLoadBundle();
  // Logs the download size of assetKey; when something is missing, downloads the dependencies of "57".
  void OnClickDownloadBundle();
  // Plays a clip of the loaded model chosen at random, looping.
  void OnClickPlayAnimation();

 private:
  engine::Routine BundleCheck();
  void OnInstance(const engine::catalog::InstanceHandle& handle);
};
