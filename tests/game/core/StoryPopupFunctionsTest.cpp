/*
 * Checks that ability popups wait in the default queue while the costume popup shows at once, and
 * that a waiting popup keeps the inputs of its own call. Those inputs also pass through static
 * fields that the next call overwrites, so the test makes two calls before it reads either popup.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/core/views/PopupGameAbility.h"
#include "game/story/records/AbilityData.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::ui::Popups;
using Vorlane::PopupGameAbility;
using Vorlane::SystemManager;
namespace key = Vorlane::popup_key;

TEST(StoryPopupFunctions, TheAbilityChangeQueuesAndTheCostumeShowsAtOnce) {
  vorlane::test::Frames frames;
  Popups::SetLayer(frames.root().AddChild("Layer"));
  auto plain = [](engine::Node& parent) {
    engine::Ref<engine::Node> root(parent.AddChild("popup"));
    root->Add<engine::ui::Popup>();
    return root;
  };
  Popups::Register("Blocker", plain);
  Popups::Register(std::string(key::kBuyDress), plain);
  Popups::Register(std::string(key::kGameAbility), [](engine::Node& parent) {
    engine::Ref<engine::Node> root(parent.AddChild("ability"));
    root->Add<engine::ui::Popup>();
    root->Add<PopupGameAbility>();
    return root;
  });
  Popups::Enqueue("Blocker");  // holds the queue "Default"
  frames.Step();

  auto trust = std::make_shared<Vorlane::AbilityData>(
      engine::Json{{"ability_id", 1}, {"speaker", "Ari"}, {"ability_name", "trust"}, {"is_main", 1}});
  SystemManager::ShowAbilityPopup(trust, "Ari", 5);
  // The second call has no ability record and replaces the static inputs while the first popup is
  // still waiting, which is the case the values below depend on.
  SystemManager::ShowAbilityPopup(std::shared_ptr<Vorlane::AbilityData>(), "", -3);
  EXPECT_EQ(PopupGameAbility::abilityValue, -3) << "the inputs of the last call";
  SystemManager::ShowBuyDressPopup({});
  frames.Step();

  std::vector<std::string> shown;
  for (auto& popup : Popups::Visible()) shown.push_back(popup->key);
  EXPECT_EQ(shown, (std::vector<std::string>{"Blocker", std::string(key::kBuyDress)}))
      << "the costume at once, the abilities wait";
  // Each waiting ability popup keeps its own call's change.
  std::vector<std::string> values;
  vorlane::test::LogCapture log;
  for (auto& popup : Popups::Active())
    if (auto script = popup->Get<PopupGameAbility>()) {
      // Called directly, as neither popup has been shown yet. The first still gives "+5" although
      // the static value is now -3; the second has no ability, so its text stays empty and the log
      // gets a line.
      script->InitGameAbilityMessage();
      values.push_back(script->textValue);
    }
  EXPECT_EQ(values, (std::vector<std::string>{"+5", ""})) << "a popup without its ability shows nothing";
  EXPECT_TRUE(log.Contains("No Ability Data"));
  EXPECT_EQ(PopupGameAbility::SignedValue(0), "-0");
}

}  // namespace
