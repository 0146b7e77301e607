#include "clients/client_matching.h"

#include <algorithm>
#include <vector>

#include "calendar_data/month_grid.h"
#include "clients/add_client.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "clients/list_entries.h"
#include "clients/name_entry_parts.h"
#include "deposits/kevra_state.h"
#include "base/dates.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "base/money.h"
#include "base/text.h"
#include "frame/protocol.h"
#include "platform/files.h"
#include "record_editor/editor_state.h"
#include "frame/screen.h"

namespace clients {

using namespace base;


namespace {

constexpr int kFurtherPlaces = 7;
const std::string kEscape = Chr(27);

int CountOf(const ClientList& l) {
  const int arrays = static_cast<int>(std::min({l.ListFiles.size(), l.ListEntries.size(), l.ListLastNames.size()})) - 1;
  return std::max(0, std::min(l.ListCount, arrays));
}

bool StartsWith(const std::string& s, const std::string& head) { return Left(s, Len(head)) == head; }
bool EndsWith(const std::string& s, const std::string& tail) { return Len(s) >= Len(tail) && Right(s, Len(tail)) == tail; }
bool IsDigit19(const std::string& s) { return !s.empty() && s[0] >= '1' && s[0] <= '9'; }

// "/", "/C", "/CA", "/CAN" or "/CANC", any letter case.
bool IsCancelMark(const std::string& tail) {
  return Len(tail) >= 1 && Len(tail) <= 5 && UCase(tail) == Left("/CANC", Len(tail));
}

bool AskInsurer(frame::Screen& screen, const std::string& name) {
  return screen.MessageBox("Is " + name + " an insurance company?", frame::kShortTitle, frame::kMbYesNo) == frame::kAnswerYes;
}

void Beep(frame::Screen& screen) {
  screen.Beep();
}

// How an entry is shown in the choice between several matches: its list line up to its
// second comma; without one, up to the first blank at least three characters after the
// first comma; without that either, the whole line.
std::string EntryDisplay(const std::string& line) {
  const int first = InStr(line, ",");
  const int second = first > 0 ? InStr(first + 1, line, ",") : 0;
  if (second > 0) return Left(line, second - 1);
  const int blank = InStr(first + 3, line, " ");
  if (blank > 0) return Left(line, blank - 1);
  return line;
}

void SelectComboItem(ClientList& l, MatchState& m, int item) {
  m.ComboClickGuard = 1;
  m.ComboSelectedIndex = item;
  l.combo->Select(item);
  m.ComboClickGuard = 0;
}

// The search for a text that begins with "GP:" or ".": by code, then by whole last name.
// True when an entry was found; the text is then its code (index the entry).
bool GroupOrNoteSearch(ClientList& l, frame::Screen& screen, std::string& text, std::string& T, int16_t& index) {
  const int count = CountOf(l);
  index = 0;
  for (int i = 1; i <= count && index == 0; ++i) {
    const std::string& f = l.ListFiles[static_cast<size_t>(i)];
    if (Left(UCase(f), 8) == Left(UCase(text), 8)) {
      index = static_cast<int16_t>(i);
    } else if (Left(f, 1) == "@" && UCase(Mid(f, 2, 40)) == UCase(text)) {
      if (AskInsurer(screen, text)) {
        index = static_cast<int16_t>(i);
        text = "@" + text;
      }
    }
  }
  if (index == 0) {
    for (int i = 1; i <= count && index == 0; ++i) {
      l.ListLastNames.Set(static_cast<size_t>(i), LTrim(l.ListLastNames[static_cast<size_t>(i)]));
      const std::string L = UCase(l.ListLastNames[static_cast<size_t>(i)]);
      const int s = InStr(L, "/");
      const bool partMatch = s > 0 && (T == Left(L, s - 1) || T == Mid(L, s + 1));
      if (T == L || partMatch) {
        index = static_cast<int16_t>(i);
        text = l.ListFiles[static_cast<size_t>(i)];
      } else if (L == "@" + T) {
        if (AskInsurer(screen, T)) {
          index = static_cast<int16_t>(i);
          text = l.ListFiles[static_cast<size_t>(i)];
          T = "@" + T;
        }
      }
    }
  }
  if (index == 0) return false;
  const size_t e = static_cast<size_t>(index);
  return UCase(l.ListFiles[e]) == UCase(text) || UCase(LTrim(l.ListLastNames[e])) == T;
}

// The search by code (first 8 characters of the file names). True when the text became an
// entry's code.
bool CodeSearch(const ClientList& l, frame::Screen& screen, const frame::Settings& settings, std::string& text,
                std::string& T, int16_t& index) {
  const int count = CountOf(l);
  for (int i = 1; i <= count; ++i) {
    const std::string F = UCase(l.ListFiles[static_cast<size_t>(i)]);
    if (Left(F, 8) == Left(UCase(text), 8)) {
      if (index == 0) {
        index = static_cast<int16_t>(i);
        continue;
      }
      Beep(screen);
      const bool insurer = Left(T, 1) == "@";
      const std::string W = insurer ? "ins. co'" : settings.ClientTerm;
      const std::string V = insurer ? "ins. co.'s full code or full name, abreviate with a period at the end"
                                    : "person's full code or last name";
      screen.MessageBox(
          text + " may refer to two different " + W + "s : " + l.ListLastNames[static_cast<size_t>(index)] + " and " +
              l.ListLastNames[static_cast<size_t>(i)] + ".  Try using this " + V + ", or select from the green " +
              settings.ClientTerm + " list box.  Use the down arrow on the listbox to open it.",
          frame::kShortTitle, frame::kMbOk);
      break;
    }
    if (F == "@" + UCase(text) && index == 0) {
      if (AskInsurer(screen, T)) {
        T = "@" + T;
        text = "@" + text;
        index = static_cast<int16_t>(i);
      }
    }
  }
  if (index >= 1 && Left(UCase(LTrim(l.ListFiles[static_cast<size_t>(index)])), 8) == Left(UCase(text), 8)) {
    text = l.ListFiles[static_cast<size_t>(index)];
    return true;
  }
  return false;
}

// Asks which of several entries the text means. Returns false when the user typed a new text
// (which is then in `text`) and the search must start again; `cancelled` when the box was
// refused or escaped.
bool ChooseBetweenMatches(frame::FrameState& st, const ClientList& l, std::string& text, const std::string& T,
                          int16_t& index, const std::vector<int16_t>& further, int16_t x, bool& cancelled) {
  Beep(*st.screen);
  const std::string W = Left(T, 1) == "@" ? "ins. co'" : st.settings.ClientTerm;
  const auto labelOf = [&](int16_t e) {
    return EntryDisplay(l.ListEntries[static_cast<size_t>(e)]) + " (" + l.ListFiles[static_cast<size_t>(e)] + ")";
  };
  const int n = static_cast<int>(further.size());
  std::vector<std::string> labels = {labelOf(index)};
  for (int k = 1; k <= n; ++k) labels.push_back(labelOf(further[static_cast<size_t>(k - 1)]));
  const std::string others = n >= 2 ? " and others. " : "";
  // With no further match the third button keeps the caption it had.
  const std::string& second = n >= 1 ? labels[1] : st.dialog.DialogCaptions[3];
  const std::string message = text + " may refer to multiple " + W + "s : " + labels[0] + " and " + second + others +
                              "  Click on the code you intended, or type the correct code below.";
  std::vector<std::string> buttons = {"OK as typed above."};
  for (const std::string& label : labels) buttons.push_back(base::EscapeAmpersands(label));
  st.dialog.SetButtons(buttons);
  const std::string preset = x > 0 ? UCase(Trim(l.ListFiles[static_cast<size_t>(x)])) : std::string();
  const frame::DialogReply reply =
      frame::AskDialog(st, "", "", "", message, 1003, preset, 0, static_cast<int16_t>(n * 10 + 127));
  const std::string& answer = reply.answer;

  if (answer == kEscape) {
    cancelled = true;
    return true;
  }
  if (answer == Chr(13) || answer == "1") {
    index = 0;
  } else if (answer.empty()) {
    if (x > 0) index = x;
  } else if (IsDigit19(answer)) {
    if (Len(answer) == 1 && answer[0] >= '3') {
      const int k = answer[0] - '0' - 2;
      if (k <= n) index = further[static_cast<size_t>(k - 1)];
    }
  } else if (x > 0 && UCase(Trim(answer)) == UCase(Trim(l.ListFiles[static_cast<size_t>(x)]))) {
    index = x;
  } else {
    text = answer;
    index = 0;
    return false;
  }
  return true;
}

// Cleans a typed name: a cancel mark ("/...") after a listed name is kept with it (true: the
// text is found as it is); another "/" is taken out, and a mark after an unlisted name goes.
bool CleanTypedName(ClientList& l, frame::Screen& screen, std::string& text) {
  if (Left(text, 1) != ".") {
    CleanNameText(text);
    const int k = InStr(text, "/");
    if (k > 0) {
      const std::string mark = Mid(text, k);
      if (IsCancelMark(mark)) {
        std::string name = Left(text, k - 1);
        int16_t found = -1;
        FindClient(l, screen, name, found, 0);
        if (found > 0) {
          text = name + mark;
          return true;
        }
        text = Left(text, k - 1);
      } else {
        text.erase(static_cast<size_t>(k - 1), 1);
      }
    }
  }
  return false;
}

// The list entries (of the first `count`) whose last name, or the part after its "/", begins
// with the first `p` characters of the typed text `T`: the first in `index`, up to
// kFurtherPlaces more in `further`, the one whose file name or either part is the whole text
// in `x`. A text that names an insurer, once the user says so, becomes that insurer's code.
void MatchLastNames(const ClientList& l, frame::Screen& screen, int count, std::string& text, std::string& T, int& p,
                    bool abbreviated, int16_t& index, std::vector<int16_t>& further, int16_t& x) {
  for (int i = 1; i <= count; ++i) {
    const size_t e = static_cast<size_t>(i);
    const std::string N = LTrim(l.ListLastNames[e]);
    const std::string NU = UCase(N);
    const int s = InStr(N, "/");
    const std::string B = s > 0 ? UCase(Left(N, s - 1)) : std::string();
    const std::string A = s > 0 ? UCase(Mid(N, s + 1)) : std::string();
    const std::string head = Left(T, p);
    bool match = false;
    if (!EndsWith(l.ListEntries[e], "**") && (Left(NU, p) == head || (s > 0 && Left(A, p) == head))) {
      if (p == Len(Trim(N)) || abbreviated || p == s - 1) {
        match = true;
        if (T == UCase(Trim(l.ListFiles[e]))) x = static_cast<int16_t>(i);
      } else if (s > 0 && Left(A, p) == head && (T == A || T == B)) {
        match = true;
        x = static_cast<int16_t>(i);
      }
    } else if (Left(NU, p + 1) == "@" + head && (Len(Trim(N)) == p + 1 || abbreviated)) {
      if (index == 0 && AskInsurer(screen, T)) {
        T = "@" + T;
        text = T;
        ++p;
        match = true;
      }
    } else if (s > 0 && (Left(A, p) == head || Left(B, p) == head) && (T == A || T == B)) {
      match = true;
      x = static_cast<int16_t>(i);
    }
    if (!match) continue;
    if (index == 0) {
      index = static_cast<int16_t>(i);
    } else if (static_cast<int>(further.size()) < kFurtherPlaces) {
      further.push_back(static_cast<int16_t>(i));
    }
  }
}

// Asks what a text that fits no entry is: a note, a name to add to the list (added), or
// nothing (the entry is cancelled).
void AskAboutUnlistedName(const NameEntryParts& parts, int16_t& index, std::string& text) {
  ClientList& l = parts.list;
  ConfirmUnlistedName(parts.frame, l, parts.record.matching, parts.editor, parts.kevra, l.CurrentEntry, text, index);
  if (Left(text, 1) == ".") return;
  if (l.CurrentEntry.empty()) {
    text.clear();
    index = kNameCancelled;
    return;
  }
  if (index >= 1 && index <= ListCapacity - 1) {
    if (index < static_cast<int>(l.ListFiles.size())) text = l.ListFiles[static_cast<size_t>(index)];
    return;
  }
  if (index == 0) {
    if (!text.empty()) {
      index = ListCapacity;
      AddNameToList(parts, text, index);
      // A member the group names that no entry has is asked about and added as this name was.
      EntryServices services;
      services.confirmUnlistedName = [&parts](std::string& entry, std::string& name, int16_t& at) {
        ConfirmUnlistedName(parts.frame, parts.list, parts.record.matching, parts.editor, parts.kevra, entry, name,
                            at);
      };
      services.addNameToList = [&parts](std::string& name, int16_t& at) { AddNameToList(parts, name, at); };
      services.selectSlotClient = [&parts](int16_t& at) { SelectSlotClient(parts, at); };
      std::string scratch;
      ExpandGroupEntry(l, *parts.frame.screen, text, index, scratch, services);
      l.EditListIndex = static_cast<int16_t>(l.ListCount - 1);
    }
    SelectComboItem(l, parts.record.matching, l.EditListIndex);
  }
}

}  // namespace

void FindNameInList(const NameEntryParts& parts, int16_t& index, std::string& text) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  // A list the start left for after the week's paint is read before any name is matched.
  LoadPendingList(l);
  MatchState& m = parts.record.matching;
  const bool slotMode = index == kSlotMode;
  const int count = CountOf(l);
  struct PickReset {
    frame::MainState& main;
    ~PickReset() { frame::ForgetListPick(main); }
  } pickReset{parts.main};

