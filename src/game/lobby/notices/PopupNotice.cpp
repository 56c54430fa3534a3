/*
 * Fills the notice list when its popup starts, opens one notice from it as a link or as a detail
 * popup, and runs the rows of a language list. The list hands each row its notice and a reference
 * to itself, so that a tapped row can close the list. A notice with a link goes out through
 * OpenLink; one without goes to the detail popup, which brings the list back when it is destroyed.
 * The language rows are separate from this and compare their own code with the stored language.
 */
#include "game/lobby/notices/PopupNotice.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/Platform.h"
#include "engine/ui/Popups.h"
#include "game/core/CommonConst.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/story/records/NoticeData.h"

namespace Vorlane {
namespace {

// Does nothing when no platform services are installed or they offer no link opener; Installed()
// has to be asked before Current().
void OpenLink(const std::string& url) {
  if (engine::services::Installed() && engine::services::Current().links) engine::services::Current().links->Open(url);
}

}  // namespace

void PopupNotice::Start() {
  for (auto& row : listElements)
    if (row) row->node().SetActive(false);
  static const std::vector<std::shared_ptr<NoticeData>> none;
  // Without a system manager the empty list stands in, so both loops below do nothing and every
  // row stays hidden.
  const auto& notices = SystemManager::main ? SystemManager::main->listNotice : none;
  // Rows are made as the list needs them, so that every notice can be reached.
  while (listElements.size() < notices.size() && makeElement) {
    auto made = makeElement();
    // A maker that returns nothing ends the loop; the list would not grow and the loop would never
    // finish otherwise.
    if (!made) break;
    listElements.push_back(made);
  }
  // Rows and notices pair by index. With 5 notices and 3 rows, two rows are made above; with 2
  // notices and 3 rows, the third stays hidden.
  for (size_t i = 0; i < notices.size() && i < listElements.size(); ++i)
    if (listElements[i])
      listElements[i]->InitNoticeBanner(notices[i], static_cast<int>(i), engine::Ref<PopupNotice>(this));
  if (ViewCommonTop::ActionUpdateNoticeNotify) ViewCommonTop::ActionUpdateNoticeNotify(false);
  if (SystemManager::main) SystemManager::main->SaveNoticeData();
}

void PopupNotice::Hide() {
  if (auto popup = Get<engine::ui::Popup>()) popup->Close();
}

void NoticeElement::InitNoticeBanner(std::shared_ptr<NoticeData> notice, int index, engine::Ref<PopupNotice> list) {
  basePopup = std::move(list);
  noticeData = std::move(notice);
  noticeIndex = index + 1;
  // The row is shown only at the end of this method, so a row without a notice stays hidden as
  // PopupNotice::Start left it.
  if (!noticeData) return;
  urlLink = noticeData->url_link;
  // The banner picture and the written title exclude each other: an empty banner address turns the
  // title on.
  bool banner = !noticeData->banner_url.empty();
  if (textNoticeTitle) {
    textNoticeTitle->node().SetActive(!banner);
    if (!banner) SystemManager::SetText(textNoticeTitle.Get(), noticeData->title);
  }
  if (_viewButtonImage) _viewButtonImage->SetEnabled(!banner);
  if (noticeBanner) {
    noticeBanner->node().SetActive(true);
    noticeBanner->SetDownloadURL(noticeData->banner_url, noticeData->banner_key, false);
  }
  if (noticeData->notice_type == "general") {
    if (textNoticeExtra) textNoticeExtra->SetText(noticeData->from_date_mmdd);
    if (newNoticeMarker) newNoticeMarker->SetActive(noticeData->hasChanged);
  } else {
    SystemManager::SetLocalizedText(textNoticeExtra.Get(), "4021");
  }
  node().SetActive(true);
}

void NoticeElement::OnClickNoticeBanner() {
  if (basePopup) basePopup->Hide();
  if (newNoticeMarker) newNoticeMarker->SetActive(false);
  if (!noticeData) return;
  if (urlLink.empty()) {
    SystemManager::ShowNoticeDetailPopup(noticeData);
    return;
  }
  // The link path has to save here, because the detail popup, which saves in its own Start, is not
  // opened.
  noticeData->SaveNoticeData();
  OpenLink(urlLink);
}

void PopupNoticeDetail::Start() {
  if (!notice_) return;
  SystemManager::SetText(noticeDetailTitle.Get(), notice_->title);
  SystemManager::SetText(noticeDetailText.Get(), notice_->contents);
  if (buttonLink) buttonLink->node().SetActive(!notice_->url_link.empty());
  notice_->SaveNoticeData();
}

void PopupNoticeDetail::OnClickLink() {
  if (notice_ && !notice_->url_link.empty()) OpenLink(notice_->url_link);
}

void PopupNoticeDetail::OnDestroy() {
  // Back to the list, unless the whole scene is going.
  if (node().parent() && !node().parent()->IsDestroying()) SystemManager::ShowNoticePopup(true);
}

void LanguageElement::Start() {
  if (elementLang == "JA" && languageText && SystemManager::main) languageText->SetFont(SystemManager::main->jaFont);
}

void LanguageElement::InitElement() {
  // A toggle already set is kept; otherwise it is looked up here, and ToggleOn does nothing while
  // there is none.
  if (!toggle) toggle = Get<engine::ui::Toggle>();
  if (toggle) toggle->SetIsOn(elementLang == SaveFile::GetString(SystemConst::KEY_LANG));
}

void LanguageElement::ToggleOn() {
  if (!toggle) return;
  if (languageText) languageText->SetColor(toggleOnColor);
  nowLang = elementLang == SaveFile::GetString(SystemConst::KEY_LANG);
  if (SystemManager::main) SystemManager::main->currentAppLanguageCode = text::ToUpper(elementLang);
}

void LanguageElement::ToggleOff() {
  if (languageText) languageText->SetColor(toggleOffColor);
}

}  // namespace Vorlane
