/*
 * Turns the selected clients into addressed envelopes or labels, at most one addressee a turn. Run
 * reads the settings, builds the tab strings and calls Turn until NextClient finds no further
 * entry. A turn stays with the loaded client while carriers may be left, and otherwise loads the
 * next one. An envelope's return address goes out before the addressee is chosen, so skipReturn_
 * carries an unused one over to the next addressee. Envelope text is sent at once, while label
 * text waits in cells_ for PrintLabelRow. Carriers are looked up in the same list as clients, so
 * addressed_ serves both.
 */
#include "printing/envelopes_labels.h"

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "base/text.h"
#include "base/text_tables.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/find_client.h"
#include "clients/list_column.h"
#include "clients/list_entries.h"
#include "frame/frame_state.h"
#include "frame/line_cipher.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "printing/print_sink.h"
#include "printing/statement_letterhead.h"
#include "statements/statement_state.h"

namespace printing {

using namespace base;

namespace {

constexpr int kReadLines = 110;        // lines of a client file the addresses need
constexpr int kCarrierLinesFrom = 27;  // a shorter file has no carriers
constexpr int kThreeAcrossWidth = 23;
constexpr int kSingleColumnWidth = 32;
const std::string kDocumentEnd = "\x0b\x0c";

std::string TabTo(double column) { return "[Tab(" + StrNum(column) + ");"; }

// Holds references to the caller's list, kind, cursor, width and insurer switch, so these must
// outlive the run and show its changes afterwards. The settings are edited in place as well.
class AddressRun {
 public:
  AddressRun(const PrintParts& parts, clients::ClientList& list, statements::StatementState& statement,
             std::string& kind, int16_t& cursor, int16_t& width, int16_t& insurerRun)
      : parts_(parts), st_(parts.frame), list_(list), statement_(statement), kind_(kind), cursor_(cursor),
        width_(width), insurerRun_(insurerRun) {}

  void Run() {
    keptRun_ = insurerRun_;
    insurerRun_ = 0;
    // A reference, so the upper-casing stays in the settings; Has depends on it to find codes such
    // as "NF" and "CF".
    std::string& codes = Setting(25);
    codes = UCase(codes);
    const double lead = Val(codes);
    // A leading 1, 2 or 3 counts, so "2 NF" gives mode 2; another number, or none, gives 0.
    feedMode_ = lead == 1 || lead == 2 || lead == 3 ? static_cast<int>(lead) : 0;
    if (kind_ == "L" && InStr(Setting(21), "3") > 0) kind_ = "3";
    if (kind_ == "3") width_ = kThreeAcrossWidth;
    if (kind_ == "L") width_ = kSingleColumnWidth;
    if (list_.SelectedCount > 0) cursor_ = 0;
    statement_.PostMode(0);

    const bool nf = Has("NF"), nfFar = Has("NF2") || Has("NF14");
    tabA_ = TabTo(feedMode_ == 2 ? 20 : 5);
    // Feed mode 2 puts the addressee behind tabs 20 and 62. Otherwise tab 5 is followed by 40
    // without "NF", by 86 with "NF2" or "NF14", and by 55 with a plain "NF".
    tabsB_ = feedMode_ == 2 ? TabTo(20) + TabTo(62) : tabA_ + TabTo(!nf ? 40 : nfFar ? 86 : 55);
    returnTab_ = !nf ? std::string() : TabTo(nfFar ? 46 : 15);

    while (Turn()) {
    }

    list_.ClearSelection();
    if (kind_ != "E") {
      // Three across, one or two labels may still wait in cells_ for a full row; without this call
      // they would never print.
      PrintLabelRow();
      // The last page of labels comes out whatever the printer codes hold.
      Send(parts_.print.FormFeed);
    }
    Send("\xfd");
    Send("\xf9");
    insurerRun_ = keptRun_;
  }

 private:
  PrintParts parts_;
  frame::FrameState& st_;
  clients::ClientList& list_;
  statements::StatementState& statement_;
  std::string& kind_;
  int16_t& cursor_;
  int16_t& width_;
  int16_t& insurerRun_;
  int16_t keptRun_ = 0;
  int feedMode_ = 0;
  std::string tabA_, tabsB_, returnTab_;
  std::set<int> addressed_;  // client-list positions addressed in this run
  // One element more than the lines read, so that an index is the line number in the client file,
  // counted from 1.
  std::vector<std::string> lines_ = std::vector<std::string>(kReadLines + 1);
  std::string file_;         // the current client's file name, ".PAT" appended
  int pass_ = 0;             // 0 nothing yet; 1 client or primary carrier; 2 primary; 3 secondary
  bool homeDone_ = false;    // the client's own address came first; the carriers follow
  bool skipReturn_ = false;  // a dropped envelope's return address waits in the page buffer
  int labelRow_ = 1, labelColumn_ = 1;
  std::array<std::array<std::string, 3>, 3> cells_;

