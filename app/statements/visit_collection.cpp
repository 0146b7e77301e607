#include "statements/visit_collection.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/dates.h"
#include "base/slot_times.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "claims/claim_print_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "clients/find_client.h"
#include "clients/list_column.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_fee.h"
#include "statements/dated_changes.h"
#include "statements/period_state.h"
#include "statements/statement_parts.h"
#include "statements/statement_state.h"

namespace statements {

using namespace base;

// The non-empty slots of one month's tables by the code their text begins with (up to its
// first blank or "/"), and the group slots, each as day * kGridRows + row in ascending order:
// a run over many clients looks at a client's own slots of a day instead of every slot.
struct SlotsByCode {
  const calendar_data::TextTable* table = nullptr;
  int16_t month = 0, year = 0;
  std::unordered_map<std::string, std::vector<int>> byCode;
  std::vector<int> groups;

  bool MadeFor(const calendar_data::TextTable& t, int16_t m, int16_t y) const {
    return table == &t && month == m && year == y;
  }

  static std::shared_ptr<const SlotsByCode> Make(const calendar_data::TextTable& t, int16_t m, int16_t y) {
    auto index = std::make_shared<SlotsByCode>();
    index->table = &t;
    index->month = m;
    index->year = y;
    for (int day = 0; day < t.Days(); ++day) {
      const std::string* rows = t.DayRows(day);
      for (int row = 0; row < calendar_data::kGridRows; ++row) {
        const std::string& text = rows[row];
        if (text.empty()) continue;
        const int at = day * calendar_data::kGridRows + row;
        if (text.starts_with("GP:")) index->groups.push_back(at);
        const size_t end = text.find_first_of(" /");
        index->byCode[text.substr(0, end)].push_back(at);
      }
    }
    return index;
  }
};

namespace {

// Whether the slots by code find every slot of `code` the pass over a day would: a code with
// a blank or "/" would be cut where a slot's code is.
bool IndexableCode(const std::string& code) { return !code.empty() && code.find_first_of(" /") == std::string::npos; }

constexpr int kNotAVisit = 1000;  // status codes from here on are not visits
constexpr int kMonthsAtMost = 1200;  // a scan never runs past a century

class VisitCollector {
 public:
  VisitCollector(const StatementParts& st, StatementWork& w) : st_(st), w_(w), t_(w.visits) {}

  void Run() {
    StatementState& s = st_.statement;
    st_.frame.settings.UpperCaseLine(55);
    s.EngineClientCode = UCase(s.EngineClientCode);
    code_ = s.EngineClientCode;
    indexable_ = IndexableCode(code_);
    if (st_.claimPrint.ClaimPostPending == 1) StartAfterLastBilled();

    // The dated changes' state: the group lists they set on the way are for this scan only.
    const std::string groups = s.GroupMemberList, letter = w_.shared.RegeneratedLetter;
    const std::string nextChange = w_.changes.NextChangeDate;
    const int16_t regenerating = w_.changes.Regenerating, restored = w_.changes.RestoredRecordIndex;

    PeriodArgs& p = w_.period;
    if (p.PeriodStartMonth >= 1) w_.shared.WorkMonth = p.PeriodStartMonth;
    if (p.PeriodStartYear >= 1) w_.shared.WorkYear = p.PeriodStartYear;
    w_.VisitCursor = 1;
    if (!w_.VisitsCollected) Months();

    s.GroupMemberList = groups;
    w_.shared.RegeneratedLetter = letter;
    w_.changes.NextChangeDate = nextChange;
    w_.changes.Regenerating = regenerating;
    w_.changes.RestoredRecordIndex = restored;
    frame::SetFebruaryFor(st_.frame.tables, st_.main.ShownYear);
  }

 private:
  // Claims posted from the claim form start after the last billed visit (a date, ":", hhmm).
  void StartAfterLastBilled() {
    const auto& L = st_.record.ClientLines;
    std::string text = L[99];
    const int16_t insurer = w_.period.ClaimInsurerSaved;
    if (st_.main.ClaimFormInfoMode == 1 && insurer != 0) text = L[static_cast<size_t>(98 + insurer)];
    const int colon = InStr(text, ":");
    std::string date = colon > 0 ? Left(text, colon - 1) : text;
    PeriodArgs& p = w_.period;
    ParseDateParts(date, p.PeriodStartMonth, p.PeriodStartDay, p.PeriodStartYear);
    const double time = colon > 0 ? Val(Mid(text, colon + 1, 20)) : 0;
    p.PeriodStartTime = ToInt16(RoundHalfEven(time + 1));
  }

