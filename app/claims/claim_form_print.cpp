#include "claims/claim_form_print.h"

#include <cmath>

#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "claims/claim_form_run.h"
#include "claims/claim_print_state.h"
#include "clients/client_file.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/fee_state.h"
#include "printing/claim_form_picture.h"
#include "printing/print_parts.h"
#include "printing/print_sink.h"
#include "printing/print_steps.h"
#include "statements/statement_state.h"

namespace claims {

using base::InStr;
using base::Left;
using base::Len;
using base::Mid;
using base::Right;
using base::UCase;
using base::Val;

namespace {

const std::string kCr = "\r";
std::string spare;
// The form's 66 lines, the first printed line being row 4 on the form's line 1.
constexpr int kLastFormRow = 69;
// The carrier's lines start in the form's carrier area, one and a half columns right of the
// envelope indent's column.
constexpr double kCarrierAreaOffset = 1.5;
// A field's first character stands half a column right of its cell's left edge.
constexpr double kFormHalfColumn = 0.05;

}  // namespace

printing::PrintParts ClaimFormParts::Print() const { return {frame, print, main, clients, record, statement, claimPrint}; }

std::string& ClaimFormRun::Client(int n) {
  auto& lines = parts.record.ClientLines;
  if (n < 0 || static_cast<size_t>(n) >= lines.size()) {
    spare.clear();
    return spare;
  }
  return lines[static_cast<size_t>(n)];
}

std::string& ClaimFormRun::Setting(int n) {
  auto& lines = parts.frame.settings.UserData;
  if (n < 0 || static_cast<size_t>(n) >= lines.size()) {
    spare.clear();
    return spare;
  }
  return lines[static_cast<size_t>(n)];
}

void ClaimFormRun::Send(const std::string& text) {
  printing::PrintCodedText(parts.Print(), text);
  for (char ch : text)
    if (ch == '\r') ++row;
}

void ClaimFormRun::Tab(double column) {
  Send("[Tab(" + base::StrNum(std::round(column * 10000) / 10000) + ");");
}

std::string InsurerHalf(const ClaimFormRun& run, const std::string& value, int mark) {
  if (mark <= 0) return value;
  const bool first = (run.insurer == 1 && (run.d == 0 || run.d == 1)) || (run.insurer == 2 && run.d == 2);
  return first ? Left(value, mark - 1) : Mid(value, mark + 1);
}

std::string ClaimMoney(double amount) {
  const double cents = std::round(amount * 100) / 100;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(cents));
  std::string text = buf;
  if (Left(text, 2) == "0.") text = Mid(text, 2);
  return (cents < 0 ? "-" : "") + text;
}

