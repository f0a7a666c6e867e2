// mazeline: the game's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

// Exits with 2 when the command line does not parse, with 0 after printing help, manual or
// version, and otherwise with whatever runApplication() returns.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const mz::app::ParsedCommandLine parsed = mz::app::parseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "mazeline: %s\nTry 'mazeline --help'.\n", parsed.error.c_str());
    return 2;
  }
  // The order of these checks decides when several are given: help comes before the manual, the
  // manual before the version.
  if (parsed.options->showHelp) {
    mz::app::printUsage(stdout);
    return 0;
  }
  if (parsed.options->showManual) {
    std::fputs(mz::app::manualPage(MZ_VERSION).c_str(), stdout);
    return 0;
  }
  if (parsed.options->showVersion) {
    std::printf("mazeline %s\n", MZ_VERSION);
    return 0;
  }
  return mz::app::runApplication(*parsed.options);
}
