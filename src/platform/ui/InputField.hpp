#pragma once
// A one-line text input. A press on it gives it the focus; a press anywhere else, the "return"
// key, hiding it or focusing another field ends the edit (onEndEdit). While focused it takes the device's typing (text,
// backspace, "left"/"right" to move the caret) and asks the window for text input. The limit
// counts characters (UTF-8 code points); 0 means none. With a limit, the count text shows how many
// are used of how many ("7/12"), in the warning colour once the limit is reached, so a name is
// never cut without the player seeing why. Control characters and broken UTF-8 are refused with
// a log line.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Painter.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace platform {

class Text;

class InputField : public Selectable {
 public:
  // The text shown (a child), and the hint shown while the field is empty.
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;
  // "used/limit" while there is a limit; its own colour below the limit, limitColor at it.
  Ref<Text> count;
  Color countColor{0.45f, 0.45f, 0.48f, 1.0f};
  Color limitColor{0.86f, 0.16f, 0.12f, 1.0f};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  // Cut to the limit; notifies onValueChanged when the text changes.
  void SetText(std::string_view value);
  bool IsFocused() const { return focused; }
  void Focus();
  void EndEdit();
  // The caret as a byte offset into the text.
  int CaretPosition() const { return caret; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEventData& data) override;

 private:
  void ApplyTyping();
  void Insert(std::string_view typed);
  void DeleteBeforeCaret();
  void MoveCaret(int step);
  void ShowText();
  void ShowCount();

  std::string text;
  int caret = 0;
  bool focused = false;
  std::uint64_t focusFrame = 0;
};

}  // namespace platform