  text = UCase(text);
  const int dots = InStr(text, "..");
  if (dots > 0) text = Left(text, dots - 1);

  for (;;) {
    std::vector<int16_t> further;
    int16_t x = 0;

    // A text just picked in a client combo.
    const int pick = parts.main.ListPick;
    if (pick >= 0 && pick + 1 <= count) {
      const size_t e = static_cast<size_t>(pick + 1);
      if (UCase(text) == UCase(l.ListFiles[e]) || UCase(text) == UCase(l.ListEntries[e])) {
        index = static_cast<int16_t>(pick + 1);
        text = l.ListFiles[e];
        return;
      }
    }

    std::string T = UCase(text);
    if (text == "@") {
      l.CurrentEntry = "@";
      return;
    }

    if (CleanTypedName(l, *st.screen, text)) return;

    m.SeriesStep = 0;
    if (UCase(Left(text, 3)) == "GP:" || Left(text, 1) == ".") {
      if (GroupOrNoteSearch(l, *st.screen, text, T, index)) return;
      index = 0;
      Beep(*st.screen);
    } else {
      const int d = InStr(text, ".");
      index = 0;
      int p = Len(LTrim(text));
      if (d > 1) p = Len(text) - 1;
      const bool abbreviated = Right(T, 1) == ".";

      if (!slotMode) MatchLastNames(l, *st.screen, count, text, T, p, abbreviated, index, further, x);

      if (!further.empty()) {
        bool cancelled = false;
        if (!ChooseBetweenMatches(st, l, text, T, index, further, x, cancelled)) continue;  // a new text
        if (cancelled) {
          text.clear();
          index = kNameCancelled;
          return;
        }
      }

      if (index >= 1) {
        const std::string N = UCase(LTrim(l.ListLastNames[static_cast<size_t>(index)]));
        const int s = InStr(N, "/");
        if (Left(N, p) == Left(T, p) || (s > 0 && Left(Mid(N, s + 1), p) == Left(T, p))) {
          text = l.ListFiles[static_cast<size_t>(index)];
          return;
        }
      }
      index = 0;
      if (d > 1) {
        // An abbreviation is never looked up as a code.
        Beep(*st.screen);
        Beep(*st.screen);
      } else if (CodeSearch(l, *st.screen, st.settings, text, T, index)) {
        return;
      }
    }

    // Nothing fits: ask what the text is.
    AskAboutUnlistedName(parts, index, text);
    return;
  }
}

