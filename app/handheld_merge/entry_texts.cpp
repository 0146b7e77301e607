/*
 * Builds and takes apart the texts that pass between a calendar slot and its handheld entry. A
 * note is joined from header, mark and slot note, the header holding the procedure text, the visit
 * number and the client information cut from a client list line. The way back cuts the note behind
 * ".." out of an image entry's text and rewrites that text when the note holds further parts.
 */
#include "handheld_merge/entry_texts.h"

#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/find_client.h"
#include "frame/frame_state.h"
#include "handheld_link/handheld_image.h"
#include "handheld_merge/write_back_parts.h"
#include "intake_fees/procedure_entry.h"

namespace handheld_merge {

using namespace base;

const std::string& HandheldNoteMark() {
  static const std::string mark = std::string(8, '\n') + Chr(233);
  return mark;
}

std::string ClientInformation(const std::string& listLine) {
  const int c1 = InStr(listLine, ",");
  // With fewer than two commas c2 is 0 and the searches start at the first character. For
  // "A,B,info@x\7" c2 is 4, "@" stands at 9 and "\" at 11, so the 4 characters from position 5
  // come back: "info".
  const int c2 = c1 > 0 ? InStr(c1 + 1, listLine, ",") : 0;
  const int b = InStr(c2 + 1, listLine, "\\");
  const int a = InStr(c2 + 1, listLine, "@");
  const int end = a > 0 && a < b ? a : b;
  if (b == 0 || end <= c2 + 1) return {};
  return Mid(listLine, c2 + 1, end - c2 - 1);
}

void BuildHandheldNote(const NoteParts& parts, int16_t& day, int16_t& row, std::string& note) {
  const calendar_data::MonthGrid& g = parts.grid;
  const bool other = g.LoadMode == 4;
  const std::string text = other ? g.PrevSlotText(day, row) : g.SlotText(day, row);
  const std::string& slotNote = other ? g.PrevSlotNote(day, row) : g.SlotNote(day, row);
  if (Left(text, 1) == ".") {
    note = slotNote;
    return;
  }
  const int16_t visit = other ? g.PrevSlotNums(day, row, calendar_data::kVisit) : g.SlotNums(day, row, calendar_data::kVisit);
  const int16_t procedure =
      other ? g.PrevSlotNums(day, row, calendar_data::kProcedure) : g.SlotNums(day, row, calendar_data::kProcedure);
  const std::string keptNote = slotNote;  // the lookups below may not touch the grid, but the note is copied first

  std::string info;
  std::string code = text;
  int16_t index = -1;
  clients::FindClient(parts.clients, *parts.frame.screen, code, index, 1);
  // Neither the starting value -1 nor list entry 0 counts as a client; the information then stays
  // empty.
  if (index > 0 && index < static_cast<int>(parts.clients.ListEntries.size()))
    info = ClientInformation(parts.clients.ListEntries[static_cast<size_t>(index)]);

  std::string procedureEntry = StrNumNoBlank(procedure);
  const std::string procedureText = intake_fees::ParseProcedureEntry(
      {parts.frame, parts.record, parts.fees, parts.statement, parts.claimPrint}, procedureEntry);
  std::string header = Len(procedureText) >= 3 ? "Procedure: " + procedureText + ", " : std::string();
  header += " Visit #" + StrNum(visit) + ": " + info;
  note = header + HandheldNoteMark() + keptNote;
}

std::string BuildVacationNote(const std::string& entryText, const std::string& slotNote) {
  return entryText + HandheldNoteMark() + slotNote;
}

void SplitHandheldEntryText(handheld_link::HandheldImage& image, std::string& note, int16_t& entry) {
  note.clear();
  if (entry < 0 || static_cast<size_t>(entry) >= image.HandheldText.size()) return;
  std::string& E = image.HandheldText[static_cast<size_t>(entry)][0];
  if (Left(E, 1) == ">" || Left(E, 1) == ".") return;
  const int p = InStr(E, "..");
  if (p == 0) return;
  note = Mid(E, p + 2);
  // Each pass drops the part between two "..": "aaaaaaa..b..c" gives q 8 and r 11 and becomes
  // "aaaaaaa..c"; the next pass finds no r and writes the text back. A pass shortens the note by
  // at least 3 characters, so the loop ends.
  for (;;) {
    const int q = InStr(8, note, "..");
    if (q == 0) return;
    const int r = InStr(q + 3, note, "..");
    if (r == 0) {
      handheld_link::SetImageText(image, entry, Left(E, p + 1) + note);
      return;
    }
    note = Left(note, q - 1) + Mid(note, r);
  }
}

}  // namespace handheld_merge
