
/*
 * Works out where a speaking character stands on the stage and hands the resulting slot to the
 * talk bubble. SetTalkProcess calls StageTalkRow, which first drops leavers, then chooses a move
 * from the number standing, the row's direction and whether the speaker is the current one. The
 * moves share characterModels, the model held in each slot, and standingSpeaker, the mount last
 * brought on. An exit can outlast its row, so a routine empties the slot once movement has ended.
 */
#include "engine/core/Log.h"
#include "engine/rig/RigModel.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace {

constexpr int kLeft = 0, kCentre = 1, kRight = 2;

// Anything but "L" or "R", an empty direction included, means the centre.
int TargetSlot(const std::string& direction) {
  if (direction == "L") return kLeft;
  if (direction == "R") return kRight;
  return kCentre;
}

// Meant for side slots only: the centre would come back as kLeft, so callers rule it out first.
int OppositeSide(int slot) { return slot == kLeft ? kRight : kLeft; }

}  // namespace

// ===== which model shows a speaker

bool GameManager::CheckModelResourceExists(const std::string& speaker) const {
  // Same key choice as GetConnectedModelMount: the dress entry wins, and a speaker without one is
  // looked up by its own string. Keep the two in step, since StageTalkRow relies on this check
  // before it fetches the mount.
  auto mapped = DictModelByDress.find(speaker);
  return DictModels.contains(mapped != DictModelByDress.end() ? mapped->second : speaker);
}

std::shared_ptr<ScriptModelMount> GameManager::GetConnectedModelMount(const std::string& speaker) const {
  auto mapped = DictModelByDress.find(speaker);
  auto mount = DictModels.find(mapped != DictModelByDress.end() ? mapped->second : speaker);
  return mount != DictModels.end() ? mount->second : nullptr;
}

// A speaker without a mount empties the slot and clears standingSpeaker, so PlaceAt has to test
// the slot afterwards.
void GameManager::SetCharacterReady(const std::string& speaker, int index) {
  standingSpeaker = GetConnectedModelMount(speaker);
  characterModels[index] = standingSpeaker ? standingSpeaker->modelController : engine::Ref<GameModelCtrl>();
  engine::log::Info("SetCharacterReady done [{}], [{}]", speaker, index);
}

// ===== the slot rules

void GameManager::SetTalkProcess(ScriptRow& row, engine::Callback cb) {
  // Staging comes first because the bubble needs the slot; it also happens when there is no view.
  int slot = StageTalkRow(row);
  if (ViewGame::main) {
    ViewGame::main->MakeTalkBubble(row, std::move(cb), slot);
  } else {
    // No story view to show the line: the row must not wait for a bubble that never comes.
    engine::log::Warning("SetTalkProcess without a story view [{}]", row.script_data);
    cb();
  }
}

int GameManager::StageTalkRow(const ScriptRow& row) {
  // -1 means no slot: the row leaves the stage untouched, leavers included.
  if (row.character_expression.empty() || !CheckModelResourceExists(row.speaker)) return -1;
  // Must precede the count: with a leaver in slot 2 and a character in slot 0, standing is 1, not
  // 2.
  ReleaseLeavingSlots();
  int standing = CheckModelStanding();
  bool same = CompareWithCurrentSpeaker(row.speaker);
  int target = TargetSlot(row.direction);

  if (target != kCentre) {
    if (same) {
      int slot = standing >= 2 ? target : kCentre;
      PlaySlot(row, slot);
      return slot;
    }
    if (standing >= 2) {
      ChanageDuetSpeaker(target, row);
      return target;
    }
    if (standing == 1) {
      int opposite = OppositeSide(target);
      // The one character stands on the side the speaker enters: it goes over to the other side.
      if (!characterModels[kCentre] && characterModels[target] && !characterModels[opposite]) {
        // With direction "L", target is 0 and opposite is 2: the model in slot 0 is copied to slot
        // 2, slot 0 is cleared, and the speaker then takes slot 0.
        characterModels[opposite] = characterModels[target];
        characterModels[target].Reset();
        characterModels[opposite]->PushListenerToSide(opposite, isSkipping || isJustSkipStop);
      } else {
        // Does nothing when the centre is empty, as when the lone character already stands on the
        // opposite side.
        PushOutOfCenter(opposite);
      }
      engine::log::Info("Push Previous Character <<<<<");
      PlaceAt(row, target);
      return target;
    }
    // A side needs a partner: on an empty stage "L" still gives slot 1.
    PlaceAt(row, kCentre);
    return kCentre;
  }

  if (standing == 0) {
    PlaceAt(row, kCentre);
  } else if (standing == 1) {
    if (same) {
      PlaySlot(row, kCentre);
    } else {
      if (characterModels[kCentre]) characterModels[kCentre]->HideModel(kCentre, isSkipping);
      PlaceAt(row, kCentre);
    }
  } else {
    // Two or more stand: the speaker's character comes to the centre, everyone else leaves.
    auto mount = GetConnectedModelMount(row.speaker);
    auto speakerModel = mount ? mount->modelController : engine::Ref<GameModelCtrl>();
    bool matched = false;
    for (int k : {kLeft, kRight}) {
      auto character = characterModels[k];
      if (!character) continue;
      if (character == speakerModel) {
        characterModels[kCentre] = character;
        // This path bypasses SetCharacterReady, so the speaker is recorded here; otherwise the
        // next row would be compared with the previous one.
        standingSpeaker = mount;
        character->PlayCubismAnimation(row, kCentre);
        characterModels[k].Reset();
        matched = true;
        continue;
      }
      character->HideModel(k, isSkipping || row.autoplay_row >= 1);
      // When skipping, the slot is freed at once; otherwise the routine gets its own reference to
      // the leaver and frees the slot later.
      if (isSkipping)
        characterModels[k].Reset();
      else
        StartRoutine(RoutineWaitCharacterOut(k, character));
    }
    if (!matched) PlaceAt(row, kCentre);
  }
  return kCentre;
}

