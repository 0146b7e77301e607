#include "frame/command_line.h"

namespace frame {

const char* const kUsageText =
    "Usage: kevrac [--program-folder DIR] [--demo] [--exit-when-shown] [week date]\n"
    "       kevrac [--program-folder DIR] --register-control PATH\n"
    "\n"
    "  --program-folder DIR  the folder of the practice's settings, lists and data\n"
    "                        (default ~/.local/share/kevrac/, filled with the shipped\n"
    "                        files on first start)\n"
    "  --demo                replay the automatic demonstration\n"
    "  --exit-when-shown     start by itself and end as soon as the week is on\n"
    "                        screen (to time the start)\n"
    "  week date             the date of the calendar week to open, such as 12/15/2026\n"
    "  --register-control PATH  register the handheld conversion control library\n"
    "                        PATH (libSorvan10.so) for the program folder and end\n"
    "  --help                show this text\n";

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  StartOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--exit-when-shown") {
      o.exitWhenShown = true;
    } else if (a == "--program-folder") {
      if (i + 1 >= args.size()) {
        o.error = "--program-folder needs a folder";
        return o;
      }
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
      o.error = "unknown option " + a;
      return o;
    } else if (o.weekDate.empty()) {
      o.weekDate = a;
    } else {
      o.error = "only one week date can be given";
      return o;
    }
  }
  return o;
}

}  // namespace frame
