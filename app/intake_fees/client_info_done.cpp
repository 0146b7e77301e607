// Done of the entry form: the checks, the calendar code and list entry of the new client,
// insurer or group, its place in the sorted list, and what the new file is made from.
#include "app_state.h"
#include "base/money.h"
#include "base/text.h"
#include "clients/client_file_save.h"
#include "clients/file_names.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "clients/list_order.h"
#include "frame/date_entry.h"
#include "frame/dialog_box.h"
#include "frame/protocol.h"
#include "intake_fees/client_info.h"
#include "intake_fees/coverage.h"
#include "platform/files.h"

namespace intake_fees {

using namespace base;

namespace {

constexpr int kStopBox = static_cast<int>(frame::kMbOk) + static_cast<int>(frame::kMbIconStop);
constexpr int kWarnBox = static_cast<int>(frame::kMbOk) + static_cast<int>(frame::kMbIconExclamation);

std::string WithoutDollar(const std::string& s) { return Left(s, 1) == "$" ? Mid(s, 2) : s; }

// Upper-cases the character at 1-based position p when there is one.
void UpperAt(std::string& s, int p) {
  if (p >= 1 && p <= Len(s)) s[static_cast<size_t>(p - 1)] = UCase(std::string(1, s[static_cast<size_t>(p - 1)]))[0];
}

// The first character after the first `mark` and the blanks that follow it, upper-cased.
void UpperAfter(std::string& s, const std::string& mark) {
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

// Takes list entry `index` out of the combo and the arrays again.
void RemoveListEntry(AppState& st, int index) {
  clients::ClientList& l = st.clients;
  if (index < 1 || index > static_cast<int>(l.cboClients.size())) return;
  l.cboClients.erase(l.cboClients.begin() + (index - 1));
  l.ListCount = static_cast<int>(l.cboClients.size());
  for (int i = 1; i <= l.ListCount; ++i)
    clients::SetClientListEntry(st, LTrim(l.cboClients[static_cast<size_t>(i - 1)]), static_cast<int16_t>(i));
}

}  // namespace

void ClientInfoEntry::Done() {
  AppState& st = st_;
  clients::ClientList& l = st.clients;
  ClientInfoState& ci = st.intake;
  const std::string term = st.settings.ClientTerm;
  std::string T = ci.ClientInfoArgs[1];
  auto refuse = [&](const std::string& text) {
    st.screen->MessageBox(text, frame::kShortTitle, kStopBox);
    st.input.PendingKey = frame::Code(frame::PseudoKey::kNone);
  };

  // Checks.
  if (Left(l.CurrentCode, 1) != "@" && c.Text1[1].visible) {
    const std::string head = "Information for this " + term + " can not be recorded yet because ";
    if (c.Text1[1].text.empty()) return refuse(head + "there is no last name given!");
    if (c.Text1[0].text.empty()) return refuse(head + "there is no first name given!");
    if (InStr(4, c.Text1[6].text, "/") == 0)
      return refuse(head + "the Opening date for this " + term +
                    "'s record (see top right of this screen) is either not given or not in the proper form "
                    "(mm/dd/yy). In the box at the top right of the screen, input the date of the day preceding the "
                    "earliest visit for which KEVRA might possibly bill for this " +
                    term + " (mm/dd/yy).");
  }
  st.input.PendingKey = frame::Code(frame::PseudoKey::kEnter);

  const bool clientLayout = Left(T, 1) != "@" && c.Text1[1].visible;
  if (!clientLayout) SetText(1, c.Text1[0].text);

  // The copay and deductible boxes from the coverage expression.
  {
    const std::string cover = CoverageText;
    const int p = InStr(cover, "+");
    if (p == 0) {
      SetText(8, cover);
    } else {
      int q = InStr(p, cover, "$");
      if (q == 0) q = p;
      SetText(10, StrNum(Val(Mid(cover, q + 1))));
      SetText(8, Left(cover, p - 1));
    }
  }
  {
    const std::string& last = c.Text1[1].text;
    if (Right(last, 1) == "." && Left(last, 1) != ".") SetText(1, Left(last, Len(last) - 1));
  }

  std::string C;
  if (c.UseLast2.value) {
    C = Left(c.Text1[1].text, 8);
    T = " .";
  } else {
    C = ProposedCode;
  }
  clients::CleanNameText(C);
  if (Left(T, 1) != "@") ci.FacilityCode = c.checkoffice1.value ? "1" : "2";
  ci.NewClientInsurer = c.insurcotext.text;

  std::string K = C;
  if (Left(l.CurrentCode, 1) == "@") {
    if (Left(K, 1) != "@") K = "@" + K;
    K = Replace(K, ",", " ");
  }
  if (Len(K) > 1 && Right(K, 1) == "*") {
    K = Left(K, Len(K) - 1);
    T = Left(K, 8);
  }
  if (K.empty() || K == "@") {
    // No code can be formed; the form stays open so that the user can give one.
    return refuse("No code can be made for this entry. Type a name, or tick \"Use Last Name as Code\".");
  }
  l.CurrentCode = UCase(Left(K, 1)) + LCase(Mid(K, 2));

  auto entryText = [&] { return LTrim(c.Text1[0].text + ", " + c.Text1[2].text + ", " + c.Text1[3].text); };
  std::string E = entryText();
  bool abandoned = false;
  auto finish = [&] {
    int16_t step = abandoned ? 1 : 0;
    if (UCase(Left(st.settings.UserData[53], 1)) == "N") step = 1;
    st.record.matching.SeriesStep = step;
    EntryState = 100;
  };

  if (c.Text1[0].text.empty()) {
    const bool company = Left(l.CurrentCode, 1) == "@";
    frame::DialogReply r =
        company ? frame::AskDialog(st, "", "", "Enter the insurance company's full name.", "", 2, "", 0, 2)
                : frame::AskDialog(st, "", "To redo original entry click on <CANC>.",
                                   "To add to list, enter first letter of first name or enter more info (" + term +
                                       "'s 1st name, home & office phones)",
                                   "", 2, "", 0, 2);
    if (frame::Cancelled(r)) {
      abandoned = true;
      return finish();
    }
    SetText(0, r.answer);
    E = entryText();
    if (r.answer.empty() && company) {
      SetText(0, "@");
      E = "@";
    }
  }

  if (UCase(Left(l.CurrentCode, 3)) == "GP:" || UCase(Left(l.CurrentCode, 5)) == "GROUP") {
    E = UCase(E) + ", ";
    for (int i = Len(E) - 1; i >= 2; --i) {
      const std::string two = Mid(E, i, 2);
      if (two == "  " || two == " ,") E = Left(E, i - 1) + Mid(E, i + 1, 80);
    }
  }
  if (Len(E) > 1 && Right(E, 1) == "*") {
    E = Left(E, Len(E) - 1);
    T = Left(l.CurrentCode, 8);
  }
  ReplaceFirst(E, " and ", " & ");
  ReplaceFirst(E, "+", "&");
  if (InStr(E, ",") == 0 && InStr(E, " ") == 0) E += ",";
  if (Len(E) > 1 && Left(l.CurrentCode, 1) != "@") {
    E = LCase(E);
    UpperAt(E, 1);
    UpperAfter(E, "&");
    UpperAfter(E, " ");
  }

  if (l.ListCount >= clients::ListCapacity) {
    st.screen->Beep();
    st.screen->MessageBox("NO ROOM LEFT FOR NEW " + term + " NAME! Limit is" + StrNum(clients::ListCapacity) +
                              ".  Delete some names before adding new ones.",
                          frame::kShortTitle, kStopBox);
    abandoned = true;
    return finish();
  }
  const int n = l.ListCount + 1;
  const size_t un = static_cast<size_t>(n);
  l.ListCount = n;

  if (Left(l.CurrentCode, 1) == "@") {
    if (Left(c.Text1[0].text, 1) != "@") SetText(0, "@" + c.Text1[0].text);
    SetText(1, c.Text1[0].text);
  }
  if (Left(c.Text1[1].text, 1) != "@") {
    std::string last = LCase(c.Text1[1].text);
    UpperAt(last, 1);
    if (Left(last, 4) == "Van ") UpperAt(last, 5);
    if (Left(last, 4) == "Mac ") UpperAt(last, 5);
    if (Left(last, 3) == "Mc ") UpperAt(last, 4);
    if (Left(last, 2) == "Mc") UpperAt(last, 3);
    SetText(1, last);
  }
  const std::string last = c.Text1[1].text;
  l.ListLastNames.Set(un, last);
  l.ListEntries[un] = last + ", " + E;
  l.CurrentCode = l.ListEntries[un];

  std::string D;
  clients::MakeListCode(l.ListEntries[un], D);
  ShortenToEightChars(C);
  std::string F;
  if (c.Check2.value) F = UCase(C);
  else if (c.UseLast2.value) F = UCase(Left(last, 8));
  else F = UCase(Left(D, 8));
  StripSeparators(F);
  l.ListFiles.Set(un, F);

  std::string& entry = l.ListEntries[un];
  if (UCase(Left(entry, 5)) == "GROUP") {
    entry += PartSeparator;
  } else if (InStr(entry, "@") == 0) {
    if (Left(F, 1) == "@") entry = "@" + entry;
    std::string flags;
    if (OptionSelected(1)) flags = "@I";
    else if (OptionSelected(0)) flags = "@S";
    else if (OptionSelected(2)) flags = "@S@I";
    if (F != D && Right(T, 1) != ".") entry += flags + " \\" + F;
    else entry += flags;
  }

  int16_t ni = static_cast<int16_t>(n);
  if (!clients::MakeUniqueFileNames(st, ni)) {
    // No free file name (the user was told): the entry does not stay in the list.
    l.ListCount = n - 1;
    abandoned = true;
    return finish();
  }
  const std::string file = l.ListFiles[un];
  const std::string item = (Left(file, 1) == "@" ? "" : " ") + l.ListEntries[un] + "=" + file;
  l.cboClients.insert(l.cboClients.begin() + static_cast<std::ptrdiff_t>(clients::ComboInsertPosition(l.cboClients, item)),
                      item);
  l.ListCount = static_cast<int>(l.cboClients.size());
  for (int i = 1; i <= l.ListCount; ++i)
    clients::SetClientListEntry(st, LTrim(l.cboClients[static_cast<size_t>(i - 1)]), static_cast<int16_t>(i));
  int16_t k = -1;
  {
    std::string key = file;
    clients::FindClient(st, key, k, 1);
  }
  if (k < 1) {
    // The sorted list lost the new name: it leaves the list again rather than stay without a file.
    for (int i = 1; i <= l.ListCount; ++i)
      if (l.cboClients[static_cast<size_t>(i - 1)] == item) {
        RemoveListEntry(st, i);
        break;
      }
    st.screen->MessageBox(file + " could not be found in the sorted list, so it was not added.", frame::kShortTitle,
                          kWarnBox);
    EntryState = 1;
    return;
  }
  const size_t uk = static_cast<size_t>(k);
  const std::string fileK = l.ListFiles[uk];

  if (UCase(Left(fileK, 3)) != "GP:") {
    st.FileError = frame::Code(frame::FileErrorCode::kNone);
    if (c.UseLast2.visible) {
      const std::string path = st.settings.DataFolder + fileK + ".pat";
      std::string archive;
      bool kept = platform::IsSafeName(fileK);
      if (kept) {
        clients::RetireClientFiles(st, k, archive);
        kept = archive != " " && !platform::FileExists(path);
      }
      if (!kept) {
        // A file of this name that cannot be moved aside would be written over: the add is refused.
        st.FileError = frame::Code(frame::FileErrorCode::kNotWritten);
        RemoveListEntry(st, k);
        st.screen->MessageBox(
            platform::IsSafeName(fileK)
                ? fileK + ".pat already exists and could not be moved aside, so this entry was not added."
                : "\"" + fileK + "\" cannot be a file name, so this entry was not added.",
            frame::kShortTitle, kStopBox);
        abandoned = true;
        return finish();
      }
      clients::AddToBackupList(st, fileK);
      CoverageText.clear();
      const std::string& listed = l.ListEntries[uk];
      const std::string& u69 = st.settings.UserData[69];
      std::string opening = c.Text1[6].text;
      if (clientLayout) frame::FixDateEntry(st, opening);
      if (Left(fileK, 1) != "@") {
        const std::string b1 = WithoutDollar(c.Text1[7].text);
        std::string b2;
        if (InStr(2, listed, "@I") > 0) {
          std::string s = c.Text1[8].text + " +" + c.Text1[10].text;
          FormatCoverage(st, s);
          CoverageText = s;
          if (s != "1") b2 = WithoutDollar(c.Text1[9].text);
        }
        std::vector<std::string>& f = ci.NewClientFields;
        if (f.size() < 37) f.resize(37);
        f[0] = fileK;
        for (int i : {1, 4, 6, 7, 8, 9, 14, 17, 19, 20}) f[static_cast<size_t>(i)].clear();
        f[2] = c.Text1[4].text;
        f[3] = c.Text1[5].text;
        f[5] = CoverageText;
        f[10] = ci.FacilityCode;
        f[11] = opening;
        f[12] = Left(Mid(u69, 3), 40);
        f[13] = Left(u69, 2);
        f[15] = b1;
        f[16] = opening;
        f[18] = b2;
        f[22] = c.Text1[2].text;
        f[23] = c.Text1[3].text;
        f[29] = ci.NewClientInsurer.empty() ? " " : ci.NewClientInsurer;
      } else {
        const platform::IoStatus s = clients::WriteNewClientFile(st, fileK, InsurerFileLines(l.ListLastNames[uk], opening, clientLayout));
        if (!s) {
          st.FileError = frame::Code(frame::FileErrorCode::kFailed);
          st.screen->MessageBox(fileK + ".pat can not be written: " + s.message, frame::kShortTitle,
                                kStopBox);
        }
      }
    }
  }

  l.CurrentCode = fileK;
  if (Left(fileK, 1) != "@") st.statement.EngineClientCode = fileK;
  if (k == l.ListCount) {
    if (l.SelectedCount == 0 && l.ListCount <= clients::ListCapacity) {
      ++ci.NewEntryCount;
      if (ci.NewEntryCount >= 0 && ci.NewEntryCount < static_cast<int>(l.SelectedClients.size()))
        l.SelectedClients[static_cast<size_t>(ci.NewEntryCount)] = l.ListFiles[static_cast<size_t>(l.ListCount)];
    }
    ci.ClientInfoArgs[1] = T;
    EntryState = 1;
    return;
  }
  finish();
}

std::vector<std::string> ClientInfoEntry::InsurerFileLines(const std::string& companyName, const std::string& opening,
                                                           bool clientLayout) const {
  const AppState& st = st_;
  std::vector<std::string> lines(18);
  std::string name = companyName;
  if (Left(name, 1) == "@") name = Mid(name, 2);
  lines[0] = name;
  lines[1] = c.Text1[4].text;
  lines[2] = c.Text1[5].text;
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
