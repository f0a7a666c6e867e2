#include "app/command_line.h"

#include <charconv>

namespace mz::app {
namespace {

std::optional<long long> parseInteger(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto w = parseInteger(text.substr(0, x));
  const auto h = parseInteger(text.substr(x + 1));
  if (!w || !h || *w < 320 || *h < 240 || *w > 16384 || *h > 16384) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

}  // namespace

void printUsage(std::FILE* out) {
  std::fputs(
      "Usage: mazeline [OPTIONS]\n"
      "A 3D maze game: steer through 25 generated mazes against the clock.\n\n"
      "  --help                 show this help and exit\n"
      "  --version              show the version and exit\n"
      "  --data-dir DIR         keep saved state in DIR (default: $MAZELINE_DATA_DIR,\n"
      "                         else $XDG_DATA_HOME/mazeline, else ~/.local/share/mazeline)\n"
      "  --window WxH           window size in pixels (default 1280x720)\n"
      "  --fullscreen           start in fullscreen (F11 or Alt+Enter toggles)\n"
      "  --scene NAME           start in scene NAME (StartScene, Level_1 ... Level_25)\n"
      "  --seed N               seed the random source (the same mazes every run)\n"
      "  --headless             no window, no OpenGL, no sound; a virtual 60 fps clock\n"
      "  --offscreen            draw real frames with OpenGL without a display\n"
      "  --frames N             run N frames, then exit\n"
      "  --script FILE          run a scenario script, then exit 0 if every expectation held\n"
      "  --autoplay             attract mode: the built-in pilot plays a level to its end\n"
      "  --services URL         talk to this game-services server (default: built in)\n"
      "  --log-level LEVEL      debug, info, warning, error or off (default info)\n"
      "  --dev                  developer aids\n"
      "  --fresh-data           start from an empty data folder (tests)\n",
      out);
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  options.engine.headless = false;  // a window unless asked otherwise
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
    } else if (arg == "--version") {
      options.showVersion = true;
    } else if (arg == "--headless") {
      options.engine.headless = true;
      options.engine.offscreen = false;
    } else if (arg == "--offscreen") {
      options.engine.headless = false;
      options.engine.offscreen = true;
    } else if (arg == "--fullscreen") {
      options.engine.fullscreen = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--dev") {
      options.dev = true;
    } else if (arg == "--fresh-data") {
      options.engine.freshData = true;
    } else if (arg == "--data-dir") {
      if (!value(text) || text.empty()) return {std::nullopt, "--data-dir needs a folder"};
      options.engine.dataDir = text;
    } else if (arg == "--window") {
      if (!value(text) || !parseWindowSize(text, options.engine.width, options.engine.height)) {
        return {std::nullopt, "--window needs a size such as 1280x720"};
      }
    } else if (arg == "--scene") {
      if (!value(options.scene) || options.scene.empty()) return {std::nullopt, "--scene needs a scene name"};
    } else if (arg == "--seed") {
      const auto n = value(text) ? parseInteger(text) : std::nullopt;
      if (!n || *n < 0) return {std::nullopt, "--seed needs a whole number"};
      options.engine.seed = static_cast<uint64_t>(*n);
    } else if (arg == "--frames") {
      const auto n = value(text) ? parseInteger(text) : std::nullopt;
      if (!n || *n < 0 || *n > 100000000) return {std::nullopt, "--frames needs a whole number"};
      options.frames = static_cast<int>(*n);
    } else if (arg == "--script") {
      if (!value(text) || text.empty()) return {std::nullopt, "--script needs a file"};
      options.script = text;
    } else if (arg == "--services") {
      if (!value(options.servicesUrl)) return {std::nullopt, "--services needs an address"};
    } else if (arg == "--log-level") {
      if (!value(text) || !platform::parseLogLevel(text, options.logLevel)) {
        return {std::nullopt, "--log-level needs debug, info, warning, error or off"};
      }
    } else {
      return {std::nullopt, "unknown option " + arg};
    }
  }
  return {options, {}};
}

}  // namespace mz::app