namespace {

bool PromptHas(const std::string& prompt, const char* what) {
  return InStr(UCase(Mid(prompt, 8)), what) > 0;
}

const std::string& ClientPrompt(ClaimFormRun& run, int n) {
  auto& prompts = run.parts.record.FieldPrompts;
  if (n < 0 || static_cast<size_t>(n) >= prompts.size()) {
    spare.clear();
    return spare;
  }
  return prompts[static_cast<size_t>(n)][0];
}

// Leading and trailing brace parts (print fonts of settings lines) are not printed.
std::string WithoutBraces(std::string v, bool title) {
  if (Left(v, 1) == "{") {
    if (const int close = InStr(v, "}"); close > 0) {
      v = Mid(v, close + 1);
      if (title && (Left(v, 3) == "Dr." || Left(v, 3) == "Dr ")) v = Mid(v, 4);
    }
  }
  if (Right(v, 1) == "}")
    if (const int open = InStr(2, v, "{"); open > 0) v = Left(v, open - 1);
  return v;
}

// The text a source names, before any of its rules: what decides whether it is skipped.
std::string SourceText(ClaimFormRun& run, int s) {
  if (s > 0 && s < 1000) return run.Client(s);
  if (s >= 1000 && s < 2000) return run.Setting(s - 1000);
  if (s >= 2000 && s < 3000) return run.Client(s - 2000);
  return std::string("x");
}

bool SkippedBySource(ClaimFormRun& run, int s) {
  if (s > 1000 && s < 2000) return run.Setting(s - 1000).empty();
  if (s > 2000 && s < 3000) return run.Client(s - 2000).empty();
  return false;
}

// The value of the entry's source and the position of its split mark.
std::string EntryValue(ClaimFormRun& run, int& mark) {
  const int s = run.source;
  std::string v;
  if (s >= 1000 && s <= 4000) {
    int n = s % 1000;
    if (Val(run.Client(10)) == 2 && n >= 4 && n <= 6) n += 3;
    v = run.Setting(n);
    if (run.diskOrPreprinted && run.disk) {
      if (Left(v, 4) == "Mrs." || Left(v, 4) == "Mrs ") v = Mid(v, 5);
      else if (Left(v, 3) == "Dr." || Left(v, 3) == "Dr " || Left(v, 3) == "Ms." || Left(v, 3) == "Ms ") v = Mid(v, 4);
    }
    v = WithoutBraces(v, true);
  } else if (s > 0 && s < 1000) {
    v = run.Client(s);
    const std::string& prompt = ClientPrompt(run, s);
    if ((PromptHas(prompt, "DATE") || PromptHas(prompt, "MM/DD/")) && !v.empty()) {
      if (run.disk) {
        if (Left(v, 1) == "~" || Left(v, 1) == "|") v = "_" + Mid(v, 2, 30);
        else if (Left(v, 1) >= "0" && Left(v, 1) <= "9") v = "_" + v;
      }
      frame::FixDateEntry(run.parts.frame, v);
    }
    if (s == 52) v = PlaceOfService(run, v);
    v = WithoutBraces(v, true);
  } else if (s > 4000) {
    int n = s - 4000;
    bool second = false;
    if (n > 2000) {
      n -= 2000;
      second = true;
    }
    const std::string whole = n < 1000 ? run.Client(n) : run.Setting(n - 1000);
    if (const int slash = InStr(whole, "/"); slash > 0) {
      v = second ? Mid(whole, slash + 1) : Left(whole, slash - 1);
    } else {
      v = whole;
      const auto& prompts = run.parts.record.FieldPrompts;
      const size_t line = static_cast<size_t>(n < 1000 ? n : n - 1000);
      const std::string prompt = line < prompts.size() ? UCase(prompts[line][n < 1000 ? 0 : 1]) : std::string();
      if (second && InStr(prompt, "NPI#") > 0 && InStr(prompt, "PIN#") > 0) v.clear();
    }
  }
  mark = InStr(v, "\\");
  return v;
}

std::string NthPart(const std::string& v, int n) {
  int pos = 1;
  auto end = [&](int from) {
    const int comma = InStr(from, v, ", ");
    return comma > 0 ? comma : InStr(from, v, "  ");
  };
  for (int i = 1; i < n; ++i) {
    const int e = end(pos);
    if (e == 0) return v;
    pos = e + 2;
  }
  int e = end(pos);
  if (e == 0) e = Len(v) + 1;
  return Mid(v, pos, e - pos);
}

bool StandardName(const ClaimFormRun& run) {
  const std::string upper = UCase(run.name);
  return Left(upper, 4) == "HCFA" || Left(upper, 3) == "CMS";
}

void PrintTextField(ClaimFormRun& run, std::string v, int mark, int part, bool listName) {
  if (mark > 0) v = InsurerHalf(run, v, mark);
  // Fixed pitch: one character a column.
  while (run.w >= 3 && Len(v) > run.w) v.pop_back();
  v = WithoutBraces(v, false);
  if (part > 0) v = NthPart(v, part);
  const int s = run.source;
  if (run.disk && s >= 7 && s <= 9 && !v.empty())
    if (const int colon = InStr(v, ":"); colon > 0) v = Left(v, colon - 1);
  if (listName) {
    std::string code = v;
    int16_t index = -1;
    clients::FindClient(run.parts.clients, *run.parts.frame.screen, code, index, 1);
    if (index > 0 && static_cast<size_t>(index) < run.parts.clients.ListLastNames.size())
      v = run.parts.clients.ListLastNames[static_cast<size_t>(index)];
    if (Left(v, 1) == "@") v = Mid(v, 2);
    v = Left(v, run.w);
  }
  if (StandardName(run) && s == 74) v = Left(v, 1) == " " ? Mid(v, 2) : " ";
  if (s > 0 && s < 1000) {
    const std::string& prompt = ClientPrompt(run, s);
    if (PromptHas(prompt, "DATE") || PromptHas(prompt, "MM/DD/")) {
      const std::string trimmed = base::RTrim(v);
      const int first = InStr(trimmed, "/");
      const int second = first > 0 ? InStr(first + 1, trimmed, "/") : 0;
      if (second > 0 && Len(trimmed) - second == 4) {
        v = "|" + v;
        frame::FixDateEntry(run.parts.frame, v);
        run.fourDigitYear = true;
      }
    }
  }
  run.Send(v);
}

// The insurer's name and address above the form, when its first box lies low enough.
void CarrierBlock(ClaimFormRun& run, int carrierLine) {
  std::string code = run.Client(carrierLine);
  std::string name, street, city;
  clients::ReadMailingAddress(run.parts.frame, run.parts.clients, run.parts.record, name, street, city, code);
  const std::string& own1 = run.Client(carrierLine + 1);
  const std::string& own2 = run.Client(carrierLine + 2);
  if (own1.empty() && own2.empty() && (street.empty() || city.empty())) {
    name = run.Client(1) + " / " + name;
    street = run.Client(2);
    city = run.Client(3);
  } else if (!own1.empty() && !own2.empty()) {
    street = own1;
    city = own2;
  }
  if (street.empty()) {
    street = city;
    city.clear();
  }
  if (Left(name, 1) == "@") name = UCase(Mid(name, 2, 39));
  while (!name.empty() && name.back() >= '1' && name.back() <= '9') name.pop_back();

  const std::string& indent = run.Setting(22);
  int column = 40;
  if (!indent.empty() && indent != "N0" && indent != "\\" && indent != "\\0" && InStr(indent, "~") == 0)
    column = static_cast<int>(std::floor(Val(indent) * 10));
  std::string lines[3] = {name, street, city};
  if (run.disk) {
    column = 40;
  } else if (indent == "\\0" || indent == "0") {
    for (auto& l : lines) l = " ";
  }
  column = std::clamp(column, 10, 40);

  const int first = std::abs(static_cast<int>(run.parts.claimPrint.LoadedTemplate.FormTemplateFields[1].position)) % 10000;
  if (first >= 600 && first / 100 - 3 > run.row) {
    // On paper the carrier's name goes on the form's line 2, below the top line; the claim
    // file keeps it on its first line, where the filing record reads it.
    if (!run.disk) run.Send(kCr);
    for (const auto& l : lines) {
      run.Tab(run.disk ? column : column + kCarrierAreaOffset);
      run.Send(Left(l, 79 - column));
      run.Send(kCr);
    }
    run.row = run.disk ? 7 : 8;
  }
}

enum class Walk { kEnded };

int Digit(int16_t position) { return std::abs(static_cast<int>(position)) / 10000; }

bool SplitSource(ClaimFormRun& run, int s) {
  return s > 0 && s < 999 && InStr(8, ClientPrompt(run, s), "\\") > 0;
}

// The position of the next template entry printed for this insurer after entry k (0 when
// none is): where the field's width ends on its line.
int NextFieldPosition(ClaimFormRun& run, int k) {
  const auto& table = run.parts.claimPrint.LoadedTemplate.FormTemplateFields;
  for (int m = k + 1; m <= kTemplateEntries; ++m) {
    const auto& next = table[static_cast<size_t>(m)];
    const int dm = Digit(next.position);
    if (dm == 0 || dm == run.insurer || SplitSource(run, next.source)) return std::abs(static_cast<int>(next.position));
  }
  return 0;
}

// What feeding the paper down to an entry's row came to.
enum class RowFeed {
  kReached,    // the printout stands on the entry's row
  kSkipField,  // the entry has nothing to print: the next one is taken
  kFormEnds,   // the form's last row is passed (or a closing entry was met): the walk ends
};

// Feeds lines until the printout stands on row r of entry kind c, reading source s.
RowFeed FeedToRow(ClaimFormRun& run, int r, int c, int s) {
  while (r > run.row) {
    if (c / 1000 == 7) return RowFeed::kFormEnds;
    const int bm = InStr(run.Setting(25), "BM");
    const int b = run.disk || bm == 0 ? 0 : static_cast<int>(Val(Mid(run.Setting(25), bm + 2, 2)));
    if (r + b > kLastFormRow) return RowFeed::kFormEnds;
    if ((c == 0 && SourceText(run, s).empty()) || SkippedBySource(run, s)) return RowFeed::kSkipField;
    run.Send(kCr);
  }
  return RowFeed::kReached;
}

// Moves to the column of the entry at position p on row r and measures its width up to the
// next field q (or the form's right edge when that is on another line).
void PlaceAtField(ClaimFormRun& run, int p, int r, int q, bool hcf) {
  std::string& margin = run.Setting(18);
  margin = base::StrNum(std::floor(Val(margin) * 1000) / 1000);
  const double m = run.disk ? .25 : Val(margin);
  double x = (p - r * 100) - m * 10;
  if (x < 0.01) x = 0.01;
  run.x = x;
  if (r > 57 && hcf) {
    if (run.lowPrefixPending) {
      // The claim file keeps the older form's spare line above its small-print boxes; on
      // paper the form's grid places every row, and the spare line would put boxes 25 to
      // 33 a line below their own.
      if (run.disk) printing::PrintCodedText(run.parts.Print(), kCr);
      run.lowPrefixPending = false;
    }
    run.Tab(x + 2000);
  } else {
    run.Tab(x);
  }
  const int q2 = q % 10000;
  run.nextRow = (q2 / 100) % 100;
  run.nextColumn = (q2 - (q2 / 100) * 100) - m * 10;
  if (run.nextRow == run.row) {
    run.w = static_cast<int>(base::RoundHalfEven(run.nextColumn - x - 1));
    if (run.w < 0) run.w = 2;
  } else {
    // The last field of a line runs up to the form's right edge (column 80 after the
    // margin) and no further: as many characters of the fixed-pitch form font (0.6 of its
    // size wide) as fit there.
    const double size = run.parts.print.PrintFontSize > 0 ? run.parts.print.PrintFontSize : 10;
    const double perColumn = 12.0 / size;
    run.w = static_cast<int>(std::floor((80 - x) * perColumn));
    if (r > 57 && hcf) run.w = static_cast<int>(std::floor((80 - x) * 12.0 / 9));
  }
}

// The form's own box borders end a field too, where the template has no box of its own beside
// it (box 19 beside box 20, box 14 beside box 15): as many characters of the form font as fit
// between the field's first cell and the next border. Forms of other names have boxes of their
// own.
void FitWithinBoxBorder(ClaimFormRun& run, int p, int r, bool hcf) {
  const double start = printing::FormColumnX(p - r * 100 - 2) + kFormHalfColumn;
  const double edge = printing::NextBoxEdge(hcf, r - 3, start);
  const double size = r > 57 && hcf ? 9 : run.parts.print.PrintFontSize > 0 ? run.parts.print.PrintFontSize : 10;
  const int room = static_cast<int>(std::floor((edge - start) * 10 * 12.0 / size + 1e-6));
  if (room >= 3 && room < run.w) run.w = room;
}

// Reads the entry's value and prints it as its kind says. False when the kind ends the form.
bool PrintEntryOfKind(ClaimFormRun& run, int c, int klass) {
  run.kind = c;
  const int part = klass == 0 ? c % 100 : 0;
  int mark = 0;
  const std::string value = EntryValue(run, mark);
  switch (klass) {
    case 0: PrintTextField(run, value, mark, part, false); break;
    case 10: PrintTextField(run, value, mark, c % 100, true); break;
    case 1: PrintServiceDate(run, c % 10); break;
    case 2: PrintServiceProcedure(run, c % 10); break;
    case 3: PrintServiceCharge(run, c % 10); break;
    case 4: PrintClaimTotal(run, c % 10); break;
    case 5: PrintChoiceBox(run, value, mark); break;
    case 6: PrintYesBox(run, value, mark); break;
    case 7: return false;
    case 8: PrintDiagnosisLetters(run); break;
    case 9: PrintFixedText(run); break;
    default: break;
  }
  return true;
}

void WalkEntries(ClaimFormRun& run) {
  const auto& table = run.parts.claimPrint.LoadedTemplate.FormTemplateFields;
  const bool hcf = UCase(Left(run.name, 3)) == "HCF";
  for (int k = 1; k <= kTemplateEntries; ++k) {
    const auto& e = table[static_cast<size_t>(k)];
    int p = e.position;
    run.diskOrPreprinted = false;
    if (p < 0) {
      if (!(run.disk || run.parts.claimPrint.PrintUpperCase == 1)) continue;
      p = -p;
      run.diskOrPreprinted = true;
    }
    const int s = e.source;
    int c = e.kind;
    const bool split = SplitSource(run, s);
    run.source = s;
    run.d = p / 10000;
    run.shifted = run.reversed = false;
    if (c < 0) {
      if (-c >= 6070 && -c <= 8999) run.shifted = true;
      else run.reversed = true;
      c = -c;
    }
    if (c >= 10000 && c <= 19999) {
      if (run.Client(67).empty() && InStr(UCase(SourceText(run, s)), "N/A") == 0) continue;
      c -= 10000;
    }
    if (run.d != 0 && run.d != run.insurer && !split) continue;
    const int q = NextFieldPosition(run, k);
    p -= run.d * 10000;
    if (p == 0) return;
    const int r = p / 100;
    if (r < run.row) continue;
    const RowFeed feed = FeedToRow(run, r, c, s);
    if (feed == RowFeed::kFormEnds) return;
    if (feed == RowFeed::kSkipField || SkippedBySource(run, s)) continue;
    run.entryRow = r;

    PlaceAtField(run, p, r, q, hcf);
    if (!run.disk && StandardName(run)) FitWithinBoxBorder(run, p, r, hcf);

    int klass = c / 1000;
    run.half = 0;
    if (klass > 19) {
      if (!ServiceLinePreTest(run)) continue;
      klass -= 20;
      run.half = 1;
    }
    if (!PrintEntryOfKind(run, c, klass)) return;
  }
}

// Fonts at the start of the call: the fixed-pitch choice of settings line 24, else the
// statement font of line 57.
void StartFont(ClaimFormRun& run) {
  auto& ps = run.parts.print;
  if (Right(run.Setting(24), 1) == "*") {
    printing::UseBaseFont(ps, "Courier New", 10);
    return;
  }
  const std::string line = base::Trim(run.Setting(57));
  int16_t size = 10;
  std::string name;
  if (!line.empty() && line[0] >= '1' && line[0] <= '9') {
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    size = base::ToInt16(Val(line.substr(0, digits)));
    name = line.substr(digits);
  }
  printing::UsePlainBaseFont(ps, name, size);
}

}  // namespace