  std::string& Setting(int n) { return st_.settings.UserData[static_cast<size_t>(n)]; }
  bool Has(const char* code) { return InStr(Setting(25), code) > 0; }
  void Send(const std::string& text) { PrintCodedText(parts_, text); }
  void LineEnds(int n) {
    if (n > 0) Send(std::string(static_cast<size_t>(n), '\r'));
  }
  const std::string& Cr() const { return st_.tables.CrText; }
  bool Insured() const { return InStr(lines_[17], "I") > 0 || keptRun_ == 1; }

  // Drops the client's remaining addressees.
  void Drop() {
    pass_ = 0;
    homeDone_ = false;
    // By now the envelope's return address has been sent, so the next addressee, perhaps another
    // client's, must use it instead of printing a second one.
    skipReturn_ = true;
  }

  // Reads the next selected client into the run's own record; false when the run ends.
  // `again` is set when this entry is to be passed over.
  bool NextClient(bool& again) {
    again = false;
    std::string entry;
    do {
      if (cursor_ >= list_.SelectedCount) {
        entry = "E";
      } else {
        // The cursor moves on before the entry is looked at, so an entry that is empty, unknown or
        // already addressed cannot be read again.
        entry = list_.SelectedClients[static_cast<size_t>(cursor_)];
        ++cursor_;
      }
    } while (entry.empty());
    if (entry == "E" || entry == "e" || entry == "!" || entry == "\x1b") return false;

    file_ = entry;
    // ReturnAddress compares this line with a capital "N".
    st_.settings.UpperCaseLine(11);
    int16_t position = -1;
    clients::FindClient(list_, *st_.screen, file_, position, 1);
    file_ += ".PAT";
    again = true;
    if (position == -1) return true;
    if (addressed_.count(position) > 0) {
      st_.screen->Beep();
      return true;
    }
    // Marked before the file is read: a second entry for a client whose file is not found beeps
    // and is passed over, without a second message.
    addressed_.insert(position);

    std::vector<std::string> read;
    const bool safe = platform::IsSafeName(file_);
    if (!safe ||
        !platform::ReadTextLines(platform::ResolvePath(platform::JoinPath(st_.settings.DataFolder, file_)), read)) {
      st_.screen->MessageBox(file_ + " not found on disk.", frame::kShortTitle, static_cast<int>(frame::kMbOk) | frame::kMbIconExclamation);
      return true;
    }
    const size_t n = std::min<size_t>(read.size(), kReadLines);
    for (std::string& line : lines_) line.clear();
    for (size_t i = 0; i < n; ++i) lines_[i + 1] = read[i];
    // An empty first line or a first byte of 128 or more marks an enciphered file, and then all
    // lines read are deciphered.
    if (lines_[1].empty() || static_cast<unsigned char>(lines_[1][0]) >= 128)
      for (size_t i = 1; i <= n; ++i) frame::DecryptLine(lines_[i]);
    if (n < kCarrierLinesFrom) lines_[29] = lines_[67] = lines_[74] = lines_[75] = "";
    pass_ = 0;
    homeDone_ = false;
    again = false;
    return true;
  }

  // The practice's return address of an envelope; false when the client's turn ends here.
  bool ReturnAddress() {
    if (skipReturn_) {
      skipReturn_ = false;
      return true;
    }
    // Eleven line ends match the three address lines and eight line ends sent below, so the
    // addressee keeps its height on the envelope.
    if (Setting(11) == "N") {
      LineEnds(11);
      return true;
    }
    // Tested before anything is sent: a carriers-only client without a second carrier ends here,
    // with no return address left waiting on the page.
    if (keptRun_ == 1 && pass_ >= 2 && lines_[67].empty()) {
      pass_ = 0;
      homeDone_ = false;
      return false;
    }
    const double office = Val(lines_[10]);
    const bool main = office == 0 || office == 1;
    const std::string street = Setting(main ? 4 : 7), city = Setting(main ? 5 : 8);
    const std::string& codes = Setting(25);
    if (Right(codes, 1) == "A") LineEnds(1);
    if (Has("CF")) LineEnds(13);
    else if (Val(codes) > 0 && (Has("LF") != Has("NF"))) LineEnds(26);
    const std::string& layout = Setting(22);
    // A layout line ending in a backslash, or in a backslash and 0, leaves out the practice's
    // name; street and city still print.
    if (Right(layout, 1) != "\\" && Right(layout, 2) != "\\0") {
      Send(tabA_ + returnTab_);
      Send(ProviderDisplayName(st_.settings) + Cr());
    }
    Send(tabA_ + returnTab_);
    Send(DisplayFormOfLine(street) + Cr());
    Send(tabA_ + returnTab_);
    Send(DisplayFormOfLine(city) + Cr());
    LineEnds(8);
    return true;
  }

