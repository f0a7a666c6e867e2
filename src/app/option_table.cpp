/*
 * Holds the option rows and the functions that turn an option's text into fields of CommandLine.
 * Each row's apply tells by its result whether the text will do, and the row's error text is there
 * for when it does not. Short settings are lambdas in the row itself; the longer ones are named
 * functions above the table. optionTable() hands out a view of a constant array, so the rows stay
 * valid for the whole run.
 */
#include "app/option_table.h"

#include <charconv>
#include <optional>

#include "app/command_line.h"

namespace mz::app {
namespace {

// Takes the whole text as a decimal number or gives nothing. from_chars stops at the first
// character it cannot use, so `12x` is refused because the end was not reached, and a number too
// large for long long is refused by the error code. Empty text, a leading space and a leading plus
// sign fail too. A minus sign passes and is left to the range checks of the callers.
std::optional<long long> parseInteger(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
  // Split at the first x: `1280x720` gives 1280 and 720, while `1280x720x2` fails because `720x2`
  // is not a whole number.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto w = parseInteger(text.substr(0, x));
  const auto h = parseInteger(text.substr(x + 1));
  // The range is checked while the numbers are still long long, so the casts to int below cannot
  // cut anything off. Both are checked before either is written: a bad text leaves width and
  // height as they were. The limits themselves, 320x240 and 16384x16384, pass.
  if (!w || !h || *w < 320 || *h < 240 || *w > 16384 || *h > 16384) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

bool setSeed(CommandLine& line, const std::string& text) {
  const auto n = parseInteger(text);
  // The text is read as a signed number, so the largest seed that can be given is 2^63 - 1; zero
  // passes.
  if (!n || *n < 0) return false;
  line.engine.seed = static_cast<uint64_t>(*n);
  return true;
}

bool setFrames(CommandLine& line, const std::string& text) {
  const auto n = parseInteger(text);
  // The upper limit, itself accepted, keeps the value well inside an int for the cast below.
  if (!n || *n < 0 || *n > 100000000) return false;
  line.frames = static_cast<int>(*n);
  return true;
}

// Headless and offscreen exclude each other: the later one wins.
bool setHeadless(CommandLine& line, const std::string&) {
  line.engine.headless = true;
  line.engine.offscreen = false;
  return true;
}

// Writes both flags, as setHeadless() does; setting just its own would leave both on after
// `--headless --offscreen`.
bool setOffscreen(CommandLine& line, const std::string&) {
  line.engine.headless = false;
  line.engine.offscreen = true;
  return true;
}

// The order of the rows is the order of the entries in the manual page. A switch has an empty
// argument and an empty error text; where its apply is a lambda, it returns the true it has just
// assigned. The lambdas capture nothing, since apply is a plain function pointer.
constexpr OptionRow kOptions[] = {
    {"--help", "-h", "", "show this help and exit", "",
     [](CommandLine& l, const std::string&) { return l.showHelp = true; }},
    {"--version", "", "", "show the version and exit", "",
     [](CommandLine& l, const std::string&) { return l.showVersion = true; }},
    {"--manual", "", "", "write the manual page (troff) to standard output and exit", "",
     [](CommandLine& l, const std::string&) { return l.showManual = true; }},
    {"--data-dir", "", "DIR",
     "keep saved state in DIR (default: $MAZELINE_DATA_DIR,\nelse $XDG_DATA_HOME/mazeline, else "
     "~/.local/share/mazeline)",
     "--data-dir needs a folder",
     [](CommandLine& l, const std::string& dir) {
       // The text is stored before it is tested: an empty one is refused through the result, not
       // by leaving the field alone. --scene, --script and --replay work the same way.
       l.engine.dataDir = dir;
       return !dir.empty();
     }},
    {"--window", "", "WxH", "window size in pixels (default: as the game last closed, else 1280x720)",
     "--window needs a size such as 1280x720",
     [](CommandLine& l, const std::string& size) {
       // Kept apart from the size, since the numbers alone would not show whether they were asked
       // for.
       l.windowGiven = true;
       return parseWindowSize(size, l.engine.width, l.engine.height);
     }},
    {"--fullscreen", "", "", "start in fullscreen (F11 or Alt+Enter toggles)", "",
     [](CommandLine& l, const std::string&) { return l.fullscreenGiven = l.engine.fullscreen = true; }},
    {"--scene", "", "NAME", "start in scene NAME (StartScene, Level_1 ... Level_25)", "--scene needs a scene name",
     [](CommandLine& l, const std::string& name) {
       // Just an empty name is refused here. The table does not know the scenes, so the name of
       // one that does not exist passes.
       l.scene = name;
       return !name.empty();
     }},
    {"--seed", "", "N", "seed the random source (the same mazes every run)", "--seed needs a whole number", setSeed},
    {"--headless", "", "", "no window, no OpenGL, no sound; a virtual 60 fps clock", "", setHeadless},
    {"--offscreen", "", "", "draw real frames with OpenGL without a display", "", setOffscreen},
    {"--frames", "", "N", "run N frames, then exit", "--frames needs a whole number", setFrames},
    {"--script", "", "FILE", "run a scenario script, then exit 0 if every expectation held", "--script needs a file",
     [](CommandLine& l, const std::string& file) {
       l.script = file;
       return !file.empty();
     }},
    {"--autoplay", "", "", "attract mode: the built-in pilot plays a level to its end", "",
     [](CommandLine& l, const std::string&) { return l.autoplay = true; }},
    {"--replay", "", "FILE",
     "play a recorded run (replays/*.mzr in the data folder, or a bug report)\nand print its level, time, stars and "
     "hash; exit 1 when it differs from\nthe recorded run (with --headless: as fast as it goes)",
     "--replay needs a file",
     [](CommandLine& l, const std::string& file) {
       l.replay = file;
       return !file.empty();
     }},
    {"--bug-report", "", "",
     "write a bug report (the newest replay, settings, saved state, log and\nversion) into "
     "the data folder, say where it is and exit",
     "", [](CommandLine& l, const std::string&) { return l.bugReport = true; }},
    {"--bench-frame", "", "LEVEL",
     "draw LEVEL offscreen under the pilot against its bare walls and floor;\nprint 'frame MS floor MS ratio R' "
     "and exit (--frames: how many)",
     "--bench-frame needs a level such as Level_25",
     [](CommandLine& l, const std::string& level) {
       l.benchFrameLevel = level;
       return !level.empty();
     }},
    {"--quality", "", "Q", "the quality level of --bench-frame: Low, Medium (default) or High",
     "--quality needs Low, Medium or High",
     [](CommandLine& l, const std::string& quality) {
       l.quality = quality;
       return !quality.empty();
     }},
    {"--services", "", "URL",
     "sign in, save to the cloud and read the boards on the mazeline-services\nserver at URL (http://HOST:PORT or "
     "https://HOST:PORT); default: a\nlocal profile in the data folder",
     "--services needs an http:// or https:// address",
     [](CommandLine& l, const std::string& url) {
       l.engine.servicesUrl = url;
       return url.starts_with("http://") || url.starts_with("https://");
     }},
    {"--no-ads", "", "", "play without ads", "", [](CommandLine& l, const std::string&) { return l.noAds = true; }},
    {"--log-level", "", "LEVEL", "debug, info, warning, error or off (default info)",
     "--log-level needs debug, info, warning, error or off",
     [](CommandLine& l, const std::string& level) { return platform::parseLogLevel(level, l.logLevel); }},
    {"--dev", "", "", "developer aids", "", [](CommandLine& l, const std::string&) { return l.dev = true; }},
    {"--fresh-data", "", "", "start from an empty data folder (tests)", "",
     [](CommandLine& l, const std::string&) { return l.engine.freshData = true; }},
};

}  // namespace

std::span<const OptionRow> optionTable() { return kOptions; }

}  // namespace mz::app
