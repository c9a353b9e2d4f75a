/*
 * Checks an address, records it and, when launching is on, hands it to SDL on Android or to an
 * xdg-open process elsewhere.
 */
#include "platform/system/WebOpener.hpp"

#ifdef __ANDROID__
#include <SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/core/Log.hpp"

#ifndef __ANDROID__
extern char** environ;
#endif

namespace platform {

bool WebOpener::IsWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view prefix) {
    if (address.size() <= prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), address.begin(),
                      [](char p, char a) { return std::tolower(static_cast<unsigned char>(a)) == p; });
  };
  const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f;
  });
  return printable && (startsWith("http://") || startsWith("https://"));
}

bool WebOpener::Open(std::string_view address) {
  if (!IsWebAddress(address)) {
    log.Warning("refused to open \"" + std::string(address) + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the launch, so an address whose browser fails to start is listed as well.
  opened.emplace_back(address);
  if (!launchBrowser) {
    log.Info("would open " + std::string(address));
    return true;
  }
#ifdef __ANDROID__
  // The phone's browser, through SDL's Java side.
  if (SDL_OpenURL(std::string(address).c_str()) != 0) {
    log.Warning("could not open " + std::string(address) + ": " + SDL_GetError());
    return false;
  }
  return true;
#else
  std::string program = "xdg-open";
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    log.Warning("could not start xdg-open for " + argument);
    return false;
  }
  // xdg-open hands the address to the browser and exits; reap it so no zombie is left.
  int status = 0;
  // Blocks until xdg-open exits; its exit status is not examined, so true means that it started.
  waitpid(child, &status, 0);
  return true;
#endif
}

}  // namespace platform
