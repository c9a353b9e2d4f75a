// The Android entry point: SDL's Java activity loads libmain.so and calls SDL_main on its own
// thread. The game runs as on the desktop, in a window the size of the screen, with its profile
// in the app's internal storage (which Android backs up; see res/xml/backup_rules.xml).
#include <SDL.h>

#include <algorithm>

#include "app/Game.hpp"

extern "C" int SDL_main(int, char**) {
  app::Options options;
  if (const char* internal = SDL_AndroidGetInternalStoragePath()) options.profileDir = internal;
  SDL_DisplayMode mode{};
  if (SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    // Landscape whatever way the phone was held when the game started.
    options.width = std::max(mode.w, mode.h);
    options.height = std::min(mode.w, mode.h);
  }
  return app::Game::Run(options);
}
