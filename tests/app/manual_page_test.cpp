// The manual page and the parser come from one table: every option the parser takes stands in
// the page once, under the name a reader types, and nothing in a text breaks the page's markup.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/option_table.h"

namespace mz::app {
namespace {

// A line of the page as a reader sees it: troff's minus signs and font changes undone.
std::string plain(std::string line) {
  line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
  return std::regex_replace(line, std::regex(R"(\\f[BIR])"), "");
}

TEST(ManualPage, HasOneEntryPerOptionInTableOrder) {
  std::istringstream page(manualPage("1.2.3"));
  std::vector<std::string> entries;
  bool afterTp = false;
  for (std::string line; std::getline(page, line);) {
    if (afterTp) entries.push_back(plain(line));
    afterTp = line == ".TP";
  }
  std::vector<std::string> expected;
  for (const OptionRow& row : optionTable()) {
    std::string head(row.name);
    if (!row.alias.empty()) head += ", " + std::string(row.alias);
    if (!row.argument.empty()) head += " " + std::string(row.argument);
    expected.push_back(head);
  }
  ASSERT_GE(entries.size(), expected.size());
  entries.resize(expected.size());  // the FILES and ENVIRONMENT entries follow the options
  EXPECT_EQ(entries, expected);
}

TEST(ManualPage, EveryControlLineIsAKnownRequestAndTheHeaderNamesSectionSix) {
  const std::string text = manualPage("1.2.3");
  EXPECT_EQ(text.rfind(".TH MAZELINE 6 \"\" \"Mazeline 1.2.3\"", 0), 0u);
  const std::set<std::string> requests{".TH", ".SH", ".TP", ".B"};
  std::istringstream page(text);
  for (std::string line; std::getline(page, line);) {
    if (line.empty()) {
      ADD_FAILURE() << "a blank line in the page";
      continue;
    }
    if (line[0] != '.' && line[0] != '\'') continue;
    EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
  }
}

}  // namespace
}  // namespace mz::app
