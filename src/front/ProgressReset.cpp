/*
 * Empties the store first, then loads scene index 0.
 */
#include "front/ProgressReset.hpp"

#include "platform/App.hpp"

namespace front {

void ProgressReset::EraseAll() {
  GetApp().Store().DeleteAll();
  GetApp().Scenes().LoadScene(std::size_t{0});
}

}  // namespace front
