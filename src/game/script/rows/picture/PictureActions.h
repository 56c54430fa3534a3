#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowCompletion.h"
#include "game/story/records/LiveResourceData.h"

namespace engine::gfx {
class Image;
}

namespace Vorlane {

class GameSpriteCtrl;
class ScriptLiveMount;
class ScriptRow;
class StaticImageData;

// The entry and exit effects of pictures, by their script words.
namespace picture_effect {
inline constexpr const char* kFadeIn = "fadein";
inline constexpr const char* kShake = "shake";
inline constexpr const char* kScaleUp = "scaleup";
inline constexpr const char* kScaleDown = "scaledown";
inline constexpr const char* kFadeOut = "fadeout";
inline constexpr const char* kNone = "none";
inline constexpr float kFadeSeconds = 0.4f;
inline constexpr float kImageSeconds = 0.2f;       // shake and scale-up of a minicut
inline constexpr float kLiveObjectSeconds = 0.3f;  // shake and scale-up of a live object
inline constexpr float kScaleDownSeconds = 0.2f;
inline constexpr float kShakeDegrees = 20;
inline constexpr int kShakeVibrato = 40;
}  // namespace picture_effect

// "illust" and "live_illust": a full-screen illustration, still or live. The stage is cleared under a
// black cover; a still picture rises from black in two seconds and the row completes when it is lit.
// Seen for the first time, it is unlocked in the gallery, also while skipping.
class RowActionIllust : public IRowAction {
 public:
  static constexpr float kFadeInSeconds = 2.0f;
  RowActionIllust(ScriptRow& row, std::string type) : scriptRow(row), callback(row), template_(std::move(type)) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Ref<GameSpriteCtrl> gameSprite;
  std::shared_ptr<ScriptLiveMount> liveImage;
  std::shared_ptr<StaticImageData> imageData;
  std::vector<LiveResourceData> listLiveResources;

 private:
  RowCompletion callback;
  std::string template_;
  void CloseProcess();
  void OnTween();
};

// "image": a minicut over the scene, with its entry effect; the row then waits for a tap.
class RowActionImage : public IRowAction {
 public:
  explicit RowActionImage(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  engine::Ref<engine::gfx::Image> gameSprite;
  std::string in_effect;

 private:
  RowCompletion callback;
  void Finish();
};

// "live_object": an animated object over the scene; the row completes a few seconds after its entry
// effect (the control value, else three) and then waits for a tap.
class RowActionLiveObject : public IRowAction {
 public:
  static constexpr int kDefaultDelaySeconds = 3;
  explicit RowActionLiveObject(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow& scriptRow;
  std::shared_ptr<ScriptLiveMount> liveObject;
  std::string in_effect;
  int delayTime = kDefaultDelaySeconds;

 private:
  RowCompletion callback;
  void Finish();
  static void CompleteLater(const RowCompletion& done, int autoplay, int delay);
};

// "image_remove": takes off whichever of minicut and live object shows, after its exit effect. It does
// not wait for a tap.
class RowActionImageRemove : public IRowAction {
 public:
  explicit RowActionImageRemove(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  std::string out_effect;

 private:
  RowCompletion callback;
  void Finish();
};

// "live_object_remove": the same behaviour under its own name.
class RowActionLiveObjectRemove : public RowActionImageRemove {
 public:
  using RowActionImageRemove::RowActionImageRemove;
};

void RegisterPictureActions();

}  // namespace Vorlane
