/*
 * Moves the EDI tables between memory and the current user's file, and builds them from his
 * settings lines when no file can be read. Loading and saving walk the same nested order: office,
 * then entity, then field, and after an office's entities its number slots. ReadEdiInfoFile goes
 * through TakeEdiFileText to TakeEdiLines, or else to FillEdiDefaults; WriteEdiInfoFile hands the
 * text of EdiFileText to a safe replace. Both leave trouble in the frame's file error.
 */
#include "claims/edi_table.h"

#include "base/text.h"
#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "frame/settings.h"

namespace claims {

using namespace base;

namespace {

const std::string& Line(const std::vector<std::string>& u, int n) {
  static const std::string empty;
  return n >= 0 && static_cast<size_t>(n) < u.size() ? u[static_cast<size_t>(n)] : empty;
}

}  // namespace

bool TakeEdiLines(EdiTables& t, const std::vector<std::string>& lines) {
  size_t next = 0;
  // The counter moves on even when the lines have run out. With 250 lines, office 0 takes 200, and
  // office 1 gets entities 0 and 1 plus fields 0 to 7 of entity 2.
  auto take = [&](std::string& value) {
    if (next < lines.size()) value = lines[next];
    ++next;
  };
  for (int office = 0; office < kEdiOffices; ++office) {
    for (int entity = 0; entity < kEdiEntities; ++entity)
      for (int field = 0; field < kEdiFields; ++field) take(t.EdiTable(field, office, entity));
    for (int slot = 0; slot < kEdiSlots; ++slot) take(t.EdiNumbers(slot, office));
  }
  return lines.size() >= static_cast<size_t>(kEdiFileLines);
}

bool TakeEdiFileText(EdiTables& t, const std::string& bytes) { return TakeEdiLines(t, platform::SplitLines(bytes)); }

std::string EdiFileText(const EdiTables& t) {
  std::string out;
  auto put = [&](const std::string& value) {
    out += value;
    out += "\r\n";
  };
  // Must match the loops of TakeEdiLines: a line is known by its position alone.
  for (int office = 0; office < kEdiOffices; ++office) {
    for (int entity = 0; entity < kEdiEntities; ++entity)
      for (int field = 0; field < kEdiFields; ++field) put(t.EdiTable(field, office, entity));
    for (int slot = 0; slot < kEdiSlots; ++slot) put(t.EdiNumbers(slot, office));
  }
  return out;
}

std::string SettingsTextPart(const std::string& line) {
  // InStr counts from 1 and gives 0 for no match: "Oak St 5{B" has its brace at 9, so 8 characters
  // stay.
  const int brace = InStr(line, "{");
  return brace == 0 ? line : Left(line, brace - 1);
}

void SplitProviderName(const std::string& name, std::string& first, std::string& middle, std::string& last) {
  int blank = InStr(name, " ");
  // A one-word name goes whole into first; middle and last end up empty.
  if (blank == 0) blank = Len(name) + 1;
  first = Left(name, blank - 1);
  std::string rest = Mid(name, blank + 1, 50);
  const int comma = InStr(name, ",");
  if (comma != 0 && comma < blank) {
    first = Left(name, comma - 1);
    rest = Mid(name, comma + 1, 50);
  }
  rest = Trim(rest);
  // "Ann B Lee" leaves "B Lee" here, so the middle is "B" and the last name "Lee"; "Ann Smith,
  // Ph.D." has a comma before the gap and keeps "Smith, Ph.D." as last name.
  const int gap = InStr(rest, " ");
  // A blank right after a comma belongs to a title ("Smith, Ph.D."), not to a middle name.
  if (gap != 0 && Mid(rest, gap - 1, 1) != ",") {
    middle = Left(rest, gap - 1);
    last = Mid(rest, gap + 1, 50);
  } else {
    middle.clear();
    last = rest;
  }
}

void SplitCityLine(const std::string& line, std::string& city, std::string& state, std::string& zip) {
  city = line;
  state.clear();
  zip.clear();
  const int comma = InStr(line, ",");
  if (comma == 0) return;
  const std::string stateZip = LTrim(Mid(line, comma + 1, 90));
  city = LTrim(Left(line, comma - 1));
  state = stateZip;
  // "Salem, OR  97301" leaves "OR  97301": the first blank ends the state, and LTrim drops the
  // second one from the zip.
  const int blank = InStr(stateZip, " ");
  if (blank == 0) return;
  zip = LTrim(Mid(stateZip, blank + 1, 90));
  state = LTrim(Left(stateZip, blank - 1));
}

void FillEdiDefaults(EdiTables& t, const std::vector<std::string>& u) {
  const std::string name = SettingsTextPart(Line(u, 1));
  std::string first, middle, last;
  SplitProviderName(name, first, middle, last);
  const std::string idType = Val(Line(u, 14)) == 2 ? "24" : "34";
  for (int office = 0; office < kEdiOffices; ++office) {
    std::string city, state, zip;
    // Three settings lines per office: street and city line are 4 and 5 for office 0, 7 and 8 for
    // office 1.
    SplitCityLine(SettingsTextPart(Line(u, 3 * office + 5)), city, state, zip);
    for (int entity = 0; entity < kEdiEntities; ++entity) {
      auto f = [&](int field) -> std::string& { return t.EdiTable(field, office, entity); };
      f(kEdiLastName) = last;
      f(kEdiFirstName) = first;
      f(kEdiMiddleInitial) = middle;
      f(kEdiStreet) = SettingsTextPart(Line(u, 3 * office + 4));
      f(kEdiCity) = city;
      f(kEdiState) = state;
      f(kEdiZip) = zip;
      f(kEdiIdNumber) = Line(u, 13);
      f(kEdiContactName) = name;
      // The main office's telephone for both offices.
      f(kEdiContactNumber) = SettingsTextPart(Line(u, 6));
      f(kEdiIdType) = idType;
      f(kEdiContactType) = "TE";
      for (int field = kEdiNotProvider; field < kEdiFields; ++field) f(field).clear();
    }
    for (int slot = 0; slot < kEdiSlots; ++slot) t.EdiNumbers(slot, office).clear();
  }
}

std::string EdiFilePath(const frame::Settings& settings) { return settings.ProgramFolder + "ediinfo." + settings.UserExt; }

void ReadEdiInfoFile(frame::FrameState& st, EdiTables& tables) {
  std::string bytes;
  if (!platform::ReadFileBytes(EdiFilePath(st.settings), bytes)) {
    // A failed read counts as a user without a file, so the error is cleared before the defaults
    // go in.
    st.ClearFileError();
    FillEdiDefaults(tables, st.settings.UserData);
    return;
  }
  // No defaults are filled on this path, so what a short file lacks stays as the caller's tables
  // held it.
  if (!TakeEdiFileText(tables, bytes)) st.SetFileError(frame::FileErrorCode::kFailed);
}

bool WriteEdiInfoFile(frame::FrameState& st, const EdiTables& tables) {
  const std::string path = EdiFilePath(st.settings);
  const platform::IoStatus status = platform::ReplaceFileOwnerOnly(path, EdiFileText(tables));
  if (status) return true;
  st.SetFileError(frame::FileErrorCode::kFailed);
  st.screen->MessageBox("The EDI provider information could not be saved to " + path + ": " + status.message +
                            ". The file keeps what it held before.",
                        "KEVRA", static_cast<int>(frame::kMbIconStop));
  return false;
}

}  // namespace claims
