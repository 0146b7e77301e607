// Done of the entry form: the checks, the calendar code and list entry of the new client,
// insurer or group, its place in the sorted list, and what the new file is made from.
#include "base/money.h"
#include "base/text.h"
#include "clients/add_client.h"
#include "clients/client_file_save.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/protocol.h"
#include "intake_fees/client_info.h"
#include "intake_fees/coverage.h"
#include "intake_fees/fee_state.h"
#include "platform/files.h"
#include "statements/statement_state.h"

namespace intake_fees {

using namespace base;

namespace {

constexpr int kStopBox = static_cast<int>(frame::kMbOk) + static_cast<int>(frame::kMbIconStop);
constexpr int kWarnBox = static_cast<int>(frame::kMbOk) + static_cast<int>(frame::kMbIconExclamation);

// Drops one leading "$" and leaves other text as it is, so "$45" and "45" both give "45".
std::string WithoutDollar(const std::string& s) { return Left(s, 1) == "$" ? Mid(s, 2) : s; }

// Upper-cases the character at 1-based position p when there is one.
void UpperAt(std::string& s, int p) {
  if (p >= 1 && p <= Len(s)) s[static_cast<size_t>(p - 1)] = UCase(std::string(1, s[static_cast<size_t>(p - 1)]))[0];
}

// The first character after the first `mark` and the blanks that follow it, upper-cased.
void UpperAfter(std::string& s, const std::string& mark) {
  // Only the first mark counts. With "john & mary" and "&" the mark is at 6, the blank at 7 is
  // skipped and the letter at 8 goes up, giving "john & Mary". Without the mark the text stays as
  // it is.
  const int at = InStr(s, mark);
  if (at == 0) return;
  int p = at + Len(mark);
  while (p <= Len(s) && s[static_cast<size_t>(p - 1)] == ' ') ++p;
  UpperAt(s, p);
}

void ReplaceFirst(std::string& s, const std::string& from, const std::string& to) {
  const int at = InStr(s, from);
  if (at > 0) s = Left(s, at - 1) + to + Mid(s, at + Len(from));
}

}  // namespace

// What Done builds up on its way from the boxes to the new list entry.
struct ClientInfoEntry::DoneDraft {
  // The name as typed in the hand-over block; written back when the new entry sorts last. A
  // trailing "." keeps the list entry without its file name, a leading "@" marks a company.
  std::string typedName;
  bool clientLayout = false;  // the boxes are a client's, not an insurer's or a group's
  std::string fileStem;       // what the file name is made from: the proposed code or the last name
  std::string entryText;      // the list entry after the last name: first name, city, phones
  int slot = 0;               // the new entry's place at the end of the list arrays
};

// Also drops the pending key, so the Enter that Done posts before MakeEntryCode does not outlive a
// refusal.
void ClientInfoEntry::RefuseDone(const std::string& text) {
  st_.screen->MessageBox(text, frame::kShortTitle, kStopBox);
  st_.input.ClearPendingKey();
}

// Ends the entry with state 100. The window's wait loop watches for a state other than 0, so
// setting it is what lets the form go.
void ClientInfoEntry::FinishEntry(bool abandoned) {
  clients::LeaveSeriesStep(st_.settings, parts_.matching, abandoned ? 1 : 0);
  EntryState = 100;
}

// Returns true once the user has been told what is missing, and Done then stops before it has
// changed anything. Entries whose current code starts with "@", and forms without a visible
// last-name box, are not checked.
bool ClientInfoEntry::RefuseIncompleteClient() {
  if (Left(parts_.clients.CurrentCode, 1) == "@" || !c.entryBoxes[1].visible) return false;
  const std::string& term = st_.settings.ClientTerm;
  const std::string head = "Information for this " + term + " can not be recorded yet because ";
  if (c.entryBoxes[1].text.empty()) {
    RefuseDone(head + "there is no last name given!");
    return true;
  }
  if (c.entryBoxes[0].text.empty()) {
    RefuseDone(head + "there is no first name given!");
    return true;
  }
  // Searching from the fourth character finds the second slash of a date: "3/5/24" has it at 4 and
  // "12/31/24" at 6, while "12/31" has its only slash at 3 and is refused. An empty box is refused
  // the same way.
  if (InStr(4, c.entryBoxes[6].text, "/") == 0) {
    RefuseDone(head + "the Opening date for this " + term +
               "'s record (see top right of this screen) is either not given or not in the proper form "
               "(mm/dd/yy). In the box at the top right of the screen, input the date of the day preceding the "
               "earliest visit for which KEVRA might possibly bill for this " +
               term + " (mm/dd/yy).");
    return true;
  }
  return false;
}

// Splits a combined coverage text at its first "+": the part before goes to box 8, the amount
// after it to box 10. "80% +$10" puts "80% " in box 8 and 10 in box 10. Without a "+" box 10 is
// left alone. FillNewClientFields joins the two boxes again.
void ClientInfoEntry::SpreadCoverageIntoBoxes() {
  const std::string cover = CoverageText;
  const int p = InStr(cover, "+");
  if (p == 0) {
    SetText(8, cover);
    return;
  }
  int q = InStr(p, cover, "$");
  // Without a "$" the amount is read from just after the "+".
  if (q == 0) q = p;
  SetText(10, StrNum(Val(Mid(cover, q + 1))));
  SetText(8, Left(cover, p - 1));
}

// Settles the stem for the file name and resolves the list's current code, whose first character
// tells the later steps whether this is a company. False leaves EntryState untouched.
bool ClientInfoEntry::MakeEntryCode(DoneDraft& d) {
  clients::ClientList& l = parts_.clients;
  ClientInfoState& ci = parts_.intake;
  // The typed name set here ends in ".", which makes WriteListEntry leave the file name out of the
  // list entry.
  if (c.UseLast2.value) {
    d.fileStem = Left(c.entryBoxes[1].text, 8);
    d.typedName = " .";
  } else {
    d.fileStem = ProposedCode;
  }
  clients::CleanNameText(d.fileStem);
  if (Left(d.typedName, 1) != "@") ci.FacilityCode = c.checkoffice1.value ? "1" : "2";
  ci.NewClientInsurer = c.insurcotext.text;

  std::string code = d.fileStem;
  // A company's code must start with "@", and its commas become blanks: "Acme,Inc" gives "@Acme
  // Inc".
  if (Left(l.CurrentCode, 1) == "@") {
    if (Left(code, 1) != "@") code = "@" + code;
    code = Replace(code, ",", " ");
  }
  // A closing "*" is an instruction and not part of the code. "Smith*" becomes "Smith", and the
  // typed name is replaced by it, which also overrides the " ." set above. A lone "*" is kept as
  // it is.
  if (Len(code) > 1 && Right(code, 1) == "*") {
    code = Left(code, Len(code) - 1);
    d.typedName = Left(code, 8);
  }
  if (code.empty() || code == "@") {
    // No code can be formed; the form stays open so that the user can give one.
    RefuseDone("No code can be made for this entry. Type a name, or tick \"Use Last Name as Code\".");
    return false;
  }
  l.ResolveCode(UCase(Left(code, 1)) + LCase(Mid(code, 2)));
  return true;
}

// Builds the text from the first name and boxes 2 and 3, asking for the first name only when its
// box is empty. False means the user cancelled, and Done then abandons the entry before a list
// place is taken.
bool ClientInfoEntry::GatherEntryText(DoneDraft& d) {
  const clients::ClientList& l = parts_.clients;
  // A lambda because the text is built again after the dialog has filled box 0. "Ann" and
  // "555-0100" with an empty box 3 give "Ann, 555-0100, ".
  auto entryText = [&] { return LTrim(c.entryBoxes[0].text + ", " + c.entryBoxes[2].text + ", " + c.entryBoxes[3].text); };
  d.entryText = entryText();
  if (!c.entryBoxes[0].text.empty()) return true;
  const bool company = Left(l.CurrentCode, 1) == "@";
  frame::DialogReply r =
      company ? frame::AskDialog(st_, "", "", "Enter the insurance company's full name.", "", 2, "", 0, 2)
              : frame::AskDialog(st_, "", "To redo original entry click on <CANC>.",
                                 "To add to list, enter first letter of first name or enter more info (" +
                                     st_.settings.ClientTerm + "'s 1st name, home & office phones)",
                                 "", 2, "", 0, 2);
  if (frame::Cancelled(r)) return false;
  SetText(0, r.answer);
  d.entryText = entryText();
  // A company left unnamed gets "@" in the box and as the whole text, so neither is empty later.
  if (r.answer.empty() && company) {
    SetText(0, "@");
    d.entryText = "@";
  }
  return true;
}

void ClientInfoEntry::ShapeEntryText(DoneDraft& d) const {
  const clients::ClientList& l = parts_.clients;
  std::string& e = d.entryText;
  if (UCase(Left(l.CurrentCode, 3)) == "GP:" || UCase(Left(l.CurrentCode, 5)) == "GROUP") {
    // The loop drops a blank that stands before another blank or a comma, so "AB  , " becomes "AB,
    // ". It runs from the end so that a removal does not shift the positions still to be looked
    // at.
    e = UCase(e) + ", ";
    for (int i = Len(e) - 1; i >= 2; --i) {
      const std::string two = Mid(e, i, 2);
      if (two == "  " || two == " ,") e = Left(e, i - 1) + Mid(e, i + 1, 80);
    }
  }
  if (Len(e) > 1 && Right(e, 1) == "*") {
    e = Left(e, Len(e) - 1);
    d.typedName = Left(l.CurrentCode, 8);
  }
  // This has to come before the capitals below, which look for "&": "ann and bob" becomes "ann &
  // bob" and then "Ann & Bob".
  ReplaceFirst(e, " and ", " & ");
  ReplaceFirst(e, "+", "&");
  // The joined text already holds commas, so this completes the bare "@" of an unnamed company to
  // "@,".
  if (InStr(e, ",") == 0 && InStr(e, " ") == 0) e += ",";
  // Company names keep the case they were typed in.
  if (Len(e) > 1 && Left(l.CurrentCode, 1) != "@") {
    e = LCase(e);
    UpperAt(e, 1);
    UpperAfter(e, "&");
    UpperAfter(e, " ");
  }
}

bool ClientInfoEntry::TakeListSlot(DoneDraft& d) {
  clients::ClientList& l = parts_.clients;
  // The limit is tested before a place is opened, so a refusal leaves the list arrays as they
  // were.
  if (l.ListCount >= clients::ListCapacity) {
    st_.screen->Beep();
    st_.screen->MessageBox("NO ROOM LEFT FOR NEW " + st_.settings.ClientTerm + " NAME! Limit is" +
                               StrNum(clients::ListCapacity) + ".  Delete some names before adding new ones.",
                           frame::kShortTitle, kStopBox);
    return false;
  }
  d.slot = l.OpenNewPlace();
  return true;
}

void ClientInfoEntry::CapitaliseNames() {
  // A company has one name: box 0 gets its "@" and is copied to box 1, which then skips the
  // recasing below.
  if (Left(parts_.clients.CurrentCode, 1) == "@") {
    if (Left(c.entryBoxes[0].text, 1) != "@") SetText(0, "@" + c.entryBoxes[0].text);
    SetText(1, c.entryBoxes[0].text);
  }
  if (Left(c.entryBoxes[1].text, 1) != "@") {
    // Everything is lowered first, then chosen letters are raised: "MCDONALD" goes through
    // "Mcdonald" to "McDonald", and "VAN DYKE" becomes "Van Dyke". "Mac" is handled only with a
    // blank after it, so "MACDONALD" ends as "Macdonald".
    std::string last = LCase(c.entryBoxes[1].text);
    UpperAt(last, 1);
    if (Left(last, 4) == "Van ") UpperAt(last, 5);
    if (Left(last, 4) == "Mac ") UpperAt(last, 5);
    if (Left(last, 3) == "Mc ") UpperAt(last, 4);
    if (Left(last, 2) == "Mc") UpperAt(last, 3);
    SetText(1, last);
  }
}

// Reads the last name from box 1, so CapitaliseNames must have run. It stores the entry in the
// place TakeListSlot opened; sorting comes later.
void ClientInfoEntry::WriteListEntry(DoneDraft& d) {
  clients::ClientList& l = parts_.clients;
  const std::string last = c.entryBoxes[1].text;
  std::string entry = last + ", " + d.entryText;
  l.ResolveCode(entry);

  std::string madeCode;
  clients::MakeListCode(entry, madeCode);
  ShortenToEightChars(d.fileStem);
  std::string fileName;
  // The proposed stem wins when both boxes are ticked. With neither ticked, the name comes from
  // the code made out of the entry itself.
  if (c.Check2.value) fileName = UCase(d.fileStem);
  else if (c.UseLast2.value) fileName = UCase(Left(last, 8));
  else fileName = UCase(Left(madeCode, 8));
  StripSeparators(fileName);

  // Group entries take a separator instead of billing flags, and an entry that already holds "@"
  // gets neither flags nor a file name.
  if (UCase(Left(entry, 5)) == "GROUP") {
    entry += PartSeparator;
  } else if (InStr(entry, "@") == 0) {
    if (Left(fileName, 1) == "@") entry = "@" + entry;
    std::string flags;
    if (OptionSelected(1)) flags = "@I";
    else if (OptionSelected(0)) flags = "@S";
    else if (OptionSelected(2)) flags = "@S@I";
    // The file name is written out only when it differs from the code made from the entry. With
    // option 1 and the file name ASMITH, an entry can read "Smith, Ann, , @I \ASMITH". A typed
    // name ending in "." suppresses it.
    if (fileName != madeCode && Right(d.typedName, 1) != ".") entry += flags + " \\" + fileName;
    else entry += flags;
  }
  l.StoreEntry(d.slot, last, entry, fileName);
}

// Returns the entry's 1-based place after sorting, which may differ from the draft's slot, or a
// value below 1 when the lookup by file name fails. The file name must already be unique, since it
// is the search key.
int16_t ClientInfoEntry::PlaceInSortedList(const DoneDraft& d) {
  frame::FrameState& st = st_;
  clients::ClientList& l = parts_.clients;
  const std::string file = l.ListFiles[static_cast<size_t>(d.slot)];
  const std::string item = (Left(file, 1) == "@" ? "" : " ") + l.ListEntries[static_cast<size_t>(d.slot)] + "=" + file;
  clients::InsertComboItem(l, item);
  int16_t k = -1;
  {
    std::string key = file;
    clients::FindClient(parts_.clients, *st.screen, key, k, 1);
  }
  if (k < 1) {
    // The sorted list lost the new name: it leaves the list again rather than stay without a file.
    for (int i = 1; i <= l.ListCount; ++i)
      if (l.cboClients[static_cast<size_t>(i - 1)] == item) {
        // The combo list is read from 0 here, but the removal takes the 1-based place.
        clients::RemoveComboItem(parts_.clients, i);
        break;
      }
    st.screen->MessageBox(file + " could not be found in the sorted list, so it was not added.", frame::kShortTitle,
                          kWarnBox);
  }
  return k;
}

void ClientInfoEntry::FillNewClientFields(const std::string& fileName, const std::string& listed,
                                          const std::string& opening) {
  frame::FrameState& st = st_;
  ClientInfoState& ci = parts_.intake;
  // The first two characters of this setting go to field 13 and up to 40 from the third on to
  // field 12.
  const std::string& u69 = st.settings.UserData[69];
  const std::string b1 = WithoutDollar(c.entryBoxes[7].text);
  std::string b2;
  // The search starts at the second character, so a name that itself begins with "@I" is not taken
  // for the flag. "@S@I" counts as well.
  if (InStr(2, listed, "@I") > 0) {
    std::string s = c.entryBoxes[8].text + " +" + c.entryBoxes[10].text;
    FormatCoverage(*st.screen, s);
    CoverageText = s;
    if (s != "1") b2 = WithoutDollar(c.entryBoxes[9].text);
  }
  std::vector<std::string>& f = ci.NewClientFields;
  // The list only grows. Fields not set below, such as 21 and 24, keep what they held.
  if (f.size() < 37) f.resize(37);
  f[0] = fileName;
  for (int i : {1, 4, 6, 7, 8, 9, 14, 17, 19, 20}) f[static_cast<size_t>(i)].clear();
  f[2] = c.entryBoxes[4].text;
  f[3] = c.entryBoxes[5].text;
  f[5] = CoverageText;
  f[10] = ci.FacilityCode;
  f[11] = opening;
  f[12] = Left(Mid(u69, 3), 40);
  f[13] = Left(u69, 2);
  f[15] = b1;
  f[16] = opening;
  f[18] = b2;
  f[22] = c.entryBoxes[2].text;
  f[23] = c.entryBoxes[3].text;
  f[29] = ci.NewClientInsurer.empty() ? " " : ci.NewClientInsurer;
}

// False means the entry has been taken off the list again and Done must abandon it. A failed write
// of an insurer's file is reported, but still returns true and the entry stays.
bool ClientInfoEntry::StartNewFile(const DoneDraft& d, int16_t k, const std::string& fileName) {
  frame::FrameState& st = st_;
  clients::ClientList& l = parts_.clients;
  if (UCase(Left(fileName, 3)) == "GP:") return true;
  st.ClearFileError();
  if (!c.UseLast2.visible) return true;
  const std::string path = st.settings.DataFolder + fileName + ".pat";
  std::string archive;
  // The name is tested before any file is moved, so an unacceptable one never reaches
  // RetireClientFiles. An archive of " " or a file still at the path afterwards counts as not
  // moved aside.
  bool kept = platform::IsSafeName(fileName);
  if (kept) {
    clients::RetireClientFiles(st, parts_.clients, k, archive);
    kept = archive != " " && !platform::FileExists(path);
  }
  if (!kept) {
    // A file of this name that cannot be moved aside would be written over: the add is refused.
    st.SetFileError(frame::FileErrorCode::kNotWritten);
    clients::RemoveComboItem(parts_.clients, k);
    st.screen->MessageBox(
        platform::IsSafeName(fileName)
            ? fileName + ".pat already exists and could not be moved aside, so this entry was not added."
            : "\"" + fileName + "\" cannot be a file name, so this entry was not added.",
        frame::kShortTitle, kStopBox);
    return false;
  }
  clients::AddToBackupList(st.viewer, fileName);
  // The boxes already hold the coverage parts. Clearing here leaves the coverage field empty
  // unless FillNewClientFields finds the "@I" flag and builds it again.
  CoverageText.clear();
  const size_t uk = static_cast<size_t>(k);
  std::string opening = c.entryBoxes[6].text;
  if (d.clientLayout) frame::FixDateEntry(st, opening);
  // A client's data is only laid ready in NewClientFields, while an insurer's file is written at
  // once.
  if (Left(fileName, 1) != "@") {
    FillNewClientFields(fileName, l.ListEntries[uk], opening);
    return true;
  }
  const platform::IoStatus s =
      clients::WriteNewClientFile(st.settings, fileName, InsurerFileLines(l.ListLastNames[uk], opening, d.clientLayout));
  if (!s) {
    st.SetFileError(frame::FileErrorCode::kFailed);
    st.screen->MessageBox(fileName + ".pat can not be written: " + s.message, frame::kShortTitle, kStopBox);
  }
  return true;
}

// The order matters: the code decides how the text is shaped, the names are recased before the
// entry is written, and file names are made unique before sorting. Up to the code check a refusal
// keeps the form open; later failures abandon the entry or end with state 1.
void ClientInfoEntry::Done() {
  frame::FrameState& st = st_;
  clients::ClientList& l = parts_.clients;
  ClientInfoState& ci = parts_.intake;
  if (RefuseIncompleteClient()) return;
  st.input.PostPseudoKey(frame::PseudoKey::kEnter);

  DoneDraft d;
  d.typedName = ci.ClientInfoArgs[1];
  d.clientLayout = Left(d.typedName, 1) != "@" && c.entryBoxes[1].visible;
  // Insurers and groups have their name in box 0; copying it to box 1 lets the later steps read
  // one box for every kind.
  if (!d.clientLayout) SetText(1, c.entryBoxes[0].text);
  SpreadCoverageIntoBoxes();
  {
    const std::string& last = c.entryBoxes[1].text;
    if (Right(last, 1) == "." && Left(last, 1) != ".") SetText(1, Left(last, Len(last) - 1));
  }
  if (!MakeEntryCode(d)) return;
  if (!GatherEntryText(d)) return FinishEntry(true);
  ShapeEntryText(d);
  if (!TakeListSlot(d)) return FinishEntry(true);
  CapitaliseNames();
  WriteListEntry(d);

  int16_t slot = static_cast<int16_t>(d.slot);
  if (!clients::MakeUniqueFileNames(st, parts_.clients, slot)) {
    // No free file name (the user was told): the entry does not stay in the list.
    l.ShortenTo(d.slot - 1);
    return FinishEntry(true);
  }
  const int16_t k = PlaceInSortedList(d);
  if (k < 1) {
    EntryState = 1;
    return;
  }
  // Read from the sorted place k, because the draft's slot no longer has to point at the new
  // entry.
  const std::string fileName = l.ListFiles[static_cast<size_t>(k)];
  if (!StartNewFile(d, k, fileName)) return FinishEntry(true);

  l.ResolveCode(fileName);
  if (Left(fileName, 1) != "@") parts_.statement.TakeClient(fileName);
  // An entry that sorts last hands its typed name back and ends with state 1, without leaving the
  // series step. Elsewhere in the list it ends through FinishEntry with state 100.
  if (k == l.ListCount) {
    if (clients::RecordsNewLastEntry(l)) clients::RecordNewLastEntry(l, ++ci.NewEntryCount);
    ci.ClientInfoArgs[1] = d.typedName;
    EntryState = 1;
    return;
  }
  FinishEntry(false);
}

std::vector<std::string> ClientInfoEntry::InsurerFileLines(const std::string& companyName, const std::string& opening,
                                                           bool clientLayout) const {
  const frame::FrameState& st = st_;
  // The file has 18 lines; those not set below stay empty but keep the later ones in position.
  std::vector<std::string> lines(18);
  std::string name = companyName;
  if (Left(name, 1) == "@") name = Mid(name, 2);
  lines[0] = name;
  lines[1] = c.entryBoxes[4].text;
  lines[2] = c.entryBoxes[5].text;
  for (int i = 1; i <= 8; ++i) {
    const std::string& fee = c.Text2[static_cast<size_t>(i)].text;
    int cut = InStr(fee, "#");
    if (cut == 0) cut = InStr(fee, "*");
    lines[static_cast<size_t>(2 + i)] =
        (cut > 0 ? Left(fee, cut - 1) : fee) + (c.Check1[static_cast<size_t>(i)].value ? "#" : "");
  }
  const std::string& u69 = st.settings.UserData[69];
  lines[11] = " " + Left(Mid(u69, 3), 40);
  lines[12] = Left(u69, 2);
  lines[15] = clientLayout ? opening : std::string();
  return lines;
}

}  // namespace intake_fees
