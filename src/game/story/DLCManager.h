#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

class DlcMasterData;
class ProjectCurrentData;

// The one extra story pack that is selected: its master record, its detail from the game server (play
// position and episodes) and the requests that start, save, complete, buy and reset it. While
// isDLC_Play is set the story scene routes next-episode lookups, play-position saves and episode
// completion through it. The first instance wins and survives scene changes.
class DLCManager : public engine::Component {
 public:
  static inline engine::Ref<DLCManager> main;

  static constexpr std::string_view NODE_DLC_CURRENT = "dlcCurrent";
  static constexpr std::string_view NODE_DLC_EPISODE = "dlcEpisodes";

  // Set by the pack's detail view to refill itself (after a purchase and a reset), by the pack list to
  // rebuild its banners (after a purchase).
  static inline engine::Callback OnPurchaseDLC_Detail;
  static inline engine::Callback OnPurchaseDLC_Main;
  // Run once after a detail asked for by RequestBackgroundDetailDLC has been read, then cleared.
  static inline engine::Callback OnBackgroundDetailLoad;

  // Comes with the scene object; with End a start only ends a running game.
  StoryState DLC_State = StoryState::active;
  // A pack episode's start is under way; the pack's detail view clears it when shown or hidden.
  bool isGameStarting = false;
  bool isDLC_Play = false;
  int currentDLC_ID = -1;
  std::shared_ptr<DlcMasterData> currentDLC;
  engine::Json detailJSON, dlcCurrentJson, dlcEpisodes;
  RecordList<EpisodeData> DLC_EpisodeList;
  std::shared_ptr<EpisodeData> DLC_CurrentEpisode;
  std::shared_ptr<ProjectCurrentData> DLC_CurrentData;
  int regularEpisodeCount = 0, totalEndingCount = 0, unlockEndingCount = 0;

  // Selects a pack and reads its detail.
  void SetDLC(std::shared_ptr<DlcMasterData> data, const engine::Json& detail);
  void SetDetail(const engine::Json& detail);

  std::shared_ptr<EpisodeData> GetDLC_EpisodeData(int episodeID) const;
  std::shared_ptr<EpisodeData> GetNextFollowingEpisodeData(int targetID) const { return GetDLC_EpisodeData(targetID); }
  bool HasEndingEpisode() const;
  // The first chapter numbered 1; -1 without one or without a selected pack.
  int GetFirstEpisodeID() const;
  // None after an ending or a side episode; else the first episode numbered one more, of any type.
  std::shared_ptr<EpisodeData> GetNextRegularEpisode(const std::shared_ptr<EpisodeData>& current) const;

  // Hands the episode at the play position to the story scene, new or resumed; once until the pack's
  // detail view clears isGameStarting.
  void StartDLC_Episode();
  static void SendRedirectDLC();
  // Saves the play position on the server; nothing while UserManager::useRecord is false.
  void UpdateUserDLC_Current(int episodeID, int sceneID, int64_t scriptNO, bool needSync);
  void RequestCompleteDLC_Episode(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID);
  // Buys the selected pack with the prime currency; too little of it shows "80142" and sends nothing.
  void PurchaseDLC();
  // Restarts the selected pack from its first chapter.
  void ResetDLC();
  // Selects a pack of the project's list by id and asks for its detail; callback runs once it is read.
  void RequestBackgroundDetailDLC(int dlcID, engine::Callback callback);

  // The bodies of the requests, as sent before the common fields.
  engine::Json BuildCompleteRequest(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID) const;

  void CallbackUpdateUserDLC_Current(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackRequestCompleteDLC_Episode(const engine::net::RequestPtr& request,
                                          const engine::net::ResponsePtr& response);
  void CallbackPurchaseDLC(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackResetDLC(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackDetail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCurrentEpisode();
  // Takes a reply's "dlcCurrent" into the play position, when it has one.
  bool UpdateCurrent(const engine::Json& reply);
};

}  // namespace Vorlane
