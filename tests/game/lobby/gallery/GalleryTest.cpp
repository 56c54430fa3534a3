/*
 * Tests the gallery from its smallest parts upwards: single memory, ending and side-episode slots,
 * then the pages that fill lists of them, and last the detail view. The slots are built hidden
 * with hand-wired parts, and the pages get the same builders as their make functions, so a list
 * can grow to the size of its data. Taps are judged by what they leave behind: the count of
 * messages sent, the record and pack flags, the episode handed to the system and the static entry
 * of the detail view.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/gallery/SpecialEpisodeElement.h"
#include "game/lobby/gallery/ViewGallery.h"
#include "game/lobby/gallery/ViewIllustDetail.h"
#include "game/lobby/gallery/ViewMemory.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/VisualCollectionData.h"
#include "support/LogGuard.h"

namespace {

using engine::Node;
using engine::Ref;
using Vorlane::EndingColCtrl;
using Vorlane::EpisodeData;
using Vorlane::MemoryColCtrl;
using Vorlane::VisualCollectionData;
using vorlane::test::LobbyWorld;
using vorlane::test::LogCapture;

// Builds an entry through its JSON constructor, with the collected flag written as 1 or 0. The
// default dlc of -1 means that the entry belongs to no pack. The resource id is 9 for each entry,
// so entries made here differ by their other fields.
std::shared_ptr<VisualCollectionData> Entry(const std::string& speaker, bool collected, int dlc = -1,
                                            const std::string& type = "illust") {
  engine::Json row = {{"resource_id", 9},    {"resource_name", "entry"},
                      {"visual_type", type}, {"speaker", speaker},
                      {"dlc_id", dlc},       {"has_collection", collected ? 1 : 0},
                      {"is_public", 1}};
  return std::make_shared<VisualCollectionData>(row);
}

Ref<MemoryColCtrl> MemorySlot(Node& parent) {
  Node& slot = parent.AddChild("MemoryColCtrl");
  auto memory = slot.Add<MemoryColCtrl>();
  memory->lockCover = Ref<Node>(slot.AddChild("lockCover"));
  memory->dlcSign = Ref<Node>(slot.AddChild("dlcSign"));
  memory->thumbnailImage = slot.AddChild("thumbnail").Add<engine::gfx::Image>();
  // The slot starts hidden, so a test that finds it active knows that InitMemoryData showed it.
  slot.SetActive(false);
  return memory;
}

Ref<EndingColCtrl> EndingSlot(Node& parent) {
  Node& slot = parent.AddChild("EndingColCtrl");
  auto ending = slot.Add<EndingColCtrl>();
  ending->lockCover = Ref<Node>(slot.AddChild("lockCover"));
  // Hidden at first, for the same reason as a memory slot: being active has to come from filling
  // it.
  slot.SetActive(false);
  return ending;
}

// Makes an ending that stands alone and is not in the story's list. Tests pass it straight to a
// slot, which needs the pack id and the open flag from it.
std::shared_ptr<EpisodeData> Ending(int dlc, bool open) {
  auto ending = std::make_shared<EpisodeData>();
  ending->episodeID = 900;
  ending->episodeType = Vorlane::EpisodeType::Ending;
  ending->dlcID = dlc;
  ending->endingOpen = open;
  return ending;
}

// A slot shows an entry just when its speaker is the asked character. The lock cover and the grey
// picture follow the collected flag, and the pack mark follows the dlc id, independently of each
// other.
TEST(MemorySlot, ShowsOnlyItsCharactersEntryWithLockAndPackMark) {
  LobbyWorld world;
  auto slot = MemorySlot(world.frames.root());
  slot->InitMemoryData(Entry("Bren", true), "Ari");
  EXPECT_FALSE(slot->node().activeSelf()) << "another character's entry leaves the slot hidden";

  struct Case {
    bool collected;
    int dlc;
  };
  // Both -1 and 0 mean no pack, and the mark needs an id above 0. The last case is locked and from
  // pack 4, so the cover and the mark have to show together.
  for (auto c : {Case{false, -1}, Case{true, -1}, Case{true, 0}, Case{false, 4}}) {
    slot->InitMemoryData(Entry("Ari", c.collected, c.dlc), "Ari");
    EXPECT_TRUE(slot->node().activeSelf());
    EXPECT_EQ(slot->lockCover->activeSelf(), !c.collected) << c.collected << c.dlc;
    EXPECT_EQ(slot->thumbnailImage->grey(), !c.collected) << c.collected << c.dlc;
    EXPECT_EQ(slot->dlcSign->activeSelf(), c.dlc > 0) << c.collected << c.dlc;
    EXPECT_EQ(slot->illustOpen, c.collected);
  }
}

// Slots are used again for other entries, so filling one must write both states of the grey flag
// and the cover. If it set them only for locked entries, the Bren entry, which is collected, would
// still look locked after Ari's.
TEST(MemorySlot, ALockedThumbnailTurnsBackToColourWhenTheSlotShowsACollectedEntry) {
  LobbyWorld world;
  auto slot = MemorySlot(world.frames.root());
  slot->InitMemoryData(Entry("Ari", false), "Ari");
  ASSERT_TRUE(slot->thumbnailImage->grey());
  slot->node().SetActive(false);
  slot->InitMemoryData(Entry("Bren", true), "Bren");
  EXPECT_FALSE(slot->thumbnailImage->grey());
  EXPECT_FALSE(slot->lockCover->activeSelf());
}

// The tap hands its entry to the detail view through the static vcData and then sends the message.
// A locked entry must do neither.
TEST(MemorySlot, ATapOpensACollectedStillAndIgnoresALockedOne) {
  LobbyWorld world;
  auto slot = MemorySlot(world.frames.root());
  slot->InitMemoryData(Entry("Ari", false), "Ari");
  slot->OnClickMemory();
  EXPECT_EQ(world.Sent("OSTRA/showIllustDetail"), 0);
  // The field is static and outlives a single world, so this check also relies on it being empty
  // when the test starts.
  EXPECT_FALSE(Vorlane::ViewIllustDetail::vcData);

  // The same slot is filled again, this time with a collected entry of type "minicut", which opens
  // the detail at once without mounting anything.
  slot->InitMemoryData(Entry("Ari", true, -1, "minicut"), "Ari");
  slot->OnClickMemory();
  EXPECT_EQ(world.Sent("OSTRA/showIllustDetail"), 1);
  EXPECT_EQ(Vorlane::ViewIllustDetail::vcData, slot->vcData);
}

// A live entry takes a longer way than a still: the tap makes the lobby create the live object,
// and the detail message waits for the mount. The type "live_object" must fill currentLiveObject
// and leave currentLiveIllust empty.
TEST(MemorySlot, ACollectedLiveEntryIsMountedByTheLobbyBeforeTheDetailOpens) {
  LobbyWorld world;
  LogCapture log;  // the fixture's live picture cannot be downloaded here
  auto slot = MemorySlot(world.frames.root());
  auto entry = Entry("Ari", true, -1, "live_object");
  // The name is changed before the slot is filled, because it is the name the lobby must take over
  // as illustName.
  entry->resource_name = "dawn_pier";
  slot->InitMemoryData(entry, "Ari");
  slot->OnClickMemory();
  EXPECT_TRUE(world.lobby->currentLiveObject);
  EXPECT_FALSE(world.lobby->currentLiveIllust);
  EXPECT_EQ(world.lobby->illustName, "dawn_pier");
  // The detail opens only once the model is there; a model that cannot be had opens nothing.
  world.Until([&] {
    // The mount ends at some later frame, so the wait accepts each way it can finish: the object
    // is dropped, it is mounted, or the failure is logged.
    return !world.lobby->currentLiveObject || world.lobby->currentLiveObject->isMounted ||
           log.Contains("Something wrong in OnGalleryLiveObjectMount");
  });
  EXPECT_EQ(world.Sent("OSTRA/showIllustDetail"), 0);
}

// A replay turns off the saving of progress and sets the pack flag from the ending's own dlc id,
// whatever the flag was before. A closed ending must leave useRecord as it was and send nothing.
TEST(EndingSlot, AnOpenEndingReplaysWithoutRecordAndWithThePackFlagOfItsStory) {
  LobbyWorld world;
  auto slot = EndingSlot(world.frames.root());
  slot->InitEnding(Ending(-1, false), "");
  EXPECT_TRUE(slot->lockCover->activeSelf());
  slot->OnClickEnding();
  EXPECT_EQ(world.Sent("Common/GameBegin"), 0) << "a closed ending does nothing";
  EXPECT_TRUE(world.user->useRecord);

  struct Case {
    int dlc;
    bool packFlag;
  };
  for (auto c : {Case{4, true}, Case{-1, false}, Case{0, false}}) {
    // Both flags are first set to the opposite of what the tap should leave. For pack 4 the pack
    // flag starts false and must become true; for -1 and 0 it starts true and must become false.
    // Without this a tap that wrote nothing could pass.
    world.user->useRecord = true;
    world.dlc->isDLC_Play = !c.packFlag;
    auto ending = Ending(c.dlc, true);
    slot->InitEnding(ending, "");
    EXPECT_FALSE(slot->lockCover->activeSelf());
    slot->OnClickEnding();
    EXPECT_FALSE(world.user->useRecord) << c.dlc;
    EXPECT_EQ(world.dlc->isDLC_Play, c.packFlag) << c.dlc;
    EXPECT_EQ(world.system->givenEpisodeData, ending);
  }
  // One message for each of the three open endings; the tap on the closed one added none.
  EXPECT_EQ(world.Sent("Common/GameBegin"), 3);
  // Requests run beside the test, so the world is settled before the test claims that none
  // arrived.
  world.Settle();
  EXPECT_TRUE(world.Received("updateUserProject").empty()) << "a replay leaves the saved position alone";
}

// The unlock flag is read from the episode, and the card is filled again after the flag changes so
// that the cover follows it. A tap on the locked card starts no game.
TEST(SpecialEpisode, AnOpenSideEpisodeStartsWithoutRecordOutsideAnyPack) {
  LobbyWorld world;
  auto& card = world.frames.root().AddChild("SpecialEpisodeElement");
  auto element = card.Add<Vorlane::SpecialEpisodeElement>();
  element->lockCover = Ref<Node>(card.AddChild("lockCover"));
  element->textTitle = card.AddChild("textTitle").Add<engine::text::Label>();
  auto side = std::make_shared<EpisodeData>();
  side->episodeID = 301;
  side->episodeType = Vorlane::EpisodeType::Side;
  side->episodeTitle = "Bren's Watch";
  side->episodeSummary = "A night on deck";
  side->isUnlock = false;
  element->InitSpecialEpisode(side);
  EXPECT_TRUE(element->lockCover->activeSelf());
  // Title and summary share one label: the summary goes on a second line inside a size tag.
  EXPECT_EQ(element->textTitle->text(), "Bren's Watch\n<size=20>A night on deck</size>");
  element->OnClickStartSpecialEpisode();
  EXPECT_EQ(world.Sent("Common/GameBegin"), 0);

  side->isUnlock = true;
  element->InitSpecialEpisode(side);
  EXPECT_FALSE(element->lockCover->activeSelf());
  // Set to true so that the check below proves that starting a side episode clears it.
  world.dlc->isDLC_Play = true;
  element->OnClickStartSpecialEpisode();
  EXPECT_EQ(world.Sent("Common/GameBegin"), 1);
  EXPECT_FALSE(world.user->useRecord);
  EXPECT_FALSE(world.dlc->isDLC_Play);
  EXPECT_EQ(world.system->givenEpisodeData, side);
}

// The gallery page, its slots and side-episode cards made as the data needs them.
Ref<Vorlane::ViewGallery> GalleryPage(Node& parent) {
  Node& root = parent.AddChild("ViewGallery");
  auto gallery = root.Add<Vorlane::ViewGallery>();
  gallery->textTitle = root.AddChild("textTitle").Add<engine::text::Label>();
  gallery->textMemoryCount = root.AddChild("textMemoryCount").Add<engine::text::Label>();
  gallery->textEndingCount = root.AddChild("textEndingCount").Add<engine::text::Label>();
  // The makers outlive this function: they hold the page's node, not this frame's reference.
  Node* page = &root;
  // Each list calls its maker when it needs another slot, so the page starts with none and the
  // tests can compare the list sizes with the data.
  gallery->listMemory.make = [page] { return MemorySlot(*page); };
  gallery->listEnding.make = [page] { return EndingSlot(*page); };
  // These cards get no title label, unlike the card of the test above, so filling them has to work
  // without one.
  gallery->listSpecial.make = [page] {
    Node& card = page->AddChild("SpecialEpisodeElement");
    auto element = card.Add<Vorlane::SpecialEpisodeElement>();
    element->lockCover = Ref<Node>(card.AddChild("lockCover"));
    return element;
  };
  return gallery;
}

// Unlike the memory page, the gallery shows the entries of all characters. The expected counts of
// endings and side episodes are taken from the story, so they follow the fixture, while the number
// of entries is fixed at two, one of them collected.
TEST(Gallery, ShowsEveryEntryEndingAndSideEpisodeWithItsCounters) {
  LobbyWorld world;
  world.AddText("6713", "{0}'s memories");
  // The title text "6713" takes the player's name in place of {0}, giving "Mira's memories".
  world.user->gameName = "Mira";
  auto gallery = GalleryPage(world.frames.root());
  gallery->OnStartView();

  auto& entries = world.story->listVisualCollection;
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_EQ(gallery->listMemory.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(gallery->listMemory[i]->node().activeSelf()) << i;
  EXPECT_EQ(gallery->textMemoryCount->text(), "1 / 2");
  auto endings = world.story->GetRegularEnding();
  ASSERT_EQ(gallery->listEnding.size(), endings.size());
  int open = 0;
  // Each open flag adds 1 or 0, so the sum is the number of endings that the counter must show
  // before the slash.
  for (auto& ending : endings) open += ending->endingOpen;
  EXPECT_EQ(gallery->textEndingCount->text(), std::to_string(open) + " / " + std::to_string(endings.size()));
  for (size_t i = 0; i < endings.size(); ++i) EXPECT_TRUE(gallery->listEnding[i]->node().activeSelf()) << i;
  EXPECT_EQ(gallery->textTitle->text(), "Mira's memories");
  ASSERT_EQ(gallery->listSpecial.size(), world.story->SideEpisodes().size());
  EXPECT_TRUE(gallery->listSpecial[0]->node().activeSelf());
}

// The lobby's check tells the player which side stories opened; the gallery's card of each must then
// show it open and start it, not wait until the project is read again. A rule not met opens nothing.
TEST(Gallery, ASideEpisodeThatTheLobbyToldOpenedShowsOpenAndStarts) {
  for (bool met : {true, false}) {
    LobbyWorld world;
    world.AddText("6713", "{0}'s memories");
    world.AddText("4000", "{0}'s {1} reached {2}%.");
    // Raising the target to 100 keeps the rule from being met with the abilities of the fixture.
    // It has to happen before the check runs.
    if (!met) world.story->listSideUnlock[0]->target_percent = 100;
    auto gallery = GalleryPage(world.frames.root());
    gallery->OnStartView();
    ASSERT_EQ(gallery->listSpecial.size(), 1u);
    // The card is kept over the second OnStartView: the page fills the same card again, so this
    // reference shows the new state.
    auto card = gallery->listSpecial[0];
    ASSERT_TRUE(card->lockCover->activeSelf()) << "the fixture's side episode starts closed";

    // The check is what opens the episode and tells the player in a popup. The page does not
    // redraw by itself here, so the test starts the view once more before looking at the cover.
    world.story->CheckSideEpisodeUnlock();
    ASSERT_EQ(world.HasPopup(Vorlane::popup_key::kOneButton), met);
    gallery->OnStartView();
    EXPECT_EQ(card->lockCover->activeSelf(), !met) << met;
    card->OnClickStartSpecialEpisode();
    EXPECT_EQ(world.Sent("Common/GameBegin"), met ? 1 : 0) << met;
    // The unlock is also reported to the server. That request arrives later than the popup, so the
    // test waits for it and expects it exactly once.
    if (met) ASSERT_TRUE(world.Until([&] { return world.Received("unlockSideEpisode").size() == 1; }));
  }
}

// The list has a slot for each entry of the story, and the slots of other characters stay hidden.
// Slot i therefore belongs to entry i, and hidden slots may not be left out of the list.
TEST(Memory, ShowsTheStandingCharactersEntriesAtTheirPlacesAndHidesAllOnLeaving) {
  LobbyWorld world;
  // The speaker must be set before the view starts, since the view compares the entries with it as
  // it fills.
  world.lobby->currentSpeaker = "Bren";
  auto& root = world.frames.root().AddChild("ViewMemory");
  auto memory = root.Add<Vorlane::ViewMemory>();
  memory->listMemory.make = [&root] { return MemorySlot(root); };
  memory->listEnding.make = [&root] { return EndingSlot(root); };
  memory->OnStartView();
  auto& entries = world.story->listVisualCollection;
  ASSERT_EQ(memory->listMemory.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(memory->listMemory[i]->node().activeSelf(), entries[i]->speaker == "Bren") << i;
  memory->OnHideView();
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_FALSE(memory->listMemory[i]->node().activeSelf());
}

// The picture is a square whose side depends on the type: in a view of 900 by 1600, a
// "live_object" takes the width and gets 900, and a "live_illust" takes the height and gets 1600.
TEST(IllustDetail, ALiveEntryShowsAsASquareOfTheViewsWidthOrHeight) {
  LobbyWorld world;
  auto& root = world.frames.root().AddChild("ViewIllustDetail");
  // With both anchors in the same corner the size delta is the full size, so the view measures 900
  // by 1600 whatever its parent's size is.
  root.SetAnchors({0, 0}, {0, 0});
  root.SetSizeDelta({900, 1600});
  auto detail = root.Add<Vorlane::ViewIllustDetail>();
  detail->viewRect = Ref<Node>(root);
  detail->liveRenderTexture = root.AddChild("live").Add<engine::gfx::RawImage>();
  detail->topGroup = Ref<Node>(root.AddChild("topGroup"));
  detail->illustTitle = root.AddChild("title").Add<engine::text::Label>();
  {
    LogCapture log;
    // No entry has been set yet, so the view must log that and hide its top group. The static
    // entry has to be empty at this point.
    detail->OnStartView();
    EXPECT_TRUE(log.Contains("Visual Collectio"));
    EXPECT_FALSE(detail->topGroup->activeSelf());
  }
  for (auto [type, side] : {std::pair{"live_object", 900.0f}, {"live_illust", 1600.0f}}) {
    auto entry = Entry("Ari", true, -1, type);
    entry->public_name = "Dawn pier";
    // The entry is handed over before the view starts, because OnStartView reads it there. Hiding
    // the view at the end of the round lets the next type begin from a closed view.
    Vorlane::ViewIllustDetail::SetData(entry);
    detail->OnStartView();
    EXPECT_EQ(detail->liveRenderTexture->node().Size(), glm::vec2(side, side)) << type;
    EXPECT_TRUE(detail->topGroup->activeSelf());
    EXPECT_EQ(detail->illustTitle->text(), "Dawn pier");
    detail->OnHideView();
  }
}

}  // namespace