namespace {

// Counts the list entries that look like the text (by the first letter or letters K of
// its name, or by its first three letters against a code), for the wording of the question
// about it; each one found without a code is given one.
int CountSimilarEntries(ClientList& l, int count, const std::string& text, const std::string& K) {
  const std::string KU = UCase(K);
  int similar = 0;
  for (int i = 1; i <= count; ++i) {
    const size_t e = static_cast<size_t>(i);
    if (EndsWith(l.ListEntries[e], "*")) continue;
    const std::string N = UCase(LTrim(l.ListLastNames[e]));
    const int s = InStr(N, "/");
    const bool fits = (s > 0 && s < Len(N) && StartsWith(Mid(N, s + 1), KU)) || StartsWith(N, KU) ||
                      UCase(Left(text, 3)) == UCase(Left(l.ListFiles[e], 3)) ||
                      (Left(N, 1) == "@" && StartsWith(Mid(N, 2), KU));
    if (!fits) continue;
    ++similar;
    if (l.ListFiles[e].empty()) {
      std::string code;
      MakeListCode(l.ListEntries[e], code);
      l.ListFiles.Set(e, code);
    }
  }
  return similar;
}

// The answer to the question about a name on no list: the text typed or offered, the key
// that closed the box and the button chosen.
struct UnlistedAnswer {
  std::string answer;
  int16_t code = 0;
  int16_t layout = 0;
};

// Asks whether a name found on no list is kept as it is (as a client, an insurance company or
// non-clinical) or redone; the wording says whether similar entries were found. The entry is
// empty while the question is up: the answer decides it.
UnlistedAnswer AskWhatNameIs(frame::FrameState& st, MatchState& m, std::string& entry, const std::string& text,
                             const std::string& name, int similar) {
  const std::string& term = st.settings.ClientTerm;
  std::string line1, line2, line3, line4;
  if (similar > 0) {
    line4 = name + " was not found in your " + term + "/ins. co. list" + Chr(13);
    line3 = "Click <OK> if " + name + " is OK AS IS, <CANC> to redo, or" + Chr(13);
    line2 = "open the " + term + "/Ins. Co. list by clicking on the arrow on the right side ";
    line1 = "and then click on the name of the " + term + " you intended.";
  } else {
    line4 = " " + Chr(183) + " ";
    line3 = "";
    line2 = UCase(Left(text, 3)) == "GP:" ? "No current groups match " + name + "."
                                           : "No current clients' names or insur. Co. names match " + name + ".";
    line1 = "Click <OK> if " + name + " is OK AS IS or <CANC> to redo.";
  }
  st.dialog.SetButtons({"OK (" + term + ")", Left(name, 1) == "." ? " " : "(Insurance Co.) OK",
                        Left(name, 1) == "@" ? " " : "Non-clinical", "CANC"});
  entry.clear();
  int16_t kind = 2;
  UnlistedAnswer asked;
  asked.layout = 47;
  asked.answer = name;
  m.NameListChanged = 1;
  frame::ShowDialogBox(st, line1, line2, line3, line4, kind, asked.answer, asked.code, asked.layout);
  m.NameListChanged = 0;
  return asked;
}

}  // namespace

