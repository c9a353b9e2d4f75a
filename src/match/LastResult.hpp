#pragma once
// What the last match came to for this device's player ("You won 200 coins", "You lost 100
// coins"), kept in the device's context from the winner screen to the table choice, which shows
// it until the next match begins. Empty before any match has ended, and after a void one.
#include <string>

namespace match {

struct LastResult {
  std::string text;
};

}  // namespace match
