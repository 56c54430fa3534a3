/*
 * Pins down which popup each SystemManager function opens: its key, whether it waits in the queue
 * or shows at once, its texts and its actions. The fixture registers stub builders and blocks the
 * default queue; a table of calls is then run row by row, and each popup is found among the active
 * ones, compared and destroyed before the next call. Two more tests follow the pay flag and the
 * price into the confirm script.
 */
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/core/views/PopupConfirm.h"
#include "game/story/records/EpisodeData.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::ui::Popups;
using Vorlane::SystemManager;
namespace key = Vorlane::popup_key;

const char* const kBlocker = "Blocker";

// Every key gets a plain popup (plus the confirm script on the confirms), on a layer; a blocker popup
// holds the queue "Default", so a queued popup waits and one shown at once does not.
class PopupTable : public ::testing::Test {
 protected:
  PopupTable() {
    auto& layer = frames.root().AddChild("Layer");
    Popups::SetLayer(layer);
    auto plain = [](engine::Node& parent) {
      engine::Ref<engine::Node> root(parent.AddChild("popup"));
      root->Add<engine::ui::Popup>();
      return root;
    };
    for (auto k : {key::kOneButton, key::kOneButtonCallback, key::kCustomConfirm, key::kCustomBigConfirm,
                   key::kAutoDestroy, key::kResourceGet, key::kPrimeCurrencyGet, key::kKeyItemConfirm,
                   key::kPresentConfirm, key::kUserName, key::kCoupon, key::kSetting, key::kAccount, key::kDevEpisode,
                   key::kGameMessage, key::kGameMessageNegative, key::kIllustAchievement, key::kNotice})
      Popups::Register(std::string(k), plain);
    // Only these two builders add PopupConfirm, which the pay tests read back through Get. The
    // custom confirms get a plain popup, so they can be checked by texts and actions alone.
    for (auto k : {key::kConfirm, key::kBigConfirm})
      Popups::Register(std::string(k), [](engine::Node& parent) {
        engine::Ref<engine::Node> root(parent.AddChild("confirm"));
        root->Add<engine::ui::Popup>();
        root->Add<Vorlane::PopupConfirm>();
        return root;
      });
    Popups::Register(kBlocker, plain);
    Popups::Enqueue(kBlocker);
    // One frame runs here so that the blocker is in place before a test body makes its first call.
    frames.Step();
  }

  // The one popup of that key that the call made.
  engine::Ref<engine::ui::Popup> Made(std::string_view k) {
    // Looks through the active popups, waiting ones included. A duplicate records a failure and
    // the last match is returned; with no match the result is an empty reference, which the caller
    // has to test. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    engine::Ref<engine::ui::Popup> found;
    for (auto& popup : Popups::Active())
      if (popup->key == k) {
        EXPECT_FALSE(found) << "two popups " << k;
        found = popup;
      }
    EXPECT_TRUE(found) << "no popup " << k;
    return found;
  }
  // A queued popup is active already but its view is not visible, which is how waiting is told
  // from shown. An empty reference counts as not shown.
  static bool Shown(const engine::Ref<engine::ui::Popup>& popup) { return popup && popup->view().IsVisible(); }

  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
};

// One row of the table. `call` is handed the vector that its marked actions push their ids into,
// and `actions` is compared with that vector after each action has run once in button order. So
// {1, 1} stands for two buttons that run the same callback.
struct Case {
  const char* name;
  std::function<void(std::vector<int>& ran)> call;
  std::string_view key;
  bool queued;
  std::vector<std::string> texts;
  std::vector<int> actions;  // which of the call's actions each button index runs
};

// The callback keeps a reference to `ran`, so it must not run after the loop pass that owns the
// vector.
engine::Callback Mark(std::vector<int>& ran, int id) {
  return engine::Callback::Free([&ran, id] { ran.push_back(id); });
}

