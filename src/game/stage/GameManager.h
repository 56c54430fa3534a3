#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

class ItemData;

// The episode driver of the story scene. Its duties, one source file each; the episode loop and the
// stage join next to these: the row flags (GameManagerRows.cpp), the key items a condition names
// (GameManagerKeyItems.cpp) and the routes followed while a play is resumed (GameManagerResume.cpp).
class GameManager : public engine::Component {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<GameManager> main;

  // --- the row flags
  bool isActionHold = false;          // a row's command is still running
  bool isWaitingScreenTouch = false;  // the row waits for a tap
  bool isSelectionInputWait = false;  // a choice panel is open
  bool isSkipping = false;
  bool isPlaying = false;
  int currentSceneId = 0;  // the last played row's positive scene id
  static inline bool isResumePlay = false;
  // The completion callback of every row.
  void OnFinishedRowAction() { isActionHold = false; }
  // An author-facing alert about bad script data; silent while skipping.
  static void ShowMissingComponent(const std::string& template_, const std::string& data);

  // --- key items
  // Items that a true condition named, to be spent; repeats allowed.
  std::vector<std::shared_ptr<ItemData>> listUsedKeyItems;
  // Spends one of each remembered item still owned and tells the game server; then forgets them all.
  void ConsumeKeyItmes();

  // --- resumed play
  // Whether the resumed play has already followed a choice route to the record's target scene.
  bool CheckResumeSelectionPassed(const engine::Json& record) const;
  void AddResumeSelectionRoute(const engine::Json& record);
  std::vector<engine::Json> resumeSelectionRoutes;

  // --- replies
  void CallbackRequestOtomeEpisodeAdRewardHistory(const engine::net::RequestPtr& request,
                                                  const engine::net::ResponsePtr& response);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
