#pragma once
// A text field: UTF-8 text drawn in the widget's rectangle with its style. The colour is the
// graphic's colour (style.color is ignored); the size is in canvas units. Text does not take the
// pointer unless asked, so a label never hides its button.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"

namespace platform {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  TextStyle style;

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value) { text = value; }
  // A caret before the given byte of the text (an input field's); negative: none.
  void SetCaret(int byteIndex) { caret = byteIndex; }
  int Caret() const { return caret; }

  void Draw(Painter& painter, float canvasScale) override;

 private:
  std::string text;
  int caret = -1;
};

}  // namespace platform
