/*
 * Takes client list lines apart, derives codes from them and rewrites them, while keeping the
 * combo and the arrays of entries, file names and last names in step. Positions are 1-based in the
 * arrays, so entry k belongs to combo item k - 1. Inserting and removing change the combo first
 * and then store every entry again from it, whereas deleting shifts the arrays itself and reloads
 * the control. Group expansion replaces member names by file names through FindClient and the
 * caller's services, and the selection toggle works on the separate list of selected clients.
 */
#include "clients/list_entries.h"

#include <algorithm>

#include "clients/client_list.h"
#include "frame/screen.h"
#include "clients/client_list_file.h"
#include "clients/find_client.h"
#include "clients/list_order.h"
#include "base/money.h"
#include "base/text.h"

namespace clients {

using namespace base;


namespace {

const std::string kGroupMark(1, static_cast<char>(240));

// The character at 1-based position `pos`, or 0 outside the text.
char At(const std::string& s, int pos) { return pos >= 1 && pos <= Len(s) ? s[static_cast<size_t>(pos - 1)] : 0; }
// At gives 0 outside the text, which both digit tests refuse, so the look-ahead below needs no
// bounds checks.
bool Digit19(char c) { return c >= '1' && c <= '9'; }
bool Digit09(char c) { return c >= '0' && c <= '9'; }

// Later occurrences stay in the text.
void RemoveFirst(std::string& s, const std::string& what) {
  int p = InStr(s, what);
  if (p > 0) s.erase(static_cast<size_t>(p - 1), what.size());
}

// The last cleaning of SplitListEntry's outputs.
void CleanOutput(std::string& s) {
  // Stops before the last character, so a text of blanks only keeps one blank.
  size_t lead = 0;
  while (lead + 1 < s.size() && s[lead] == ' ') ++lead;
  s.erase(0, lead);
  // A text starting with 1 to 9 or "(" is taken for a phone number and keeps its digits; a name
  // loses them, so "Ann2" becomes "Ann".
  if (s.empty() || Digit19(s[0]) || s[0] == '(') return;
  // The digits are dropped in place.
  s.erase(std::remove_if(s.begin(), s.end(), Digit09), s.end());
}

void CleanPhone(std::string& s) {
  if (Len(s) < 3) return;
  if (!s.empty() && s.back() == ',') s.pop_back();
  s = Trim(s);
}

void RemoveTrailingComma(std::string& s) {
  if (!s.empty() && s.back() == ',') s.pop_back();
}

}  // namespace

// The caller's line itself is shortened, and an output keeps its old value when its part is not
// found. "Smith, Ann 555-1234" splits at the comma (6) and at the blank before the number (11):
// the address name is "Ann Smith", the sort name "Smith, Ann " and the home phone "555-1234".
void SplitListEntry(std::string& line, std::string& addressName, std::string& sortName, std::string& homePhone,
                    std::string& workPhone) {
  // Trimmed and cut in place.
  const size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  // On an emptied line the search returns npos, which min reduces to the size, so nothing is
  // erased.
  line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
  int cut = InStr(line, "\\");
  int at = InStr(line, "@");
  // Names end at the first "\" or "@", whichever comes earlier. A line starting with "@" is
  // emptied here and leaves the outputs alone.
  if (at > 0 && (cut == 0 || at < cut)) cut = at;
  if (cut > 0) line.resize(static_cast<size_t>(cut - 1));
  if (Len(line) < 2) return;

  // These flags limit the final cleaning to outputs written in this call.
  bool setAddress = false, setSort = false, setHome = false, setWork = false;
  int comma = InStr(line, ",");
  int blank = InStr(line, " ");
  int s = comma > 0 ? comma : blank;
  // A digit three places after the comma means a phone number follows it, not a first name. In
  // "Ann Smith, 555-1234" the names are therefore split at the blank.
  if (blank > 0 && comma > 0 && blank < comma && Digit19(At(line, comma + 3))) s = blank;

  if (s == 0) {
    addressName = sortName = line;
    setAddress = setSort = true;
  } else {
    // With a couple, the end of the names is looked for after the "&", so the blanks and commas
    // before it don't end them. Starting two places on skips the blank that usually follows the
    // separator.
    int h = InStr(s + 2, line, "&");
    if (h == 0) h = s;
    if (h == Len(line)) {
      addressName = line;
      setAddress = true;
    } else {
      // Steps back so that the searches from h + 2 start on the last character and not past it.
      if (h == Len(line) - 1) --h;
      int e = 0;
      int ce = InStr(h + 2, line, ",");
      if (ce > 0) {
        e = ce;
        int be = InStr(h + 2, line, " ");
        // In "Smith, Ann 555-1234, 555-9876" the comma separates two phones; the earlier blank
        // with a digit three places on ends the names.
        if (be > 0 && be < ce && Digit09(At(line, be + 3))) e = be;
      } else {
        for (int b = InStr(h + 2, line, " "); b > 0; b = InStr(b + 2, line, " ")) {
          // Testing the third character accepts "(555)" as well as "555".
          if (Digit19(At(line, b + 3))) {
            e = b;
            break;
          }
        }
        // No number was found: the names take the whole line, and the negative remainder skips the
        // phone part.
        if (e == 0) e = Len(line) + 1;
      }
      sortName = Left(line, e);
      RemoveTrailingComma(sortName);
      setSort = true;
      if (e > s + 1) {
        addressName = Mid(line, s + 1, e - s - 1) + " " + Left(line, s);
        RemoveTrailingComma(addressName);
        setAddress = true;
      }
      if (Len(line) - e >= 2) {
        std::string t = LTrim(Mid(line, e + 1));
        int sep = InStr(t, ",");
        if (sep == 0) {
          sep = InStr(t, " ");
          // A blank this early follows an area code, so the next one separates the phones: "555
          // 123-4567 555-9876" is split at 13, not at 4.
          if (sep > 0 && sep <= 5) sep = InStr(sep + 1, t, " ");
        }
        if (sep == 0) {
          homePhone = Left(t, 20);
          setHome = true;
        } else {
          homePhone = Left(t, sep - 1);
          workPhone = Mid(t, sep + 1);
          setHome = setWork = true;
        }
        if (setHome) CleanPhone(homePhone);
        if (setWork) CleanPhone(workPhone);
      }
    }
  }
  if (setAddress) CleanOutput(addressName);
  if (setSort) CleanOutput(sortName);
  if (setHome && Len(homePhone) >= 3) CleanOutput(homePhone);
  if (setWork && Len(workPhone) >= 3) CleanOutput(workPhone);
}

// The forms are tried in order: group, code written after "\", insurer, then names. The line is
// copied before code is assigned, so both arguments may be the same string.
void MakeListCode(const std::string& line, std::string& code) {
  const std::string s = LTrim(line);
  const std::string upper = UCase(s);
  std::string raw, suffix;
  bool shorten = true;
  const int backslash = InStr(s, "\\");
  if (Left(upper, 3) == "GP:") {
    raw = s;
  } else if (Left(upper, 5) == "GROUP") {
    int comma = InStr(s, ",");
    raw = "GP:" + (comma > 5 ? Mid(s, 6, comma - 6) : std::string());
  } else if (backslash > 0 && backslash < Len(s)) {
    raw = UCase(Left(Mid(s, backslash + 1), 30));
    int eq = InStr(raw, "=");
    if (eq > 0) raw = Left(raw, eq - 1);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '*')) raw.pop_back();
    // A written code is kept at its length without its trailing "*" marks; only one starting with
    // "@" is still cut to six characters.
    shorten = Left(raw, 1) == "@";
  } else if (Left(s, 1) == "@") {
    raw = Left(s, 4);
    if (Len(s) >= 5) {
      int c = InStr(s, ",");
      if (c == 0) c = Len(s) + 1;
      // Up to two digits before the comma or the end tell similar insurers apart: "@Blue12" gives
      // "@BLU12" and "@Blue7" gives "@BLU7".
      if (Digit19(At(s, c - 2)))
        suffix = Mid(s, c - 2, 2);
      else if (Digit09(At(s, c - 1)))
        suffix = Mid(s, c - 1, 1);
    }
  } else {
    int c = InStr(s, ",");
    if (c == 0) {
      raw = At(s, 2) == '&' ? Left(s, 6) : Left(s, 5);
    } else {
      // Initials come first, then the first letter of the last name: "Smith, Ann & Bob" gives
      // "A&BS", and "Smith2, Ann" gives "AS2".
      int i = c + 1;
      if (At(s, i) == ' ') ++i;
      raw = Mid(s, i, 1);
      int amp = InStr(s, "&");
      if (amp > 0) {
        int j = amp + 1;
        if (At(s, j) == ' ') ++j;
        raw += "&" + Mid(s, j, 1);
      }
      raw += Left(s, 1);
      if (Digit19(At(s, c - 1))) suffix = Digit19(At(s, c - 2)) ? Mid(s, c - 2, 2) : Mid(s, c - 1, 1);
    }
  }
  if (shorten) {
    raw = UCase(raw);
    // The number is appended after the cut, so shortening can't lose it.
    raw = Left(raw, Left(raw, 1) == "@" || InStr(raw, "&") > 0 ? 6 : 5) + suffix;
  }
  RemoveFirst(raw, "/");
  RemoveFirst(raw, " ");
  RemoveFirst(raw, ",");
  RemoveFirst(raw, "\\");
  code = raw;
}