void ConfirmUnlistedName(frame::FrameState& st, ClientList& list, MatchState& matching,
                         record_editor::EditorState& editor, deposits::KevraForm& kevra, std::string& entry,
                         std::string& text, int16_t& index) {
  ClientList& l = list;
  MatchState& m = matching;
  if (entry.empty() && text.empty()) return;

  text = LTrim(text);
  std::string K = Left(text, 1);
  if (Mid(text, 2, 1) == "&" || Len(text) == 2) K = Right(text, 1);
  if (Left(text, 1) == "@") K = Left(text, 2);
  entry = K;
  if (Left(text, 1) == ">") {
    entry.clear();
    return;
  }
  if (Len(text) > 9) text = Left(text, 9) + ".";

  const int count = CountOf(l);
  const int similar = CountSimilarEntries(l, count, text, K);

  for (;;) {
    if (UCase(text) == "VACATION") {
      entry.clear();
      return;
    }
    std::string name = text;
    if (Left(name, 1) == "@" && Left(l.SlotEntryText, 1) != "@") name = Mid(name, 2, 10);

    const UnlistedAnswer asked = AskWhatNameIs(st, m, entry, text, name, similar);
    std::string answer = asked.answer;
    const int16_t code = asked.code;
    const int16_t layout = asked.layout;

    st.dialog.SetTypedAnswer(LTrim(UCase(st.dialog.TypedAnswer)));
    const std::string& typed = st.dialog.TypedAnswer;
    answer = LTrim(answer);
    const int b = layout;
    if (IsDigit19(answer) && answer[0] - '0' != b) {
      int16_t n = 0;
      base::LeadingNumber(answer, n);
      if (n < static_cast<int>(l.cboClients.size()) && n <= count) {
        index = n;
        entry = l.ListFiles[static_cast<size_t>(n)];
        return;
      }
      index = 0;
    } else if (b == 3 && Left(answer, 1) == "3") {
      answer = "." + UCase(l.SlotEntryText);
      if (Left(text, 1) != ".") text = "." + text;
      entry = text;
    } else if (b == 2 && Left(answer, 1) == "2") {
      if (Left(typed, 1) != "@") {
        answer = "@" + typed;
        if (Left(l.SlotEntryText, 1) != "@") l.SlotEntryText = "@" + l.SlotEntryText;
      } else {
        answer = typed;
      }
      const int eq = InStr(answer, "=");
      if (eq > 0) answer = Mid(answer, eq + 1, 20);
      text = answer;
      entry.clear();
      index = 0;
    } else {
      index = 0;
    }

    if (answer == "@" + name || answer == name || (answer.empty() && code == 13)) {
      entry = text;
      return;
    }
    if (answer == kEscape || (answer.empty() && code == 1)) {
      entry.clear();
      return;
    }
    if (entry.empty() && !answer.empty() && Left(answer, 1) != "." && index == 0) {
      entry = UCase(answer);
      m.ListEditText = answer;
      int16_t found = -1;
      FindClient(list, *st.screen, entry, found, 1);
      if (found < 1) FindClient(list, *st.screen, entry, found, 0);
      if (found >= 1) {
        text = entry;
        if (kevra.KevraLoadRunning == 1) kevra.SetEditText(text);
        editor.ForgetCellEdit();
        index = found;
        return;
      }
      text = UCase(answer);
      entry.clear();
      continue;
    }
    return;
  }
}

