#pragma once
// Runs one device for the command line: headless on the virtual clock, or in a window.
#include "app/CommandLine.hpp"

namespace app {

class Game {
 public:
  static int Run(const Options& options);
};

}  // namespace app
