#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Vorlane {

class ImageRequireDownload;
class NoticeData;
class PopupNotice;

// One notice of the list: its banner or title, its date or kind, and a badge while it is new.
class NoticeElement : public engine::Component {
 public:
  engine::Ref<PopupNotice> basePopup;
  engine::Ref<engine::Node> newNoticeMarker;
  engine::Ref<ImageRequireDownload> noticeBanner;
  engine::Ref<engine::text::Label> textNoticeTitle, textNoticeExtra;
  engine::Ref<engine::gfx::Image> _viewButtonImage;
  int noticeIndex = 0;
  std::shared_ptr<NoticeData> noticeData;
  std::string urlLink;

  void InitNoticeBanner(std::shared_ptr<NoticeData> notice, int index, engine::Ref<PopupNotice> list);
  // Opens the notice: its link in the browser, else its detail.
  void OnClickNoticeBanner();
};

// The list of notices. Opening it marks the whole list as seen for the top bar.
class PopupNotice : public engine::Component {
 public:
  std::vector<engine::Ref<NoticeElement>> listElements;
  // Adds a row when there are more notices than rows (the popup's builder sets it).
  std::function<engine::Ref<NoticeElement>()> makeElement;

  void Hide();

 protected:
  void Start() override;
};

// One notice whole: its title, its text and, when it has one, the button to its link.
class PopupNoticeDetail : public engine::Component {
 public:
  // The notice of the next detail popup; each popup keeps the one it was opened with.
  static inline std::shared_ptr<NoticeData> noticeData;

  PopupNoticeDetail() : notice_(noticeData) {}

  engine::Ref<engine::text::Label> noticeDetailTitle, noticeDetailText;
  engine::Ref<engine::ui::Button> buttonLink;

  const std::shared_ptr<NoticeData>& notice() const { return notice_; }
  void OnClickLink();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<NoticeData> notice_;
};

// A row of a language list with a toggle (a list that shows the stored language).
class LanguageElement : public engine::Component {
 public:
  static constexpr glm::vec4 kToggleOnColor{0.9529412f, 0.54901963f, 0.6313726f, 1};
  static constexpr glm::vec4 kToggleOffColor{0.6f, 0.6f, 0.6f, 1};

  engine::Ref<engine::ui::Toggle> toggle;
  bool nowLang = false;
  std::string elementLang;
  engine::Ref<engine::text::Label> languageText;
  std::string fontAsset;
  glm::vec4 toggleOnColor = kToggleOnColor;
  glm::vec4 toggleOffColor = kToggleOffColor;

  void InitElement();
  void ToggleOn();
  void ToggleOff();

 protected:
  void Start() override;
};

}  // namespace Vorlane
