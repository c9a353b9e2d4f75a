#pragma once
// Pictures by name, each drawn in code on first use and kept. The engine brings its widget
// pictures; the game registers its own art (art::GamePictures). Built-in names:
//   widgets: "ButtonGreen", "ButtonAqua", "ButtonBlue", "ButtonRed", "ButtonOrange", "ButtonGrey",
//            "Panel", "PanelDark", "SliderTrack", "SliderFill", "SliderHandle", "PowerTrack",
//            "PowerFill", "Circle", "Ring", "Glow", "RoundedSquare"
//   icons:   "IconBack", "IconSettings", "IconMusic", "IconChat", "IconShop", "IconStar",
//            "IconCheck", "IconClose", "IconPlay"
// An unknown name is logged once and answers with a magenta square, so a typo shows on screen.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Painter.hpp"

namespace platform {

class Fonts;
class Log;

class PictureLibrary {
 public:
  using Maker = std::function<Picture(Fonts&)>;

  PictureLibrary(Log& log, Fonts& fonts);

  Picture Get(std::string_view name);
  // Replaces any picture of the same name.
  void Register(std::string name, Maker maker);
  std::vector<std::string> Names() const;

 private:
  Picture Make(std::string_view name);

  Log& log;
  Fonts& fonts;
  std::map<std::string, Maker, std::less<>> makers;
  std::map<std::string, Picture, std::less<>> made;
};

}  // namespace platform
