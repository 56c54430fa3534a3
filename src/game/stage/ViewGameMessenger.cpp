// The messenger: the new-message alert and the chat, with one block per run of a speaker's messages.
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace tween = engine::tween;
namespace {

// Shows the new-message alert and builds the chat out of script rows. CreateForMeesenger makes the
// entry for one row: calls and pictures directly, spoken messages through SetMessageTalker, which
// puts a bubble into the current speaker's block or starts a new block. The made entry is recorded
// in messengerData, the layout is rebuilt and the list scrolls down a frame later. speakerPrefab
// and msgPrevSpeaker carry the running block from one row to the next, and DestoryAllContents
// resets them together with the entries.
void SetAlpha(engine::gfx::Graphic& graphic, float alpha) {
  glm::vec4 c = graphic.color();
  c.a = alpha;
  graphic.SetColor(c);
}

// Length in characters of UTF-8 text.
int Characters(std::string_view text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx and are left out, so a three-byte character counts
  // once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

void ViewGame::ReceiveMessage(engine::Callback completeCallback, const std::string& speaker) {
  // The alert lies under the same overlay as the call screen, so the overlay goes on and the call
  // screen off.
  if (phoneOverlay) phoneOverlay->SetActive(true);
  if (phoneCall) phoneCall->SetActive(false);
  if (!messengerOverlay) {
    // No sequence will run without the alert, so the waiting caller is released here.
    completeCallback();
    return;
  }
  engine::Node& banner = messengerOverlay->node();
  // A move left over from an earlier alert would pull the banner away from the start position set
  // below.
  tween::KillTweensOf(banner);
  banner.SetActive(true);
  banner.SetAnchoredPosition({banner.rect().anchoredPosition.x, kAlertStartY});
  for (engine::gfx::Graphic* graphic : std::initializer_list<engine::gfx::Graphic*>{
           messengerOverlay.Get(), messengerIcon.Get(), messageSender.Get(), messageAlert.Get()})
    if (graphic) SetAlpha(*graphic, 0);
  SystemManager::SetText(messageSender.Get(), speaker);

  // The joined tweens run alongside the first fade, with the rise starting kAlertRiseDelay later.
  // The callback belongs to the sequence as a whole, so it waits for the rise as well.
  auto& sequence = tween::Sequence(*this);
  sequence.Append(tween::Fade(*messengerOverlay, 1.0f, kAlertSeconds));
  sequence.Join(tween::MoveAnchored(banner, {banner.rect().anchoredPosition.x, kAlertRestY}, kAlertSeconds)
                    .SetDelay(kAlertRiseDelay));
  for (engine::gfx::Graphic* graphic :
       std::initializer_list<engine::gfx::Graphic*>{messengerIcon.Get(), messageSender.Get(), messageAlert.Get()})
    if (graphic) sequence.Join(tween::Fade(*graphic, 1.0f, kAlertSeconds));
  sequence.OnComplete(std::move(completeCallback));
}

void ViewGame::SetMessengerScrollBar() {
  // The view is looked up only while sr is empty. Until it is found, RoutineScrollDown has nothing
  // to scroll.
  if (!sr && messenger) sr = messenger->GetInChildren<engine::ui::ScrollView>(true);
}

// Breaks the text into lines at blanks only, so a single long word is never cut. Breaks of the
// script are kept, and lengths are counted in characters rather than bytes.
std::string ViewGame::WrapMessengerText(const std::string& text) {
  std::string source = text;
  for (char& c : source)
    if (c == '\\') c = '\n';
  std::vector<std::string> words;
  std::string word;
  for (char c : source) {
    if (c == ' ') {
      words.push_back(std::move(word));
      // A moved-from string may hold anything, so it is emptied before the next word is collected.
      // Two blanks in a row give an empty word, which keeps the double blank in the result.
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no blank after it and is added here. An empty text gives one empty word,
  // whose blank is trimmed at the end, so the result is empty too.
  words.push_back(std::move(word));

  std::string wrapped;
  int length = 0;
  for (const std::string& w : words) {
    // A break of the script inside the word starts a new line, so what the earlier words added no
    // longer counts.
    if (auto lastBreak = w.rfind('\n'); lastBreak != std::string::npos)
      length = Characters(std::string_view(w).substr(lastBreak + 1));
    int wordLength = Characters(w);
    length += wordLength + 1;
    wrapped += w;
    wrapped += ' ';
    // The word is already part of length, so this asks whether another one just as long would
    // reach kMessengerLineLength. The line then ends after this word, not before it.
    if (wordLength + length >= kMessengerLineLength) {
      wrapped += '\n';
      length = 0;
    }
  }
  // The blanks and breaks that the last word left behind would only pad the bubble.
  while (!wrapped.empty() && (wrapped.back() == ' ' || wrapped.back() == '\n')) wrapped.pop_back();
  return wrapped;
}

void ViewGame::CreateForMeesenger(const std::string& template_, ScriptRow& row) {
  // Cleared first, so that a row that makes nothing does not leave the previous row's entry here.
  messengerObject.Reset();
  if (!messengerContent) return;
  engine::Node* created = nullptr;
  if (template_ == "message_call" && messenger_call) {
    engine::Node& line = messenger_call(*messengerContent);
    messengerObject = line;
    if (auto text = line.GetInChildren<engine::text::Label>(true)) SystemManager::SetText(text.Get(), row.script_data);
    // The record of a call needs no tap.
    if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
    created = &line;
  } else if (template_ == "message_partner") {
    SetMessageTalker(row, messenger_partner, senderBubble);
    // The block is recorded, not the bubble, so a block that takes several messages is listed once
    // for each of them.
    created = speakerPrefab.Get();
  } else if (template_ == "message_self") {
    SetMessageTalker(row, messenger_self, receiverBubble);
    created = speakerPrefab.Get();
  } else if (template_ == "message_image" && messenger_image) {
    engine::Node& entry = messenger_image(*messengerContent);
    messengerObject = entry;
    created = &entry;
    std::shared_ptr<ScriptImageMount> mount;
    // The mount stays null without a manager or an entry of that name, and the missing picture is
    // then reported below.
    if (auto* game = GameManager::main.Get()) {
      auto found = game->DictMinicutImages.find(row.script_data);
      if (found != game->DictMinicutImages.end()) mount = found->second;
    }
    // The load is requested before the sprite is tested, because a mount may be known while its
    // sprite is not there yet.
    if (mount) mount->LoadImage();
    if (mount && mount->sprite) {
      if (auto picture = entry.FindDeep("image"); picture && picture->Get<engine::gfx::Image>()) {
        auto image = picture->Get<engine::gfx::Image>();
        image->SetSprite(mount->sprite);
        image->SetColor({1, 1, 1, 1});
      }
    } else {
      GameManager::ShowMissingComponent(row.template_, row.script_data);
    }
  }
  if (created) messengerData.emplace_back(*created);

  if (msgBubbleParent) {
    // Rebuilt from the inside out: the bubbles' parent, then the block, then the whole list, since
    // an outer size rests on the inner ones.
    engine::ui::LayoutEngine::Rebuild(*msgBubbleParent);
    if (speakerPrefab) engine::ui::LayoutEngine::Rebuild(*speakerPrefab);
  }
  engine::ui::LayoutEngine::Rebuild(*messengerContent);
  StartRoutine(RoutineScrollDown());
}

void ViewGame::SetMessageTalker(ScriptRow& row, const Template& block, const Template& bubble) {
  // The alternative name wins over the speaker. Blocks are told apart by this shown name, so one
  // speaker under two names gets two blocks.
  std::string name = !row.controlAlternativeName.empty() ? row.controlAlternativeName
                     : !row.speaker.empty()              ? row.speaker
                                                         : "(Unknown)";
  msgCurrSpeaker = name;
  // Compared before msgPrevSpeaker is overwritten. Messages by A, A and B give two blocks, the
  // first with two bubbles.
  bool same = name == msgPrevSpeaker;
  msgPrevSpeaker = name;
  msgBubbleParent.Reset();
  if (!block || !bubble) return;

  // A missing block calls for a new one even when the speaker is the same.
  if (!same || !speakerPrefab) {
    engine::Node& made = block(*messengerContent);
    speakerPrefab = made;
    std::shared_ptr<const engine::gfx::Sprite> profile;
    // Without an expression or its mount the profile stays null, and the form is still filled in
    // with the name.
    if (auto* game = GameManager::main.Get(); game && !row.emoticon_expression.empty())
      if (auto mount = game->GetEmoticonSprite(row.emoticon_expression)) {
        mount->CreateRealtimeSprite();
        profile = mount->sprite;
      }
    if (auto info = made.Get<MessengerUserInfo>()) info->SetMessengerForm(profile, name);
  }
  auto info = speakerPrefab->Get<MessengerUserInfo>();
  // Bubbles go straight under the block when it names no parent for them.
  msgBubbleParent = info && info->bubblesParent ? info->bubblesParent : speakerPrefab;
  engine::Node& made = bubble(*msgBubbleParent);
  messengerObject = made;
  messengerText = made.GetInChildren<engine::text::Label>(true);

  std::string wrapped = WrapMessengerText(row.script_data);
  SystemManager::SetText(messengerText.Get(), wrapped);
  // The log gets the text of the script, not the wrapped one, whose added breaks only suit the
  // width of a bubble.
  CreateTalkLog(row.template_, row.speaker, row.script_data);
}

engine::Routine ViewGame::RoutineScrollDown() {
  // The entry was added in this frame, so the scroll waits for the next one. sr is tested after
  // the wait because it may be gone by then.
  co_await engine::NextFrame();
  if (sr) sr->SetNormalizedPosition({0, 0});
}

void ViewGame::ForceScrollDown() { StartRoutine(RoutineScrollDown()); }

void ViewGame::DestoryAllContents() {
  for (auto& entry : messengerData)
    if (entry) entry->Destroy();
  messengerData.clear();
  // The block and the remembered names go together, so that the next message opens a new block
  // even if the same speaker goes on.
  speakerPrefab.Reset();
  messengerObject.Reset();
  msgBubbleParent.Reset();
  if (messenger) messenger->SetActive(false);
  msgPrevSpeaker.clear();
  msgCurrSpeaker.clear();
}

}  // namespace Vorlane
