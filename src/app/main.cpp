/*
 * Parses the arguments and runs the game, whose result is the exit code; a bad command line
 * returns 2 even when help was also asked for.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/Game.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  app::Options options;
  if (const auto problem = app::CommandLine::Parse(arguments, options)) {
    std::fprintf(stderr, "breakshot: %s\n%s", problem->c_str(), app::CommandLine::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  return app::Game::Run(options);
}
