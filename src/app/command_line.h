// The program's command line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine_options.h"

namespace mz::app {

struct CommandLine {
  platform::EngineOptions engine;
  std::string scene = "StartScene";
  std::optional<int> frames;     // run this many frames, then exit
  std::filesystem::path script;  // run this scenario, then exit with its result
  bool autoplay = false;         // the attract mode: the built-in pilot plays a level
  std::filesystem::path replay;  // play this recorded run (a journal or a bug report), then exit
  bool bugReport = false;        // write a bug report into the data folder, then exit
  std::string benchFrameLevel;   // draw this level against its floor, print the figures, exit
  std::string quality;           // the quality level of --bench-frame (a name or index)
  bool dev = false;              // developer aids (unlocking every level)
  bool noAds = false;            // the player's switch: no ads, every placement without fill
  platform::LogLevel logLevel = platform::LogLevel::Info;
  bool showHelp = false;
  bool showVersion = false;
  bool showManual = false;
  // Given on the command line, so the remembered window does not override them.
  bool windowGiven = false;
  bool fullscreenGiven = false;
};

struct ParsedCommandLine {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

// Reads the options of app/option_table.cpp; the first unknown or malformed one is the error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
// --help, made from the same table.
std::string usageText();
void printUsage(std::FILE* out);
// The manual page mazeline(6) in troff, made from the same table.
std::string manualPage(std::string_view version);

}  // namespace mz::app
