// The narration box, the full-screen time-passing caption and the place caption of a move-in.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/ViewGame.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace tween = engine::tween;
namespace {

// Backslashes of the script mark line breaks.
std::string WithLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '\n';
  return text;
}

// Typed together with the character before them, so that "Hm?" never shows "Hm" alone for a beat. The
// full stop and the hyphen are not among them.
constexpr std::string_view kFlowPunctuation = "~!@#$%^&*()=+|\\/:;,?\"<>'";

// Bytes of the UTF-8 character that begins with this byte.
size_t CharacterLength(unsigned char lead) {
  // The leading one bits of the first byte give the length: 0xE2 is 1110 0010 in binary, so three
  // bytes. A byte that cannot begin a character counts as one, so that a loop stepping by this
  // length still moves on.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

void SetAlpha(engine::gfx::Graphic& graphic, float alpha) {
  glm::vec4 c = graphic.color();
  c.a = alpha;
  graphic.SetColor(c);
}

bool IsHalfStyle() { return BubbleManager::main && BubbleManager::main->IsHalfBubbleSprite(); }

}  // namespace

// Puts the text into the box and lets both fade in while the box grows. The callback runs once on
// each path and does not wait for the tweens.
void ViewGame::ShowNarration(const std::string& narration, bool typeWhite, engine::Callback cb) {
  OnNarraion = cb;
  if (narration.empty()) {
    // There is nothing to read, so the row must not wait for a tap.
    if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
    cb();
    return;
  }
  if (!boxImage || !textNarration) {
    cb();
    return;
  }
  bool half = IsHalfStyle();
  boxImage->SetSprite(typeWhite ? (half ? typeHalfWhiteSprite : typeWhiteSprite)
                                : (half ? typeHalfBlackSprite : typeBlackSprite));
  textNarration->SetColor(typeWhite ? kNarrationWhiteText : glm::vec4(1, 1, 1, 1));
  // Only the full style starts from these colours; in the half style the box keeps the one it has.
  // The text's alpha has to be set after SetColor above, which would overwrite it.
  if (!half) {
    boxImage->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
    SetAlpha(*textNarration, 0);
  }
  narrationText = WithLineBreaks(narration);

  engine::Node& box = boxImage->node();
  // The fades are bound to the image and the text, the growth to the node, so three targets have
  // to be stopped before new tweens start.
  tween::KillTweensOf(*boxImage);
  tween::KillTweensOf(box);
  tween::KillTweensOf(*textNarration);
  // A box at scale 1 with a factor of 0.8 starts at 0.8 and grows back to 1. Without a
  // BubbleManager the factor is 0 and it grows from nothing.
  float factor = BubbleManager::main ? BubbleManager::main->bubbleInitFactor : 0.0f;
  box.SetLocalScale(box.localScale() * factor);
  box.SetActive(true);
  SystemManager::SetText(textNarration.Get(), narrationText);
  tween::Fade(*boxImage, 1.0f, kNarrationFadeSeconds);
  tween::Fade(*textNarration, 1.0f, kNarrationFadeSeconds);
  tween::Scale(box, 1.0f, kNarrationFadeSeconds);
  // The row goes on at once: the box is still growing while the reader's tap is awaited.
  cb();
}

// Stops the tweens before hiding the box, so that none goes on changing it while it is out of
// sight. The callback kept in OnNarraion is not run.
void ViewGame::HideNarration() {
  if (!boxImage) return;
  tween::KillTweensOf(*boxImage);
  tween::KillTweensOf(boxImage->node());
  if (textNarration) tween::KillTweensOf(*textNarration);
  boxImage->node().SetActive(false);
}

void ViewGame::HideBubbles() {
  HideNarration();
  // While the player is skipping, the bubbles are told to go at once.
  bool immediate = GameManager::main && GameManager::main->isSkipping;
  // A bubble with needDelayShow set gets OffBubble too, although its node may not be active yet.
  // The two phone bubbles below are simply switched off.
  for (auto& bubble : ListBubbles)
    if (bubble && (bubble->node().activeSelf() || bubble->needDelayShow)) bubble->OffBubble(immediate);
  for (auto* phone : {&partnerBubble, &selfBubble})
    if (*phone) (*phone)->node().SetActive(false);
}

void ViewGame::FlowTimeAnim(const std::string& labelText, const std::string& voice, bool reversal, bool isBackground) {
  if (!fadeImage || !flowTimeText) {
    // RoutineFlowTime would release the hold at its end, but it does not start here, so the story
    // would stand still.
    if (GameManager::main) GameManager::main->isActionHold = false;
    return;
  }
  // Emptied before the text gets its full alpha below, or the previous caption would flash up.
  flowTimeText->SetText("");
  tween::KillTweensOf(*fadeImage);
  tween::KillTweensOf(*flowTimeText);
  // The panel is white with black words when reversal is set, otherwise black with white words. It
  // starts transparent and the routine fades it in.
  fadeImage->SetColor(reversal ? glm::vec4(1, 1, 1, 0) : glm::vec4(0, 0, 0, 0));
  flowTimeText->SetColor(reversal ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1));
  fadeImage->node().SetActive(true);
  StartRoutine(RoutineFlowTime(labelText, voice, isBackground));
}

