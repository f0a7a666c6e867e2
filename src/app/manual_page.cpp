// The manual page mazeline(6), made from the option table as --help is.
#include "app/command_line.h"
#include "app/option_table.h"

namespace mz::app {
namespace {

// Text as troff shows it: a backslash printed, minus signs that stay minus signs, and no line
// that starts with a control character.
std::string roff(std::string_view text) {
  // The result is built one character at a time and never read again as input, so an added
  // backslash is not escaped a second time: `--seed` gives `\-\-seed`.
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n') {
      // A line break in a doc only shapes the --help text. As a space here, it leaves the first
      // character as the only one that can open a line.
      out += ' ';
    } else {
      out += c;
    }
  }
  // `\&` prints nothing but takes the first place, so troff does not read the line as a request.
  // Empty text is ruled out before out[0] is read.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// Makes one .TP entry: a tag line with the names in bold and the argument in italics, then the doc
// as its paragraph. The table's texts pass through roff() before the font escapes are put round
// them; the other way round, the escapes themselves would be printed. The row of --help starts
// with `\fB\-\-help\fR, \fB\-h\fR`.
std::string optionEntry(const OptionRow& row) {
  std::string head = ".TP\n\\fB" + roff(row.name) + "\\fR";
  if (!row.alias.empty()) head += ", \\fB" + roff(row.alias) + "\\fR";
  if (!row.argument.empty()) head += " \\fI" + roff(row.argument) + "\\fR";
  return head + "\n" + roff(row.doc) + "\n";
}

}  // namespace

std::string manualPage(std::string_view version) {
  // The literal parts are troff already, with their escapes written by hand, so only the version
  // passes through roff().
  std::string page = ".TH MAZELINE 6 \"\" \"Mazeline " + roff(version) +
                     "\" \"Games\"\n"
                     ".SH NAME\n"
                     "mazeline \\- a 3D maze game against the clock\n"
                     ".SH SYNOPSIS\n"
                     ".B mazeline\n"
                     "[\\fIOPTIONS\\fR]\n"
                     ".SH DESCRIPTION\n"
                     "Steer a character through the generated mazes of 25 levels with the keyboard, the mouse or a "
                     "gamepad, turn the camera by dragging, and race the clock for one to three stars and a bonus "
                     "star.\n"
                     "F11 or Alt+Enter switches full screen; F12 saves a screenshot in the pictures folder; F8 "
                     "writes a bug report into the data folder.\n"
                     ".SH OPTIONS\n";
  // Each entry ends in a line break, so the .SH after the last one opens a line of its own.
  for (const OptionRow& row : optionTable()) page += optionEntry(row);
  page +=
      ".SH FILES\n"
      ".TP\n"
      "\\fI$XDG_DATA_HOME/mazeline/\\fR\n"
      "The saved state; a \\fIgame_links.json\\fR there overrides the addresses the game opens. Its "
      "\\fIreplays/\\fR holds the journals of the latest level visits and the best run of each level, its "
      "\\fIbug-reports/\\fR what F8 and \\fB\\-\\-bug\\-report\\fR wrote.\n"
      ".TP\n"
      "\\fI$XDG_PICTURES_DIR\\fR, else \\fI~/Pictures\\fR\n"
      "Where F12 saves screenshots.\n"
      ".SH ENVIRONMENT\n"
      ".TP\n"
      "\\fBMAZELINE_DATA_DIR\\fR\n"
      "The folder of the saved state, before \\fBXDG_DATA_HOME\\fR.\n"
      ".TP\n"
      "\\fBMAZELINE_ASSET_DIR\\fR\n"
      "The folder of the game's data, instead of the installed one.\n";
  return page;
}

}  // namespace mz::app