void CleanNameText(std::string& text) {
  int plus = InStr(text, "+");
  if (plus > 0) text[static_cast<size_t>(plus - 1)] = '&';
  const bool endsWithPeriod = Right(text, 1) == ".";
  int dot = InStr(text, ".");
  // Texts of up to five characters, or ending in a period, keep their periods and blanks. "A.
  // Smith" loses the period here and the blank next, giving "ASmith".
  if (dot > 0 && dot < Len(text) && !endsWithPeriod && Len(text) > 5) text.erase(static_cast<size_t>(dot - 1), 1);
  if (InStr(text, " ") > 0 && Right(text, 1) != "." && Len(text) > 5) RemoveFirst(text, " ");
  RemoveFirst(text, "\\");
  RemoveFirst(text, ",");
}

std::string WithoutListSeparators(const std::string& text, bool keepCodeMark) {
  std::string out;
  // Starting as already kept makes the loop drop every "\"; otherwise the first one survives, so
  // "a=b\c\d" becomes "ab\cd".
  bool codeMarkKept = !keepCodeMark;
  for (char c : text) {
    if (c == '=') continue;
    if (c == '\\') {
      if (codeMarkKept) continue;
      codeMarkKept = true;
    }
    out += c;
  }
  return out;
}

// Files a combo item under its 1-based index and puts a comma after the last name. An index out of
// range or an item without a separator changes nothing.
void SetClientListEntry(ClientList& l, const std::string& item, int16_t index) {
  if (index < 1 || index >= static_cast<int>(l.ListEntries.size())) return;
  const int eq = static_cast<int>(ComboItemSeparator(item));
  if (eq == 0) return;
  l.ListFiles.Set(index, Mid(item, eq + 1));
  std::string line = Left(item, eq - 1);
  l.ListEntries[index] = line;
  if (line.empty()) return;

  int w = 0;
  for (;;) {
    int b = InStr(w + 1, line, " ");
    // Moves on while the next word starts with a character from "A" up; the unsigned comparison
    // lets accented letters through. "Van Dyke Ann 555" stops with w at 9, so the last name is
    // "Van Dyke".
    if (b == 0 || b == Len(line) || static_cast<unsigned char>(At(line, b + 1)) < 65) break;
    w = b;
  }
  const int comma = InStr(line, ",");
  const bool insurer = Left(l.ListFiles[index], 1) == "@";
  int t = comma;
  // A comma before the last such blank already ends the last name and wins, and an insurer's comma
  // always does, so its name of several words stays whole.
  if (w > 0 && (comma == 0 || comma >= w) && !(insurer && comma > 0)) t = w;
  if (t == 0) {
    line += ",";
    t = Len(line);
  }
  const std::string before = line;
  if (At(line, t) != ',') {
    // One character replaces another, so t stays valid; the combo item is rebuilt to show the same
    // line.
    line[static_cast<size_t>(t - 1)] = ',';
    if (index - 1 < static_cast<int>(l.cboClients.size()))
      l.cboClients[static_cast<size_t>(index - 1)] = MakeComboItem(line, l.ListFiles[index]);
  }
  l.ListEntries[index] = line;
  l.ListLastNames.Set(index, Left(before, t - 1));
}

