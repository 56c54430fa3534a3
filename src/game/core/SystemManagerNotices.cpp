#include "game/core/SystemManager.h"
#include "game/story/StoryRows.h"
#include "game/story/records/NoticeData.h"

namespace Vorlane {

void SystemManager::SetNoticeData(const engine::Json& j) {
  if (j.is_null()) return;
  noticeJSON = j;
  listNotice.clear();
  // The detail pictures are fetched ahead of use by the download service once it is wired in.
  ForEachRow(j, "notice", [this](const engine::Json& row) { listNotice.push_back(std::make_shared<NoticeData>(row)); });
}

}  // namespace Vorlane