  // Chooses the addressee: the record lines of its name, street and city; false when the
  // client's remaining addressees are dropped.
  bool ChooseAddressee(int& name, int& street, int& city) {
    lines_[17] = UCase(lines_[17]);
    name = 1, street = 2, city = 3;
    const bool home = InStr(lines_[17], "H") > 0, insured = Insured();
    if (pass_ == 0 && !homeDone_ && home && keptRun_ == 0) {
      std::string entry = lines_[14], addressName, sortName, homePhone, workPhone;
      clients::SplitListEntry(entry, addressName, sortName, homePhone, workPhone);
      if (addressName != lines_[1] && !(Len(lines_[74]) <= 6 && Len(lines_[75]) <= 6)) street = 74, city = 75;
      pass_ = 1;
      // The carriers of a client billed at home as well come after the client.
      if (insured) {
        // Back to 0 with homeDone_ set, so that Turn keeps this client and the next call goes past
        // the home branch to the first carrier.
        pass_ = 0;
        homeDone_ = true;
      }
      return true;
    }
    homeDone_ = false;
    ++pass_;
    if (!insured) return true;
    const int code = pass_ == 1 ? 29 : 67;
    pass_ = pass_ == 1 ? 2 : 3;
    if (lines_[static_cast<size_t>(code)].empty()) {
      Drop();
      return false;
    }
    if (!lines_[static_cast<size_t>(code + 1)].empty()) name = code, street = code + 1, city = code + 2;
    return true;
  }

  // The name of a carrier as its list entry gives it; false when it gets no address.
  bool CarrierName(int line, std::string& name) {
    std::string code = lines_[static_cast<size_t>(line)];
    int16_t position = -1;
    clients::FindClient(list_, *st_.screen, code, position, 1);
    if (position == -1 || addressed_.count(position) > 0) {
      skipReturn_ = true;
      for (int n : {29, 67, 74, 75, 1, 2, 3, 4}) lines_[static_cast<size_t>(n)].clear();
      return false;
    }
    addressed_.insert(position);
    const clients::ClientList& l = list_;
    const std::string& entry = l.ListEntries[static_cast<size_t>(position)];
    int end = 0;
    // The order of the marks decides, not their place in the text: "ACME HEALTH, X" is cut at the
    // comma to "ACME HEALTH", although a blank comes earlier.
    for (const char* mark : {",", "\\", "?", " "}) {
      end = InStr(entry, mark);
      if (end > 0) break;
    }
    // Without a mark the last name serves if it is longer than 3 characters, otherwise the file
    // name.
    if (end > 0) name = Left(entry, end - 1);
    else if (Len(l.ListLastNames[static_cast<size_t>(position)]) > 3) name = l.ListLastNames[static_cast<size_t>(position)];
    else name = l.ListFiles[static_cast<size_t>(position)];
    if (Left(name, 1) == "@") name = Mid(name, 2, 40);
    return true;
  }