  void Months() {
    const auto& m = st_.main;
    const int16_t savedMonth = w_.shared.WorkMonth, savedYear = w_.shared.WorkYear;
    const int16_t nextYear = static_cast<int16_t>(m.ShownYear + (m.ShownMonth == 12 ? 1 : 0));
    tooManyTold_ = false;
    for (int guard = 0; guard < kMonthsAtMost; ++guard) {
      const int16_t wm = w_.shared.WorkMonth, wy = w_.shared.WorkYear;
      int offset = 0;
      int days = base::DaysInMonth(wm, wy);
      bool other = false;
      int16_t year = m.ShownYear;
      bool skip = false;
      if (wm == m.NextMonth && wy == nextYear && !(wm == m.ShownMonth && wy == m.ShownYear)) {
        offset = st_.frame.tables.MonthDays[static_cast<size_t>(m.ShownMonth)];
        days = base::DaysInMonth(m.NextMonth, nextYear);
        year = nextYear;
      } else if (!(wm == m.ShownMonth && wy == m.ShownYear)) {
        if (!(wm == w_.SecondGridMonth && wy == w_.SecondGridYear)) days = LoadSecondGrid();
        other = wm == w_.SecondGridMonth && wy == w_.SecondGridYear;
        year = w_.SecondGridYear;
        skip = days == 0 || !other;
      }
      if (!skip) {
        int last = wm == w_.PeriodEndMonth && wy == w_.PeriodEndYear ? w_.PeriodEndDay : days;
        // A typed end past the month's last day reads no further than the month.
        if (last > days) last = days;
        // The other month's days through its slots by code, when no dated change can come
        // due on the way (nothing a slot does makes one due): only the days that hold the
        // client's slots or a group's are looked at.
        if (other && indexable_ && !ChangesPending(st_.statement, w_.changes)) OtherMonthSlots(1, last, year);
        else
          for (int d = 1; d <= last; ++d) Day(d, offset, other, year);
      }

      w_.shared.WorkMonth = static_cast<int16_t>(wm + 1);
      if (w_.shared.WorkYear >= w_.PeriodEndYear &&
          (w_.ScanEndMonth < w_.shared.WorkMonth || w_.PeriodEndYear < w_.shared.WorkYear))
        break;
      if (w_.shared.WorkMonth == 13) {
        w_.shared.WorkMonth = 1;
        ++w_.shared.WorkYear;
      }
    }
    w_.shared.WorkMonth = savedMonth;
    w_.shared.WorkYear = savedYear;
    w_.current.CurrentDayText = "0";
  }

  // Loads the work month into the other-month tables; its day count.
  int LoadSecondGrid() {
    calendar_data::MonthGrid& g = st_.grid;
    int16_t month = w_.shared.WorkMonth, year = w_.shared.WorkYear;
    if (month >= 13) {
      month = 1;
      ++year;
    }
    if (!(month == w_.SecondGridMonth && year == w_.SecondGridYear)) {
      g.RequestLoad(3, month, year);
      // A month file that is missing is an empty month; the engine's own error word stays.
      const int keptError = st_.frame.FileError;
      calendar_data::LoadCalendarFile(st_.monthLoad, 3);
      st_.frame.SetFileErrorNumber(keptError);
      w_.otherMonthSlots.reset();
      w_.SecondGridMonth = month;
      w_.SecondGridYear = year;
    }
    return base::DaysInMonth(month, year);
  }

  // The other month's tables stay as loaded for the call (see LoadSecondGrid): its slots by
  // code are made once and serve each client after. The client's own slots among them.
  const SlotsByCode& OtherMonthIndex() {
    const calendar_data::MonthGrid& g = st_.grid;
    if (!w_.otherMonthSlots || !w_.otherMonthSlots->MadeFor(g.PrevSlotText, w_.SecondGridMonth, w_.SecondGridYear))
      w_.otherMonthSlots = SlotsByCode::Make(g.PrevSlotText, w_.SecondGridMonth, w_.SecondGridYear);
    const SlotsByCode& index = *w_.otherMonthSlots;
    if (ownFrom_ != &index) {
      static const std::vector<int> kNone;
      const auto found = index.byCode.find(code_);
      own_ = found == index.byCode.end() ? &kNone : &found->second;
      ownFrom_ = &index;
    }
    return index;
  }