std::string CursorSlotText(const frame::MainState& main, const calendar_data::MonthGrid& grid) {
  const int day = main.CursorDay, slot = main.CursorSlot;
  if (day < 0 || day >= grid.SlotText.Days() || slot < 0 || slot >= calendar_data::kGridRows) return {};
  return grid.SlotText(day, slot);
}

void SelectSlotClient(const NameEntryParts& parts, int16_t& index) {
  frame::FrameState& st = parts.frame;
  ClientList& l = parts.list;
  MatchState& m = parts.record.matching;
  const std::string& term = st.settings.ClientTerm;
  const std::string previous = l.CurrentClientFile;

  std::string slot = UCase(RTrim(CursorSlotText(parts.main, parts.grid)));
  if (slot.empty() && l.combo->Visible()) {
    slot = l.combo->Text();
    if (slot == "Vacation") slot.clear();
  }
  if (Right(slot, 1) == "/") {
    slot.pop_back();
  } else {
    const int c = InStr(slot, "/C");
    if (c > 0) slot = Left(slot, c - 1);
  }
  l.CurrentClientFile = slot;

  if (!slot.empty() && Left(slot, 1) != ">" && Left(slot, 1) != ".") {
    l.CurrentCode = slot;
    index = kSlotMode;
    FindNameInList(parts, index, l.CurrentCode);
    if (l.CurrentCode.empty()) {
      l.CurrentCode = l.CurrentEntry;
      l.CurrentClientFile = l.CurrentCode;
    }
    // Nothing chosen leaves no file name, never a bare ".PAT".
    l.CurrentClientFile = l.CurrentClientFile.empty() ? std::string() : l.CurrentClientFile + ".PAT";
    return;
  }

  l.CurrentClientFile.clear();
  std::string preset = UCase(previous);
  if (Right(preset, 4) == ".PAT") preset = Left(preset, Len(preset) - 4);
  st.dialog.SetButtons({"OK", "CANC"});
  const frame::DialogReply reply = frame::AskDialog(
      st,
      "or type name of list in INFO directory (with extension) of " + term + " codes.",
      "Select " + term + " or Ins. Co. from pull-down list or input " + term + "'s last name or abbreviation of " +
          term + "'s last name followed by period or " + term + " code: ",
      "Empty " + term + " appointment slot selected.", "", 1012, preset, 0, 27);
  const std::string answer = reply.answer;
  l.CurrentCode = m.ListEditText = answer;

  if (InStr(2, answer, ".") > 0 && Right(answer, 1) != ".") {
    // A list file of codes in the data folder.
    std::vector<std::string> lines;
    if (!platform::IsSafeName(answer)) {
      // A name that would reach outside the data folder is never opened.
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox(answer + " is not a file name of the data folder.", frame::kShortTitle, frame::kMbOk);
      return;
    }
    const platform::IoStatus read =
        platform::ReadTextLines(platform::ResolvePath(platform::JoinPath(st.settings.DataFolder, answer)), lines);
    if (!read) {
      st.SetFileError(frame::FileErrorCode::kFailed);
      st.screen->MessageBox(answer + " not found on disk.", frame::kShortTitle, frame::kMbOk);
      return;
    }
    st.ClearFileError();
    const int taken = std::min<int>(static_cast<int>(lines.size()), kListFileCodes);
    for (int i = 1; i <= taken; ++i) {
      l.SelectedClients[static_cast<size_t>(i)] = lines[static_cast<size_t>(i - 1)];
      l.SelectedCount = i + 1;
    }
    if (static_cast<int>(lines.size()) > kListFileCodes)
      st.screen->MessageBox(answer + " holds " + std::to_string(lines.size()) + " codes; only the first " +
                                std::to_string(kListFileCodes) + " were selected.",
                            frame::kShortTitle, frame::kMbOk);
    return;
  }

  if (l.CurrentCode.empty() || l.CurrentCode == kEscape) {
    l.CurrentClientFile.clear();
    return;
  }
  l.SlotEntryText = answer;
  index = -1;
  FindNameInList(parts, index, l.CurrentCode);
  l.SlotEntryText.clear();
  if (l.CurrentCode.empty()) l.CurrentCode = l.CurrentEntry;
  l.CurrentClientFile = l.CurrentCode.empty() ? std::string() : l.CurrentCode + ".PAT";
}

}  // namespace clients
