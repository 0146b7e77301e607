/*
 * Adds a name to the client list and creates the file that belongs to it. AddNameToList sorts the
 * request: a plain name goes to the new-client form, a group is first appended by
 * AppendGroupEntry, and an index above 9999 points to an entry already listed. Groups and listed
 * entries then share CompleteListEntry, which settles file names, re-sorts, writes the file and
 * opens the form for an entry that sorts last. The intake state carries data to the form and must
 * be filled by HandOver before ClientInfo runs. The last key pressed travels along and ends up in
 * the matching state's SeriesStep.
 */
#include "clients/add_client.h"

#include "calendar_data/month_grid.h"
#include "clients/client_file_create.h"
#include "clients/client_file_save.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/client_record.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "clients/name_entry_parts.h"
#include "clients/upper_links.h"
#include "base/dates.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/line_cipher.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "intake_fees/client_info_state.h"
#include "record_editor/editor_state.h"
#include "platform/files.h"
#include "frame/screen.h"

namespace clients {

using namespace base;


namespace {

// Serves both as the key code that means cancel and as the series step handed back when an entry
// is given up.
constexpr int16_t kCancelKey = 1;
// Command codes of the two Add Client commands that ask for the earliest date of service.
constexpr int16_t kAddClientCommand = frame::Code(frame::Command::kEditList);
constexpr int16_t kAddClientHcfaCommand = frame::Code(frame::Command::kClientInfo);
// A date question that is cancelled again and again gives up after this many asks and takes
// the cursor day, so the call always ends.
constexpr int kDateAsksLimit = 100;

bool IsCancel(const std::string& answer, int16_t code, int16_t layout) {
  // A cancel can show in the answer, the layout or the key code; one of them is enough.
  return answer == Chr(27) || layout == 27 || code == kCancelKey;
}

std::string StripDollar(std::string s) {
  // Takes off one leading sign: "$25" becomes "25", while "25$" stays as it is.
  if (Left(s, 1) == "$") s.erase(0, 1);
  return s;
}

// One question of the new file's header. A cancelled answer is never stored as the Escape
// character: it counts as the question's default.
std::string AskHeaderQuestion(frame::FrameState& st, const std::string& top, const std::string& second, int16_t kind,
                              const std::string& dflt, int16_t& lastKey) {
  std::string l1 = top == " " ? " " : "", l2 = l1, l3 = second, l4 = top;
  std::string answer = dflt;
  int16_t code = 0, layout = 1;
  frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
  lastKey = code;
  if (IsCancel(answer, code, layout)) {
    // Cancelling one question does not stop the file from being made; the caller goes on with the
    // default and sees the cancel only in lastKey, which the next question overwrites.
    lastKey = kCancelKey;
    return dflt;
  }
  std::string out;
  // Drops Escape characters inside an otherwise accepted answer, so none reaches the file.
  for (char c : answer)
    if (c != '\x1b') out += c;
  return out;
}

void ReportFull(frame::Screen& screen, const std::string& text) {
  screen.Beep();
  screen.MessageBox(text, "KEVRA", frame::kMbOk);
}

void LeaveWith(const frame::Settings& settings, MatchState& matching, int16_t lastKey) {
  LeaveSeriesStep(settings, matching, lastKey);
}

std::string ClientNameLine(const std::string& entry) {
  const int c1 = InStr(entry, ",");
  int c2 = c1 > 0 ? InStr(c1 + 1, entry, ",") : 0;
  // Without a second comma the first name ends at a blank. The search starts two places after the
  // comma to pass over a blank right behind it: "SMITH,JOHN 555" has its comma at 6 and the blank
  // at 11, giving "JOHN SMITH".
  if (c2 == 0 && c1 > 0) c2 = InStr(c1 + 2, entry, " ");
  if (c2 == 0) c2 = Len(entry) + 1;
  // An entry without a comma has no first name to put in front and gives an empty line.
  if (c2 - c1 < 1 || c1 < 1) return "";
  return Mid(entry, c1 + 1, c2 - c1 - 1) + " " + Left(entry, c1 - 1);
}

// Puts entry i (a new group entry, or an existing entry whose file name changed) into the
// sorted combo and reads the arrays back from it.
void PlaceInCombo(ClientList& l, int i, bool isNew) {
  const std::string& f = l.ListFiles[static_cast<size_t>(i)];
  // Client and group items start with a blank and insurer items do not: entry "SMITH, J" with file
  // "SMIJ" becomes " SMITH, J=SMIJ".
  const std::string item = (Left(f, 1) == "@" ? "" : " ") + l.ListEntries[static_cast<size_t>(i)] + "=" + f;
  // The arrays count from 1 and the combo from 0. The old item must go first, or the entry would
  // stand in the list twice; a new group has no item yet. Afterwards the entry may have another
  // index.
  if (!isNew && i - 1 < static_cast<int>(l.cboClients.size()))
    l.cboClients.erase(l.cboClients.begin() + (i - 1));
  InsertComboItem(l, item);
}

// The new file of list entry j; of the new-client form only the insurer text is read.
void WriteExistingEntryFile(frame::FrameState& st, ClientList& l, const std::string& newClientInsurer, int j,
                            int16_t& lastKey) {
  const std::string file = l.ListFiles[static_cast<size_t>(j)];
  const std::string term = st.settings.ClientTerm;
  // Clears an older error, so that one found after this call comes from this file.
  st.ClearFileError();
  if (!platform::IsSafeName(file)) {
    // A file name read from the list is checked before any probe or move uses it in a path.
    st.SetFileError(frame::FileErrorCode::kNotWritten);
    ReportFull(*st.screen, "\"" + file + "\" cannot be a file name, so no new file was written for it.");
    return;
  }
  std::string base;
  int16_t jj = static_cast<int16_t>(j);
  RetireClientFiles(st, l, jj, base);
  // A base of one blank counts as a failed move. The file is also looked for once more, so that an
  // existing .pat is not written over.
  if (base == " " || platform::FileExists(st.settings.DataFolder + file + ".pat")) {
    st.SetFileError(frame::FileErrorCode::kNotWritten);
    ReportFull(*st.screen, file + ".pat already exists and could not be moved aside, so no new file was written for it.");
    return;
  }
  const bool insurer = Left(file, 1) == "@";
  const std::string noun = insurer ? "company" : term;
  std::string D, B, C, IB;
  if (!insurer) {
    std::string date;
    const int16_t cmd = st.input.PendingCommand;
    // The date is asked just for these two commands; otherwise the cursor's day is taken below.
    if (cmd == kAddClientCommand || cmd == kAddClientHcfaCommand) {
      for (int asks = 0; date.empty() && asks < kDateAsksLimit; ++asks) {
        bool cancelled = false;
        date = st.screen->InputBox(
            "What is the earliest possible date (mm/dd/yy) of service for this client that Kevra might bill for?",
            "KEVRA", "", -1, -1, &cancelled);
        if (cancelled) date.clear();
        if (!date.empty()) frame::FixDateEntry(st, date);
      }
    }
    if (date.empty()) date = st.links.cursor->CursorDateText();
    D = date;
    // The opening balance stands at the end of the day before the first service: with service from
    // 03/15/24, D becomes 03/14/24. The prompts below quote this date, so it must be set first.
    frame::PreviousDayText(st, D);
    B = StripDollar(AskHeaderQuestion(st, " ", "Enter this " + term + "'s $ balance as of the end of " + D, 1002, "0",
                                      lastKey));
    // Copay and insurer balance are asked when "@I" stands after the first character of the entry;
    // otherwise both stay empty.
    if (InStr(2, l.ListEntries[static_cast<size_t>(j)], "@I") > 0) {
      C = StripDollar(AskHeaderQuestion(st, "", "Copay for this " + term + ". (Enter fraction, %, or fixed $ amt)", 1002,
                                        "1", lastKey));
      clients::FormatCoverage(*st.screen, C);
      // As a fraction, a copay of 1 is the whole fee, which leaves no insurer share, so no insurer
      // balance is asked. The test comes after FormatCoverage has had the text.
      if (C != "1")
        IB = StripDollar(AskHeaderQuestion(st, "", "Enter prim. insur. Co.'s $ balance at as of the end of " + D, 1002,
                                           "0", lastKey));
    }
  }
  std::string nameLine;
  if (insurer) {
    nameLine = l.ListLastNames[static_cast<size_t>(j)];
    // Takes the insurer mark off the name, but a name that is just "@" is kept.
    if (Len(nameLine) > 1 && Left(nameLine, 1) == "@") nameLine = Mid(nameLine, 2);
  } else {
    nameLine = ClientNameLine(l.ListEntries[static_cast<size_t>(j)]);
  }
  const std::string street =
      AskHeaderQuestion(st, "", "Type this " + noun + "'s street address and press <ENTER>.", 1002, "", lastKey);
  const std::string city =
      AskHeaderQuestion(st, "", "Type this " + noun + "'s city, state and zip code and press <ENTER>.", 2, "", lastKey);
  NewFileHeader h = MakeNewFileHeader(insurer, st.security.SecurityLevel, nameLine, street, city, C,
                                      newClientInsurer, D, st.settings.UserData[69], B, IB);
  LinesNotKept notKept;
  for (size_t n = 0; n < h.lines.size(); ++n) {
    // Scrambles the line in place where the header asks for it and otherwise tests whether the
    // plain text would read back the same. Lines that fail are gathered by their number from 1 and
    // do not stop the write.
    const bool kept = h.scramble[n] ? frame::EncryptLine(st.security.SecurityLevel, h.lines[n])
                                    : frame::ReadsBackAs(h.lines[n], h.lines[n]);
    if (!kept) notKept.Add(static_cast<int>(n) + 1);
  }
  const platform::IoStatus s = WriteNewClientFile(st.settings, file, h.lines);
  if (!s) {
    st.SetFileError(frame::FileErrorCode::kNotWritten);
    st.screen->Beep();
    frame::AskDialog(st, "", file + ".pat can not be written! " + s.message + " Press <ENTER>. ", "", "", 11, "", 0, 1);
    return;
  }
  // Told after the write succeeded, so the user hears of lost lines just for a file that exists;
  // the backup list likewise gets the name only now.
  notKept.Tell(*st.screen, file + ".pat");
  AddToBackupList(st.viewer, file);
}

}  // namespace

void LeaveSeriesStep(const frame::Settings& settings, MatchState& matching, int16_t lastKey) {
  int16_t step = lastKey;
  if (UCase(Left(settings.UserData[53], 1)) == "N") step = 1;
  matching.SeriesStep = step;
}

std::string NormaliseGroupMembers(const std::string& answer) {
  // The added comma ends the last code like the others and ensures that a[i + 1] exists in the
  // loop.
  std::string a = UCase(answer) + ",";
  // Runs from right to left, so inserting or erasing does not shift characters still to be
  // visited. "ab,cd" becomes "AB, CD," and "ab , cd" gives the same.
  for (int p = Len(a) - 1; p >= 2; --p) {
    size_t i = static_cast<size_t>(p - 1);
    if (a[i] == ',' && a[i + 1] != ' ') a.insert(i + 1, " ");
    if (i + 1 < a.size() && a[i] == ' ' && (a[i + 1] == ' ' || a[i + 1] == ',')) a.erase(i, 1);
  }
  // Replaces the first plus sign; later ones stay.
  const size_t plus = a.find('+');
  if (plus != std::string::npos) a[plus] = '&';
  if (!a.empty()) a = UCase(Left(a, 1)) + Mid(a, 2);
  return a;
}

NewFileHeader MakeNewFileHeader(bool insurer, int16_t securityLevel, const std::string& nameLine,
                                const std::string& street, const std::string& city, const std::string& copay,
                                const std::string& insurerText, const std::string& openingDate,
                                const std::string& settingsLine69, const std::string& balance,
                                const std::string& insurerBalance) {
  NewFileHeader h;
  // Below level 2 nothing is scrambled. From level 2 on, an insurer's name and address stay
  // readable while the lines marked b are scrambled in both kinds of file.
  const bool a = securityLevel >= 2 && !insurer;  // client lines
  const bool b = securityLevel >= 2;              // every file
  auto put = [&](int line, const std::string& text, bool scr) {
    // Callers count file lines from 1, the arrays from 0.
    h.lines[static_cast<size_t>(line - 1)] = text;
    h.scramble[static_cast<size_t>(line - 1)] = scr;
  };
  put(1, nameLine, a);
  put(2, street, a);
  put(3, city, a);
  // Two blanks part the copay from the insurer text; in an insurer's file, which has no copay, the
  // line starts with them.
  put(5, (insurer ? std::string() : copay) + "  " + insurerText, b);
  put(11, insurer ? "" : openingDate, a);
  put(12, " ", false);
  put(13, Left(settingsLine69, 2), a);
  put(15, insurer ? "" : balance, b);
  put(16, insurer ? "" : openingDate, b);
  put(18, insurer ? "" : insurerBalance, b);
  return h;
}

namespace {

// A plain client or insurer name: the new-client form makes the entry, starting from the
// name typed and the note after ".." in the cursor's slot when that slot holds the name.
void AddThroughClientInfoForm(const NameEntryParts& parts, std::string& name, const std::string& F, int16_t lastKey) {
  const frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  intake_fees::ClientInfoState& ci = parts.intake;
  // F is a separate string in the caller, so the typed name survives this for the slot comparison
  // and the form.
  name.clear();
  std::string slotNote;
  const int day = parts.main.CursorDay, slot = parts.main.CursorSlot;
  // The range checks must stand before the slot is read, since the cursor may lie outside the
  // grid.
  if (day >= 0 && day < parts.grid.SlotText.Days() && slot >= 0 && slot < calendar_data::kGridRows &&
      parts.grid.SlotText(day, slot) == F) {
    const std::string& note = parts.grid.SlotNote(day, slot);
    const int dots = InStr(note, "..");
    // A note "R..new client" hands over "new client", cut to 60 characters.
    if (dots > 0) slotNote = Mid(note, dots + 2, 60);
  }
  ci.HandOver(l.ListCount, F, slotNote, "");
  clients::ClientInfo(parts.ClientInfo());
  // The file is made when the form left field 29 filled, or in demo mode; otherwise the call ends
  // without one.
  if (!ci.NewClientFields[29].empty() || st.dialog.DemoMode == 1) CreateClientFileFromRecord(parts);
  LeaveWith(st.settings, parts.record.matching, lastKey);
}

// The group interview: the codes of the group's members asked, and the group appended to the
// list as entry i (index its place). False when the user cancelled or the list is full; the
// call has then been left.
bool AppendGroupEntry(frame::FrameState& st, ClientList& l, MatchState& matching, std::string& name, int16_t& index,
                      const std::string& groupPrompt, int& i, int16_t& lastKey) {
  const std::string term = st.settings.ClientTerm;
  // Works on the name alone: the list is not touched until the user has answered and there is
  // room, so a cancel needs no undoing.
  name = UCase(WithoutListSeparators(name, false));
  const std::string G = name;
  std::string l4, l3 = groupPrompt, l2 = "To redo original entry click on <CANC>.", l1;
  std::string A;
  for (;;) {
    int16_t kind = 2, code = 0, layout = 2;
    std::string answer;
    frame::ShowDialogBox(st, l1, l2, l3, l4, kind, answer, code, layout);
    lastKey = code;
    if (IsCancel(answer, code, layout)) {
      LeaveWith(st.settings, matching, kCancelKey);
      return false;
    }
    answer = LTrim(answer);
    // An empty answer is asked again with a longer prompt. Since l3 and l4 live outside the loop,
    // the changed wording stays for later rounds.
    if (answer.empty()) {
      l3 = "To add to list, enter first letter of first name or e" + std::string("nter more info (") + term +
           "'s 1st name, home & office phones)";
      l4.clear();
      continue;
    }
    if (answer == Chr(13)) {
      st.screen->Beep();
      l4 = "Enter first letter of first name or";
      continue;
    }
    A = NormaliseGroupMembers(WithoutListSeparators(answer, false));
    break;
  }
  index = static_cast<int16_t>(l.ListCount + 1);
  if (l.ListCount >= ListCapacity) {
    ReportFull(*st.screen, "NO ROOM LEFT FOR NEW " + term + " NAME! Limit is" + base::StrNum(ListCapacity) +
                       ".  Delete some names before adding new ones.");
    LeaveWith(st.settings, matching, kCancelKey);
    return false;
  }
  const int n = l.ListCount + 1;
  l.ListCount = n;
  l.ListLastNames.Set(static_cast<size_t>(n), G);
  l.ListEntries[static_cast<size_t>(n)] = G + ", " + A;
  name = l.ListEntries[static_cast<size_t>(n)];
  std::string code;
  // The code is made and the name copied before the closing Chr(240) is added, so neither includes
  // that mark.
  MakeListCode(l.ListEntries[static_cast<size_t>(n)], code);
  l.ListFiles.Set(static_cast<size_t>(n), UCase(code));
  l.ListEntries[static_cast<size_t>(n)] += Chr(240);
  i = n;
  return true;
}

// Completion shared by groups and existing entries: unique file names, the entry's place in
// the sorted list, the new file, and for an entry that sorts last the new-client form.
void CompleteListEntry(const NameEntryParts& parts, std::string& name, int16_t& index, int i, bool isGroup,
                       const std::string& F, const std::string& groupPrompt, int16_t lastKey) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  MatchState& matching = parts.record.matching;
  intake_fees::ClientInfoState& ci = parts.intake;
  const std::string term = st.settings.ClientTerm;
  // Kept to see whether MakeUniqueFileNames renames the entry; if so, the combo item, which
  // contains the file name, must be replaced.
  const std::string before = l.ListFiles[static_cast<size_t>(i)];
  int16_t ii = static_cast<int16_t>(i);
  if (!MakeUniqueFileNames(st, l, ii)) {
    if (isGroup) --l.ListCount;  // the new group entry is dropped again
    LeaveWith(st.settings, matching, kCancelKey);
    return;
  }
  std::string file = l.ListFiles[static_cast<size_t>(i)];
  if (isGroup || file != before) PlaceInCombo(l, i, isGroup);
  int16_t j = -1;
  std::string key = file;
  // PlaceInCombo may have moved the entry, so i is no longer reliable; the entry is found again by
  // its unique file name.
  FindClient(l, *st.screen, key, j, 1);
  if (j < 1) {
    if (isGroup) name = l.ListEntries[static_cast<size_t>(i)];
    return;
  }
  // An entry whose file name starts with "GP:" is a group and gets no file of its own here.
  if (UCase(Left(l.ListFiles[static_cast<size_t>(j)], 3)) != "GP:")
    WriteExistingEntryFile(st, l, ci.NewClientInsurer, j, lastKey);

