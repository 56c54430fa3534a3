#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The one client of the game server. A caller builds a body with "func" and its own fields and hands it
// with a reply callback to SendPost; the callback first calls CheckResponseValidation (transport) and
// returns when it is false, then CheckResponseResult (the server's verdict) and returns when its text
// is not empty, and only then reads the reply.
//
// Its duties, one source file each: sending (NetworkLoaderSend.cpp), the checks of a reply and the
// resends (NetworkLoaderValidation.cpp), the error reports (NetworkLoaderReport.cpp), and the request
// builders (NetworkLoaderRequests.cpp; those whose replies the story store reads in
// NetworkLoaderStory.cpp).
class NetworkLoader : public engine::Component {
 public:
  static inline engine::Ref<NetworkLoader> main;

  // A reply: the request as sent (to read its state, or to send it again) and the response, which is
  // null when the transport failed.
  using ReplyHandler = engine::net::OnReply;
  using RequestPtr = engine::net::RequestPtr;
  using ResponsePtr = engine::net::ResponsePtr;

  static constexpr std::string_view HEADER_RETRY = "X-retry";
  static constexpr std::string_view FUNC_LOGIN_CLIENT = "loginClient";
  static constexpr std::string_view FUNC_UPDATE_EPISODE_SCENE_RECORD = "updateUserScene";
  static constexpr std::string_view FUNC_CLEAN_EPISODE_SCENE_PROGRESS = "deleteUserSceneProgress";
  static constexpr std::string_view FUNC_EPISODE_COMPLETE = "clearEpisode";
  static constexpr std::string_view FUNC_MAIL_LIST = "getUserMailList";
  static constexpr std::string_view FUNC_MAIL_SINGLE_READ = "receiveSingleMail";
  static constexpr std::string_view FUNC_MAIL_ALL_READ = "receiveAllMail";
  static constexpr std::string_view FUNC_REPORT_REQUEST_ERROR = "reportRequestError";
  static constexpr std::string_view COL_BUILD = "build";
  static constexpr std::string_view COL_COUNTRY = "country";
  static constexpr std::string_view COL_OS = "os";
  static constexpr std::string_view COL_CULTURE = "culture";

  // Consecutive transport failures, over all requests, after which a request is given up with a popup.
  static constexpr int kMaxTransportFailures = 5;
  // Consecutive download failures after which the download failure popup is shown once.
  static constexpr int kMaxDownloadFailures = 10;
  static constexpr double kConnectTimeoutSeconds = 10;
  static constexpr double kTimeoutSeconds = 15;
  static constexpr float kDownloadResendSeconds = 1;
  // Fixed texts of the client.
  static constexpr std::string_view TEXT_UNKNOWN_ERROR = "Unknown error occurred.";
  static constexpr std::string_view TEXT_UNKNOWN_MESSAGE = "Unknwon message";
  static constexpr std::string_view TEXT_UNKNOWN_EXCEPTION = "Unknown Exception";
  static constexpr std::string_view TEXT_NO_ERROR_DETAIL = "상세 에러 메세지를 전송받지 못했습니다.";

  // The game-server base address; requests go to url + "client/".
  std::string url;
  std::string requestURL;
  // The "func" of every pending request sent with addList; a name may stand in it more than once.
  std::vector<std::string> ListNetwork;
  int failCount = 0;

  // The body of the request whose reply is being checked, as text and as JSON, and the last reply body
  // that CheckResponseResult parsed.
  static inline engine::Json reqData;
  static inline std::string requestRawData;
  static inline engine::Json checkingResultData;

  // ===== sending (NetworkLoaderSend.cpp)

  void SetURL(const std::string& newURL);
  // Posts the body (null: an empty object) with the common fields added after the caller's, so they
  // replace fields of the same name. isSync false hides the network-wait overlay at once; addList puts
  // the body's "func" on ListNetwork until its reply has passed the transport check.
  static void SendPost(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList);
  // The same with PATCH; isSync true shows the overlay instead of leaving it.
  static void SendPatch(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList);
  // A body with its "func", for the caller's own fields to follow.
  static engine::Json RequestBody(std::string_view func);
  // Writes the common fields into a body, in their order.
  static void SetBaseParams(engine::Json& body);
  // The JSON text of a body for the log, with the device and account identifiers and coupon codes
  // masked; what goes on the wire is unchanged.
  static std::string MaskedForLog(const engine::Json& body);