// The strings are taken by value because the routine outlives the call that started it; references
// to the caller's strings could be dead after the first wait. The panel covers the screen, the
// caption is typed, the voice is waited for, and then the panel goes or stays for the next
// background.
engine::Routine ViewGame::RoutineFlowTime(std::string label, std::string voice, bool isBackground) {
  co_await tween::Fade(*fadeImage, 1.0f, kFlowFadeInSeconds);
  auto* game = GameManager::main.Get();
  // The characters are hidden only once the panel is opaque, so nobody sees them vanish.
  if (game) game->HideCharacters();

  // An empty label skips the voice and the wait for it as well as the caption.
  if (!label.empty()) {
    label = WithLineBreaks(std::move(label));
    if (!voice.empty() && game && game->SoundGroup[1]) game->SoundGroup[1]->PlayVoice(voice);
    std::string language = SystemManager::main ? SystemManager::main->currentAppLanguageCode : "";
    if (language == "AR") {
      // Arabic is shaped as a whole: the caption fades in rather than being typed.
      SetAlpha(*flowTimeText, 0);
      SystemManager::SetText(flowTimeText.Get(), label);
      tween::Fade(*flowTimeText, 1.0f, kFlowArabicFadeSeconds);
      co_await engine::Seconds(kFlowArabicStaySeconds);
    } else {
      float pause = language == "EN" ? kFlowTypeSecondsEnglish : kFlowTypeSeconds;
      std::string typed;
      // Each step adds one whole character, so a multi-byte one is never shown in halves, and at
      // most one mark from the list after it. "Hm?" appears as "H", then "Hm?"; in "No?!" the
      // second mark is a step of its own.
      for (size_t i = 0; i < label.size();) {
        size_t length = CharacterLength(static_cast<unsigned char>(label[i]));
        typed.append(label, i, length);
        i += length;
        if (i < label.size() && kFlowPunctuation.find(label[i]) != std::string_view::npos) typed += label[i++];
        SystemManager::SetText(flowTimeText.Get(), typed);
        co_await engine::Seconds(pause);
      }
    }
    game = GameManager::main.Get();
    // The manager is fetched anew at each check, as it may go away during the wait. Without it, or
    // without isVoicePlaying, the wait ends at once.
    co_await engine::While([] {
      auto* now = GameManager::main.Get();
      return now && now->isVoicePlaying && now->isVoicePlaying();
    });
    // The fade is delayed by the same second that is waited below, so the words begin to go just
    // as the routine moves on to the panel.
    tween::Fade(*flowTimeText, 0.0f, kFlowFadeOutSeconds).SetDelay(1.0f);
    co_await engine::Seconds(1.0f);
  }

  // This path leaves the panel active and opaque; FadeOutTimeFlow is what fades and hides it.
  if (isBackground) {
    // The next row's background takes the screen over from the panel and fades it away.
    engine::log::Info("Wait Off [RoutineFlowTime]");
    if (GameManager::main) GameManager::main->isActionHold = false;
    co_return;
  }
  co_await tween::Fade(*fadeImage, 0.0f, kFlowFadeOutSeconds);
  // Without a background the hold lasts until the panel has faded, so the next row starts on a
  // clear screen.
  if (GameManager::main) GameManager::main->isActionHold = false;
  fadeImage->node().SetActive(false);
}

void ViewGame::FadeOutTimeFlow() {
  // Does nothing unless a panel is still up, so it may be called when no time-passing caption came
  // before.
  if (!fadeImage || !fadeImage->node().activeSelf()) return;
  tween::KillTweensOf(*fadeImage);
  tween::Fade(*fadeImage, 0.0f, kFlowHandOverFadeSeconds).OnComplete([this] { fadeImage->node().SetActive(false); });
}

// Adds the caption to the caller's sequence instead of running one of its own, so the rest of that
// sequence keeps in step with it.
void ViewGame::PlaceNameAnim(tween::SequenceTween& placeTag, const std::string& placeLabel) {
  if (!placeTextBG || !episodeNum || !placeNameText) return;
  episodeNum->SetText("");
  placeNameText->SetText("");
  // Stays empty without episode data, and the place is then shown without a heading.
  std::string episodeLabel;
  auto* game = GameManager::main.Get();
  if (game && game->currentEpisodeData) {
    switch (game->currentEpisodeData->episodeType) {
      case EpisodeType::Chapter:
        episodeLabel = "EPISODE. " + game->currentEpisodeData->episodeNO;
        break;
      case EpisodeType::Ending:
        episodeLabel = "ENDING";
        break;
      case EpisodeType::Side:
        episodeLabel = "SPECIAL EPISODE";
        break;
    }
  }
  SystemManager::SetText(episodeNum.Get(), episodeLabel);
  SetAlpha(*placeTextBG, 0);
  SetAlpha(*episodeNum, 0);
  SetAlpha(*placeNameText, 0);
  // When skipping, the three parts are left transparent, the place name empty, and nothing is
  // added to the sequence.
  if (game && game->isSkipping) return;

  engine::log::Info(">> PlaceNameAnim");
  placeTextBG->node().SetActive(true);
  SystemManager::SetText(placeNameText.Get(), placeLabel);
  // The two texts fade in as tweens of their own, outside the sequence. They are started by the
  // background's fade, so their nodes turn active only when it begins.
  placeTag.Join(tween::Fade(*placeTextBG, 1.0f, 1.0f).SetDelay(1.0f).OnStart([this] {
    placeNameText->node().SetActive(true);
    episodeNum->node().SetActive(true);
    tween::Fade(*placeNameText, 1.0f, 1.0f);
    tween::Fade(*episodeNum, 1.0f, 1.0f);
  }));
  // Appended, so the way out comes after the background's fade-in; the texts' fades are joined to
  // it.
  placeTag.Append(tween::Fade(*placeTextBG, 0.0f, 2.0f).SetDelay(1.0f));
  placeTag.Join(tween::Fade(*episodeNum, 0.0f, 2.0f));
  placeTag.Join(tween::Fade(*placeNameText, 0.0f, 2.0f));
}

}  // namespace Vorlane
