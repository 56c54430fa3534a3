/*
 * Opens a pack's memory screen over hand-made entries and episodes and checks the slots, counters
 * and grid height that result. MemoryWorld wires the view, gives both slot grids a factory for new
 * slots and selects pack 4. Show then replaces the story's entries and the pack's episodes and
 * reopens the view, so one test can go from a large pack to a small one. That second opening
 * matters because slots from the first remain and have to be hidden.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/packs/ViewDLC.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/VisualCollectionData.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::EndingColCtrl;
using Vorlane::EpisodeData;
using Vorlane::MemoryColCtrl;
using Vorlane::ViewDLCMemory;
using Vorlane::VisualCollectionData;
using vorlane::test::LobbyWorld;

// All entries share one resource id and name, so the expected counts hold only if the view counts
// rows and does not merge equal ids. What varies is the speaker, the pack and whether the entry is
// collected.
std::shared_ptr<VisualCollectionData> Entry(const std::string& speaker, int dlc, bool collected) {
  return std::make_shared<VisualCollectionData>(Json{{"resource_id", 9},
                                                     {"resource_name", "entry"},
                                                     {"visual_type", "illust"},
                                                     {"speaker", speaker},
                                                     {"dlc_id", dlc},
                                                     {"has_collection", collected ? 1 : 0},
                                                     {"is_public", 1}});
}

std::shared_ptr<EpisodeData> Episode(Vorlane::EpisodeType type, bool open) {
  auto episode = std::make_shared<EpisodeData>();
  episode->episodeID = 900;
  episode->episodeType = type;
  episode->connectedSpeaker = "Pelo";
  episode->endingOpen = open;
  return episode;
}

struct MemoryWorld : LobbyWorld {
  MemoryWorld() {
    Node& root = frames.root().AddChild("ViewDLCMemory");
    view = root.Add<ViewDLCMemory>();
    auto label = [&root](const char* name) { return root.AddChild(name).Add<engine::text::Label>(); };
    view->textTitle = label("textTitle");
    view->textMemoryCount = label("textMemoryCount");
    view->textSingleMemoryCount = label("textSingleMemoryCount");
    view->textEndingCount = label("textEndingCount");
    view->verticalLine = Ref<Node>(root.AddChild("verticalLine"));
    view->memoryGrid = Ref<Node>(root.AddChild("memoryGrid"));
    Ref<Node> grid = view->memoryGrid;
    // The factory is stored and runs after this constructor has returned, so it holds `grid` by
    // value; a reference to the local would dangle. Both factories put their slots under the same
    // grid node.
    view->listMemory.make = [grid]() {
      Node& slot = grid->AddChild("MemoryColCtrl");
      auto memory = slot.Add<MemoryColCtrl>();
      memory->lockCover = Ref<Node>(slot.AddChild("lockCover"));
      memory->dlcSign = Ref<Node>(slot.AddChild("dlcSign"));
      memory->thumbnailImage = slot.AddChild("thumbnail").Add<engine::gfx::Image>();
      return memory;
    };
    view->listEnding.make = [grid]() {
      Node& slot = grid->AddChild("EndingColCtrl");
      auto ending = slot.Add<EndingColCtrl>();
      ending->lockCover = Ref<Node>(slot.AddChild("lockCover"));
      return ending;
    };
    auto pack = std::make_shared<Vorlane::DlcMasterData>(Json{{"dlc_id", 4},
                                                              {"dlc_type", "paid"},
                                                              {"title", "Open Sea"},
                                                              {"sale_price", 200},
                                                              {"has_dlc", 1},
                                                              {"exception_culture", ""}});
    dlc->currentDLC = pack;
    frames.Step();
  }
  // The pack's entries among the main story's, and its episodes.
  void Show(std::vector<std::shared_ptr<VisualCollectionData>> entries, Vorlane::RecordList<EpisodeData> episodes) {
    // This main-story entry is collected, so letting it through would change both numbers of a
    // counter: 3 / 7 would read 4 / 8.
    entries.push_back(Entry("Ari", -1, true));
    story->listVisualCollection = std::move(entries);
    dlc->DLC_EpisodeList = std::move(episodes);
    view->OnStartView();
  }
  // Counts active slots and not the size of the list, because a grid that has shrunk still holds
  // its hidden slots.
  int Shown(const Vorlane::SlotGrid<MemoryColCtrl>& grid) const {
    int n = 0;
    for (auto& slot : grid.slots) n += slot->node().activeSelf();
    return n;
  }
  Ref<ViewDLCMemory> view;
};

TEST(ViewDLCMemory, ShowsEveryEntryAndEndingOfThePackWithTheirCounts) {
  MemoryWorld world;
  std::vector<std::shared_ptr<VisualCollectionData>> entries;
  // Speakers alternate, four entries for one and three for the other, and the first three are
  // collected. Hence 3 / 7 across both speakers.
  for (int i = 0; i < 7; ++i) entries.push_back(Entry(i % 2 ? "Pelo" : "Vanthe", 4, i < 3));
  world.Show(entries, {Episode(Vorlane::EpisodeType::Chapter, false), Episode(Vorlane::EpisodeType::Ending, true),
                       Episode(Vorlane::EpisodeType::Ending, false)});
  auto& view = *world.view;
  EXPECT_EQ(view.textTitle->text(), "Open Sea");
  EXPECT_EQ(world.Shown(view.listMemory), 7) << "every character's entry of the pack, none of the main story";
  EXPECT_EQ(view.textMemoryCount->text(), "Memory 3 / 7");
  EXPECT_EQ(view.textEndingCount->text(), "Ending 1 / 2");
  EXPECT_TRUE(view.verticalLine->activeSelf());
  EXPECT_FALSE(view.textSingleMemoryCount->node().activeSelf());
  EXPECT_FLOAT_EQ(view.memoryGrid->Get<engine::ui::LayoutElement>()->minHeight, 860);

  // Fewer entries and no ending: the single counter alone, the smallest grid, the old slots hidden.
  world.Show({Entry("Pelo", 4, true), Entry("Pelo", 4, false)}, {});
  // Five of the seven slots from the first opening must now be inactive.
  EXPECT_EQ(world.Shown(view.listMemory), 2);
  EXPECT_EQ(view.textSingleMemoryCount->text(), "Memory 1 / 2");
  EXPECT_TRUE(view.textSingleMemoryCount->node().activeSelf());
  EXPECT_FALSE(view.textMemoryCount->node().activeSelf());
  EXPECT_FALSE(view.textEndingCount->node().activeSelf());
  EXPECT_FALSE(view.verticalLine->activeSelf());
  EXPECT_FLOAT_EQ(view.memoryGrid->Get<engine::ui::LayoutElement>()->minHeight, 280);
  // The height steps up after the third and the sixth entry. The steps are 300 and then 280, so
  // the height is not a plain multiple of the number of rows.
  for (auto [m, height] : {std::pair{3, 280.0f}, {4, 580.0f}, {6, 580.0f}, {7, 860.0f}})
    EXPECT_FLOAT_EQ(ViewDLCMemory::GridHeight(m), height) << m;
}

}  // namespace
