#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// The phone rows: "phonecall" rings, calls out, offers a choice between hanging up and answering, or
// ends the call, by its control value; "phone_self" and "phone_partner" are the lines of the call in
// the two phone bubbles.
class RowActionPhoneCall : public IRowAction {
 public:
  // The control values of "phonecall" (the control key "전화").
  static constexpr const char* kAnswer = "받기";
  static constexpr const char* kHangUp = "끊기";
  static constexpr const char* kChoice = "선택";
  static constexpr const char* kCallOut = "걸기";
  static constexpr const char* kRemove = "제거";

  explicit RowActionPhoneCall(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;

  ScriptRow& scriptRow;
  engine::Callback callback;
  // Copies of the row's columns taken when the command was made.
  const std::string template_;
  const std::string scriptData;
  const std::string control;
  // A choice call's two scene ids, as written and as read: hang-up first, answer second.
  std::vector<std::string> sceneIds{"", ""};
  std::vector<int> intSceneIds;

 private:
  // Whether the next row keeps the phone screens up.
  bool HoldPhoneCall() const;
  void PhoneTalkerProcess(bool isInstant, bool callReceiver);
  // Reads the two scene ids of a choice call; false, reported, when they are not two integers.
  bool ReadChoiceScenes(bool isInstant);
  std::unique_ptr<engine::Object> play;
};

}  // namespace Vorlane