namespace {

// Slots above the new ListCount are not cleared, so readers must go by the count.
void StoreEntriesFromCombo(ClientList& l) {
  l.ListCount = static_cast<int>(l.cboClients.size());
  for (int k = 1; k <= l.ListCount; ++k)
    SetClientListEntry(l, LTrim(l.cboClients[static_cast<size_t>(k - 1)]), static_cast<int16_t>(k));
}

}  // namespace

// An insertion moves all later entries up by one, which is why the arrays are stored again as a
// whole.
void InsertComboItem(ClientList& l, const std::string& item) {
  l.cboClients.insert(l.cboClients.begin() + static_cast<std::ptrdiff_t>(ComboInsertPosition(l.cboClients, item)),
                      item);
  StoreEntriesFromCombo(l);
}

void RemoveComboItem(ClientList& l, int index) {
  if (index < 1 || index > static_cast<int>(l.cboClients.size())) return;
  l.cboClients.erase(l.cboClients.begin() + (index - 1));
  StoreEntriesFromCombo(l);
}

// Needs an entry from 1 to ListCount. With five entries, deleting the third moves 4 and 5 down and
// clears slot 5.
void DeleteListEntry(ClientList& l, int entry) {
  auto& combo = l.cboClients;
  if (static_cast<size_t>(entry - 1) < combo.size()) combo.erase(combo.begin() + (entry - 1));
  for (int k = entry; k < l.ListCount; ++k) {
    const auto to = static_cast<size_t>(k);
    l.ListEntries[to] = l.ListEntries[to + 1];
    l.ListFiles.Set(to, l.ListFiles[to + 1]);
    l.ListLastNames.Set(to, l.ListLastNames[to + 1]);
  }
  const auto last = static_cast<size_t>(l.ListCount);
  l.ListEntries[last].clear();
  l.ListFiles.Clear(last);
  l.ListLastNames.Clear(last);
  --l.ListCount;
  // Comes last, when the items, arrays and count agree again.
  l.combo->ReloadItems();
}