void PrintInsuranceForm(const ClaimFormParts& parts, int16_t& templateLine, int16_t& carrierLine,
                        int16_t& lastBilledLine, float& formCount, VisitFloats& visitCharges, VisitFloats& visitCopayBases,
                        VisitFloats& visitClientShares, VisitTexts& visitEntries, double& paidTotal,
                        std::string& payorMark) {
  if (parts.claimPrint.FormPrinter) {
    parts.claimPrint.FormPrinter(parts, templateLine, carrierLine, lastBilledLine, formCount, visitCharges, visitCopayBases,
                              visitClientShares, visitEntries, paidTotal, payorMark);
    return;
  }
  ClaimFormRun run(parts, templateLine, lastBilledLine, visitCharges, visitCopayBases, visitClientShares, visitEntries,
                   paidTotal, payorMark);
  auto& cp = parts.claimPrint;
  auto& ps = parts.print;
  const std::string savedFont = ps.PrintFont;
  const int16_t savedSize = ps.PrintFontSize;
  run.disk = parts.main.PrintToDisk == 1;
  run.onScreen = !cp.ServiceLines[1][1].empty() && cp.PrintFromClaimForm != 0;
  StartFont(run);
  cp.PrintUpperCase = 0;
  parts.frame.settings.UpperCaseLine(25);
  printing::ClearPrintError(ps);
  const int savedCodeYear = parts.fees.CodeYearOfVisit;
  if (ps.FormFeed.empty()) printing::SetPrinterControlChars(ps);

  // The engine lays the form's pages out on the form's own grid while it is filled.
  const bool wasFormPage = printing::BeginClaimFormPages(ps);
  bool firstForm = true;
  for (;;) {
    run.insurer = templateLine == 101 ? 1 : 2;
    const std::string& type = run.Client(57);
    run.medicare = (run.insurer == 1 && Val(type) == 1) || (run.insurer == 2 && InStr(type, "\\1") > 0);
    run.choice = ChooseTemplateName(parts.record, parts.frame.settings, templateLine, run.disk);
    if (run.choice.preprinted) {
      cp.PrintUpperCase = 1;
      printing::UseBaseFont(ps, "Courier New", 10);
    }
    paidTotal = 0;
    run.formTotal = 0;
    run.moneyLine = -1;
    parts.record.ClearMiscPrompts();
    if (firstForm && formCount == 1) {
      std::string name = run.choice.name;
      if (!LoadClaimTemplate(parts.frame, parts.record, parts.claimPrint, name)) break;
    }
    run.name = cp.ClaimTemplateName;
    run.row = 4;
    run.lowPrefixPending = true;
    CarrierBlock(run, carrierLine);
    WalkEntries(run);
    run.Send(ps.FormFeed);
    firstForm = false;
    const auto& lines = cp.ClaimLines;
    if (run.counter == 6 && !run.onScreen && Val(lines.ClaimLineDay[7]) > 0 && lines.ClaimLineDay[6] != "0")
      continue;
    break;
  }

  printing::EndClaimFormPages(ps, wasFormPage, savedFont, savedSize);
  cp.PrintUpperCase = 0;
  parts.fees.PriceByYear(savedCodeYear);
  for (int i = 1; i <= 6; ++i) {
    cp.ServiceLines[static_cast<size_t>(i)][1].clear();
    cp.ServiceLines[static_cast<size_t>(i)][2].clear();
  }
  // The insurer counts as billed up to the mark only when the form went out.
  if (!run.billedMark.empty() && ps.ErrNumber == 0) run.Client(lastBilledLine) = run.billedMark;
}

}  // namespace claims