  // The client's own and group slots of the other month's days from `first` through `last`
  // (slot places from day * kGridRows on), in day and row order, a slot that is both once.
  void OtherMonthSlots(int first, int last, int16_t year) {
    const calendar_data::MonthGrid& g = st_.grid;
    const SlotsByCode& index = OtherMonthIndex();
    const std::vector<int>& own = *own_;
    const int from = first * calendar_data::kGridRows, end = (last + 1) * calendar_data::kGridRows;
    auto a = std::lower_bound(own.begin(), own.end(), from);
    auto b = std::lower_bound(index.groups.begin(), index.groups.end(), from);
    for (;;) {
      const int na = a != own.end() && *a < end ? *a : end;
      const int nb = b != index.groups.end() && *b < end ? *b : end;
      const int at = std::min(na, nb);
      if (at >= end) break;
      if (na == at) ++a;
      if (nb == at) ++b;
      const int day = at / calendar_data::kGridRows, row = at % calendar_data::kGridRows;
      Slot(g.PrevSlotText.DayRows(day)[row], g.PrevSlotNote(day, row), true, day, row, day, year);
    }
  }

  void Day(int d, int offset, bool other, int16_t year) {
    if (ChangesPending(st_.statement, w_.changes)) {
      const std::string date = StrNum(w_.shared.WorkMonth) + "/" + StrNum(d) + "/" + StrNum(w_.shared.WorkYear);
      ApplyDatedChanges(st_, st_.record, st_.statement, w_.shared, w_.changes, date, true);
    }
    const calendar_data::MonthGrid& g = st_.grid;
    const int day = other ? d : d + offset;
    const std::string* rows = other ? g.PrevSlotText.DayRows(day) : g.SlotText.DayRows(day);
    if (other && indexable_) {
      OtherMonthSlots(day, day, year);
      return;
    }
    for (int row = 0; row < calendar_data::kGridRows; ++row) {
      const std::string& text = rows[row];
      if (text.empty()) continue;
      // Only the client's own slots and group slots can be his visits: the others of the
      // month are passed over before their texts are copied and trimmed.
      // The first character settles it for nearly every slot, before any comparison call.
      const char head = text[0];
      const bool own = (code_.empty() || head == code_[0]) && text.starts_with(code_);
      if (!own && !(head == 'G' && text.starts_with("GP:"))) continue;
      Slot(text, other ? g.PrevSlotNote(day, row) : g.SlotNote(day, row), other, day, row, d, year);
    }
  }

  void Slot(const std::string& slotText, const std::string& note, bool other, int day, int row, int d, int16_t year) {
    const calendar_data::MonthGrid& g = st_.grid;
    const std::string t = RTrim(slotText);
    if (t.empty()) return;
    int n = Len(t) - Len(code_);
    if (n < 1) n = 11;
    const bool cancelled = Right(t, n) == Left("/CANC", n);
    const bool claims = st_.claimPrint.WholeFormPrint == 1 || st_.main.ClaimFormInfoMode == 1;
    if (cancelled && st_.frame.settings.UserData[55] != "Y" && claims) return;
    const bool group = Left(t, 3) == "GP:";
    if (Left(t, Len(code_)) != code_ && !group) return;
    if (group && !Member(t)) return;
    if (!group && Len(t) > Len(code_)) {
      const std::string after = Mid(t, Len(code_) + 1, 1);
      if (after != " " && after != "/") return;
    }
    const auto nums = [&](int field) { return other ? g.PrevSlotNums(day, row, field) : g.SlotNums(day, row, field); };
    if (nums(calendar_data::kStatus) >= kNotAVisit) return;

    const int k = w_.VisitCursor;
    const auto K = static_cast<size_t>(k);
    t_.VisitTime[K] = nums(calendar_data::kTime);
    t_.VisitYear[K] = year;
    t_.VisitProcedure[K] = nums(calendar_data::kProcedure);
    t_.VisitFee[K] = t_.VisitAdjFee[K] = 0;
    t_.VisitCopayShare[K] = 0;
    if (cancelled && t_.VisitProcedure[K] != 9) {
      // The charge of a cancellation stands in its procedure field, in cents.
      t_.VisitFee[K] = t_.VisitAdjFee[K] = static_cast<float>(100 + t_.VisitProcedure[K] / 100.0);
      t_.VisitCopayShare[K] = 1;
      t_.VisitProcedure[K] = 9;
    }
    const int16_t proc = t_.VisitProcedure[K];
    if (static_cast<float>(Val(st_.record.ClientLines[48])) == static_cast<float>(proc + 90000 - proc / 1000))
      t_.VisitProcedure[K] = 10;
    t_.VisitMonth[K] = w_.shared.WorkMonth;
    t_.VisitDay[K] = static_cast<int16_t>(d);

    std::string entry, tail;
    calendar_data::SplitEntryNote(note, entry, tail);
    const std::string& sep = intake_fees::PartSeparator;
    t_.VisitEntry[K].clear();
    if (Left(tail, 1) == sep) {
      const int end = InStr(2, tail, sep);
      if (end > 0) t_.VisitEntry[K] = Left(tail, end);
    }

    const PeriodArgs& p = w_.period;
    const int vm = t_.VisitMonth[K], vy = t_.VisitYear[K], vd = t_.VisitDay[K];
    const bool before = (vm < p.PeriodStartMonth && vy == p.PeriodStartYear) || vy < p.PeriodStartYear ||
                        (vd < p.PeriodStartDay && vm == p.PeriodStartMonth && vy == p.PeriodStartYear);
    if (!before) {
      const bool afterEnd = (w_.PeriodEndMonth < vm && vy == w_.PeriodEndYear) || w_.PeriodEndYear < vy ||
                            (w_.PeriodEndDay < vd && vm == w_.PeriodEndMonth && vy == w_.PeriodEndYear);
      if (!afterEnd) w_.LastPeriodVisit = static_cast<int16_t>(k);
      w_.VisitCursor = static_cast<int16_t>(k + 1);
      if (w_.VisitCursor >= kVisitSlots) {
        w_.VisitCursor = kLastVisitSlot;
        // Each client whose visits are cut is named.
        if (!tooManyTold_) {
          tooManyTold_ = true;
          st_.frame.screen->MessageBox(code_ + ": " + kTooManyVisits, "Practice KEVRA", frame::kMbOk);
        }
      }
    }
    t_.ClearSlot(w_.VisitCursor);
  }

