/*
 * Turns the program's arguments into StartOptions in one pass from left to right, and holds the
 * usage text. An option that takes a value consumes the argument after it. The first argument that
 * cannot be understood sets the error and ends the pass, leaving the fields read so far filled, so
 * a caller must look at the error before using the rest.
 */
#include "frame/command_line.h"

namespace frame {

// The header's extern declaration gives this const pointer external linkage; without it the name
// would be local to this source.
const char* const kUsageText =
    "Usage: kevrac [--program-folder DIR] [--demo] [--exit-when-shown]\n"
    "              [--answer-with-enter] [--close-after N] [--today MM/DD/YYYY]\n"
    "              [week date]\n"
    "       kevrac [--program-folder DIR] --register-control PATH\n"
    "\n"
    "  --program-folder DIR  the folder of the practice's settings, lists and data\n"
    "                        (default ~/.local/share/kevrac/, filled with the shipped\n"
    "                        files on first start)\n"
    "  --demo                replay the automatic demonstration\n"
    "  --exit-when-shown     start by itself and end as soon as the week is on\n"
    "                        screen (to time the start)\n"
    "  --answer-with-enter   answer every message, prompt and dialog box as Enter\n"
    "                        would, and say each on standard output (unattended\n"
    "                        runs such as tests of the demonstration)\n"
    "  --close-after N       answer as --answer-with-enter does, and close the\n"
    "                        calendar window after N answers, as a user would\n"
    "  --today MM/DD/YYYY    take that date as today: statements, receivables and\n"
    "                        claim forms are dated by it (the window's title says\n"
    "                        so while it is in force)\n"
    "  week date             the date of the calendar week to open, such as 12/15/2026\n"
    "  --register-control PATH  register the handheld conversion control library\n"
    "                        PATH (libSorvan10.so) for the program folder and end\n"
    "  --help                show this text\n";

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  StartOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // The pass goes on, so a later bad argument can still set the error beside help.
      o.help = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--exit-when-shown") {
      o.exitWhenShown = true;
    } else if (a == "--answer-with-enter") {
      o.answerWithEnter = true;
    } else if (a == "--close-after") {
      const std::string n = i + 1 < args.size() ? args[i + 1] : std::string();
      // The order matters: the length and digit tests run before std::stoi, so it neither throws
      // nor overflows. "12" passes, "000" fails as less than 1.
      if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1) {
        o.error = "--close-after needs a number of answers from 1";
        return o;
      }
      o.closeAfterAnswers = std::stoi(n);
      ++i;
    } else if (a == "--today" || a.rfind("--today=", 0) == 0) {
      std::string date;
      if (a == "--today") {
        if (i + 1 >= args.size()) {
          o.error = "--today needs a date such as 03/15/2022";
          return o;
        }
        date = args[++i];
      } else {
        // Skips the 8 characters of "--today=".
        date = a.substr(8);
      }
      o.today = base::ReadGivenDate(date);
      if (!o.today) {
        o.error = "--today needs a date MM/DD/YYYY from 1980 to 2079, not " + date;
        return o;
      }
    } else if (a == "--program-folder") {
      if (i + 1 >= args.size()) {
        o.error = "--program-folder needs a folder";
        return o;
      }
      // The next argument is taken as it stands, even if it begins with dashes, and is not looked
      // at again as an option or week date.
      o.programFolder = args[++i];
    } else if (a == "--register-control") {
      if (i + 1 >= args.size()) {
        o.error = "--register-control needs the path of the library";
        return o;
      }
      o.registerControl = args[++i];
    } else if (a.rfind("--program-folder=", 0) == 0) {
      o.programFolder = a.substr(17);
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      // Must come after the known options, since it catches whatever else starts with two dashes.
      o.error = "unknown option " + a;
      return o;
    } else if (o.weekDate.empty()) {
      // Kept as typed; the date is not checked here.
      o.weekDate = a;
    } else {
      o.error = "only one week date can be given";
      return o;
    }
  }
  return o;
}

}  // namespace frame
