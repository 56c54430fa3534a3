#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gfx/BoxTrigger.h"
#include "engine/gfx/Sprite.h"
#include "engine/rig/ClipPlayer.h"
#include "engine/rig/MotionClip.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "engine/scene/Component.h"

namespace engine::gfx {
class RawImage;
class SpriteRenderer;
}  // namespace engine::gfx

namespace Vorlane {

class DefaultCharacterInfo;
class ScriptRow;

// A character on the story stage or in the lobby: the component on the wrapper object that a model
// mount makes, holding the model and the motions it can play. On stage it enters (a slide or a fade),
// talks, listens, is pushed aside and leaves; each of the three model layers ("Model-L", "Model-C",
// "Model-R") is drawn into one image of the story view, and the character's image is always that of
// its layer. The lobby uses PlayLobbyAnimation and StopAnimation only.
class GameModelCtrl : public engine::Component {
 public:
  static constexpr int kDefaultTallGrade = 3;
  static constexpr float fadeTime = 0.4f;
  static constexpr float slideTime = 0.7f;
  static constexpr float fixPosX = 2.5f;  // x of the side slots
  static constexpr float animTime = 0.5f;
  static constexpr float listenerScale = 0.95f;
  static constexpr float talkerScale = 0.98f;
  // "fadein50" ends its fade here, not at one half: a half-lit character looked like a ghost.
  static constexpr float kHalfFadeAlpha = 0.72f;
  static constexpr float kLegacyCrossFade = 0.3f;
  // The placeholder picture stands this far above the model's origin.
  static constexpr float kPlaceholderHeight = 10;

  std::string modelType = "live2d";  // "DefaultCharacter" once the placeholder stands in
  engine::Ref<engine::rig::RigModel> model;
  bool isAddressable = false;
  // The row last staged on this character; read only while that row is being staged (the page owns it).
  const ScriptRow* activeRow = nullptr;
  // The player of a catalogue model, or the clip player of one built from raw files.
  engine::Ref<engine::rig::MotionController> motionController;
  engine::Ref<engine::rig::ClipPlayer> modelAnim;
  std::map<std::string, engine::rig::ClipPtr> DictMotion;
  // The story view's image of this character's layer.
  engine::Ref<engine::gfx::RawImage> currRenderTexture;
  std::vector<std::string> motionLists;
  bool isModelActivated = false;  // set by the first activation, never cleared
  std::string motionName;
  engine::Ref<engine::gfx::SpriteRenderer> defaultSprite;
  engine::Ref<engine::Node> dummyInfo;
  engine::Ref<DefaultCharacterInfo> info;
  std::string direction;  // the side the drawing faces: "left", "right" or another word
  std::string originModelName;
  std::string speaker;
  std::string in_effect;
  std::string out_effect;
  bool moveComplete = true;  // no entry, exit or push of this character is running
  float fadeInAlpha = 1;
  int tallGrade = -1;  // -1: not measured yet; a negative grade becomes kDefaultTallGrade with the colliders

  // Keeps the model; it is a rigged model facing `dir`. Whether it came from the catalogue is not read.
  void SetModel(engine::Ref<engine::rig::RigModel> model, const std::string& dir, bool isAssetBundle);
  void SetTallGradeByAdmin(int grade) { tallGrade = grade; }
  // The character goes to the side (0 left, 2 right) behind the talker and listens there; autoPlay
  // places it at once.
  void PushListenerToSide(int targetIndex, bool autoPlay);
  // Stages a row on this character at a slot: enters when hidden, else turns to the talker (or moves
  // to the centre), then plays the row's expression.
  void PlayCubismAnimation(const ScriptRow& row, int characterPos);
  void StopAnimation();
  void PlayLobbyAnimation(const std::string& motionName);
  void SetListener();
  // The named object layer on the node and everything below it.
  static void ChangeLayerRecursively(engine::Node& node, const std::string& layerName);
  // Takes the character off: at once for the centre or while skipping, else it slides (or fades) out
  // towards its side.
  void HideModel(int CharacterPosIndex, bool isSkipping);
  // Taken off, or still on its way out: no longer one of the characters that stand.
  bool IsLeaving() const;
  // Keeps the highest grade of the height boxes the character touches.
  void SetTall(int grade);
  // A box for each drawable part of the model, so its height can be measured, and off again.
  void SetBoxColliders();
  void RemoveColliders();
  bool HasColliders() const;

 protected:
  void Start() override;

 private:
  void SetAutoPlayListener(int flip);
  void ActivateModel(const ScriptRow& row, bool instant);
  static bool CheckLipSyncTemplate(std::string_view template_, std::string_view data);
  void OffLipSync();
  void PlayMotion();
  void EnterTalkingCharacter(int index);
  void SetCharacterTransform(std::string_view dir, float posX);
  void EnterCharacterDirection(float posX, float moveX, const std::string& layerName);
  void SetCurRenderTexture(std::string_view layerName);
  void FadeIn(float posX, const std::string& layerName);
  void FadeOut();
  void SlideIn(float posX, float moveX, const std::string& layerName);
  void SlideOut(float moveX);
  void SetTalker();
  void ExitCharacter(float moveX);
  void OnMoveStart();
  void OnMoveCompleted() { moveComplete = true; }
  void DisableModel();
  void SetFadeInAlpha();
  // The layer on the model and its descendants, when it differs.
  void SetLayer(const std::string& layerName);
  void SetImageParent(int parentIndex);
  void FindRenderController();
  // The scale with the sign of the current x scale.
  glm::vec3 SignedScale(float scale) const;
  bool PlaceholderInUse() const;

  engine::Ref<engine::rig::RigModel> renderController;
  bool autoPlay = false;
  bool exiting = false;    // an exit move is running
  bool returning = false;  // the entry under way interrupted an exit
  float height = 16;       // of the general camera's view
  float width = 9;
  std::vector<engine::Ref<engine::gfx::BoxTrigger>> colliders;
};

}  // namespace Vorlane
