// The insurance carrier lines 29 and 67: the typed code resolved against the client list,
// the insurer's street and city copied from its own record, and its allowable fees (with
// the procedure of the client's first visit) offered for the client's fee lines.
#include <string>

#include "base/money.h"
#include "base/text.h"
#include "calendar_data/month_grid.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "deposits/kevra_state.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "intake_fees/client_info_state.h"
#include "record_editor/editor_state.h"
#include "statements/statement_state.h"
#include "clients/client_file.h"
#include "clients/client_matching.h"
#include "frame/protocol.h"
#include "frame/screen.h"
#include "record_editor/claim_form_share.h"
#include "record_editor/info_line_rules.h"
#include "record_editor/info_line_rules_internal.h"

namespace record_editor::line_rules {

using namespace base;

namespace {

constexpr int kFirstFeeLine = 38;     // the client's fee of standard procedure 1
constexpr int kTakenOverFees = 7;     // procedures whose allowable fees an insurer record holds
constexpr int kMissedLine = 46;       // the client's missed-appointment fee
constexpr int kInsurerMissed = 11;    // the insurer's maximum for a missed appointment
constexpr int kCarrierCodeLength = 8;

std::string AddressLine(const clients::ClientRecordState& record, int n) {
  const auto& a = record.ClientAddressLines;
  return n >= 0 && static_cast<size_t>(n) < a.size() ? a[static_cast<size_t>(n)] : std::string();
}

// The slot under the calendar cursor, when the cursor stands inside the month grid.
bool CursorSlot(const frame::MainState& main, const calendar_data::MonthGrid& grid, int& day, int& row) {
  day = main.CursorDay;
  row = main.CursorSlot;
  return day >= 0 && day < grid.SlotText.Days() && row >= 0 && row < calendar_data::kGridRows;
}

// Takes the default-procedure marks off the end of a fee entry: "#" (the first visit's)
// and "*" (the client's default), in either order. They go back "#" first, "*" last, so
// every later take-over finds them again.
std::string TakeMarks(std::string& e) {
  bool star = false, hash = false;
  while (!e.empty() && (e.back() == '*' || e.back() == '#')) {
    (e.back() == '*' ? star : hash) = true;
    e.pop_back();
  }
  return std::string(hash ? "#" : "") + (star ? "*" : "");
}

// The client's entry rebuilt with the insurer's allowable amount `a` as its adjusted fee.
std::string WithAllowable(const std::string& fee, const std::string& a, const std::string& rest,
                          const std::string& marks) {
  if (InStr(a, ">") == 0) return fee + ">" + SignedText(Val(a)) + rest + marks;
  std::string work = a, insurerFee, adjusted, tail;
  SplitFeeEntry(work, insurerFee, adjusted, tail);
  return insurerFee + ">" + SignedText(Val(adjusted)) + rest + marks;
}

void ShowFeeRow(deposits::KevraGrid& grid, EditorState& editor, bool draw, int row) {
  if (draw) ShowRow(grid, editor, row);
}

// Offers the insurer's first-visit procedure i for the appointment under the cursor.
void FirstVisitQuestion(intake_fees::ClientInfoState& intake, const frame::MainState& main,
                        calendar_data::MonthGrid& grid, const statements::StatementState& statement,
                        const clients::ClientRecordState& record, frame::Screen& screen, int i, const std::string& a) {
  if (!intake.FirstVisitChoice().empty() || (Right(a, 1) != "*" && Right(a, 1) != "#")) return;
  int day = 0, row = 0;
  if (!CursorSlot(main, grid, day, row)) return;
  const std::string slot = grid.SlotText(day, row);
  if (slot != statement.EngineClientCode || grid.SlotNums(day, row, calendar_data::kVisit) != 1) return;
  if (grid.SlotNums(day, row, calendar_data::kProcedure) == i) return;
  const std::string question = "Set procedure code for first visit of " + slot + " to " +
                               Mid(Prompt(record, kFirstFeeLine - 1 + i), 16, 80) + "? ";
  if (Ask(screen, question, kYesNoQuestion) != frame::kAnswerYes) return;
  calendar_data::SetSlotProcedure(grid, day, row, static_cast<int16_t>(i));
  intake.ChooseFirstVisit(SignedText(i));
}

}  // namespace

bool CarrierRule(const InfoLineParts& st, std::string& text, int line) {
  const int L = line;
  if (Line(st.editor, L).empty() || Line(st.editor, L) == st.editor.EditCellText) return false;
  clients::ClientList& l = st.clients;
  // A stored code may carry a blank in front (older files); it is the same code.
  std::string c = UCase(LTrim(Line(st.editor, L)));
  if (Left(c, 1) != "@") c = "@" + c;
  l.ResolveCode(c);
  int16_t index = -1;
  clients::FindNameInList({st.frame, st.main, st.grid, st.clients, st.record, st.editor, st.statement, st.kevra,
                           st.intake, st.fees, st.entryBox},
                          index, l.CurrentCode);
  const bool found = index != 0 && (!l.CurrentCode.empty() || !l.CurrentEntry.empty());
  if (!found) {
    Line(st.editor, L) = Left(c, kCarrierCodeLength);
  } else {
    l.TakeEntryWhenNoCode();
    Line(st.editor, L) = UCase(l.CurrentCode);
    st.frame.ClearFileError();
    // The fees of an insurer read earlier must never be offered for this one.
    auto& address = st.record.ClientAddressLines;
    for (auto& a : address) a.clear();
    std::string name, street, city, code = Line(st.editor, L);
    clients::ReadMailingAddress(st.frame, st.clients, st.record, name, street, city, code);
    if (!street.empty()) Line(st.editor, L + 1) = street;
    if (!city.empty()) Line(st.editor, L + 2) = city;
    const bool draw = text != kSetCarrierCommand && !OnClaimForm(ClaimForm(st.editor, st.main, st.claimForm));
    if (draw) {
      const int current = st.kevra.scroll_entries.row;
      for (int k = 1; k <= 2; ++k) {
        deposits::KevraGrid& g = st.kevra.scroll_entries;
        if (current + k < g.rows && kValueColumn < g.cols) g.SetText(current + k, kValueColumn, Line(st.editor, L + k));
      }
    }
    st.intake.ForgetFirstVisit();
    std::string a = AddressLine(st.record, 4);
    if (!a.empty() && st.frame.FileError == frame::Code(frame::FileErrorCode::kNone) &&
        Ask(*st.frame.screen, "Use fee amounts designated as allowable by " + l.CurrentCode + "? ",
            kYesNoQuestion) == frame::kAnswerYes) {
      for (int i = 1; i <= kTakenOverFees; ++i) {
        const int F = kFirstFeeLine - 1 + i;
        FirstVisitQuestion(st.intake, st.main, st.grid, st.statement, st.record, *st.frame.screen, i, a);
        if (Right(a, 1) == "*") a = Left(a, Len(a) - 1);
        std::string e = Line(st.editor, F);
        const std::string marks = TakeMarks(e);
        if (!a.empty() && !e.empty()) {
          std::string fee, adjusted, rest;
          SplitFeeEntry(e, fee, adjusted, rest);
          if (a != e) {
            Line(st.editor, F) = WithAllowable(fee, a, rest, marks);
            ShowFeeRow(st.kevra.scroll_entries, st.editor, draw, F);
          }
        } else if (!a.empty()) {
          if (InStr(a, ">") == 0) {
            Line(st.editor, F) = SignedText(Val(a)) + ">" + SignedText(Val(a)) + marks;
          } else {
            std::string work = a, insurerFee, adjustedFee, tail;
            SplitFeeEntry(work, insurerFee, adjustedFee, tail);
            Line(st.editor, F) = SignedText(Val(insurerFee)) + ">" + SignedText(Val(adjustedFee)) + marks;
          }
        }
        a = AddressLine(st.record, i + 4);
      }
      // The missed appointment: an insurer without a maximum allows nothing for it.
      a = AddressLine(st.record, kInsurerMissed);
      std::string e = Line(st.editor, kMissedLine);
      const std::string marks = TakeMarks(e);
      if (!e.empty()) {
        std::string fee, adjusted, rest;
        SplitFeeEntry(e, fee, adjusted, rest);
        if (a != e) {
          Line(st.editor, kMissedLine) = WithAllowable(fee, a, rest, marks);
          ShowFeeRow(st.kevra.scroll_entries, st.editor, draw, kMissedLine);
        }
      }
    }
  }
  text.clear();
  st.frame.settings.MarkInfoChanged();
  return true;
}

}  // namespace record_editor::line_rules
