/*
 * Checks the parts that frame the lobby: the episode rows and their list, the top bar, and the
 * speech box. Each test hangs the nodes that a component needs on a bare LobbyWorld, calls the
 * component's methods directly and reads which nodes are active, what the labels say or how a box
 * is scaled. Little of it waits for frames, as most results must be there when the call returns.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/frame/ViewEpisodeList.h"
#include "game/lobby/frame/ViewLobby.h"
#include "game/story/records/EpisodeData.h"

namespace {

using engine::Node;
using engine::Ref;
using Vorlane::EpisodeData;
using Vorlane::EpisodeListElement;
using Vorlane::EpisodeState;
using vorlane::test::LobbyWorld;

// A row with its three marks.
Ref<EpisodeListElement> MakeRow(Node& parent) {
  Node& row = parent.AddChild("row");
  auto element = row.Add<EpisodeListElement>();
  element->free = Ref<Node>(row.AddChild("free"));
  element->payGroup = Ref<Node>(row.AddChild("payGroup"));
  element->lockIcon = Ref<Node>(row.AddChild("lockIcon"));
  return element;
}

TEST(EpisodeList, ARowShowsOneMarkByItsNumberAndState) {
  LobbyWorld world;
  auto row = MakeRow(world.frames.root());
  struct Case {
    int number;
    EpisodeState state;
    bool free, pay, lock;
  };
  // Number 1 is free in both states tried. Number 2 shows the pay mark for Prev and Current, the
  // lock for Future, and nothing for None or Block.
  for (auto c : {Case{1, EpisodeState::Prev, true, false, false}, Case{1, EpisodeState::Future, true, false, false},
                 Case{2, EpisodeState::Prev, false, true, false}, Case{2, EpisodeState::Current, false, true, false},
                 Case{2, EpisodeState::Future, false, false, true}, Case{2, EpisodeState::None, false, false, false},
                 Case{2, EpisodeState::Block, false, false, false}}) {
    auto episode = std::make_shared<EpisodeData>();
    episode->episodeID = 100 + c.number;
    episode->episodeNumber = c.number;
    episode->episodeState = c.state;
    // The same row is filled again for each case, so InitElement has to switch old marks off as
    // well as the new one on: after the second case the free mark must go.
    row->InitElement(episode);
    EXPECT_EQ(row->free->activeSelf(), c.free) << c.number << " " << int(c.state);
    EXPECT_EQ(row->payGroup->activeSelf(), c.pay) << c.number << " " << int(c.state);
    EXPECT_EQ(row->lockIcon->activeSelf(), c.lock) << c.number << " " << int(c.state);
    EXPECT_EQ(row->isFree, c.free);
  }
  // A tap offers a start over only from an episode already reached.
  row->OnClickElement();
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kBigConfirm));
  // Changed on the record without filling the row again: the tap must go by the state that the
  // episode has at that moment.
  row->currentEpisode->episodeState = EpisodeState::Current;
  row->OnClickElement();
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kBigConfirm));
}

TEST(EpisodeList, RowsAreMadeAsTheChaptersNeedThemAndHiddenWithTheView) {
  LobbyWorld world;
  auto& root = world.frames.root().AddChild("ViewEpisodeList");
  auto list = root.Add<Vorlane::ViewEpisodeList>();
  // The list starts with a single row, so the others must come from makeElement.
  list->listEpisodeElement.push_back(MakeRow(root));
  list->makeElement = [&root] { return MakeRow(root); };
  list->OnStartView();
  int chapters = 0;
  for (auto& episode : world.story->ListCurrentProjectEpisodes)
    chapters += episode->episodeType == Vorlane::EpisodeType::Chapter;
  ASSERT_GT(chapters, 1);
  ASSERT_EQ(list->listEpisodeElement.size(), size_t(chapters));
  EXPECT_TRUE(list->listEpisodeElement.back()->node().activeSelf());
  list->OnHideView();
  // The rows are hidden but stay in the list.
  for (auto& row : list->listEpisodeElement) EXPECT_FALSE(row->node().activeSelf());
}

TEST(LobbyTopBar, NameAndBadges) {
  LobbyWorld world;
  world.AddText("4007", "{0}'s lobby");
  auto& root = world.frames.root().AddChild("ViewCommonTop");
  auto top = root.Add<Vorlane::ViewCommonTop>();
  top->textGameName = root.AddChild("name").Add<engine::text::Label>();
  top->mailNotify = Ref<Node>(root.AddChild("mail"));
  top->mailNotify2 = Ref<Node>(root.AddChild("mail2"));
  // An empty name falls back to "Traveller", which then takes the place of {0} in text 4007.
  top->UpdateUserName("");
  EXPECT_EQ(top->textGameName->text(), "Traveller's lobby");
  top->UpdateUserName("Mira");
  EXPECT_EQ(top->textGameName->text(), "Mira's lobby");
  // The count goes 0, 3, 0, so both badges are seen to go off again after being on.
  for (auto [count, shown] : {std::pair{0, false}, {3, true}, {0, false}}) {
    top->RefreshMailNotification(count);
    EXPECT_EQ(top->mailNotify->activeSelf(), shown) << count;
    EXPECT_EQ(top->mailNotify2->activeSelf(), shown) << count;
  }
  // In the lobby the back button only runs the hook it was given.
  int backs = 0;
  Vorlane::ViewCommonTop::OnBackAction = engine::Callback::Free([&] { ++backs; });
  top->OnClickBack();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(world.sent.empty());
}

TEST(LobbySpeechBox, AnEmptyLineLeavesTheBoxInvisibleButWhereItWas) {
  LobbyWorld world;
  auto& box = world.frames.root().AddChild("speechBox");
  auto label = box.AddChild("text").Add<engine::text::Label>();
  Vorlane::ShowSpeechBox(&box, label.Get(), "Hello", 0.2f);
  // Longer than the 0.2 seconds given to the call, so the box has reached its full scale.
  world.frames.Run(0.5);
  EXPECT_NEAR(box.localScale().x, 1, 1e-3);
  EXPECT_EQ(label->text(), "Hello");
  Vorlane::ShowSpeechBox(&box, label.Get(), "", 0.2f);
  // Read with no frame in between: for an empty line the scale must drop to zero within the call,
  // while the node stays active.
  EXPECT_EQ(box.localScale().x, 0);
  EXPECT_TRUE(box.activeSelf());
}

}  // namespace