void ClearCurrentClient(ClientList& l) {
  l.CurrentCode.clear();
  l.CurrentEntry.clear();
}

void SetCurrentClient(ClientList& l, const std::string& code, const std::string& entry) {
  l.CurrentCode = code;
  l.CurrentEntry = entry;
}

bool RecordsNewLastEntry(const ClientList& l) { return l.SelectedCount == 0 && l.ListCount <= ListCapacity; }

// count is a 0-based slot; SelectedCount is left for the caller to raise.
void RecordNewLastEntry(ClientList& l, int count) {
  if (count >= 0 && count < static_cast<int>(l.SelectedClients.size()))
    l.SelectedClients[static_cast<size_t>(count)] = l.ListFiles[static_cast<size_t>(l.ListCount)];
}

// Rewrites the members of a "GP:" entry one by one; index and line are set only when the group has
// been stored again.
void ExpandGroupEntry(ClientList& l, frame::Screen& screen, std::string& code, int16_t& index, std::string& line,
                      const EntryServices& services) {
  if (UCase(Left(code, 3)) != "GP:") return;
  int16_t found = -1;
  FindClient(l, screen, code, found, 1);
  if (found < 1 || found > l.ListCount) return;
  const std::string old = l.ListEntries[found];
  if (UCase(Left(LTrim(old), 5)) != "GROUP" || InStr(old, ",") == 0) return;

  int p = InStr(old, ",");
  std::string rebuilt = Left(old, p);
  for (;;) {
    const int n = InStr(p + 1, old, ",");
    const int k = InStr(p + 1, old, kGroupMark);
    int end;
    if (n > 0) {
      // A comma ends a member. Without one, the last member runs up to the mark or the end of the
      // line, and a rest that doesn't start with a blank is copied as it stands.
      end = n;
    } else if (k - p < 3) {
      if (Mid(old, p + 1, 1) != " ") {
        rebuilt += Mid(old, p + 1);  // a mark right after the last comma, or text as written
        break;
      }
      end = Len(old) + 1;
    } else {
      end = k;
    }
    std::string member = LTrim(Mid(old, p + 1, end - p - 1));
    p = end;
    if (member.empty()) continue;
    l.SlotEntryText = member;
    std::string lookup = member;
    int16_t at = -1;
    FindClient(l, screen, lookup, at, 1);
    if (at > 0) {
      rebuilt += " " + l.ListFiles[at] + ",";
      continue;
    }
    if (!services.confirmUnlistedName) {
      rebuilt += " " + member + ",";  // nobody to ask: the member stays as written
      continue;
    }
    std::string entry, text = member;
    int16_t chosen = 0;
    services.confirmUnlistedName(entry, text, chosen);
    if (entry.empty()) continue;  // cancelled: the member is dropped
    // A valid number picks an existing entry; otherwise the text is added as a new name, and the
    // member as written is used if that comes back empty.
    if (chosen >= 1 && chosen <= ListCapacity - 1 && chosen <= l.ListCount) {
      rebuilt += " " + l.ListFiles[chosen] + ",";
      continue;
    }
    std::string added = text;
    if (services.addNameToList) {
      int16_t addIndex = ListCapacity;
      services.addNameToList(added, addIndex);
    }
    rebuilt += " " + (added.empty() ? member : added) + ",";
  }

  code = UCase(code);
  l.CurrentEntry = code;
  if (Len(code) < 2) return;
  std::string lookup = code;
  int16_t again = -1;
  // Adding names may have moved the entries, so the group is looked up again instead of trusting
  // found.
  FindClient(l, screen, lookup, again, 1);
  if (again < 1 || again > l.ListCount) return;
  rebuilt = UCase(rebuilt);
  int eq = InStr(rebuilt, "=");
  // A "=" left in the line would be confused with the one before the file name in the combo item.
  if (eq > 0) rebuilt = Left(rebuilt, eq - 1);
  l.ListEntries[again] = rebuilt;
  line = rebuilt;
  if (again - 1 < static_cast<int>(l.cboClients.size()))
    l.cboClients[static_cast<size_t>(again - 1)] = MakeComboItem(rebuilt, l.ListFiles[again]);
  index = again;
}

