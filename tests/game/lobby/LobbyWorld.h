/*
 * Builds a lobby whose parts a test can call one at a time. The constructor makes the story, pack
 * and lobby components, adds the texts they look up, passes the fixture to ReceiveProjectDetail
 * and runs five frames before it starts to listen for signals. Later signals collect in sent as
 * "category/name", and open popups are read back by key and first text. A test usually sets its
 * state through the public refs or SetPosition and then calls the controller.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/CoreWorld.h"
#include "game/core/PopupKeys.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"

namespace vorlane::test {

// The lobby's controller over the store of fixtures/project.json, beside a loopback game server, with
// every popup key built as a bare popup that keeps its call. No story scene runs. The controller
// stays disabled, so its start routine waits until a test enables it.
class LobbyWorld : public CoreWorld {
 public:
  LobbyWorld() {
    {
      engine::BuildScope scope;
      story = frames.root().AddChild("Story").Add<Vorlane::StoryManager>();
      dlc = frames.root().AddChild("DLC").Add<Vorlane::DLCManager>();
      auto& layer = frames.root().AddChild("Popups");
      engine::ui::Popups::SetLayer(layer);
      for (auto key : AllKeys())
        engine::ui::Popups::Register(
            std::string(key), [](engine::Node& parent) { return engine::Ref<engine::Node>(parent.AddChild("popup")); });
      lobby = frames.root().AddChild("StoryLobbyManager").Add<Vorlane::StoryLobbyManager>();
    }
    // Comes before the first Step, since the five frames below could otherwise begin the start
    // routine.
    lobby->SetEnabled(false);
    // Tests compare popups with these words, "Choose a name first." for one, so a change here
    // needs the same change there.
    for (auto [id, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"6090", "Chapter {0}. "},
                                                                    {"6290", "{0}/{1}"},
                                                                    {"6623", "Choose a name first."},
                                                                    {"6219", "Again from {0}?"},
                                                                    {"6631", "Later choices go."},
                                                                    {"6064", "{0}"},
                                                                    {"4004", "Traveller"},
                                                                    {"6737", "One to twelve letters."},
                                                                    {"6119", "Enter a name."}})
      AddText(id, text);
    AnswerPlayPositions();
    story->ReceiveProjectDetail(GameWorld::Fixture());
    for (int i = 0; i < 5; ++i) frames.Step();
    // Listening starts after the setup frames, so signals sent while the world was being built do
    // not count in Sent.
    signals = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
        [this](const engine::ui::Signal& s) { sent.push_back(s.category + "/" + s.name); }));
  }
  // The listener writes into this object's sent, so it must be gone before the members are.
  ~LobbyWorld() { engine::ui::Signals::RemoveListener(signals); }

  // The constructor registers a bare popup for each key listed here; a new key has to be added to
  // get one.
  static std::vector<std::string_view> AllKeys() {
    namespace key = Vorlane::popup_key;
    return {key::kAccount, key::kAutoDestroy, key::kBigConfirm,   key::kConfirm,
            key::kCoupon,  key::kNotice,      key::kNoticeDetail, key::kOneButton,
            key::kSetting, key::kUserName,    key::kResourceGet,  key::kOneButtonCallback};
  }

  // The popups made and not yet closed, waiting ones included: their keys and first texts.
  std::vector<std::pair<std::string, std::string>> Popups() const {
    std::vector<std::pair<std::string, std::string>> out;
    // A popup opened without texts is still listed, with an empty text, so reading texts[0] never
    // goes past the end.
    for (auto& popup : engine::ui::Popups::Active())
      out.emplace_back(popup->key, popup->call().texts.empty() ? "" : popup->call().texts[0]);
    return out;
  }
  bool HasPopup(std::string_view key) const {
    for (auto& [k, text] : Popups())
      if (k == key) return true;
    return false;
  }
  // Matches the whole "category/name" string, as in Sent("Common/GameBegin").
  int Sent(const std::string& signal) const { return static_cast<int>(std::count(sent.begin(), sent.end(), signal)); }

  // A play position in place of the fixture's.
  void SetPosition(int episode, int scene, int64_t script, bool final, bool ending) {
    // The flags travel as 1 or 0. SetPosition(102, 15, 77, true, false) gives scene_id 15,
    // script_no 77, is_final 1 and is_ending 0, with the pack id fixed at 0 and the chapter at 2.
    engine::Json current = {
        {"dlc_id", 0},       {"episode_id", episode},       {"chapter_number", 2},      {"script_no", script},
        {"scene_id", scene}, {"is_ending", ending ? 1 : 0}, {"is_final", final ? 1 : 0}};
    story->SetRegularProjectCurrent(&current);
  }

  engine::Ref<Vorlane::StoryManager> story;
  engine::Ref<Vorlane::DLCManager> dlc;
  engine::Ref<Vorlane::StoryLobbyManager> lobby;
  std::vector<std::string> sent;
  // What AddListener returned; the destructor hands it back to stop the recording.
  int signals = 0;
};

}  // namespace vorlane::test
