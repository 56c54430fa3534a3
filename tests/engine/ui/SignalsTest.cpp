/*
 * Checks that a signal sent under a category and a name reaches the receivers of that stream, and
 * that general listeners hear signals of different streams. Streams are reached through static
 * calls and outlive a test, so each test takes off what it added.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Signals.h"
#include "support/Frames.h"

namespace {

using engine::ui::Signal;
using engine::ui::Signals;

TEST(Signals, ReachTheReceiversOfTheirStreamWithMessageAndOptionalValue) {
  std::vector<std::string> heard;
  auto& stream = Signals::Stream("OSTRA", "EpisodeReset");
  int id = stream.Connect(engine::Action<const Signal&>::Free([&](const Signal& s) {
    // Null when the value has another type. That gives ":-1", while a signal sent without a value
    // gives ":none".
    const int* value = s.ValueAs<int>();
    heard.push_back(s.message + (s.HasValue() ? ":" + std::to_string(value ? *value : -1) : ":none"));
  }));
  Signals::Send("OSTRA", "EpisodeReset", "open!", 42);
  Signals::Send("OSTRA", "EpisodeReset");
  Signals::Send("OSTRA", "Other", "not mine", 7);
  Signals::Send("OSTRA", "EpisodeReset", "", std::string("wrong type"));
  EXPECT_EQ(heard, (std::vector<std::string>{"open!:42", ":none", ":-1"}));

  stream.Disconnect(id);
  Signals::Send("OSTRA", "EpisodeReset", "after");
  EXPECT_EQ(heard.size(), 3u);
}

TEST(Signals, AReceiverWhoseOwnerIsGoneIsSkippedAndListenersHearEverything) {
  vorlane::test::Frames frames;
  int owned = 0;
  std::vector<std::string> all;
  engine::Node& node = frames.root().AddChild("receiver");
  // Bound to the node instead of being Free, so the receiver ends with its owner and needs no
  // Disconnect.
  Signals::Stream("Top", "topSignalSaveState").Connect(engine::Action<const Signal&>(node, [&](const Signal&) {
    ++owned;
  }));
  int listener = Signals::AddListener(
      engine::Action<const Signal&>::Free([&](const Signal& s) { all.push_back(s.category + "/" + s.name); }));
  Signals::Send("Top", "topSignalSaveState");
  node.Destroy();
  frames.Step();
  Signals::Send("Top", "topSignalSaveState");
  Signals::Send("Common", "Shop");
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(Signals::Stream("Top", "topSignalSaveState").ReceiverCount(), 0u) << "a receiver that is gone is forgotten";
  EXPECT_EQ(all, (std::vector<std::string>{"Top/topSignalSaveState", "Top/topSignalSaveState", "Common/Shop"}));
  // The listener writes into all, a local, so it has to go before the test returns.
  Signals::RemoveListener(listener);
}

}  // namespace