// Adds the chosen client to the selection, or takes it out when it is already there, then shows
// the selection.
void ToggleSelectedClient(ClientList& l, frame::Screen& screen, const EntryServices& services) {
  if (!services.selectSlotClient) return;
  int16_t index = -1;
  services.selectSlotClient(index);
  const std::string& current = l.CurrentCode;
  // A dot inside the code, as in "A.LST", toggles no client; an existing selection is just shown
  // again.
  const bool listFile = InStr(2, current, ".") > 0 && Right(current, 1) != ".";
  if (listFile) {
    if (l.SelectedCount <= 0) return;
  } else {
    if (current.empty() || current == std::string(1, static_cast<char>(27)) || l.CurrentClientFile.empty() ||
        index < 0)
      return;
    // Reduced to the form in which names are stored and compared: "ann.pat" and "Ann/c" both
    // become "ANN".
    std::string client = l.CurrentClientFile;
    if (UCase(Right(client, 4)) == ".PAT") client = Left(client, Len(client) - 4);
    client = UCase(client);
    int cancel = InStr(client, "/C");
    if (cancel > 0)
      client = Left(client, cancel - 1);
    else if (Right(client, 1) == "/")
      client.pop_back();

    int same = -1;
    for (int i = 0; i < l.SelectedCount; ++i)
      if (UCase(l.SelectedClients[static_cast<size_t>(i)]) == client) {
        same = i;
        break;
      }
    if (same >= 0) {
      for (int i = same; i + 1 < l.SelectedCount; ++i)
        l.SelectedClients[static_cast<size_t>(i)] = l.SelectedClients[static_cast<size_t>(i + 1)];
      --l.SelectedCount;
    } else {
      l.SelectedClients[static_cast<size_t>(l.SelectedCount)] = client;
      ++l.SelectedCount;
      // The name is written before this test, so SelectedClients needs a slot at index
      // ListCapacity; the surplus name then lies outside the count.
      if (l.SelectedCount > ListCapacity) {
        l.SelectedCount = ListCapacity;
        screen.SetPrompt(2, " capacity exceeded.");
      }
    }
  }

  // A single empty name counts as no selection.
  if (l.SelectedClients[0].empty() && l.SelectedCount == 1) l.SelectedCount = 0;
  if (l.SelectedCount > 0) {
    std::string shown;
    for (int i = 0; i < l.SelectedCount; ++i)
      shown += base::EscapeAmpersands(l.SelectedClients[static_cast<size_t>(i)] + ",");
    screen.SetPrompt(1, "");
    screen.SetPrompt(1, shown);
  }
  l.SelectAllCaption = l.SelectedCount == 0 ? "Select All" : "Unselect All";
}

}  // namespace clients
