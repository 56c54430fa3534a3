/*
 * Types into a text field through the runtime's input and checks what it keeps, what it shows and
 * when it reports changes. Committed text becomes part of the field's value, while a composition
 * appears only in the label. A field has to be focused, by a tap or by Focus, before the tests
 * type into it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"

namespace {

using engine::TextEvent;
using engine::ui::TextField;
using vorlane::test::Ui;

struct Field {
  Ui ui;
  engine::Node& node = Ui::Box(ui.root(), "couponCode", {100, 700, 700, 100});
  engine::Ref<TextField> field = node.Add<TextField>();
  engine::Ref<engine::text::Label> label = node.AddChild("text").Add<engine::text::Label>();
  std::vector<std::string> changes, ends;
  Field() {
    label->node().Stretch();
    field->textLabel = label;
    field->onValueChanged.Add(engine::Action<const std::string&>::Free([this](auto& t) { changes.push_back(t); }));
    field->onEndEdit.Add(engine::Action<const std::string&>::Free([this](auto& t) { ends.push_back(t); }));
    ui.frames.Step();
  }
  void Type(TextEvent::Kind kind, std::string text) {
    // Each text event gets its own frame, so a check after Type sees its effect.
    ui.frames.runtime().input().Push(TextEvent{kind, std::move(text)});
    ui.frames.Step();
  }
};

TEST(TextField, ATapFocusesItForTextEntryAndAPressElsewhereEndsIt) {
  Field f;
  auto& input = f.ui.frames.runtime().input();
  EXPECT_FALSE(input.textInputWanted);
  f.ui.Tap({400, 750});
  EXPECT_TRUE(f.field->focused());
  EXPECT_TRUE(input.textInputWanted);
  EXPECT_GT(input.textInputRect.z, 0);
  f.Type(TextEvent::Kind::Commit, "AB12");
  EXPECT_EQ(f.label->text(), "AB12");
  f.ui.Key("Backspace");
  EXPECT_EQ(f.field->text(), "AB1");
  // Below the field, which spans y 700 to 800.
  f.ui.Tap({400, 200});
  EXPECT_FALSE(f.field->focused());
  EXPECT_FALSE(input.textInputWanted);
  // One change for each edit, but a single end when the focus goes.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"AB12", "AB1"}));
  EXPECT_EQ(f.ends, (std::vector<std::string>{"AB1"}));
}

TEST(TextField, ACompositionShowsInPlaceUntilCommitted) {
  Field f;
  f.field->Focus();
  f.Type(TextEvent::Kind::Commit, "이름");
  f.Type(TextEvent::Kind::Composition, "ㅎ");
  EXPECT_EQ(f.label->text(), "이름ㅎ");
  EXPECT_EQ(f.field->text(), "이름");
  // A new composition takes the place of the last one and is not added to it.
  f.Type(TextEvent::Kind::Composition, "한");
  f.Type(TextEvent::Kind::Commit, "한");
  EXPECT_EQ(f.label->text(), "이름한");
  f.ui.Key("Backspace");
  EXPECT_EQ(f.field->text(), "이름") << "one character, not one byte";
  f.ui.Key("Return");
  EXPECT_FALSE(f.field->focused());
}

TEST(TextField, TheLimitCountsCharactersAndTheContentTypeFilters) {
  struct Case {
    TextField::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
  };
  using T = TextField::ContentType;
  // A limit of 0 means no limit. For integers only a leading minus stays, so "-12-3a4" loses the
  // second minus and the letter. For decimals the second point is dropped, and a standard field
  // loses line breaks and tabs.
  for (auto c : {Case{T::Standard, 4, "héllo wörld", "héll"}, Case{T::Alphanumeric, 0, "ab-12_C!", "ab12C"},
                 Case{T::IntegerNumber, 0, "-12-3a4", "-1234"}, Case{T::DecimalNumber, 0, "3.1.4", "3.14"},
                 Case{T::Standard, 0, "one\nline\t", "oneline"}, Case{T::Standard, 3, "日本語です", "日本語"}}) {
    // A new field for each case, so no text is carried over from the last one.
    Field f;
    f.field->contentType = c.type;
    f.field->characterLimit = c.limit;
    f.field->Focus();
    f.Type(TextEvent::Kind::Commit, c.typed);
    EXPECT_EQ(f.field->text(), c.kept) << c.typed;
  }
  Field f;
  f.field->contentType = T::Password;
  f.field->SetText("secret");
  // One bullet for each of the six characters, in the label only.
  EXPECT_EQ(f.label->text(), "••••••");
  EXPECT_EQ(f.field->text(), "secret");
}

}  // namespace
