/*
 * Carries the client list out to the organiser's address rows and brings marked rows back. On the
 * way out each list line is split into names and numbers and written through the bound form, first
 * over rows already there and then into added ones. On the way back a row's Title finds its entry,
 * and a new list line is built from the row's texts plus the flags and code of the old line. Both
 * directions work on the row the form is positioned on, so a row must be selected or added before
 * its boxes are used.
 */
#include "clients/address_book.h"

#include "clients/client_list.h"
#include "clients/client_record.h"
#include "handheld_link/sync_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "clients/client_list_file.h"
#include "clients/client_phones.h"
#include "clients/find_client.h"
#include "frame/dialog_box.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "handheld_link/pilot_data.h"
#include "platform/files.h"
#include "frame/frame_state.h"

namespace clients {

using namespace base;

using handheld_link::PilotDataM;

namespace {

// Positions count from 1; one outside the text gives a zero character, which matches none of the
// marks compared with it.
char At(const std::string& s, int p) { return p >= 1 && p <= Len(s) ? s[static_cast<size_t>(p - 1)] : '\0'; }

void Failed(frame::FrameState& st) {
  st.screen->Beep();
  st.SetFileError(frame::FileErrorCode::kFailed);
}

// A column the form does not have is passed over.
void SetBox(PilotDataM& form, const char* column, const std::string& text) {
  if (std::string* b = form.Box(column)) *b = text;
}

// entry i into the current row.
void WriteEntry(frame::FrameState& st, const ClientList& l, const handheld_link::SyncState& sync, PilotDataM& form,
                int i, const std::string& first, const std::string& home, const std::string& office) {
  SetBox(form, "User", sync.HandheldUserFolder);
  SetBox(form, "Private", "0");
  SetBox(form, "Category", base::StrNumNoBlank(sync.HandheldCategoryState));
  SetBox(form, "LastName", l.ListLastNames[static_cast<size_t>(i)]);
  SetBox(form, "Title", l.ListFiles[static_cast<size_t>(i)]);
  // A reused row may still hold another entry's details, so the boxes are cleared before labels,
  // first name and numbers are filled in.
  form.ClearBoxes(10, 31);
  SetBox(form, "Phone1Label", "0");
  SetBox(form, "Phone2Label", "1");
  SetBox(form, "Phone3Label", "2");
  SetBox(form, "Phone4Label", "3");
  SetBox(form, "Phone5Label", "4");
  SetBox(form, "FirstName", first);
  // Home goes to Phone2 and office to Phone1; MergeAddressBookChanges reads them back in the same
  // pairing, so change both together.
  SetBox(form, "Phone2", home);
  SetBox(form, "Phone1", office);
  SetBox(form, "DisplayPhone", "1");
  if (!form.CommitAddressRecord()) Failed(st);
}

// Choice "1" holds back both "**" lines and "@" files, "2" only "@" files, "3" only "**" lines;
// other values let everything through.
bool PassesTransferFilter(const std::string& line, const std::string& file, const std::string& choice) {
  if (Right(line, 2) == "**" && (choice == "1" || choice == "3")) return false;
  if (Left(file, 1) == "@" && (choice == "1" || choice == "2")) return false;
  return true;
}

// The entry whose file name a row's Title names (the text before ".."), or -1.
int16_t EntryOfTitle(ClientList& l, frame::Screen& screen, const std::string& title) {
  // A Title "SMITH..x" gives the code "SMITH".
  const int dots = InStr(title, "..");
  std::string code = dots > 0 ? Left(title, dots - 1) : title;
  if (!platform::IsSafeName(code)) return -1;
  int16_t j = -1;
  FindClient(l, screen, code, j, 1);
  return j;
}

// Texts from the organiser that go into a list line must not change its layout.
bool FitsListLine(const std::string& s) {
  // Line breaks pass here because MergeAddressBookChanges turns them into blanks when it builds
  // the line.
  for (unsigned char c : s)
    if (c == '\\' || c == '=' || c == 240 || (c < 32 && c != '\r' && c != '\n')) return false;
  return true;
}

}  // namespace

// The positions c, d and e mark the ends of last name, first name and home number, and f the end
// of the office number. For "Smith,John,555-1234,555-9876\SMITH" they are 6, 11, 20 and 29, which
// gives "John", "555-1234" and "555-9876".
void SplitForAddressBook(std::string& E, const std::string& F, std::string& firstName, std::string& homePhone,
                         std::string& officePhone) {
  homePhone.clear();
  officePhone.clear();
  firstName.clear();
  const int c = InStr(E, ",");
  int d = 0;
  if (Left(F, 1) == "@") {
    // An "@" entry has no first name: its home number starts right after the first comma.
    d = c;
  } else {
    if (c + 2 < Len(E)) {
      // The search starts two places after the comma, so that a blank directly behind it, as in
      // "Smith, John", does not end the name at once.
      d = InStr(c + 2, E, ",");
      if (d == 0) d = InStr(c + 2, E, " ");
      if (d == 0) d = InStr(c + 2, E, "@");
      // In "\@" the backslash is the end of the name, not the "@" after it; clearing d lets the
      // next search find it.
      if (d != 0 && d == InStr(c + 1, E, "\\@") + 1) d = 0;
      if (d == 0) d = InStr(c + 2, E, "\\");
    }
    firstName = d - c - 1 > 0 ? Mid(E, c + 1, d - c - 1) : E;
  }
  int e = 0;
  if (d + 3 < Len(E)) {
    e = InStr(d + 3, E, ",");
    const int x = InStr(d + 3, E, " ");
    if (e > x && x > 0) {
      e = x;
      // E is the caller's own text: when CopyListToAddressBook calls, this comma stays in the list
      // entry.
      E[static_cast<size_t>(e - 1)] = ',';
    }
  }
  if (d + 2 < Len(E)) {
    if (e == 0) e = InStr(d + 2, E, " ");
    if (e == 0) e = InStr(d + 2, E, "@");
    if (e != 0 && e == InStr(d + 1, E, "\\@") + 1) e = 0;
    if (e == 0) e = InStr(d + 2, E, "\\");
    // With no end mark the number runs to the end of the line, so e is set one past it.
    if (e == 0) e = Len(E) + 1;
  }
  homePhone = e - d - 1 >= 0 ? Mid(E, d + 1, e - d - 1) : E;
  // A home number ended by the billing flags has no office number after it: what follows the
  // "@" is flags and code.
  if (e > 1 && d > 1 && e + 1 < Len(E) && At(E, d) != '@' && At(E, e) != '@') {
    int f = InStr(e + 1, E, "@");
    if (f != 0 && f == InStr(e, E, "\\@") + 1) f = 0;
    if (f == 0) f = InStr(e, E, "\\");
    if (f == 0) f = InStr(e + 1, E, ",");
    if (f == 0) f = Len(E) + 1;
    officePhone = f - e - 1 >= 0 ? Mid(E, e + 1, f - e - 1) : homePhone;
  }
}

void CompleteEntryCode(std::string& E, const std::string& F) {
  if (InStr(E, "\\") > 0) return;
  std::string mark;
  // "**" must be tested first, since it also ends in "*". "Smith,John**" with file SMITH becomes
  // "Smith,John\SMITH**".
  if (Right(E, 2) == "**") mark = "**";
  else if (Right(E, 1) == "*") mark = "*";
  E = Left(E, Len(E) - Len(mark)) + "\\" + F + mark;
}

void CopyListToAddressBook(frame::FrameState& st, ClientList& l, handheld_link::SyncState& sync, PilotDataM& form) {
  st.ClearFileError();
  const std::string term = st.settings.ClientTerm;
  // The index i runs on through both loops below: with five entries, none filtered out, and three
  // reusable rows, the rows take entries 1 to 3, and 4 and 5 are added.
  int i = 1;
  while (sync.HandheldCategoryState == -1) {
    const frame::DialogReply r = frame::AskDialog(
        st, "",
        "No 'KEVRA' category found. Would you like your " + term +
            "s.lst file written to the general addressbook category on your Handheld! Press <ENTER>. ",
        "", "", 11, "", 0, 3);
    const std::string a = UCase(base::Trim(r.answer));
    // Any answer but Y or YES leaves before a row is touched.
    if (a != "Y" && a != "YES") return;
    sync.UseGeneralCategory();
  }
  st.screen->SetPrompt(1, "Saving " + term + " list to Palm desktop.");
  if (!form.Ready()) {
    Failed(st);
    return;
  }
  const int16_t cat = sync.HandheldCategoryState;
  const std::string user = UCase(sync.HandheldUserFolder);
  const std::string& choice = st.settings.SyncTransferChoice;
  std::string first, home, office;

  const int rows = form.RecordCount();
  for (int r = 0; r < rows; ++r) {
    if (!form.SetPosition(r)) {
      Failed(st);
      continue;
    }
    // Status 4 marks a row given up by an earlier copy, so such rows are not reused.
    if (Val(*form.Box("Status")) > 3 || UCase(*form.Box("User")) != user) continue;
    if (Val(*form.Box("Category")) != cat || UCase(*form.Box("LastName")) == "KEVRA") continue;
    // The general category also holds the user's own addresses: only rows that the list wrote
    // there (their Title names an entry) are the list's to reuse.
    if (cat == 0 && EntryOfTitle(l, *st.screen, *form.Box("Title")) < 1) continue;
    bool written = false;
    while (i <= l.ListCount) {
      std::string& E = l.ListEntries[static_cast<size_t>(i)];
      const std::string& F = l.ListFiles[static_cast<size_t>(i)];
      SplitForAddressBook(E, F, first, home, office);
      SetBox(form, "Status", "2");
      CompleteEntryCode(E, F);
      if (!PassesTransferFilter(E, F, choice)) {
        ++i;
        continue;
      }
      WriteEntry(st, l, sync, form, i, first, home, office);
      ++i;
      written = true;
      break;
    }
    // Once the entries are used up, each further row of the category is marked deleted.
    if (!written && i > l.ListCount) {
      SetBox(form, "Status", "4");
      if (!form.CommitAddressRecord()) Failed(st);
    }
  }
  while (i <= l.ListCount) {
    // The new row is committed once while blank and again by WriteEntry with its contents; if this
    // first step fails, the entry is skipped.
    if (!form.AddNew() || !form.CommitAddressRecord()) {
      Failed(st);
      ++i;
      continue;
    }
    std::string& E = l.ListEntries[static_cast<size_t>(i)];
    const std::string& F = l.ListFiles[static_cast<size_t>(i)];
    SplitForAddressBook(E, F, first, home, office);
    CompleteEntryCode(E, F);
    SetBox(form, "RecordID", "0");
    SetBox(form, "Status", "1");
    SetBox(form, "RecordNumber", "0");
    WriteEntry(st, l, sync, form, i, first, home, office);
    ++i;
  }
}

void MergeAddressBookChanges(frame::FrameState& st, ClientList& list, const handheld_link::SyncState& sync,
                             ClientRecordState& record, record_editor::EditorState& editor,
                             statements::StatementState& statement, PilotDataM& form) {
  if (!form.Ready()) return;
  ClientList& l = list;
  const int16_t cat = sync.HandheldCategoryState;
  const std::string user = UCase(sync.HandheldUserFolder);
  const int rows = form.RecordCount();
  for (int r = 0; r < rows; ++r) {
    if (!form.SetPosition(r)) continue;
    const std::string last = *form.Box("LastName");
    if (Val(*form.Box("Category")) != cat || Left(last, 1) != "*") continue;
    // Rows of another organiser user are not this list's.
    if (!user.empty() && UCase(*form.Box("User")) != user) continue;
    const int16_t j = EntryOfTitle(list, *st.screen, *form.Box("Title"));
    // An unknown Title gives -1 and stops here. Lines of five characters or fewer are left out
    // too, as the search for the tail starts at position 6.
    if (j < 1 || j > l.ListCount || Len(l.ListEntries[static_cast<size_t>(j)]) <= 5) continue;
    const std::string firstName = *form.Box("FirstName"), phone1 = *form.Box("Phone1"), phone2 = *form.Box("Phone2"),
                      phone3 = *form.Box("Phone3"), phone4 = *form.Box("Phone4");
    bool fits = true;
    // All texts are checked before anything is changed, so a refused row leaves its entry as it
    // was.
    for (const std::string* s : {&last, &firstName, &phone1, &phone2, &phone3, &phone4}) fits = fits && FitsListLine(*s);
    if (!fits) {
      st.screen->Beep();
      continue;
    }
    const std::string& old = l.ListEntries[static_cast<size_t>(j)];
    std::string tail;
    // The tail is what the organiser does not hold: the flags and code from the first "@" or,
    // without one, the first "\". A "\" directly before the "@" is taken along, and the old line
    // must be read before it is overwritten below.
    const int at = InStr(6, old, "@");
    if (at > 0) tail = At(old, at - 1) == '\\' ? Mid(old, at - 1) : Mid(old, at);
    else if (const int b = InStr(6, old, "\\"); b > 0) tail = Mid(old, b);
    const std::string lastName = Mid(last, 2);
    l.ListLastNames.Set(static_cast<size_t>(j), lastName);
    // Home comes before office, as SplitForAddressBook expects. With Phone3 and Phone4 empty the
    // result is "Smith,John,555-1234,555-9876,\SMITH".
    std::string line = lastName + "," + firstName + "," + phone2 + "," + phone1 + (phone3.empty() ? "" : " " + phone3) +
                       "," + phone4 + tail;
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    // The last name is set again from the finished line, so that it ends at the first comma and
    // holds no line breaks: "Smith, Jr" is kept as "Smith".
    if (const int c = InStr(line, ","); c > 0) l.ListLastNames.Set(static_cast<size_t>(j), Left(line, c - 1));
    int16_t jj = j;
    // This call runs while ListEntries still holds the old line; the new one is stored only
    // afterwards. It gets a copy of the index, so j stays valid for the lines below.
    UpdateClientPhones(st, list, record, editor, statement, jj, line);
    l.ListEntries[static_cast<size_t>(j)] = line;
    // The combo list counts from 0, so entry j is at j - 1.
    if (j - 1 < static_cast<int>(l.cboClients.size()))
      l.cboClients[static_cast<size_t>(j - 1)] = MakeComboItem(line, l.ListFiles[static_cast<size_t>(j)]);
  }
}

}  // namespace clients
