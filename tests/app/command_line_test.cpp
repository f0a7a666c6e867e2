/*
 * Checks the parser from three sides: the help text against the option table, the exact message
 * for each kind of bad argument, and the settings that good arguments fill in. A parse gives
 * either options or an error text, so the tests look at which of the two came back before they
 * read further. No engine is started; the arguments are plain lists of strings.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_table.h"

namespace mz::app {
namespace {

std::string errorOf(const std::vector<std::string>& args) { return parseCommandLine(args).error; }

// Every option --help shows is taken by the parser, and every option the parser takes is shown
// with its argument: an option added to one and not the other fails here.
TEST(CommandLine, HelpListsExactlyTheOptionsTheParserTakes) {
  std::istringstream help(usageText());
  // Matches two spaces, the option, perhaps an argument of capitals and x (WxH would fit), then
  // spaces and a description. Help lines of another shape are skipped, so an option laid out
  // differently would be missing from the list and fail the comparison.
  const std::regex optionLine(R"(^  (--[a-z-]+)( [A-Zx]+)? +\S.*$)");
  std::vector<std::string> shown;
  for (std::string line; std::getline(help, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, optionLine)) continue;
    shown.push_back(match[1].str() + match[2].str());
    // The option is tried without its argument, so a complaint such as "--frames needs a whole
    // number" is fine; only an error that begins with "unknown option" fails.
    EXPECT_EQ(errorOf({match[1].str()}).rfind("unknown option", 0), std::string::npos) << line;
  }
  std::vector<std::string> taken;
  for (const OptionRow& row : optionTable()) {
    // Joined with one space because match[2] above brings its leading space along.
    taken.push_back(std::string(row.name) + (row.argument.empty() ? "" : " " + std::string(row.argument)));
  }
  // Compares the order too: the help must list the options as the table does.
  EXPECT_EQ(shown, taken);
  EXPECT_FALSE(shown.empty());
}

TEST(CommandLine, BadOptionsNameWhatWasWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The number cases show that the whole argument must be digits: "12abc" is not read as 12, and a
  // minus sign is refused. "100x100" has the right form and is still refused, so the size itself
  // is checked as well.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"Level_3"}, "unknown option Level_3"},
      {{"--headless", "-x"}, "unknown option -x"},
      {{"--frames"}, "--frames needs a whole number"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--frames", "12abc"}, "--frames needs a whole number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--window", "100x100"}, "--window needs a size such as 1280x720"},
      {{"--window", "1280"}, "--window needs a size such as 1280x720"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--scene"}, "--scene needs a scene name"},
      {{"--script", ""}, "--script needs a file"},
      {{"--services"}, "--services needs an http:// or https:// address"},
      {{"--services", "127.0.0.1:8417"}, "--services needs an http:// or https:// address"},
      {{"--bench-frame"}, "--bench-frame needs a level such as Level_25"},
      {{"--bench-frame", ""}, "--bench-frame needs a level such as Level_25"},
      {{"--quality"}, "--quality needs Low, Medium or High"},
      {{"--log-level", "loud"}, "--log-level needs debug, info, warning, error or off"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    EXPECT_FALSE(parsed.options) << c.args[0];
    EXPECT_EQ(parsed.error, c.error) << c.args[0];
  }
}

TEST(CommandLine, OptionsReachTheirSettings) {
  const ParsedCommandLine parsed =
      parseCommandLine({"--offscreen",  "--window",      "1920x1080",  "--scene",   "Level_3",     "--seed", "42",
                        "--frames",     "120",           "--data-dir", "/tmp/mz",   "--log-level", "debug",  "--dev",
                        "--fresh-data", "--bench-frame", "Level_25",   "--quality", "low",         "-h"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const CommandLine& line = *parsed.options;
  EXPECT_TRUE(line.engine.offscreen);
  EXPECT_FALSE(line.engine.headless);
  EXPECT_EQ(line.engine.width, 1920);
  EXPECT_EQ(line.engine.height, 1080);
  EXPECT_EQ(line.scene, "Level_3");
  EXPECT_EQ(line.engine.seed, 42u);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.engine.dataDir, "/tmp/mz");
  EXPECT_EQ(line.logLevel, platform::LogLevel::Debug);
  EXPECT_TRUE(line.dev);
  EXPECT_TRUE(line.engine.freshData);
  EXPECT_EQ(line.benchFrameLevel, "Level_25");
  // Kept as typed; the parser does not turn it into a level number.
  EXPECT_EQ(line.quality, "low");
  // The -h comes last and the settings before it still hold, so help is a flag for the caller to
  // act on.
  EXPECT_TRUE(line.showHelp);
}

TEST(CommandLine, AWindowUnlessHeadlessAndTheLaterOfHeadlessAndOffscreenWins) {
  const ParsedCommandLine none = parseCommandLine({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->engine.headless);
  EXPECT_FALSE(none.options->engine.offscreen);
  const ParsedCommandLine headless = parseCommandLine({"--offscreen", "--headless"});
  ASSERT_TRUE(headless.options);
  EXPECT_TRUE(headless.options->engine.headless);
  // The later --headless also clears the flag that --offscreen had set.
  EXPECT_FALSE(headless.options->engine.offscreen);
}

}  // namespace
}  // namespace mz::app
