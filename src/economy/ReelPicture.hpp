#pragma once
// A picture of the bonus reel with its name, which is its coin value in decimal.
#include <string>

#include "platform/render/Painter.hpp"

namespace economy {

struct ReelPicture {
  std::string name;
  platform::Picture picture;
};

}  // namespace economy
