/*
 * Drives an input field through injected taps, text and keys, and checks its text, focus, counter
 * and events. Injected input takes effect in the Frame that each helper runs after it. Two
 * listeners record value changes and finished edits, so the tests can check how often and in which
 * order they fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

class InputFieldTest : public UiFixture {
 protected:
  // Centred on the canvas, so Tap(kCentre) hits it; the tests below count on the limit of 6.
  InputField& field = ui::MakeInputField(
      scene, root,
      {.name = "Name", .rect = ui::RectSpec::At({0, 0}, {400, 60}), .placeholder = "Your name", .characterLimit = 6});
  std::vector<std::string> changes;
  std::vector<std::string> ends;

  void SetUp() override {
    field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  void Type(std::string_view text) {
    app.GetInput().InjectText(text);
    Frame();
  }
  void Backspace() {
    app.GetInput().InjectBackspace();
    Frame();
  }
  void Key(std::string_view key) {
    app.GetInput().InjectKey(key);
    Frame();
  }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsAtTheCaret) {
  // Nothing has focus yet, so the text is dropped and leaves no entry in changes.
  Type("ignored");
  EXPECT_EQ(field.GetText(), "");
  EXPECT_TRUE(field.placeholder->Enabled());

  Tap(kCentre);
  ASSERT_TRUE(field.IsFocused());
  EXPECT_TRUE(app.GetInput().TextInputWanted());
  Type("Ann");
  EXPECT_FALSE(field.placeholder->Enabled());
  // The caret moves between the two n's, so "i" gives "Anin". The two backspaces then remove the
  // "i" and the "n" before the caret, leaving "An".
  Key("left");
  Type("i");
  EXPECT_EQ(field.GetText(), "Anin");
  Backspace();
  Backspace();
  EXPECT_EQ(field.GetText(), "An");
  EXPECT_EQ(field.textComponent->GetText(), "An");
  EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anin", "Ann", "An"}));
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  Tap(kCentre);
  Type("Zoë");
  // "Zoë" is 3 characters in 4 bytes, so three more fit: "Åsa" is kept and "xyz" dropped.
  Type("Åsaxyz");
  EXPECT_EQ(field.GetText(), "ZoëÅsa");
  Backspace();
  Backspace();
  EXPECT_EQ(field.GetText(), "ZoëÅ");
  Backspace();
  EXPECT_EQ(field.GetText(), "Zoë");
  // Text set from code is cut to the limit as well.
  field.SetText("abcdefghij");
  EXPECT_EQ(field.GetText(), "abcdef");
}

// A name is never cut in silence: the field shows how much of its limit is used, in the warning
// colour once full.
TEST_F(InputFieldTest, TheCountShowsTheLimitAndWarnsWhenItIsReached) {
  ASSERT_TRUE(field.count);
  Frame();
  EXPECT_EQ(field.count->GetText(), "0/6");
  Tap(kCentre);
  // Two characters but six bytes in UTF-8, so a counter of bytes would already read 6/6.
  Type("名前");
  EXPECT_EQ(field.count->GetText(), "2/6");
  EXPECT_EQ(field.count->color.r, field.countColor.r);
  // Four of these five characters fit, and the last is dropped.
  Type("とても長い");
  EXPECT_EQ(field.GetText(), "名前とても長");
  EXPECT_EQ(field.count->GetText(), "6/6");
  EXPECT_EQ(field.count->color.r, field.limitColor.r);
  Backspace();
  EXPECT_EQ(field.count->GetText(), "5/6");
  EXPECT_EQ(field.count->color.r, field.countColor.r);
}

TEST_F(InputFieldTest, ControlCharactersAndBrokenTextAreRefused) {
  Tap(kCentre);
  Type("ok");
  // The whole chunk is refused, not just the newline, as neither "a" nor "b" arrives.
  Type("a\nb");
  // A lone lead byte with its second byte missing, then two bytes that never occur in UTF-8.
  Type("\xC3");
  Type("\xFF\xFE");
  EXPECT_EQ(field.GetText(), "ok");
  EXPECT_TRUE(app.GetLog().Contains("refused"));
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  Tap(kCentre);
  Type("Bo");
  Key("return");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(app.GetInput().TextInputWanted());
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
  Type("x");
  EXPECT_EQ(field.GetText(), "Bo");

  Tap(kCentre);
  EXPECT_TRUE(field.IsFocused());
  // The field covers x 440 to 840 and y 330 to 390, so this press lands outside and ends the
  // second edit.
  Tap({50, 50});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ends.size(), 2u);

  field.SetInteractable(false);
  Tap(kCentre);
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, OnlyOneFieldEditsAtATimeAndHidingAFieldEndsItsEdit) {
  InputField& other = ui::MakeInputField(scene, root, {.name = "Other", .rect = ui::RectSpec::At({0, 200}, {400, 60})});
  Tap(kCentre);
  // Focusing another field ends the first one's edit, which fires its end event once.
  other.Focus();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ends.size(), 1u);
  Type("z");
  EXPECT_EQ(other.GetText(), "z");

  // Hiding the focused field must also withdraw the request for text input, or it would stay on
  // with no field to type into.
  other.GetObject().SetActive(false);
  Frame();
  EXPECT_FALSE(other.IsFocused());
  EXPECT_FALSE(app.GetInput().TextInputWanted());
}

}  // namespace
}  // namespace ui_tests