  // Whether the client belongs to the group of a "GP:" slot; a group found by a whole-word
  // match in its list entry is recorded once among the groups attended.
  bool Member(const std::string& slotText) {
    clients::ClientList& l = st_.clients;
    std::string name = slotText;
    int16_t g = -1;
    clients::FindClient(st_.clients, *st_.frame.screen, name, g, 1);
    if (g < 0 || static_cast<size_t>(g) >= l.ListFiles.size()) return false;
    const std::string& file = l.ListFiles[static_cast<size_t>(g)];
    StatementState& s = st_.statement;
    if (!s.GroupMemberList.empty()) return InStr(s.GroupMemberList, "," + file + ",") > 0;
    const std::string entry = UCase(l.ListEntries[static_cast<size_t>(g)]);
    const std::string& sep = intake_fees::PartSeparator;
    for (int from = 5;;) {
      const int at = InStr(from, entry, code_);
      if (at == 0) return false;
      const int afterAt = at + Len(code_);
      const bool endsWord = afterAt > Len(entry) || Mid(entry, afterAt, 1) == sep ||
                            static_cast<unsigned char>(entry[static_cast<size_t>(afterAt - 1)]) < '0';
      const bool startsWord = at >= 2 && static_cast<unsigned char>(entry[static_cast<size_t>(at - 2)]) < '0';
      if (endsWord && startsWord) {
        if (InStr(s.GroupsAttendedList, "," + file + ",") == 0) s.GroupsAttendedList += file + ",";
        return true;
      }
      from = at + 1;
    }
  }

  const StatementParts& st_;
  StatementWork& w_;
  VisitTable& t_;
  std::string code_;
  bool indexable_ = false;  // the client's slots are found through the slots by code
  // The client's own slots in the slots by code they were found in.
  const SlotsByCode* ownFrom_ = nullptr;
  const std::vector<int>* own_ = nullptr;
  bool tooManyTold_ = false;
};

}  // namespace

void VisitTable::ClearSlot(int k) {
  if (k < 0 || k >= kVisitSlots) return;
  const auto K = static_cast<size_t>(k);
  VisitMonth[K] = VisitYear[K] = VisitDay[K] = VisitTime[K] = VisitProcedure[K] = 0;
  VisitFee[K] = VisitAdjFee[K] = 0;
  VisitEntry[K].clear();
}

void CollectVisits(const StatementParts& st, StatementWork& w) {
  VisitCollector collector(st, w);
  collector.Run();
}

}  // namespace statements
