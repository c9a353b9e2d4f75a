#include "app/CommandLine.hpp"

#include <charconv>

namespace app {

namespace {
template <class Number>
bool ReadNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end;
}
// The options that take one text value, and where each goes.
std::string* TextOption(const std::string& flag, Options& options) {
  if (flag == "--scene") return &options.scene;
  if (flag == "--profile") return &options.profileDir;
  if (flag == "--screenshot") return &options.screenshot;
  if (flag == "--wav") return &options.wav;
  return nullptr;
}
bool IsTable(int wage) {
  for (const int table : {100, 500, 1000, 5000, 20000, 50000}) {
    if (wage == table) return true;
  }
  return false;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: breakshot [--headless] [--scene NAME] [--profile DIR] [--seed N]\n"
         "                 [--frames N] [--screenshot FILE.png] [--wav FILE.wav]\n"
         "                 [--autoplay [--online [--table WAGE]] [--matches N]]\n"
         "  --headless        no window: run frames on the virtual clock\n"
         "  --scene NAME      start in the named scene\n"
         "  --profile DIR     keep this player's store in DIR (also $BREAKSHOT_PROFILE)\n"
         "  --seed N          fix the random numbers of the run\n"
         "  --frames N        stop after N frames\n"
         "  --screenshot FILE write the last frame to a PNG file\n"
         "  --wav FILE        headless: write everything the run played to a WAV file\n"
         "  --autoplay        a bot plays the matches against the computer\n"
         "  --matches N       with --headless --autoplay: play N matches, then print a summary\n"
         "  --online          with --autoplay: play other players through the room service\n"
         "                    ($BREAKSHOT_SERVER, or the one on this machine)\n"
         "  --table WAGE      the online table: 100, 500, 1000, 5000, 20000 or 50000\n";
}

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--matches") {
      const std::string* text = value();
      if (!text || !ReadNumber(*text, options.matches) || options.matches < 1) {
        return "--matches needs a whole number of matches, at least 1";
      }
    } else if (flag == "--online") {
      options.online = true;
    } else if (flag == "--table") {
      const std::string* text = value();
      if (!text || !ReadNumber(*text, options.table) || !IsTable(options.table)) {
        return "--table needs one of the tables: 100, 500, 1000, 5000, 20000, 50000";
      }
    } else if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (std::string* target = TextOption(flag, options)) {
      const std::string* text = value();
      if (!text) return flag + " needs a value";
      *target = *text;
    } else if (flag == "--seed") {
      const std::string* text = value();
      std::uint64_t seed = 0;
      if (!text || !ReadNumber(*text, seed)) return "--seed needs a whole number";
      options.seed = seed;
    } else if (flag == "--frames") {
      const std::string* text = value();
      if (!text || !ReadNumber(*text, options.frames) || options.frames < 0) {
        return "--frames needs a whole number of frames";
      }
    } else {
      return "unknown option \"" + flag + "\"";
    }
  }
  if (options.online && !options.autoplay) return "--online goes with --autoplay";
  return std::nullopt;
}

}  // namespace app
