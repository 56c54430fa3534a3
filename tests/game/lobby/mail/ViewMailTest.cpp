/*
 * Runs the mailbox from the user's mail JSON to the slots on screen and back through the receive
 * requests. Hold puts a list into the user data and redraws the view, so the drawing tests need no
 * server reply. The receive tests register a reply, trigger the action and wait until the currency
 * or the request shows that it was handled. Slots are reused between lists, so much of what is
 * checked is that nothing of an earlier mail or a refused reply remains.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/mail/ViewMail.h"
#include "game/story/records/ItemData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::MailElement;
using Vorlane::ViewMail;
using vorlane::test::LobbyWorld;

// The id is given to a prime item that MailWorld adds to the story, so a mail with it takes the
// currency look instead of the item picture.
constexpr int kStarItem = 90;
constexpr int kRoseItem = 5;  // a gift of the fixture

Ref<engine::text::Label> AddLabel(Node& parent, const char* name) {
  return parent.AddChild(name).Add<engine::text::Label>();
}

// A mail slot with every part that the mailbox fills.
Ref<MailElement> MakeSlot(Node& parent) {
  Node& row = parent.AddChild("MailElement");
  auto slot = row.Add<MailElement>();
  Node& icon = row.AddChild("itemIcon");
  slot->itemIcon = icon.Add<Vorlane::ImageRequireDownload>();
  slot->itemIcon->targetImage = icon.Add<engine::gfx::Image>();
  slot->mailTitle = AddLabel(row, "mailTitle");
  slot->mailContent = AddLabel(row, "mailContent");
  slot->remainTime = AddLabel(row, "remainTime");
  slot->primeCurrencyIcon = Ref<Node>(row.AddChild("primeCurrencyIcon"));
  slot->textBaseCurrencyQuantity = AddLabel(row, "textBaseCurrencyQuantity");
  // Both buttons are wired because the mail type decides which one is shown, and the tests check
  // that the other is hidden.
  slot->buttonGeneralReceive = Ref<Node>(row.AddChild("buttonGeneralReceive"));
  slot->buttonAD = Ref<Node>(row.AddChild("buttonAD"));
  return slot;
}

// Builds one mail as the server would list it. The remaining hours and minutes are strings, the
// quantity is 3, and the minutes stay at 12, so the tests vary the time through the hours alone.
Json Mail(int id, int item, const std::string& type = "general", const std::string& hours = "30") {
  return {{"id", id},          {"item_id", item},       {"mail_type", type},   {"quantity", 3},
          {"text_id", "7001"}, {"remain_hours", hours}, {"remain_mins", "12"}, {"item_name", "Rose"},
          {"icon_url", ""},    {"icon_key", ""}};
}

// The lobby with a star item in the project, the mailbox's texts, and a mailbox of two slots that
// makes more when the mails need them.
struct MailWorld : LobbyWorld {
  MailWorld() {
    auto star = std::make_shared<Vorlane::ItemData>(Json{{"id", kStarItem},
                                                         {"item_name", "Star"},
                                                         {"is_prime", 1},
                                                         {"is_ability", 0},
                                                         {"is_unlock", 1},
                                                         {"has_item", 0}});
    // Slots find a mail's item by its id, so the star has to be in the story's list before a mail
    // names it.
    story->allItemDataList.push_back(star);
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{{"7001", "A letter"},
                                                                                      {"6104", "{0} x {1}"},
                                                                                      {"5091", "{0}d {1}h"},
                                                                                      {"5092", "{0}h"},
                                                                                      {"5093", "soon"},
                                                                                      {"80082", "Received."},
                                                                                      {"80063", "All received."},
                                                                                      {"80065", "Nothing to receive."},
                                                                                      {"6699", "{0} stars"},
                                                                                      {"9001", "Refused."}})
      AddText(id, text);
    engine::ui::Popups::Register(std::string(Vorlane::popup_key::kResourceGet),
                                 [](Node& parent) { return Ref<Node>(parent.AddChild("popup")); });
    Node& root = frames.root().AddChild("ViewMail");
    view = root.Add<ViewMail>();
    view->mailScroll = Ref<Node>(root.AddChild("mailScroll"));
    view->noMail = Ref<Node>(root.AddChild("noMail"));
    // Two slots exist from the start. Lists of up to two mails use these, and longer ones need
    // makeElement.
    for (int i = 0; i < 2; ++i) view->mailElements.push_back(MakeSlot(root));
    view->makeElement = [&root] { return MakeSlot(root); };
    frames.Step();
    user->completeReadUserData = true;
  }
  // Replaces the whole mail JSON and redraws at once, as if the list had just been read. The
  // unread count is kept equal to the length of the list.
  void Hold(const Json& mails) {
    user->notReceivedMailJson = {{"mailList", mails}, {"unreadMailCount", mails.size()}};
    view->SetMailList();
  }
  Ref<ViewMail> view;
};

// The time is shown in its largest units: 49 hours are two days of 24 and one hour, so "2d 1h",
// and 24 is already "1d 0h". At 0 hours the text is "soon", although 12 minutes remain.
TEST(MailElement, ShowsItsRemainingTimeItsPictureAndItsButton) {
  MailWorld world;
  struct Case {
    std::string hours, shown;
  };
  for (const auto& [hours, shown] : {Case{"49", "2d 1h"}, {"24", "1d 0h"}, {"23", "23h"}, {"1", "1h"}, {"0", "soon"}}) {
    world.Hold(Json::array({Mail(1, kRoseItem, "general", hours)}));
    EXPECT_EQ(world.view->mailElements[0]->remainTime->text(), shown) << hours;
  }
  // The two mails differ in item and in type. The gift uses the item picture and the plain receive
  // button, while the star mail uses the currency icon with its own quantity label and the ad
  // button.
  world.Hold(Json::array({Mail(1, kRoseItem), Mail(2, kStarItem, "ad_charge")}));
  auto& gift = *world.view->mailElements[0];
  EXPECT_EQ(gift.mailTitle->text(), "A letter");
  EXPECT_EQ(gift.mailContent->text(), "3 x Rose");
  EXPECT_TRUE(gift.itemIcon->node().activeSelf());
  EXPECT_FALSE(gift.primeCurrencyIcon->activeSelf());
  EXPECT_TRUE(gift.buttonGeneralReceive->activeSelf());
  EXPECT_FALSE(gift.buttonAD->activeSelf());
  auto& stars = *world.view->mailElements[1];
  EXPECT_FALSE(stars.itemIcon->node().activeSelf());
  EXPECT_TRUE(stars.primeCurrencyIcon->activeSelf());
  EXPECT_EQ(stars.textBaseCurrencyQuantity->text(), "3");
  EXPECT_FALSE(stars.buttonGeneralReceive->activeSelf());
  EXPECT_TRUE(stars.buttonAD->activeSelf());
}

// The same slot is filled twice, first with a known item and then with id 4242, which the story
// does not have. The title comes from the mail's own text and stays; the content, time, icon and
// both buttons depend on the item and must be cleared.
TEST(MailElement, AMailOfAnUnknownItemKeepsNothingOfTheMailBeforeIt) {
  MailWorld world;
  world.Hold(Json::array({Mail(1, kRoseItem)}));
  // Started after the first mail is drawn, so the logged message belongs to the unknown item. It
  // is Korean and says that no item is linked.
  vorlane::test::LogCapture log;
  world.Hold(Json::array({Mail(2, 4242)}));
  EXPECT_TRUE(log.Contains("연결된 아이템 없음"));
  auto& slot = *world.view->mailElements[0];
  EXPECT_TRUE(slot.node().activeSelf());
  EXPECT_EQ(slot.mailTitle->text(), "A letter");
  EXPECT_EQ(slot.mailContent->text(), "");
  EXPECT_EQ(slot.remainTime->text(), "");
  EXPECT_FALSE(slot.itemIcon->node().activeSelf());
  EXPECT_FALSE(slot.buttonGeneralReceive->activeSelf());
  EXPECT_FALSE(slot.buttonAD->activeSelf());
}

TEST(ViewMail, EmptyListShowsTheMarkAndReceiveAllSendsNothing) {
  MailWorld world;
  // The list may be null or an empty array, and both must show the mark and hide the scroll.
  for (Json list : {Json(), Json::array()}) {
    world.user->notReceivedMailJson = {{"mailList", list}};
    world.view->SetMailList();
    EXPECT_TRUE(world.view->noMail->activeSelf());
    EXPECT_FALSE(world.view->mailScroll->activeSelf());
  }
  world.view->OnClickRecievedAllMail();
  world.Settle();
  // With nothing to receive, the tap answers with a popup and sends no request, so the check comes
  // after the world has settled.
  EXPECT_TRUE(world.Received("receiveAllMail").empty());
  EXPECT_EQ(world.Popups().back().second, "Nothing to receive.");
}

// Five mails in a box of two slots need three more, filled in list order, so slot 4 holds mail 5.
// When the list shrinks to one mail the slots are kept and the rest are hidden.
TEST(ViewMail, SlotsAreMadeAsTheMailsNeedThem) {
  MailWorld world;
  Json mails = Json::array();
  for (int i = 1; i <= 5; ++i) mails.push_back(Mail(i, kRoseItem));
  world.Hold(mails);
  ASSERT_EQ(world.view->mailElements.size(), 5u);
  EXPECT_EQ(world.view->mailElements[4]->id, 5);
  world.Hold(Json::array({Mail(9, kRoseItem)}));
  EXPECT_TRUE(world.view->mailElements[0]->node().activeSelf());
  EXPECT_FALSE(world.view->mailElements[1]->node().activeSelf());
}

TEST(ViewMail, ReceivingOneMailRedrawsTheListAndSaysSo) {
  MailWorld world;
  // The reply carries the list as it is after the receive, so mail 1 is gone from it and the view
  // has to redraw from the reply.
  world.On("receiveSingleMail", [](const Json& body, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 1},
                            {"mailList", Json::array({Mail(2, kStarItem, "ad_charge")})},
                            {"unreadMailCount", 1},
                            {"prime_currency", 77}});
  });
  world.Hold(Json::array({Mail(1, kRoseItem), Mail(2, kStarItem, "ad_charge")}));
  world.view->mailElements[0]->OnClickReceiveMail();
  // The currency from the reply serves as the sign that the reply was applied; the slots are read
  // after it.
  ASSERT_TRUE(world.Until([&] { return world.user->primeCurrency == 77; }));
  EXPECT_EQ(world.Received("receiveSingleMail").back().value("id", 0), 1);
  // Mail 2 has moved up into the first slot, and the second slot is left over and hidden.
  EXPECT_EQ(world.view->mailElements[0]->id, 2);
  EXPECT_FALSE(world.view->mailElements[1]->node().activeSelf());
  EXPECT_EQ(world.Popups().back().second, "Received.");

  // An ad mail is received after the ad; an ad ended early sends nothing.
  world.view->mailElements[0]->OnRewardAD(false);
  world.Settle();
  EXPECT_EQ(world.Received("receiveSingleMail").size(), 1u);
  // A new reply for the same function, now with an empty list and another currency, so the wait
  // for 80 cannot be met by the first answer.
  world.On("receiveSingleMail", [](const Json& body, httplib::Response& out) {
    LobbyWorld::Reply(out,
                      {{"result", 1}, {"mailList", Json::array()}, {"unreadMailCount", 0}, {"prime_currency", 80}});
  });
  world.view->mailElements[0]->OnRewardAD(true);
  ASSERT_TRUE(world.Until([&] { return world.user->primeCurrency == 80; }));
  // The ad mail gave stars, and this receive is announced with the resource popup.
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kResourceGet));
  EXPECT_TRUE(world.view->noMail->activeSelf());
}

// A result of 0 must stop the client from using anything else in the reply except its message. The
// reply therefore carries an empty list and a currency of 999, which would both show at once if
// they were applied.
TEST(ViewMail, ARefusedReceiveShowsItsMessageAndKeepsTheList) {
  MailWorld world;
  world.Hold(Json::array({Mail(1, kRoseItem), Mail(2, kRoseItem)}));
  world.user->primeCurrency = 10;
  // A copy of the mail data is taken before the requests, to compare with afterwards.
  auto held = world.user->notReceivedMailJson;
  for (const char* func : {"receiveSingleMail", "receiveAllMail"})
    world.On(func, [](const Json&, httplib::Response& out) {
      LobbyWorld::Reply(out, {{"result", 0},
                              {"messageID", "9001"},
                              {"message", "no"},
                              {"mailList", Json::array()},
                              {"prime_currency", 999}});
    });
  world.view->mailElements[0]->GetMail();
  // The currency is meant to stay at 10 and cannot be waited for, so the arrival of the request
  // and a settled world mark the end of each refusal.
  ASSERT_TRUE(world.Until([&] { return !world.Received("receiveSingleMail").empty() && world.Settle(); }));
  world.view->OnClickRecievedAllMail();
  ASSERT_TRUE(world.Until([&] { return !world.Received("receiveAllMail").empty() && world.Settle(); }));
  EXPECT_EQ(world.user->notReceivedMailJson, held);
  EXPECT_EQ(world.user->primeCurrency, 10);
  EXPECT_TRUE(world.view->mailElements[1]->node().activeSelf());
  int refusals = 0;
  for (auto& [key, text] : world.Popups()) {
    EXPECT_NE(text, "Received.");
    EXPECT_NE(text, "All received.");
    // The message may be followed by more text in the popup, so just its beginning is compared.
    // One popup is expected for each of the two requests.
    refusals += text.starts_with("Refused.");
  }
  EXPECT_EQ(refusals, 2);
}

// Receiving all uses the same kind of reply as a single receive, with an empty list that brings up
// the mark. Hiding the view then asks the server for the abilities, since received mails may have
// changed them.
TEST(ViewMail, ReceivingAllEmptiesTheListAndTheHideAsksForTheAbilities) {
  MailWorld world;
  world.On("receiveAllMail", [](const Json&, httplib::Response& out) {
    LobbyWorld::Reply(out,
                      {{"result", 1}, {"mailList", Json::array()}, {"unreadMailCount", 0}, {"prime_currency", 50}});
  });
  // The hide asks for the abilities; its answer may come before the test ends.
  world.On("requestUserAbility", [](const Json&, httplib::Response& out) {
    LobbyWorld::Reply(out, {{"result", 1}, {"ability", Json::array()}});
  });
  world.Hold(Json::array({Mail(1, kRoseItem)}));
  world.view->OnClickRecievedAllMail();
  ASSERT_TRUE(world.Until([&] { return world.user->primeCurrency == 50; }));
  EXPECT_TRUE(world.view->noMail->activeSelf());
  EXPECT_EQ(world.Popups().back().second, "All received.");
  // The view is started before it is hidden, so the hide is the end of a normal visit to the
  // mailbox.
  world.view->OnStartView();
  world.view->OnHideView();
  ASSERT_TRUE(world.Until([&] { return !world.Received("requestUserAbility").empty(); }));
  EXPECT_FALSE(world.Received("getUserMailList").empty());
}

}  // namespace
