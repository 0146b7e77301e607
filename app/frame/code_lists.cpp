/*
 * Loads diagnosis codes and holidays from text files in the program folder into Settings, and
 * composes the text that pairs procedure codes with a client's fees. Both loaders read the whole
 * file before they touch the stored list, so a file that cannot be read leaves earlier entries
 * standing. LoadHolidayList picks the file and passes its lines to StoreHolidayLines for parsing.
 * The two fee table builders differ in where the year and client lines come from, and overwrite
 * the same Settings text.
 */
#include "frame/code_lists.h"

#include "frame/frame_state.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"

namespace frame {

using namespace base;

CodeListRead ReadDiagnosisList(FrameState& st, const std::string& name) {
  Settings& s = st.settings;
  const std::string path = s.ProgramFolder + name;
  std::vector<std::string> lines;
  // A file that exists but cannot be read also counts as missing. This test must stay ahead of the
  // clearing below, or a failed read would lose the loaded list.
  if (!platform::FileExists(path) || !platform::ReadTextLines(path, lines)) return CodeListRead::kMissing;
  s.DiagnosisList.ClearEach();
  s.DiagnosisCount = 0;
  s.DiagnosisListFile = name;
  for (const std::string& line : lines) {
    if (s.DiagnosisCount >= kDiagnosisCapacity) {
      st.screen->MessageBox("The file '" + s.ProgramFolder + name + "' holds more than " +
                                  std::to_string(kDiagnosisCapacity) + " codes; only the first " +
                                  std::to_string(kDiagnosisCapacity) + " were loaded.",
                              "KEVRA", kMbOk);
      break;
    }
    s.DiagnosisList[s.DiagnosisCount++] = line;
  }
  return CodeListRead::kLoaded;
}

bool LoadDiagnosisList(FrameState& st) {
  st.ClearFileError();
  const std::string name = st.dialog.DemoMode == 1 ? "DSMCODES" : "ICD9CODE";
  if (ReadDiagnosisList(st, name) == CodeListRead::kMissing) {
    st.screen->MessageBox("The file '" + st.settings.ProgramFolder + "'ICD9CODE' was not found!", "KEVRA", kMbOk);
    return false;
  }
  // Also true when the list was cut off at its capacity.
  return true;
}

void StoreHolidayLines(Settings& s, const std::vector<std::string>& lines) {
  for (auto& month : s.HolidayNames)
    for (auto& name : month) name.clear();
  for (auto& month : s.HolidayDays)
    for (auto& entry : month) entry = {0, 0};
  // Entries used per month, indexed by month number; element 0 stays unused.
  int count[13] = {};
  for (const std::string& line : lines) {
    if (line.empty()) break;
    int p = InStr(line, ",");
    int slash = InStr(line, "/");
    // The day follows the first comma or an earlier slash: in "12/25,Christmas" p moves from 6 to
    // 3, q is 6, and month 12, day 25 and the name result.
    if (slash > 0 && slash < p) p = slash;
    int q = InStr(p + 1, line, ",");
    if (q == 0) continue;
    int r = InStr(q + 1, line, ",");
    std::string third = LTrim(Mid(line, q + 1, 20));
    // With only two commas the third field must be the name; one starting with 1 to 9 is a number
    // without a name, so the line is dropped.
    if (r == 0 && !third.empty() && third[0] >= '1' && third[0] <= '9') continue;
    if (Left(line, 1) == "|") continue;
    double month = Val(line);
    if (month < 1 || month > 12 || month != FloorWhole(month)) continue;
    int m = static_cast<int>(month);
    int k = count[m];
    if (k >= kHolidayEntries) continue;
    auto& days = s.HolidayDays[m][k];
    std::string& name = s.HolidayNames[m][k];
    days[1] = ToInt16(Val(Mid(line, p + 1, 20)));
    // Four fields put a number before the name: "11,4,5,Name" stores 4 in days[1] and 5 in
    // days[0]. With three fields days[0] stays 0.
    if (r > 0) {
      days[0] = ToInt16(Val(Mid(line, q + 1, 20)));
      name = Mid(line, r + 1, 20);
    } else {
      days[0] = 0;
      name = Mid(line, q + 1, 20);
    }
    if (days[0] <= 8 && days[1] <= 31 && !name.empty()) {
      ++count[m];
    } else {
      // The fields were written straight into the table, so a rejected line must be wiped. The
      // count has not moved, and the month's next line reuses the slot.
      name.clear();
      days = {0, 0};
    }
  }
}

void LoadHolidayList(FrameState& st) {
  Settings& s = st.settings;
  st.ClearFileError();
  const std::string holidays = s.ProgramFolder + "holidays";
  const std::string fallback = s.ProgramFolder + "holidays.org";
  std::vector<std::string> lines;
  bool read = platform::FileExists(holidays) && platform::ReadTextLines(holidays, lines);
  if (!read && platform::FileExists(fallback) && platform::ReadTextLines(fallback, lines)) {
    read = true;
    int answer = st.screen->MessageBox("The file, '" + s.ProgramFolder +
                                           "'HOLIDAYS,' was not found!  Would you like to create a new one?",
                                       "KEVRA", kMbYesNo);
    // The fallback's lines are already read, so the holidays load whatever the answer and even if
    // the copy fails.
    if (answer == kAnswerYes) {
      const platform::IoStatus made = platform::CopyFileNoReplace(fallback, holidays);
      if (!made)
        st.screen->MessageBox("The holiday list 'HOLIDAYS' could not be created: " + made.message, "KEVRA", kMbOk);
    }
  }
  if (!read) {
    s.HolidayMenuEnabled = false;
    return;
  }
  s.HolidayMenuEnabled = true;
  StoreHolidayLines(s, lines);
}

std::string ProcedureCode(int year, int procedure) {
  static const char* const kCodesTo2012[9] = {"90806", "90847", "90804", "90853", "96101",
                                              "90818", "90801", "99080", "99049"};
  static const char* const kCodesFrom2013[9] = {"90834", "90847", "90832", "90853", "96101",
                                                "90834", "90791", "99080", "99049"};
  if (procedure < 1 || procedure > 9) return std::string();
  // From 2013 procedures 1 and 6 share 90834, so a code alone does not identify the procedure.
  return (year <= 2012 ? kCodesTo2012 : kCodesFrom2013)[procedure - 1];
}

std::string ProcedureFeeTableText(int year, const std::vector<std::string>& clientLines,
                                  const std::vector<std::string>& userData) {
  // Short records read as empty text, so every entry keeps its place and number.
  auto client = [&](int n) { return n < static_cast<int>(clientLines.size()) ? clientLines[n] : std::string(); };
  auto setting = [&](int n) { return n < static_cast<int>(userData.size()) ? userData[n] : std::string(); };
  std::string table;
  for (int i = 0; i < 9; ++i)
    table += " " + ProcedureCode(year, i + 1) + "@" + client(38 + i) + "^" + std::to_string(i + 1) + "~" + (i == 8 ? " " : "");
  table += client(47) + "@" + client(48) + "^10~ ";
  for (int i = 0; i < 6; ++i)
    table += setting(59 + i) + "@" + client(111 + i) + "^" + std::to_string(11 + i) + "~ ";
  return UCase(table);
}

// The result refers to the Settings text itself, so the next build changes what the caller sees.
const std::string& BuildProcedureFeeTableFor(Settings& s, int year, const std::vector<std::string>& clientLines) {
  s.ProcedureFeeTable = ProcedureFeeTableText(year, clientLines, s.UserData);
  return s.ProcedureFeeTable;
}

void BuildProcedureFeeTable(FrameState& st) {
  st.settings.ProcedureFeeTable =
      ProcedureFeeTableText(st.clock.Now().year, st.links.clients->ClientLines(), st.settings.UserData);
}

}  // namespace frame