TEST_F(PopupTable, EachFunctionOpensItsKeyInItsModeWithItsTextsAndActionsInOrder) {
  // Some rows differ only in the argument that picks the key. The fourth argument of
  // ShowConfirmPopup chooses the big confirm, the sixth becomes the second text (10 gives "10"),
  // and the last one of ShowItemConfirmPopup chooses between key item and present. ShowGameMessage
  // takes the negative key when its second text contains "부정" anywhere, which is why that row
  // wraps the word in other letters.
  const std::vector<Case> cases = {
      {"one button", [](auto&) { SystemManager::ShowOneButtonMessagePopup("m"); }, key::kOneButton, false, {"m"}, {}},
      {"one button callback",
       [](auto& ran) { SystemManager::ShowOneButtonMessagePopupWithCallback("m", Mark(ran, 1)); },
       key::kOneButtonCallback,
       false,
       {"m"},
       {1, 1}},
      {"confirm",
       [](auto& ran) { SystemManager::ShowConfirmPopup("m", Mark(ran, 1), Mark(ran, 2), false, true, 0); },
       key::kConfirm,
       true,
       {"m", "0"},
       {1, 2}},
      {"big confirm",
       [](auto& ran) { SystemManager::ShowConfirmPopup("m", Mark(ran, 1), Mark(ran, 2), true, false, 10); },
       key::kBigConfirm,
       true,
       {"m", "10"},
       {1, 2}},
      {"custom",
       [](auto& ran) { SystemManager::ShowCustomConfirmPopup("m", "Go", Mark(ran, 1), Mark(ran, 2), false); },
       key::kCustomConfirm,
       false,
       {"m", "Go"},
       {1, 2}},
      {"custom big",
       [](auto& ran) { SystemManager::ShowCustomConfirmPopup("m", "Go", Mark(ran, 1), Mark(ran, 2), true); },
       key::kCustomBigConfirm,
       false,
       {"m", "Go"},
       {1, 2}},
      {"alert", [](auto&) { SystemManager::ShowSimpleAlert("m", false); }, key::kAutoDestroy, false, {"m"}, {}},
      {"queued alert", [](auto&) { SystemManager::ShowSimpleAlert("m", true); }, key::kAutoDestroy, true, {"m"}, {}},
      {"missing function", [](auto&) { SystemManager::ShowMissingFunction("m"); }, key::kAutoDestroy, false, {"m"}, {}},
      {"resource", [](auto&) { SystemManager::ShowResourcePopup("m", 3); }, key::kResourceGet, false, {"3", "m"}, {}},
      {"energy",
       [](auto&) { SystemManager::ShowPrimeCurrencyGetPopup("m", 5); },
       key::kPrimeCurrencyGet,
       false,
       {"5", "m"},
       {}},
      {"key item",
       [](auto& ran) { SystemManager::ShowItemConfirmPopup(nullptr, "a", "b", Mark(ran, 1), true); },
       key::kKeyItemConfirm,
       true,
       {"a", "b"},
       {1}},
      {"present",
       [](auto& ran) { SystemManager::ShowItemConfirmPopup(nullptr, "a", "b", Mark(ran, 1), false); },
       key::kPresentConfirm,
       true,
       {"a", "b"},
       {1}},
      {"name queued", [](auto&) { SystemManager::ShowGameNamePopup(true); }, key::kUserName, true, {}, {}},
      {"name at once", [](auto&) { SystemManager::ShowGameNamePopup(false); }, key::kUserName, false, {}, {}},
      {"coupon", [](auto&) { SystemManager::ShowCouponPopup(); }, key::kCoupon, false, {}, {}},
      {"setting", [](auto&) { SystemManager::ShowSettingPopup(); }, key::kSetting, true, {}, {}},
      {"account", [](auto&) { SystemManager::ShowAccountPopup(); }, key::kAccount, true, {}, {}},
      {"dev", [](auto&) { SystemManager::ShowDevEpisodeList(); }, key::kDevEpisode, true, {}, {}},
      {"message",
       [](auto&) { SystemManager::ShowGameMessage("m", "긍정"); },
       key::kGameMessage,
       true,
       {"m", "긍정"},
       {}},
      {"negative message",
       [](auto&) { SystemManager::ShowGameMessage("m", "x부정y"); },
       key::kGameMessageNegative,
       true,
       {"m", "x부정y"},
       {}},
      {"illustration",
       [](auto&) { SystemManager::ShowAchieveIllust("Dawn"); },
       key::kIllustAchievement,
       true,
       {"Dawn"},
       {}},
  };
  for (const auto& c : cases) {
    std::vector<int> ran;
    c.call(ran);
    auto popup = Made(c.key);
    // Made has already recorded the failure, so the loop goes on and the remaining rows are still
    // checked.
    if (!popup) continue;
    // No frame runs between the call and this line, so a popup that does not queue must be visible
    // by the time its function returns.
    EXPECT_EQ(Shown(popup), !c.queued) << c.name;
    EXPECT_EQ(popup->call().texts, c.texts) << c.name;
    ASSERT_EQ(popup->call().actions.size(), c.actions.size()) << c.name;
    for (auto& action : popup->call().actions) action();
    EXPECT_EQ(ran, c.actions) << c.name;
    popup->node().Destroy();
    // Several rows share a key, such as the three alerts, so the old popup must be gone before the
    // next call or Made would find two. The blocker has to outlast this step, as later rows still
    // expect their popups to wait.
    Popups::ClearQueue();
    frames.Step();
  }
}

TEST_F(PopupTable, QueuedConfirmsEachKeepThePayFlagOfTheirOwnCall) {
  SystemManager::ShowConfirmPopup("pay", {}, {}, false, true, 10);
  SystemManager::ShowConfirmPopup("free", {}, {}, false, false, 0);
  std::vector<engine::Ref<Vorlane::PopupConfirm>> confirms;
  for (auto& popup : Popups::Active())
    if (popup->key == key::kConfirm) confirms.push_back(popup->Get<Vorlane::PopupConfirm>());
  // Both confirms are still waiting when their flags are read, so a flag kept in one shared place
  // would show the second call's value on both. The indexes below rely on Active keeping the order
  // of the calls.
  ASSERT_EQ(confirms.size(), 2u);
  EXPECT_TRUE(confirms[0]->requirePay());
  EXPECT_EQ(confirms[0]->price(), 10);
  EXPECT_FALSE(confirms[1]->requirePay());
}

TEST_F(PopupTable, TheFlowResetIsFreeFromTheFirstEpisodeAndPaidLater) {
  for (auto [number, pay, price] : {std::tuple{1, false, "0"}, {3, true, "10"}}) {
    auto episode = std::make_shared<Vorlane::EpisodeData>();
    // The ID is 40 plus the number, so a rule that read the ID would see 41 and 43 and could not
    // take the first row for the first episode.
    episode->episodeID = 40 + number;
    episode->episodeNumber = number;
    episode->episodeNO = std::to_string(number);
    SystemManager::ShowFlowResetPopup(episode);
    auto popup = Made(key::kBigConfirm);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Get<Vorlane::PopupConfirm>()->requirePay(), pay) << number;
    EXPECT_EQ(popup->call().texts.at(1), price) << number;
    // The slot for the second button exists but holds an empty callback; `at` would throw if only
    // one action had been passed.
    EXPECT_FALSE(popup->call().actions.at(1)) << "no negative action";
    popup->node().Destroy();
    Popups::ClearQueue();
    frames.Step();
  }
}

}  // namespace
