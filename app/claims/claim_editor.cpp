// The claim editor's opening and loop, the input step with its picking, the month picker for
// dates of service and the demonstration's steps.
#include "claims/claim_editor.h"

#include <cmath>

#include "base/dates.h"
#include "base/line_list.h"
#include "base/text.h"
#include "claims/claim_field_edit.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "claims/claim_field_table.h"
#include "frame/code_lists.h"
#include "frame/date_entry.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/demo_script.h"
#include "frame/protocol.h"
#include "intake_fees/default_fees.h"
#include "frame/settings.h"
#include "record_editor/editor_state.h"

namespace claims {

namespace {

using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;

constexpr int kDiagnosisField = 56;
constexpr int kScrollPastFields = 300;  // twips right of the scroll bar's left: no field lies there
constexpr int kDemoPromptTop = 100;
constexpr int kDemoScroll = 70;

bool BeginsMisc(const std::string& line) { return Left(line, 6) == "Misc. "; }

// Relies on the numeric order of the claim_action values: everything from kLeave up ends the wait,
// so a new action's value decides whether it does too.
bool WaitEnds(const ClaimFormState& f) {
  const int16_t a = f.ClaimAction;
  return f.HcfaButtonDown > 0 || f.HcfaButtonUp > 0 || a == claim_action::kGo || a == claim_action::kResized ||
         a >= claim_action::kLeave;
}

bool Leaving(const frame::MainState& main, const ClaimPrintState& claimPrint) {
  return main.AbortRequest == 1 || claimPrint.ClaimFormDirty == 1;
}

// The program is to end: the editor leaves at once.
void EndProgram(frame::InputMailbox& input, frame::MainState& main) {
  input.RequestEnd();
  main.RequestAbort();
}

// kWait lets the input step go on to its normal wait, where posted keys and abort requests take
// effect; kReturn makes InputHcfaField return at once.
enum class Replay { kWait, kReturn };

// One line of the demonstration script at the start of an input step.
Replay DemoStep(const ClaimFieldSources& from, frame::FrameState& st, frame::MainState& main, ClaimWindow& window,
                int16_t& field) {
  ClaimFormState& f = from.form;
  std::string line;
  // Once the script has run out the user takes over the form.
  if (!st.dialog.NextDemoLine(line)) return Replay::kWait;
  if (Left(line, 1) == "#") {
    const double v = base::RoundHalfEven(base::Val(Mid(line, 2, 80)));
    // The number is clamped to the 16-bit range before its remainder by 256 is posted as a key
    // code; the tests below use the whole number.
    const long n = v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<long>(v);
    st.input.PostKeyCode(static_cast<int16_t>(n % 256));
    if (n == 46) {
      // The prompt text starts at the fifth character, after "#", two digits and a separator: "#46
      // Hello" shows "Hello". A false result from the prompt ends the program.
      if (!frame::DemoPrompt(st, Mid(line, 5), kDemoPromptTop)) {
        EndProgram(st.input, main);
        return Replay::kReturn;
      }
      window.SetScrollValue(kDemoScroll);
      RedrawClaimFormPage(from, window);
      // Up to five more lines are read straight from the script here, so they are taken as prompts
      // and not as steps. Lines of one character or none are used up without being shown.
      for (int i = 0; i < 5; ++i) {
        std::string more;
        if (!st.dialog.Script.ReadLine(more)) break;
        if (more.size() > 1 && !frame::DemoPrompt(st, more, kDemoPromptTop)) {
          EndProgram(st.input, main);
          return Replay::kReturn;
        }
      }
      f.ClaimAction = claim_action::kGo;
      // Hands the diagnosis field back as if it had been picked, so the editor's loop goes
      // straight on to edit it.
      field = kDiagnosisField;
      st.input.PostPseudoKey(frame::PseudoKey::kEnter);
      return Replay::kReturn;
    }
    if (n == 47) {
      if (!frame::DemoPrompt(st, Mid(line, 5), kDemoPromptTop)) {
        EndProgram(st.input, main);
        return Replay::kReturn;
      }
      // The abort request makes the first pass of the following wait return, so this step closes
      // the form although it reports kWait.
      main.RequestAbort();
      f.ClaimAction = claim_action::kGo;
      st.input.PostPseudoKey(frame::PseudoKey::kEnter);
    } else if (n == 119) {
      st.input.PostCommand(frame::Command::kClientInfo);
      frame::SetClaimFormInfoMode(main, 1);
    }
    return Replay::kWait;
  }
  if (Left(line, 1) == "~") {
    window.SetAnswerText(Mid(line, 2, 80));
    st.input.PostPseudoKey(frame::PseudoKey::kEnter);
    if (!frame::DemoPause(st)) EndProgram(st.input, main);
    return Replay::kWait;
  }
  if (line.size() >= 3) {
    if (!frame::DemoPrompt(st, line, kDemoPromptTop)) EndProgram(st.input, main);
    st.input.PostPseudoKey(frame::PseudoKey::kEnter);
    return Replay::kWait;
  }
  // A line of one or two characters posts only its first character as a key, then asks for the
  // form to be left. An empty line also leaves it, after Enter and a pause.
  if (!line.empty()) {
    st.input.PostKeyCode(static_cast<unsigned char>(line[0]));
    main.RequestAbort();
    return Replay::kWait;
  }
  st.input.PostPseudoKey(frame::PseudoKey::kEnter);
  if (!frame::DemoPause(st)) EndProgram(st.input, main);
  main.RequestAbort();
  return Replay::kWait;
}

// A date of service picked opens the month picker on that date, once per field.
void DateOfServicePick(frame::FrameState& st, const ClaimFormState& form, const ClaimPrintState& claimPrint,
                       ClaimWindow& window, int field) {
  frame::MonthPickResult& pick = st.monthPick;
  const std::string& prompt = form.HcfaFieldPrompt[static_cast<size_t>(field)];
  const bool dateOfService = InStr(prompt, "Date of Service") > 0;
  // Comparing with the field the picker last served keeps it from opening again on the same field;
  // that second pick goes to the lines below, which release the wait.
  if (dateOfService && pick.field != field && pick.field != -2) {
    pick.StartFor(static_cast<int16_t>(field));
    const int line = (field - 89) / 2;
    if (line >= 1 && line <= 6) {
      std::string date = claimPrint.ServiceLines[static_cast<size_t>(line)][1];
      if (!date.empty()) {
        frame::FixDateEntry(st, date);
        // Month and year start from the picker's own values, which stand for any part the parser
        // leaves unset.
        int16_t month = pick.month, day = 0, year = pick.year;
        base::ParseDateParts(date, month, day, year);
        pick.MarkDate(month, day, year);
      }
    }
    window.ShowMonthPicker();
    return;
  }
  if (dateOfService) pick.SetCallerField(-1);
  pick.EndWait();
}

int FieldPart(const ClaimFormState& f, int field, int section) {
  return f.HcfaFieldPos[static_cast<size_t>(field)][static_cast<size_t>(section)];
}

}  // namespace

// A start code holds the column in its last two digits and the row pair in the two before them;
// 10000 and up adds lines. With start 1205, a column width of 150 and F = 1, the cell begins 750
// twips from the left and 23 row heights below T. Edges are inclusive, so neighbouring cells can
// both contain a click.
bool ClickInField(const ClaimFormState& f, int field, int32_t x, int32_t y) {
  const int s = FieldPart(f, field, kFieldStart);
  const int e = FieldPart(f, field, kFieldEnd);
  const double w = f.HcfaColumnWidth;
  const int h = f.HcfaRowHeight;
  const int F = f.HcfaFirstLine;
  const int T = f.HcfaTopOffset;
  if (x < static_cast<int>(std::floor(w * (s % 100))) || x > static_cast<int>(std::floor(w * (e % 100)))) return false;
  if (y < T + h * (2 * ((s % 10000) / 100) - F)) return false;
  int bottom;
  // An end code of 100 or more names its own bottom row pair: 1440 ends at column 40 and 28 - F
  // rows below T. A smaller one gives only the right edge, and the height follows from the start
  // code.
  if (e >= 100) {
    bottom = T + h * (2 * (e / 100) - F);
  } else {
    const int L = 2 * ((s / 100) % 100) + s / 10000;
    const bool prompted = !f.HcfaFieldPrompt[static_cast<size_t>(field)].empty();
    // A start code up to 10000 with a prompt covers two rows, without one a single row: 1205 ends
    // at 26 - F or 25 - F.
    bottom = s <= 10000 && prompted ? T + h * (L + 2 - F) : T + h * (L + 1 - F);
  }
  return y <= bottom;
}

void LoadClaimCodeList(frame::FrameState& st, record_editor::EditorState& editor, const ClaimFormState& form,
                       ClaimWindow& window) {
  const std::string& entry = base::LineOrScratch(editor.EditLines, 100 + form.ClaimInsurer);
  const int colon = InStr(entry, ":");
  if (colon == 0) return;
  const std::string suffix = UCase(Mid(entry, colon, 2));
  const std::string name = suffix == ":1" ? "DSMCODES" : "ICD9CODE";
  frame::Settings& s = st.settings;
  const bool disorders = s.DiagnosisCount > 0 && Left(s.DiagnosisList[0], 9) == "DISORDERS";
  // A list already loaded is kept, except that suffix ":2" forces a read when its first entry
  // begins with "DISORDERS".
  if (name == s.DiagnosisListFile && !(disorders && suffix == ":2")) return;
  // The list's name changes only with a list read, so it always names what is shown and a
  // missing list is tried again at the next opening.
  if (frame::ReadDiagnosisList(st, name) == frame::CodeListRead::kMissing) {
    st.screen->MessageBox("The file '" + s.ProgramFolder + name + "' was not found!", "",
                          static_cast<int>(frame::kMbOk) + frame::kMbIconExclamation);
    return;
  }
  window.FillDiagnosisList(s.DiagnosisList, s.DiagnosisCount);
}

namespace {

// While the editor runs, the record checks draw on its window.
class SharedForm {
 public:
  // Remembers the form registered before and puts it back on destruction, so every way out of the
  // editor restores it. The registration holds a pointer to `form_`, so this object must outlive
  // its use; copying is barred because a copy would restore a second time.
  SharedForm(record_editor::EditorState& editor, const ClaimFieldSources& from, frame::MainState& main,
             ClaimWindow& window)
      : editor_(editor), form_(from, main, window), before_(editor.OpenClaimForm) {
    record_editor::SetClaimForm(editor, &form_);
  }
  ~SharedForm() { record_editor::SetClaimForm(editor_, before_); }
  SharedForm(const SharedForm&) = delete;
  SharedForm& operator=(const SharedForm&) = delete;

