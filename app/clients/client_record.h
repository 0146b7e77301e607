// The current client's or insurer's record in memory, the field catalogue that says what
// every line of a record and of the settings means, and the values that the name matching
// routines hand to their callers.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/line_list.h"

namespace clients {

struct InfoLineRules;

// Lines of a full client or insurer file; element 0 of the record is stored as the last.
constexpr int kClientFileLines = 189;
// Lines of the older layout, whose last line is the record's element 0.
constexpr int kOldLayoutLines = 111;
// An insurer file is read no further than this line.
constexpr int kInsurerReadLines = 19;
// The quick read of the record editor stops after this line.
constexpr int kQuickReadLines = 15;
// Status of a read that stopped early (quick read or insurer file).
constexpr int16_t kReadStoppedEarly = 185;

// Lines of a client file that several readers use by number.
constexpr int kLineName = 1;             // client or responsible party; an insurer's company name
constexpr int kLineStreet = 2;
constexpr int kLineCityStateZip = 3;
constexpr int kLineCopay = 5;
constexpr int kLineLastStatementEnd = 11;
constexpr int kLineSortName = 14;        // last name, first name, middle initial
constexpr int kLineBalanceForward = 15;
constexpr int kLineHomePhone = 22;
constexpr int kLineWorkPhone = 23;
constexpr int kLinePrimaryCarrier = 29;  // an insurer code, "@" first
constexpr int kLineSecondaryCarrier = 67;
constexpr int kFirstFeeLine = 38;        // fees of procedures 1..9 are lines 38..46
constexpr int kUserFeeLine = 48;         // fee of user-defined procedure #1 (line 47 its code)
constexpr int kFirstUserFeeLine = 111;   // fees of user-defined procedures #2..#7: 111..116
constexpr int kLastUserFeeLine = 116;
constexpr int kUserFeeSettingsOffset = 52;  // fee line n defaults from settings line n - 52
constexpr int kStatementMessageLine = 117;
constexpr int kDunningMessageLine = 118;
constexpr int kFirstArchiveLine = 133;   // account-change records D onward, to line 188
// An insurer file: lines 4..10 allowable fees of procedures 1..7, 11 the missed-appointment
// maximum, 12 the electronic submission I.D.
constexpr int kInsurerFirstFeeLine = 4;
constexpr int kInsurerIdLine = 12;

// The File Edit Screen's default line list, for a record whose element 0 is empty.
inline const char* const kDefaultEditLineList = " 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57";

// Field catalogue: entries 0..132 of two sets, client-record lines and settings lines.
constexpr int kFieldPromptLines = 133;
constexpr int kClientPromptSet = 0;
constexpr int kSettingsPromptSet = 1;
using FieldPromptTable = std::vector<std::array<std::string, 2>>;

// What the name matching routines share with their callers and with the main window.
struct MatchState {
  // Answer of the prompts of SelectSlotClient and ConfirmUnlistedName; the print commands
  // take it up as the client last named and the command loop empties it.
  std::string ListEditText;
  // 1 while the question about an unlisted name is open (the record editor's grid ignores
  // its focus changes meanwhile).
  int16_t NameListChanged = 0;
  // Step value of the repeating-series placing; every name search starts it at 0.
  int16_t SeriesStep = 0;
  // Guard read by the click handler of cboClients: 1 = only follow the new selection, do
  // not commit an edited list line. Set around every selection the matching makes.
  int16_t ComboClickGuard = 0;
  // Item of cboClients the matching selected last (0-based; -1 none), also while the window's
  // combo is hidden.
  int ComboSelectedIndex = -1;

  // The repeating-series placing goes on from step `step` (0 or 1).
  void SetSeriesStep(int16_t step) { SeriesStep = step; }
  // No client was named last: the print commands have no answer to take up.
  void ForgetListEditText() { ListEditText.clear(); }
  // The client last named is `text`.
  void TakeListEditText(const std::string& text) { ListEditText = text; }
  // Whether the question about an unlisted name counts as open (see NameListChanged).
  void MarkNameQuestionOpen(bool open) { NameListChanged = open ? 1 : 0; }
};

// What the record's routines reach above clients (clients/info_line_rules.h), set by the shared
// state when it is made; a copied or assigned state keeps its own.
struct RecordLinks {
  RecordLinks() = default;
  RecordLinks(const RecordLinks&) {}
  RecordLinks& operator=(const RecordLinks&) { return *this; }
  InfoLineRules* infoLineRules = nullptr;
};

struct ClientRecordState {
  // Element n is line n (1..188); element 0 is stored as line 189; element 189 is always
  // empty after a read.
  std::vector<std::string> ClientLines = std::vector<std::string>(kClientFileLines + 1);
  // Lines 4..13 of the file last read by ReadMailingAddress (elements 0..15).
  std::vector<std::string> ClientAddressLines = std::vector<std::string>(16);
  // FieldPrompts[line][set]: the prompt of client line (set 0) or settings line (set 1).
  FieldPromptTable FieldPrompts = FieldPromptTable(kFieldPromptLines);
  MatchState matching;
  // Client files (CurrentClientFile, upper case) whose name lines did not unscramble to text
  // when last read: they were scrambled in some other way and are never written over.
  std::set<std::string> UndecodableFiles;
  RecordLinks links;

  // Line `n` of the record (line 0 for a negative n), the record grown to hold it.
  std::string& GrownLine(int n) { return base::GrownLine(ClientLines, n < 0 ? 0 : n); }
  // The prompt that the File Edit Screen shows for client line `line`.
  void SetClientLinePrompt(int line, const std::string& prompt) {
    if (line >= 0 && static_cast<size_t>(line) < FieldPrompts.size())
      FieldPrompts[static_cast<size_t>(line)][kClientPromptSet] = prompt;
  }
  // Line `n` takes `text` when it is empty.
  void FillEmptyLine(size_t n, const std::string& text) {
    if (ClientLines[n].empty()) ClientLines[n] = text;
  }
  // No carrier and a copay of 1 in lines 29 and 5, as no read record leaves them: a caller
  // tells by them whether a read that follows took place.
  void PresetBeforeRead() {
    ClientLines[kLinePrimaryCarrier].clear();
    ClientLines[kLineCopay] = "1";
  }
  // The claim form's "Misc. " prompts in lines 12 and 74 are emptied.
  void ClearMiscPrompts() {
    for (size_t n : {size_t{12}, size_t{74}})
      if (ClientLines[n].compare(0, 6, "Misc. ") == 0) ClientLines[n].clear();
  }
  // Line 29 holds the bare insurer mark "@": an insurance credit of a record that names no
  // carrier goes to an insurer without a code.
  void MarkUnnamedPrimaryCarrier() { ClientLines[kLinePrimaryCarrier] = "@"; }
};

}  // namespace clients