  name = l.ListFiles[static_cast<size_t>(j)];
  index = j;
  // An entry that sorts before the last is finished now; just the last one goes on to the form.
  if (j != l.ListCount) {
    LeaveWith(st.settings, matching, lastKey);
    return;
  }
  // The entry sorts last.
  if (RecordsNewLastEntry(l)) RecordNewLastEntry(l, ci.NextEntryNumber());
  if (l.ListCount > ListCapacity) {
    // Told, and nothing is selected by it.
    ReportFull(*st.screen, "NO ROOM LEFT to add new " + term + "s!");
    // The entry is the last one, so removing the final item takes out the right one. The size is
    // compared first, so that a combo that does not match the count loses nothing.
    if (!l.cboClients.empty() && static_cast<int>(l.cboClients.size()) == l.ListCount) l.cboClients.pop_back();
    --l.ListCount;
    LeaveWith(st.settings, matching, kCancelKey);
    return;
  }
  index = static_cast<int16_t>(l.ListCount);
  name.clear();
  // F is empty for an entry chosen by index, as no name was typed; the prompt goes along for
  // groups alone.
  ci.HandOver(j, F, "", isGroup ? groupPrompt : "");
  clients::ClientInfo(parts.ClientInfo());
  if (!ci.NewClientFields[29].empty() || st.dialog.DemoMode == 1) CreateClientFileFromRecord(parts);
  LeaveWith(st.settings, matching, lastKey);
}

}  // namespace

