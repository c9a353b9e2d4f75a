/*
 * Turns the argument list into an Options value, or into one sentence that says what is wrong.
 * Parse walks the list once, and a flag that needs a value takes the argument after it. Numbers
 * and sizes go through strict readers that refuse leftover text, while plain text options share
 * one lookup from flag to field. The first bad argument ends the walk, and rules between options
 * are checked after it.
 */
#include "app/CommandLine.hpp"

#include <charconv>

#include "match/TableTiers.hpp"

namespace app {

namespace {
// The whole text must be the number: "12" is read, but "12x" fails because from_chars stops before
// the end. Empty text, a leading plus or space, and a value too large for the type fail too, and a
// failed conversion leaves `out` as it was. A minus sign is refused when Number is unsigned.
template <class Number>
bool ReadNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end;
}
// "WxH", each side 64 to 8192.
bool ReadSize(const std::string& text, Options& options) {
  // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
  // the height and is refused.
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ReadNumber(text.substr(0, cross), width) || !ReadNumber(text.substr(cross + 1), height)) return false;
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
  // Written only when both sides have passed, so a refused size leaves the earlier one whole.
  options.width = width;
  options.height = height;
  return true;
}

// The options that take one text value, and where each goes.
std::string* TextOption(const std::string& flag, Options& options) {
  // Returns a pointer into `options` for the caller to write through, or null when the flag is not
  // one of these. A new plain text option needs only a line here and one in Usage.
  if (flag == "--scene") return &options.scene;
  if (flag == "--profile") return &options.profileDir;
  if (flag == "--screenshot") return &options.screenshot;
  if (flag == "--wav") return &options.wav;
  if (flag == "--turn-shots") return &options.turnShots;
  return nullptr;
}
}  // namespace

// The list of tables is added when the text is built, so it follows TableTiers.
std::string CommandLine::Usage() {
  return std::string(
             "usage: breakshot [--headless] [--scene NAME] [--profile DIR] [--seed N]\n"
             "                 [--frames N] [--screenshot FILE.png] [--wav FILE.wav]\n"
             "                 [--size WxH] [--safe-area L,T,R,B]\n"
             "                 [--autoplay [--online] [--table WAGE] [--matches N] [--turn-shots DIR]\n"
             "                            [--autoplay-level L]] [--ai-level L]\n"
             "  --headless        no window: run frames on the virtual clock\n"
             "  --scene NAME      start in the named scene\n"
             "  --profile DIR     keep this player's store in DIR (also $BREAKSHOT_PROFILE)\n"
             "  --seed N          fix the random numbers of the run\n"
             "  --frames N        stop after N frames\n"
             "  --screenshot FILE write the last frame to a PNG file\n"
             "  --wav FILE        headless: write everything the run played to a WAV file\n"
             "  --size WxH        the window's size, or the headless frame's (default 1280x720)\n"
             "  --safe-area L,T,R,B  keep buttons this far from each edge (a phone's cut-outs)\n"
             "  --autoplay        a bot plays the matches against the computer\n"
             "  --matches N       with --headless --autoplay: play N matches, then print a summary\n"
             "  --turn-shots DIR  with --headless --autoplay: a PNG in DIR at every turn, foul and end\n"
             "  --autoplay-level L the bot plays as the computer of level L (easy, medium, hard, pro)\n"
             "  --ai-level L      the computer plays at level L this run (else the level chosen in the lobby)\n"
             "  --online          with --autoplay: play other players through the room service\n"
             "                    ($BREAKSHOT_SERVER, or the one on this machine)\n"
             "  --drop-link RATE  online: cut this device's link about RATE times a minute, for 0.5 s to\n"
             "                    1.5 times the seat's grace left (45 s of 30) each, within it or past it\n"
             "  --no-fall-back    online: wait for a player however long, never fall back to the computer\n"
             "  --table WAGE      the table autoplay plays at: ") +
         match::TableTiers::List() + "\n";
}

// Fields are filled as the walk goes, so after an error `options` may hold the arguments before
// the bad one. A flag given twice keeps its last value.
std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // Moves i onto the value, so the loop's own step then goes on to the next flag. At the end of
    // the list it returns null and leaves i alone. Call it once per flag, since each call uses up
    // an argument.
    auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--matches") {
      const std::string* text = value();
      // The null test has to come first, as the reader takes the text by reference. The number
      // lands in the field before its range is checked.
      if (!text || !ReadNumber(*text, options.matches) || options.matches < 1) {
        return "--matches needs a whole number of matches, at least 1";
      }
    } else if (flag == "--online") {
      options.online = true;
    } else if (flag == "--no-fall-back") {
      options.fallBack = false;
    } else if (flag == "--drop-link") {
      const std::string* text = value();
      // A rate of 0 is accepted and means no cuts: Game installs the dropper only for a rate above
      // 0.
      if (!text || !ReadNumber(*text, options.dropLinkRate) || options.dropLinkRate < 0.0 ||
          options.dropLinkRate > 600.0) {
        return "--drop-link needs cuts per minute, 0 to 600";
      }
    } else if (flag == "--table") {
      const std::string* text = value();
      if (!text || !ReadNumber(*text, options.table) || !match::TableTiers::Find(options.table)) {
        return "--table needs one of the tables: " + match::TableTiers::List();
      }
      // The table field has a default, so its value alone cannot tell whether a table was asked
      // for.
      options.tableGiven = true;
    } else if (flag == "--ai-level" || flag == "--autoplay-level") {
      const std::string* text = value();
      const std::optional<ai::AILevel> level = text ? ai::AILevels::Parse(*text) : std::nullopt;
      // Both level flags share this branch, so the message names the one that was used.
      if (!level) return flag + " needs one of easy, medium, hard, pro";
      (flag == "--ai-level" ? options.aiLevel : options.autoplayLevel) = level;
    } else if (flag == "--size") {
      const std::string* text = value();
      if (!text || !ReadSize(*text, options)) return "--size needs WIDTHxHEIGHT, each 64 to 8192";
    } else if (flag == "--safe-area") {
      const std::string* text = value();
      const auto insets = text ? platform::ScreenInsets::Parse(*text) : std::nullopt;
      if (!insets) return "--safe-area needs LEFT,TOP,RIGHT,BOTTOM, each 0 to 1000";
      options.safeArea = *insets;
    } else if (flag == "--help" || flag == "-h") {
      // Only noted here; the walk goes on, and a bad argument after it is still reported.
      options.help = true;
    } else if (std::string* target = TextOption(flag, options)) {
      // Any text is taken here, even an empty one; a missing value is the only error.
      const std::string* text = value();
      if (!text) return flag + " needs a value";
      *target = *text;
    } else if (flag == "--seed") {
      const std::string* text = value();
      // Read into a local because the field is optional: a given seed of 0 stays distinct from no
      // seed, for which Game uses 1.
      std::uint64_t seed = 0;
      if (!text || !ReadNumber(*text, seed)) return "--seed needs a whole number";
      options.seed = seed;
    } else if (flag == "--frames") {
      const std::string* text = value();
      // 0 is allowed: a window then runs with no frame limit, and a plain headless run uses its
      // default count.
      if (!text || !ReadNumber(*text, options.frames) || options.frames < 0) {
        return "--frames needs a whole number of frames";
      }
    } else {
      return "unknown option \"" + flag + "\"";
    }
  }
  // Checked after the walk so that the two flags may come in either order.
  if (options.online && !options.autoplay) return "--online goes with --autoplay";
  return std::nullopt;
}

}  // namespace app