  // Handles one addressee or passes over one entry. False means that the selection is used up; a
  // dropped or repeated addressee returns true so that the loop goes on.
  bool Turn() {
    const bool sameClient = Insured() && (pass_ == 1 || pass_ == 2 || (pass_ == 0 && homeDone_));
    if (!sameClient) {
      pass_ = 0;
      homeDone_ = false;
      bool again = false;
      if (!NextClient(again)) return false;
      if (again) return true;
    }
    if (kind_ == "E" && !ReturnAddress()) return true;

    int nameLine = 1, streetLine = 2, cityLine = 3;
    if (!ChooseAddressee(nameLine, streetLine, cityLine)) return true;
    std::string name;
    if (nameLine == 1) {
      name = lines_[1];
      if (!lines_[4].empty() && Left(file_, 1) != "@") name = lines_[4] + " " + lines_[1];
    } else if (!CarrierName(nameLine, name)) {
      return true;
    }
    const std::string& street = lines_[static_cast<size_t>(streetLine)];
    const std::string& city = lines_[static_cast<size_t>(cityLine)];

    if (kind_ == "E") {
      Send(tabsB_);
      Send(name + Cr());
      Send(tabsB_);
      Send(street + Cr());
      Send(tabsB_);
      Send(city + Cr());
      if (feedMode_ > 0) {
        // The special ending is for the first envelope alone; later ones end with a form feed. The
        // tabs were built in Run and keep the mode's columns.
        feedMode_ = 0;
        Send(kDocumentEnd);
      } else {
        Send(parts_.print.FormFeed);
      }
      return true;
    }

    auto& cell = cells_[static_cast<size_t>(labelColumn_ - 1)];
    cell[0] = Left(name, width_);
    cell[1] = Left(street, width_);
    cell[2] = Left(city, width_);
    ++labelColumn_;
    // Three across, nothing prints until the third column is filled; a single column prints each
    // label at once.
    if (kind_ == "3" && labelColumn_ < 4) return true;
    labelColumn_ = 1;
    PrintLabelRow();
    ++labelRow_;
    if (kind_ == "3" && ((labelRow_ == 11 && InStr(Setting(21), "11") == 0) || labelRow_ == 12)) {
      labelRow_ = 1;
      Send(parts_.print.FormFeed);
    }
    return true;
  }

  // Sends the waiting cells and empties them, so a short last row prints blanks and not old
  // labels. A row takes six lines: three of text and three blank.
  void PrintLabelRow() {
    if (kind_ != "3") {
      for (std::string& text : cells_[0]) {
        Send(text + Cr());
        text.clear();
      }
      for (int i = 0; i < 3; ++i) Send(Cr());
      return;
    }
    int pad = 0;
    const std::string& top = Setting(20);
    const double m = RoundHalfEven(Val(top));
    const bool topMark = InStr(UCase(top), "TOP") > 0;
    const int topLines = static_cast<int>(std::floor(m * 6 + 0.71));
    if (labelRow_ == 1) {
      if (!topMark && InStr(Setting(21), "11") == 0) {
        LineEnds(2);
        labelRow_ = 2;
      }
      if (m > 0.51) {
        // A top value of 1 gives 6 top lines and a pad of 1. A value of 2 gives 12 and -5, which
        // the loop below raises by a row's six lines to 1, as LineEnds ignores negative counts.
        pad = 7 - topLines;
        labelRow_ = 2;
      }
    }
    while (pad < 0) pad += 6;
    LineEnds(pad);
    for (size_t line = 0; line < 3; ++line) {
      Send(cells_[0][line]);
      Send("[Tab(30);" + cells_[1][line]);
      Send("[Tab(57);" + cells_[2][line] + Cr());
      for (auto& column : cells_) column[line].clear();
    }
    if (!topMark || labelRow_ > 1) {
      for (int i = 0; i < 3; ++i) Send(Cr());
    } else {
      // Reached on a first row with "TOP" and a top value of 0: topLines and pad are 0, and 10
      // modulo 6 gives four line ends instead of three.
      LineEnds(static_cast<int>(Mod((10 - pad) - topLines, 6)));
    }
  }
};

}  // namespace

void PrintAddresses(const PrintParts& parts, clients::ClientList& list, statements::StatementState& statement,
                    std::string& kind, int16_t& cursor, int16_t& labelWidth, int16_t /*fourth*/, int16_t& insurerRun) {
  AddressRun run(parts, list, statement, kind, cursor, labelWidth, insurerRun);
  run.Run();
}

void PrintAddressesForEngine(const PrintParts& parts, clients::ClientList& list, statements::StatementState& statement,
                             claims::ClaimPrintState& claimPrint) {
  frame::Settings& s = parts.frame.settings;
  s.UpperCaseLine(21);
  const std::string& where = s.UserData[21];
  // The addresses print on a letter page whatever page the calendar is set to.
  const std::string keptPage = s.UserData[19];
  s.PutLine(19, "8.5 X 11");
  // "3" is tested first, so a line holding both "3" and "L" gives labels three across.
  std::string kind = InStr(where, "3") > 0 ? "3" : InStr(where, "L") > 0 ? "L" : "E";
  int16_t width = 0;
  PrintAddresses(parts, list, statement, kind, statement.StatementRunValue, width, 0, claimPrint.WholeFormPrint);
  s.PutLine(19, keptPage);
}

}  // namespace printing