intake_fees::ClientInfoParts NameEntryParts::ClientInfo() const {
  // Filled by position, so this order must follow the members of ClientInfoParts.
  return {frame, main, list, record.matching, intake, fees, entryBox, editor, statement};
}

void AddNameToList(const NameEntryParts& parts, std::string& name, int16_t& index) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  MatchState& matching = parts.record.matching;
  intake_fees::ClientInfoState& ci = parts.intake;
  int16_t lastKey = 0;
  // Whatever an earlier entry left here belongs to that entry, never to this one.
  ci.StartNewEntry();

  int i = 0;
  bool isGroup = false;
  std::string F, groupPrompt;
  // Above 9999 the index means 10000 plus the place of a listed entry: 10005 is entry 5. A place
  // outside the list ends the call.
  if (index > 9999) {
    i = index - 10000;
    if (i < 1 || i > l.ListCount) return;
    l.CurrentClientFile = l.ListFiles[static_cast<size_t>(i)] + ".pat";
  } else {
    F = UCase(name);
    // A closing point asks for lower case and is dropped: "Lee." gives "lee", while "Lee" gives
    // "LEE".
    if (!name.empty() && name.back() == '.') F = base::LCase(Left(name, Len(name) - 1));
    if (name.empty()) {
      st.screen->Beep();
      st.screen->MessageBox("No name given.", "", frame::kMbOk);
      LeaveWith(st.settings, matching, lastKey);
      return;
    }
    // "GP:A" becomes "GROUPA", so both spellings take the group path. F was set before this and
    // keeps the prefix as typed.
    if (UCase(Left(name, 3)) == "GP:") name = "GROUP" + Mid(name, 4, 80);
    if (UCase(Left(name, 5)) != "GROUP") return AddThroughClientInfoForm(parts, name, F, lastKey);
    isGroup = true;
    groupPrompt = "Enter the codes of the " + st.settings.ClientTerm + "s in this group separated by commas.";
    // On false the helper has already set the series step, so nothing is left to do here.
    if (!AppendGroupEntry(st, l, matching, name, index, groupPrompt, i, lastKey)) return;
  }
  CompleteListEntry(parts, name, index, i, isGroup, F, groupPrompt, lastKey);
}

}  // namespace clients