 private:
  record_editor::EditorState& editor_;
  OpenClaimForm form_;
  record_editor::ClaimFormShare* before_;
};

}  // namespace

// Prepares the state in a fixed order, then alternates between InputHcfaField, which finds the
// field, and EditHcfaField, which edits it. The window must be laid out before it is measured, and
// the insurer chosen before its code list is loaded.
void OpenClaimFormEditor(const ClaimEditParts& parts, ClaimWindow& window, int16_t& arg) {
  frame::FrameState& st = parts.frame;
  ClaimFormState& f = parts.form;
  const SharedForm shared(parts.editor, parts.Sources(), parts.main, window);
  std::string& misc2 = base::LineOrScratch(parts.editor.EditLines, 13);
  if (misc2.empty() || BeginsMisc(misc2) || Left(misc2, 6) == "9 Misc") {
    const auto& ud = st.settings.UserData;
    // A line still holding its placeholder takes the first two characters of user data entry 69,
    // or becomes empty when the settings have no such entry.
    misc2 = Left(ud.size() > 69 ? ud[69] : std::string(), 2);
  }
  f.ClaimAnswerText.clear();
  f.DiagnosisSearchIndex = 0;
  if (f.ClaimInsurerSaved > 0) f.ClaimInsurer = f.ClaimInsurerSaved;
  // Must be cleared before the loop, since a value of 1 ends the input step and the loop.
  parts.claimPrint.ClaimFormDirty = 0;
  st.monthPick.SetCallerField(-1);

  window.LayOut();
  f.HcfaRowHeight = static_cast<int16_t>(window.AnswerBoxHeight());
  // This holds the width of a digit in twips, not a number of rows.
  f.HcfaRowsShown = static_cast<int16_t>(window.DigitWidth());
  // The page is 80 columns wide: a picture of 12000 twips gives columns of 150, the unit
  // ClickInField multiplies by.
  f.HcfaColumnWidth = static_cast<float>(window.PictureWidth()) / 80.0f;
  f.HcfaLinesShown = static_cast<int16_t>(f.HcfaRowHeight > 0 ? window.PictureHeight() / f.HcfaRowHeight : 0);
  f.HcfaFirstLine = 1;
  window.SetScrollValue(0);
  window.Clear();
  f.HcfaTopOffset = 0;

  SetClaimFieldPrompts(parts.form, st.settings, parts.main, parts.grid, arg);
  SetPrintDatePrompt(parts.form, parts.editor);
  for (int n : {12, 74})
    if (BeginsMisc(base::LineOrScratch(parts.editor.EditLines, n))) base::LineOrScratch(parts.editor.EditLines, n).clear();
  // A saved insurer is used for one opening only and then zeroed; with none saved the form starts
  // at insurer 1.
  f.ClaimInsurer = f.ClaimInsurerSaved != 0 ? f.ClaimInsurerSaved : 1;
  f.ClaimInsurerSaved = 0;
  LoadClaimCodeList(st, parts.editor, parts.form, window);

  f.HcfaFirstLine = -1;
  RedrawClaimFormPage(parts.Sources(), window);
  // The page has just been drawn at the current size, so a resize still posted is dropped;
  // otherwise it would end the first wait for nothing.
  if (f.ClaimAction == claim_action::kResized) f.ClaimAction = claim_action::kNone;
  f.ClaimAnswerEntered = 0;
  f.ClaimProcedure = 0;

  int16_t field = 0;
  for (;;) {
    // A scroll posted during the last edit becomes kScrolled, which the input step answers by
    // redrawing the page.
    if (f.ClaimAction == claim_action::kScroll) f.ClaimAction = claim_action::kScrolled;
    // An entered answer moves on to the next field without waiting for a click. Past the last
    // field the input step runs instead and the user picks again.
    if (f.ClaimAnswerEntered == 1 && field <= f.HcfaFieldCount) {
      f.ClaimAnswerEntered = 0;
      ++field;
    } else {
      InputHcfaField(parts.Sources(), st, parts.main, window, field);
    }
    f.ClaimAction = claim_action::kNone;
    if (parts.main.AbortRequest == 1 || f.FormClosing == 1) break;
    window.ProcessEvents();
    EditHcfaField(parts, window, field);
    if (parts.main.AbortRequest == 1 || f.FormClosing == 1 || parts.claimPrint.ClaimFormDirty == 1) break;
    // Hiding the answer box may fire its lost-focus event; that is not the user's doing.
    const int16_t kept = f.ClaimAction;
    window.HideAnswerBox();
    f.ClaimAction = kept;
  }
  // Reached from every break of the loop, so pending default fees are applied however the form was
  // left.
  if (st.settings.ApplyDefaultFeesPending == 1) intake_fees::ApplyDefaultFees(st, parts.clients);
}

// The outer loop starts again after a click that hits no field, the middle one after a scroll, and
// the inner one repeats single wait steps. In demonstration mode each outer pass takes another
// script step.
void InputHcfaField(const ClaimFieldSources& from, frame::FrameState& st, frame::MainState& main, ClaimWindow& window,
                    int16_t& field) {
  ClaimFormState& f = from.form;
  st.monthPick.SetCallerField(field);
  window.ProcessEvents();
  // A click made while another field was being edited can be kept by either flag; it then picks
  // the next field here. Without a flag the old click is forgotten, so it cannot pick a field
  // twice.
  if (f.ClaimAction != claim_action::kKeepClick && f.HcfaKeepClick != 1) {
    f.HcfaClicked = false;
    f.HcfaClickX = 0;
  }
  if (!f.HcfaClicked) f.HcfaButtonUp = -1;
  for (;;) {
    f.HcfaButtonDown = 0;
    if (st.dialog.DemoMode == 1 && DemoStep(from, st, main, window, field) == Replay::kReturn) return;
    for (;;) {
      do {
        window.ShowWindow();
        if (!window.WaitStep()) {
          main.RequestAbort();
          return;
        }
        if (f.ClaimAction == claim_action::kScrolled) {
          // Scrolling is turned into a click to the right of all fields. It ends the wait through
          // kGo, finds no field, and so leads to a fresh wait on the scrolled page.
          f.HcfaClickX = window.ScrollBarLeft() + kScrollPastFields;
          f.HcfaClicked = true;
          RedrawClaimFormPage(from, window);
          f.ClaimAction = claim_action::kGo;
        }
        if (Leaving(main, from.print)) return;
      } while (!WaitEnds(f));
      if (f.HcfaButtonDown <= 0) f.HcfaButtonDown = f.HcfaButtonUp;
      if (f.ClaimAction != claim_action::kScroll) break;
      f.ClaimAction = claim_action::kNone;
    }
    f.HcfaButtonDown = 0;
    int16_t picked = 0;
    if (f.HcfaClicked) {
      // Both limits are needed: the field count bounds the fields in use, kClaimFieldRows the
      // table itself. The lowest-numbered field containing the click wins.
      for (int n = 1; n <= f.HcfaFieldCount && n < kClaimFieldRows; ++n) {
        const int16_t box = static_cast<int16_t>(FieldPart(f, n, kFieldBox));
        // A field without a source cannot be picked unless its box is the insurer or flag kind or
        // the print date.
        const bool hasValue = FieldPart(f, n, kFieldSource) != 0 || box == kBoxInsurerOrFlag || box == kBoxPrintDate;
        if (hasValue && ClickInField(f, n, f.HcfaClickX, f.HcfaClickY)) {
          picked = static_cast<int16_t>(n);
          break;
        }
      }
    }
    if (picked == 0) {
      RedrawClaimFormPage(from, window);
      f.ClaimAction = claim_action::kNone;
      f.HcfaButtonUp = 0;
      continue;
    }
    field = picked;
    DateOfServicePick(st, from.form, from.print, window, field);
    f.HcfaKeepClick = 0;
    return;
  }
}

// Items 11 to 16 read user data entries 59 to 64 and keep the text before the "@": "Testing@80"
// gives "Testing". An entry that is missing or starts with "@" gives an empty caption.
std::string ClaimProcedureCaption(const frame::Settings& settings, int item) {
  if (item < 11 || item > 16) return std::string();
  const auto& ud = settings.UserData;
  const size_t n = static_cast<size_t>(58 + item - 10);
  const std::string line = n < ud.size() ? ud[n] : std::string();
  const int at = InStr(line, "@");
  return at > 0 ? Left(line, at - 1) : line;
}

std::string ClaimProcedureAnswer(frame::FrameState& st, const ClaimPrintState& claimPrint,
                                 const clients::ClientRecordState& record, int item, int16_t field) {
  int year = st.clock.Now().year;
  int line = 0;
  // Both fields of a pair give the same line: 91 and 92 give 1, 101 and 102 give 6. Other fields
  // leave it 0 and use today's year.
  if (field >= 91 && field <= 102) line = field % 2 == 1 ? (field - 89) / 2 : (field - 90) / 2;
  if (line >= 1 && line <= 6) {
    std::string date = claimPrint.ServiceLines[static_cast<size_t>(line)][1];
    const int colon = InStr(date, ":");
    // A range such as "3/4/24:3/6/24" is cut to its first date, which decides the year of the fee
    // table.
    if (colon > 0) date = Left(date, colon - 1);
    if (!date.empty()) {
      int16_t m = 0, d = 0, y = 0;
      base::ParseDateParts(date, m, d, y);
      if (y > 0) year = y;
    }
  }
  const std::string& table = frame::BuildProcedureFeeTableFor(st.settings, year, record.ClientLines);
  int start = 2;
  if (item > 1) {
    // Item 1 starts at the table's second character; item n follows the marker carrying n - 1, so
    // item 3 is found after "^2~". The closing "~" keeps "^1~" from matching "^10~". A marker not
    // in the table gives an empty answer.
    const std::string marker = "^" + std::to_string(item - 1) + "~";
    const int at = InStr(table, marker);
    if (at == 0) return std::string();
    start = at + static_cast<int>(marker.size());
  }
  const int stop = InStr(start, table, "@");
  std::string text = stop > 0 ? Mid(table, start, stop - start) : Mid(table, start);
  size_t lead = 0;
  while (lead < text.size() && text[lead] == ' ') ++lead;
  return text.substr(lead);
}

}  // namespace claims