  // --- asset downloads (NetworkLoaderDownload.cpp)
  // What the check of a direct asset download decided.
  enum class DownloadVerdict {
    Passed,     // a reply with a success status: use it
    Resending,  // failed; the same request goes again in 1 s and its reply reaches the same handler
    GivenUp,    // failed once too often: the player was told, and this request is not sent again
  };
  static DownloadVerdict CheckInGameDownload(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response);
  // Consecutive failed downloads; ten bring the failure popup, once.
  static inline int downloadFailCount = 0;
  static inline bool isDownloadFailMessageShow = false;

  // ===== checks of a reply and resends (NetworkLoaderValidation.cpp)

  // The transport check: true only for a finished request with a success status. It takes a listed
  // request off the pending list. A failure below the fifth in a row sends the same request again at
  // once (the callback then runs again for that attempt); the fifth gives it up with a popup whose
  // button runs buttonAction when given.
  static bool CheckResponseValidation(const RequestPtr& request, const ResponsePtr& response,
                                      bool dontHideNetworkLoading = false, engine::Callback buttonAction = {});
  // The result check of a reply body: "" when "result" reads as a non-zero integer; otherwise the
  // failure text (the localized text of "messageID", or "Unknown error occurred." when there is none
  // or the body is not JSON), shown in a popup with the "message" in brackets when showMessage is set.
  static std::string CheckResponseResult(std::string_view resultData, bool showMessage = true);
  // No listed request is pending.
  static bool CheckServerWork();
  // The check of a direct asset download as a yes or no: a failure is reported and the download sent
  // again after 1 s; the tenth failure in a row shows the popup "80084" once.
  static bool CheckInGameDownloadValidation(const RequestPtr& request, const ResponsePtr& response);
  // The failure text of a reply with a status that is not a success.
  static std::string GetServerErrorMessage(const ResponsePtr& response);
  // A reply callback that checks the transport only.
  static void OnResponseEmptyPostProcess(const RequestPtr& request, const ResponsePtr& response);
  // Sends the same request again after 1 s.
  engine::Routine RoutineResend(RequestPtr request);
  void ResendRequest(const RequestPtr& request);
  // A count kept in the request's "X-retry" header: each read counts down; 2 when it is absent.
  static int GetRequestRetryCount(const RequestPtr& request);
  static void SetRequestRetryCount(const RequestPtr& request, int n);
  void OnFailedServer();
  void OnResourceDownloadFail();

  // ===== error reports (NetworkLoaderReport.cpp)

  // Sends "reportRequestError" with a client-side failure. Never throws; a report made while the
  // failure of another report is being handled is dropped, so reports cannot beget each other.
  static void ReportRequestError(const std::string& rawData, const std::string& message);
  static bool IsHandlingReportFailure();

  // ===== request builders (NetworkLoaderRequests.cpp, NetworkLoaderStory.cpp)

  static void RequestGameProductList();
  static void RequestUserPurchaseHistory();
  static void RequestDLCDetail(int dlcID, ReplyHandler callback);
  static void requestUserAbility();
  static void OnFinishedRequestUserAbility(const RequestPtr& request, const ResponsePtr& response);
  // "getUserMailList": the account takes the reply first, then the callback when given.
  static void RequestUnreadMailList(ReplyHandler callback, bool sync);
  static void RequestSingleMail(ReplyHandler callback, int mailID);
  static void RequestAllMail(ReplyHandler callback);

  static void UpdateUserSelectionRecord(int targetSceneID, int selectionGroup, int selectionNo,
                                        const std::string& selectionData);
  // Sends nothing while UserManager::useRecord is false (a replayed ending or a side episode).
  static void UpdateUserProjectCurrent(int episodeID, int sceneID, int64_t scriptNO, bool needSync);
  // Sent only for a gallery entry that exists and is not collected yet; returns whether it was.
  static bool UpdateVisualCollection(int resourceID, const std::string& visualType);
  static void CallbackUpdateVisualCollection(const RequestPtr& request, const ResponsePtr& response);
  static void ResetEpisodeProgress(int resetEpisodeID, int price, bool isFree);
  static void RequestOtomeEpisodeAdRewardHistory(int episodeID);
  static void RequestOtomeEpisodeAdReward(int episodeID);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Send(engine::net::Method method, ReplyHandler callback, engine::Json sendingData, bool addList);
  // Takes one entry of the func off the pending list; hides the overlay when the list empties.
  void RemovePending(const std::string& func, bool dontHideNetworkLoading);
};

}  // namespace Vorlane