void GameManager::PlaceAt(const ScriptRow& row, int index) {
  SetCharacterReady(row.speaker, index);
  auto character = characterModels[index];
  if (!character) return;
  // One character stands in one slot: placed elsewhere, it leaves the slot it had.
  for (int k = 0; k < kSlotCount; ++k)
    if (k != index && characterModels[k] == character) characterModels[k].Reset();
  character->PlayCubismAnimation(row, index);
}

// Only an empty slot goes through PlaceAt, for instance when a lone speaker at a side is called to
// the centre.
void GameManager::PlaySlot(const ScriptRow& row, int index) {
  if (characterModels[index])
    characterModels[index]->PlayCubismAnimation(row, index);
  else
    PlaceAt(row, index);
}

void GameManager::PushOutOfCenter(int index) {
  if (!characterModels[kCentre]) return;
  characterModels[index] = characterModels[kCentre];
  characterModels[kCentre].Reset();
  characterModels[index]->PushListenerToSide(index, isSkipping || isJustSkipStop);
}

void GameManager::ChanageDuetSpeaker(int newSpeakerIndex, const ScriptRow& row) {
  auto mount = GetConnectedModelMount(row.speaker);
  auto speakerModel = mount ? mount->modelController : engine::Ref<GameModelCtrl>();
  // The old model is hidden before PlaceAt overwrites its slot, but not if it is the speaker's
  // own.
  if (auto leaving = characterModels[newSpeakerIndex]; leaving && leaving != speakerModel)
    leaving->HideModel(newSpeakerIndex, isSkipping);
  if (auto listener = characterModels[OppositeSide(newSpeakerIndex)]) listener->SetListener();
  PlaceAt(row, newSpeakerIndex);
}

engine::Routine GameManager::RoutineWaitCharacterOut(int index, engine::Ref<GameModelCtrl> leaving) {
  co_await engine::Until([this] { return CheckModelMoveComlete(); });
  // The slot may have changed hands during the wait, or the character may have been brought back,
  // so both are checked before clearing.
  if (characterModels[index] == leaving && leaving->IsLeaving()) characterModels[index].Reset();
}

// The sweep leaves its leavers in their slots until every move has ended, so that the bubble of its own
// line counts them. The next line's rules see the stage as it will be: without them, as when the
// sweep skipped. A leaver goes on with its exit, unless that line brings it back.
void GameManager::ReleaseLeavingSlots() {
  for (int k = 0; k < kSlotCount; ++k) {
    auto& character = characterModels[k];
    if (!character || !character->IsLeaving()) continue;
    if (isSkipping) character->HideModel(k, true);
    character.Reset();
  }
}

void GameManager::HideCharacters() {
  // With no standing speaker, the next comparison is false.
  standingSpeaker.reset();
  for (int k = 0; k < kSlotCount; ++k) {
    if (characterModels[k]) characterModels[k]->HideModel(k, true);
    characterModels[k].Reset();
  }
}

// ===== queries

int GameManager::CheckModelStanding() const {
  int standing = 0;
  for (auto& character : characterModels)
    if (character) ++standing;
  return standing;
}

bool GameManager::CompareWithCurrentSpeaker(const std::string& nextSpeaker) const {
  if (nextSpeaker.empty()) {
    engine::log::Info("NextSpeaker is empty");
    return false;
  }
  if (!standingSpeaker || standingSpeaker->originModelName.empty()) return false;
  // Compares model names, not speaker strings, so two speakers mapped to one model count as the
  // same.
  auto mapped = DictModelByDress.find(nextSpeaker);
  return mapped != DictModelByDress.end() && mapped->second == standingSpeaker->originModelName;
}

bool GameManager::GetSpeakerModelExists(const std::string& standSpeaker) const {
  // The empty test comes first to avoid the log line in CompareWithCurrentSpeaker.
  return !standSpeaker.empty() && CompareWithCurrentSpeaker(standSpeaker);
}

int GameManager::GetCurrentModelTall(const std::string& standSpeaker) const {
  if (!standingSpeaker) return 0;
  if (CompareWithCurrentSpeaker(standSpeaker))
    return standingSpeaker->modelController ? standingSpeaker->modelController->tallGrade : 0;
  return standingSpeaker->model ? 0 : 1;
}

// Empty slots count as finished, so an empty stage gives true and a waiting routine goes on.
bool GameManager::CheckModelMoveComlete() const {
  for (auto& character : characterModels)
    if (character && !character->moveComplete) return false;
  return true;
}

}  // namespace Vorlane
