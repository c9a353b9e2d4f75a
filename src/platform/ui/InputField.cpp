/*
 * Edits one line of UTF-8 text from the device's typing and shows it with a blinking caret, a
 * placeholder and a character count. A press calls Focus; while focused, Update applies each
 * frame's edits and refreshes the display, until return, a press elsewhere or the loss of
 * interactability calls EndEdit. The caret is a byte offset into the text, while characterLimit
 * counts code points, so the helpers convert between the two and keep the caret off continuation
 * bytes.
 */
#include "platform/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.hpp"
#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {
// Bytes after the first in a UTF-8 code point have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Whole code points, no control characters.
bool IsCleanUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // The lead byte gives the length: 0xC3 starts two bytes, so one continuation byte must follow.
    // Leads 0xC0 and 0xC1 could only encode ASCII the long way, and those above 0xF4 lie beyond
    // Unicode's range.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80u) {
      if (lead < 0x20u || lead == 0x7Fu) return false;
      length = 1;
    } else if ((lead & 0xE0u) == 0xC0u && lead >= 0xC2u) {
      length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
      length = 3;
    } else if ((lead & 0xF8u) == 0xF0u && lead <= 0xF4u) {
      length = 4;
    } else {
      return false;
    }
    // A code point cut off at the end is refused here, before the loop could read past the text.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
    }
    i += length;
  }
  return true;
}

int CodePoints(std::string_view text) {
  int count = 0;
  for (const char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

// The first `count` code points of the text.
std::string_view FirstCodePoints(std::string_view text, int count) {
  std::size_t i = 0;
  // Stops at the lead byte of the code point after the last wanted one, so none is split: for "éa"
  // and a count of 1 it stops at byte 2 and keeps both bytes of "é".
  for (int seen = 0; i < text.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) break;
  }
  return text.substr(0, i);
}

constexpr double kBlinkSeconds = 0.5;
}  // namespace

void InputField::SetText(std::string_view value) {
  const std::string_view kept = characterLimit > 0 ? FirstCodePoints(value, characterLimit) : value;
  // Setting the same text again moves no caret and raises no event.
  if (kept == text) return;
  text = kept;
  caret = static_cast<int>(text.size());
  ShowText();
  onValueChanged.Invoke(text);
}

void InputField::Focus() {
  // Noted even when the field is already focused; otherwise Update would take a press on the field
  // itself for a press elsewhere and end the edit.
  focusFrame = GetScene().GetClock().FrameCount();
  if (focused || !Interactable()) return;
  focused = true;
  caret = static_cast<int>(text.size());
  Services().pointer.SetFocusedField(*this);
  Services().input.SetTextInputWanted(true);
  ShowText();
}

void InputField::EndEdit() {
  if (!focused) return;
  // Cleared before onEndEdit runs, so a handler that calls EndEdit again returns at once.
  focused = false;
  Services().input.SetTextInputWanted(false);
  ShowText();
  onEndEdit.Invoke(text);
}

void InputField::Start() {
  Selectable::Start();
  ShowText();
}

void InputField::OnDestroy() {
  // A field destroyed in mid-edit gives up text input without raising onEndEdit.
  if (focused) Services().input.SetTextInputWanted(false);
}

void InputField::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  Focus();
}

void InputField::Update() {
  if (!focused) return;
  const Input& input = Services().input;
  const bool pressedElsewhere = input.GetMouseButtonDown() && focusFrame != GetScene().GetClock().FrameCount();
  if (pressedElsewhere || !Interactable()) {
    EndEdit();
    return;
  }
  // Typing goes first, so characters that arrive in the same frame as return are part of the text
  // onEndEdit receives.
  ApplyTyping();
  if (input.GetKeyDown("return")) {
    EndEdit();
    return;
  }
  // Refreshed every focused frame, even without typing, because the caret blinks with the clock.
  ShowText();
}

void InputField::ApplyTyping() {
  const Input& input = Services().input;
  for (const TextEdit& edit : input.TextEdits()) {
    const std::string before = text;
    if (edit.backspace) {
      DeleteBeforeCaret();
    } else {
      Insert(edit.text);
    }
    // Comparing with the earlier text keeps refused input, a full field or a backspace at the
    // start from raising the event.
    if (text != before) onValueChanged.Invoke(text);
  }
  if (input.GetKeyDown("left")) MoveCaret(-1);
  if (input.GetKeyDown("right")) MoveCaret(1);
}

void InputField::Insert(std::string_view typed) {
  if (!IsCleanUtf8(typed)) {
    GetLog().Warning("InputField: typed text with control characters or broken UTF-8 refused");
    return;
  }
  std::string_view kept = typed;
  // Typing beyond the limit is cut, not refused: with a limit of 10 and 8 used, five typed
  // characters leave two. The max covers text already over the limit.
  if (characterLimit > 0) kept = FirstCodePoints(typed, std::max(0, characterLimit - CodePoints(text)));
  text.insert(static_cast<std::size_t>(caret), kept);
  caret += static_cast<int>(kept.size());
}

void InputField::DeleteBeforeCaret() {
  if (caret <= 0) return;
  // Walks back from the byte before the caret to its lead byte, so the whole code point is erased.
  int start = caret - 1;
  while (start > 0 && IsContinuation(static_cast<unsigned char>(text[static_cast<std::size_t>(start)]))) --start;
  text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(caret - start));
  caret = start;
}

void InputField::MoveCaret(int step) {
  const int size = static_cast<int>(text.size());
  // Moves a byte at a time until it reaches the start of a code point or an end of the text.
  do {
    caret = std::clamp(caret + step, 0, size);
  } while (caret > 0 && caret < size &&
           IsContinuation(static_cast<unsigned char>(text[static_cast<std::size_t>(caret)])));
}

void InputField::ShowText() {
  const double now = GetScene().GetClock().Now();
  // The caret shows for the first half of each one-second cycle: at 3.2 s the remainder 0.2 shows
  // it, at 3.7 s the remainder 0.7 hides it.
  const bool caretOn = focused && std::fmod(now, 2.0 * kBlinkSeconds) < kBlinkSeconds;
  if (Text* shown = textComponent.Get()) {
    shown->SetText(text);
    shown->SetCaret(caretOn ? caret : -1);
  }
  if (Text* hint = placeholder.Get()) hint->SetEnabled(text.empty());
  ShowCount();
}

void InputField::ShowCount() {
  Text* shown = count.Get();
  if (!shown) return;
  shown->SetEnabled(characterLimit > 0);
  // Without a limit the counter stays hidden and its text is left alone.
  if (characterLimit <= 0) return;
  const int used = CodePoints(text);
  shown->SetText(std::to_string(used) + "/" + std::to_string(characterLimit));
  shown->color = used >= characterLimit ? limitColor : countColor;
}

}  // namespace platform
