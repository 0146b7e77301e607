/*
 * Performs one step of merging a month's calendar records with the handheld's entry chain, both
 * taken in order of day and time row. Run first lets SetPosition work out the record's day and
 * row, which the later methods rely on, then compares the record with the current entry and hands
 * over to the method for that case. That method changes the grid, the image and, through
 * UpdateEntryRow or WriteHandheldEntry, the datebook row. The answer goes back in resultWord,
 * which says whether the record, the entry or both are dealt with. While reconciling, slots absent
 * from the handheld are written back to it instead of being marked as missing.
 */
#include "handheld_merge/month_merge.h"

#include <cstdlib>

#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "handheld_link/sync_state.h"
#include "base/text.h"
#include "base/slot_times.h"
#include "calendar_data/month_grid.h"
#include "frame/protocol.h"
#include "handheld_link/handheld_image.h"
#include "handheld_link/pilot_data.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_merge/entry_write_back.h"
#include "handheld_merge/merge_texts.h"

namespace handheld_merge {

using base::Chr;
using base::InStr;
using base::Left;
using base::Mid;
using base::UCase;
using calendar_data::kEntry;
using calendar_data::kLinked;
using calendar_data::kProcedure;
using calendar_data::kStatus;
using calendar_data::kTime;
using calendar_data::kVisit;
using handheld_link::kImageDay;
using handheld_link::kImageMonth;
using handheld_link::kImageNext;
using handheld_link::kImagePrev;
using handheld_link::kImageState;
using handheld_link::kImageTime;
using handheld_link::kImageYear;

namespace {

constexpr size_t kStatusBox = 3, kTextBox = 9, kNoteBox = 11;

bool Starts(const std::string& s, char c) { return !s.empty() && s[0] == c; }
// Widening to int first keeps -32768 in range: abs gives 32768, and the negated value fits again.
// 7 and -7 both give -7, and 0 stays 0.
int16_t NegAbs(int16_t v) { return static_cast<int16_t>(-std::abs(static_cast<int>(v))); }
// Gives a negative number even for a slot without a visit number, so that the sign can serve as a
// mark; EntryEarlier tests it.
int16_t NegAbsOrMinusOne(int16_t v) { return v == 0 ? int16_t{-1} : NegAbs(v); }

// A handheld text may carry line breaks; a slot holds none (the month file could not keep them).
std::string WithoutLineBreaks(std::string s) {
  // One blank replaces one character, so lengths and positions stay the same; a CR LF pair becomes
  // two blanks.
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// Lives for a single call of MergeHandheldMonth. Grid, image, merge state and request are held by
// reference, so a change made here is at once the caller's; the remaining fields are scratch
// values of this step.
class Merger {
 public:
  Merger(const WriteBackParts& parts, MergeState& merge, MergeRequest& rq)
      : parts_(parts), merge_(merge), g_(parts.grid), im_(parts.image), rq_(rq) {}
  void Run();

 private:
  // The image entry's numbers; an entry outside the tables (the next free one past a full
  // table) reads as zeros.
  const handheld_link::ImageNums& N(int e) const {
    static const handheld_link::ImageNums kNone{};
    return e >= 0 && static_cast<size_t>(e) < im_.HandheldNums.size() ? im_.HandheldNums[static_cast<size_t>(e)]
                                                                        : kNone;
  }
  const std::string& Text(int e) const {
    static const std::string kEmpty;
    return e >= 0 && static_cast<size_t>(e) < im_.HandheldText.size() ? im_.HandheldText[static_cast<size_t>(e)][0]
                                                                        : kEmpty;
  }
  // Tests against the size of the table, not against HandheldLastEntry: a number past the last
  // entry but inside the table passes.
  bool Exists(int e) const { return e >= 0 && static_cast<size_t>(e) < im_.HandheldNums.size(); }
  // A negative row is raised to 0 for the record and the current entry, but NextAtRecordSlot
  // compares the raw value, so a next entry without a row cannot match.
  int16_t RowOf(int16_t time) const {
    int16_t slot = -1;
    base::FindTimeSlot(parts_.main.SlotStartTimes, parts_.main.SlotsPerDay, time, slot);
    return slot;
  }
  // Either the request or the pending flag is enough here; EntryLater makes a further distinction
  // between the two.
  bool Reconciling() const { return rq_.syncState == 4 || parts_.main.ReconcilePending == 1; }
  int16_t& Num(int day, int row, int field) { return g_.SlotNums(day, row, field); }
  // The day index includes the month offset and may run past the grid, so WriteBack, MarkMissing
  // and EntryEarlier ask this before they touch a slot.
  bool InGrid(int day, int row) const {
    return day >= 0 && day < calendar_data::kGridDays && row >= 0 && row < calendar_data::kGridRows;
  }

  void SetPosition();
  void PushRecord();
  void ChainExhausted();
  void Matched(bool match);
  void SameSlotOtherName();
  void EntryEarlier();
  void EntryLater();
  // Follows the entry's next entry: the chain state becomes -1 when the month has no more.
  // True when that next entry exists in the month and stands on the record's day and row.
  bool NextAtRecordSlot();
  bool WriteBack(int day, int row);
  void UpdateEntryRow(int e, const std::string& text, const std::string& note);
  bool MarkMissing(int variant, int day, int row);
  // The answer is kept in the merge state, not in the Merger, so a Cancel also silences later
  // steps that use the same state.
  bool NoticeSilenced() const {
    return Reconciling() || merge_.MultiEntryNoticeAnswer == frame::kAnswerCancel;
  }
  void Notice(int e);

  WriteBackParts parts_;
  MergeState& merge_;
  calendar_data::MonthGrid& g_;
  handheld_link::HandheldImage& im_;
  MergeRequest& rq_;
  // The entry as the caller passed it, saved before Run changes the request; PushRecord and the
  // end of Run go back to it.
  int16_t given_ = -1;
  // recordDay_ is the plain day of the month, compared with image days; rq_.dayIndex is the same
  // day plus gridOffset, used for the grid.
  int recordDay_ = 0, loadYear2_ = 0;
  int e_ = -1, entryRow_ = 0, entryStatus_ = 0;
  std::string handheldPart_;
};

// The incoming dayIndex serves to choose the offset and is then rebuilt from the record's own day,
// so later code must not expect the passed value. Modes 3 and 4 get no offset.
void Merger::SetPosition() {
  const auto& md = parts_.frame.tables.MonthDays;
  const int lm = g_.LoadMonth;
  given_ = rq_.entry;
  rq_.row = rq_.recordNums[0] > 0 ? RowOf(rq_.recordNums[0]) : int16_t{0};
  if (rq_.row < 0) rq_.row = 0;
  int offset = 0;
  // The other-month tables hold one month by its own days.
  if (lm > 0 && lm <= 13 && rq_.mode != 3 && rq_.mode != 4) {
    const int before = md[static_cast<size_t>(lm - 1)];
    if ((rq_.dayIndex > before && rq_.mode == 2) || rq_.dayIndex > 31) {
      // The modulo lets the month after December match: shown month 12 gives 13 % 12 = 1, which a
      // LoadMonth of 1 or 13 also gives. If the shown month has 31 days, day 5 of the next month
      // gets index 36.
      offset = before;
    } else if (lm % 12 == (parts_.main.ShownMonth + 1) % 12 && parts_.main.ShownMonth > 0 &&
               parts_.main.ShownMonth <= 13) {
      offset = md[static_cast<size_t>(parts_.main.ShownMonth)];
    }
  }
  rq_.gridOffset = static_cast<int16_t>(offset);
  // The day is held in the last two digits: 314 gives 14.
  recordDay_ = base::Mod(rq_.recordNums[4], 100);
  rq_.dayIndex = static_cast<int16_t>(recordDay_ + offset);
  loadYear2_ = base::Mod(g_.LoadYear, 100);
}

// An empty record is not written unless its status above 999 makes it a vacation, yet the answer
// is kMergePushed either way. HandheldLastEntry + 1 is the highest entry number WriteHandheldEntry
// accepts and asks for a new entry. A given entry above 0 stays the caller's current one.
void Merger::PushRecord() {
  std::string& text = rq_.recordTexts[0];
  if (!(text.empty() && rq_.recordNums[3] <= 999)) {
    if (rq_.recordNums[3] > 999) text = kVacationText;
    int16_t day = rq_.dayIndex, row = rq_.row, entry = static_cast<int16_t>(im_.HandheldLastEntry + 1), link = 0;
    WriteHandheldEntry(parts_, rq_.workText, day, row, entry, rq_.mode, link);
    rq_.entry = given_ > 0 ? given_ : entry;
  }
  rq_.resultWord = kMergePushed;
}

// Works with SyncMode 1 alone. A negative e turns into a huge number in the cast and is turned
// away by the same size test as an entry without a record position. The row has to be found before
// its texts are set, else another row would be overwritten.
void Merger::UpdateEntryRow(int e, const std::string& text, const std::string& note) {
  if (parts_.sync.SyncMode != 1 || static_cast<size_t>(e) >= im_.HandheldRecordPos.size()) return;
  handheld_link::PilotData& f = handheld_link::UsePilotData(parts_.forms, parts_.frame.settings);
  if (!f.Data1.SetAbsolutePosition(im_.HandheldRecordPos[static_cast<size_t>(e)])) {
    parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
    return;
  }
  f.SetEntryTexts(text, note, "2");
  if (!handheld_link::CommitDatebookRecord(parts_.forms, parts_.frame.settings, parts_.sync))
    parts_.frame.SetFileError(frame::FileErrorCode::kFailed);
}

// Brings the handheld in line with a slot: a linked entry gets the slot's text in place, a slot
// without one is written as a new entry. True means that a new entry was written; an update in
// place returns false. The new-entry path also sets resultWord, so callers set their own answer
// after the call.
bool Merger::WriteBack(int day, int row) {
  if (!InGrid(day, row)) return false;
  const int16_t cursor = rq_.entry;
  const int16_t slotTime = Num(day, row, kTime);
  const int slotRow = slotTime > 0 ? RowOf(slotTime) : row;
  int linked = -1;
  if (Num(day, row, kEntry) >= 0) {
    // An unlinked slot adopts the current entry if that stands on the record's date and in the
    // slot's row; without this the slot would be written a second time beside it.
    linked = Num(day, row, kEntry);
  } else if (Exists(cursor) && N(cursor)[kImageYear] == loadYear2_ && N(cursor)[kImageMonth] == g_.LoadMonth &&
             N(cursor)[kImageDay] == recordDay_ && RowOf(N(cursor)[kImageTime]) == slotRow) {
    Num(day, row, kEntry) = cursor;
    Num(day, row, kLinked) = 1;
    linked = cursor;
  }
  const std::string& slotText = g_.SlotText(day, row);
  if (slotText.empty()) return false;
  if (Starts(slotText, '>') && parts_.main.RestoreMissingSlots != 0) return false;
  // A "." slot does not replace an ordinary appointment held by its linked entry.
  if (Starts(slotText, '.') && linked >= 0 && !Text(linked).empty() && !Starts(Text(linked), '>') &&
      !Starts(Text(linked), '.'))
    return false;
  if (linked >= 0 && Exists(linked)) {
    auto& texts = im_.HandheldText[static_cast<size_t>(linked)];
    if (Num(day, row, kStatus) > 999) {
      handheld_link::SetImageText(im_, linked, kVacationText);
    } else {
      const int p = InStr(texts[0], "..");
      // The part typed on the handheld survives the new name: slot "SMITH" and entry "Smyth..call"
      // give "SMITH..call". The slot text must therefore not carry that part already.
      handheld_link::SetImageText(im_, linked, slotText + (p > 0 ? Mid(texts[0], p, 50) : std::string()));
    }
    if (InStr(texts[1], Chr(250)) == 0) {
      int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
      BuildHandheldNote(parts_.Note(), d, r, texts[1]);
    }
    UpdateEntryRow(linked, texts[0], texts[1]);
    return false;
  }
  if (linked >= 0) return false;
  // WriteHandheldEntry takes mode 4 as the other-month tables; the change to 1 makes it read the
  // main grid and stays in the request.
  if (rq_.mode > 2) rq_.mode = 1;
  int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), entry = -1, result = 0;
  WriteHandheldEntry(parts_, rq_.workText, d, r, entry, rq_.mode, result);
  rq_.resultWord = kMergeNewEntry;
  return entry >= 0;
}

// Lists a slot as missing on the handheld and gives it status 93. Variant 1: the chain has ended;
// 2: the matching entry is deleted; 3: the entry's text is now empty or a vacation; 4: a deleted
// entry of another name stands in the slot; 5: the next entry lies later. False means the slot did
// not qualify and nothing was changed.
bool Merger::MarkMissing(int variant, int day, int row) {
  if (!InGrid(day, row)) return false;
  const std::string& text = g_.SlotText(day, row);
  const std::string& note = g_.SlotNote(day, row);
  const int16_t status = Num(day, row, kStatus);
  // text and note refer into the grid, so dot is taken now, and the list line and the note are
  // made before VacateSlotText runs below.
  const bool dot = Starts(text, '.');
  bool marked = false;
  switch (variant) {
    case 1:
      marked = (!text.empty() || status < 1000) && !Starts(text, '>') && Num(day, row, kProcedure) != 99 &&
               !(text.size() > 0 && static_cast<unsigned char>(text.back()) == 127);
      break;
    case 5:
      marked = status < 1000 && !text.empty() && !Starts(text, '>') && Num(day, row, kProcedure) != 99;
      break;
    default:
      marked = !text.empty() && !Starts(text, '>');
      break;
  }
  if (!marked) return false;
  // Variant 2 works on the day and row of the entry, so the listed date comes from there too.
  const int month = variant == 2 ? N(e_)[kImageMonth] : g_.LoadMonth;
  const int monthDay = variant == 2 ? N(e_)[kImageDay] : recordDay_;
  merge_.MissingOnHandheldList += MissingListEntry(text, month, monthDay, Num(day, row, kTime));
  ++merge_.MissingOnHandheldCount;
  if (variant != 3) calendar_data::SetSlotNote(g_, day, row, DeletionMarkedNote(note, text));
  int16_t& visit = Num(day, row, kVisit);
  visit = variant <= 2 ? NegAbs(visit) : NegAbsOrMinusOne(visit);
  if (variant != 3) Num(day, row, kProcedure) = 0;
  Num(day, row, kStatus) = 93;
  // Variants 1 and 5 have no entry at the slot and cut the link; 2 and 4 tie the slot to the entry
  // at hand. Variant 3 leaves the link to SameSlotOtherName, which sets it afterwards.
  switch (variant) {
    case 1:
      Num(day, row, kLinked) = 0;
      Num(day, row, kEntry) = -1;
      break;
    case 2:
      Num(day, row, kLinked) = 1;
      Num(day, row, kEntry) = static_cast<int16_t>(e_);
      break;
    case 4:
      calendar_data::VacateSlotText(g_, day, row);
      Num(day, row, kLinked) = 1;
      Num(day, row, kEntry) = static_cast<int16_t>(e_);
      break;
    case 5:
      // A "." slot is no appointment to keep: it is emptied and its status goes from 93 to 4.
      if (dot) {
        calendar_data::VacateSlotText(g_, day, row);
        visit = 0;
        Num(day, row, kStatus) = 4;
      }
      Num(day, row, kLinked) = 0;
      Num(day, row, kEntry) = -1;
      break;
    default:
      break;
  }
  return true;
}

// The month has no more entries to compare with. While reconciling, the answer is kMergeNewEntry
// whether or not WriteBack wrote one.
void Merger::ChainExhausted() {
  rq_.resultWord = kMergeNewEntry;
  if (Reconciling()) {
    WriteBack(rq_.dayIndex, rq_.row);
  } else {
    MarkMissing(1, rq_.dayIndex, rq_.row);
    rq_.resultWord = kMergeRecordDone;
  }
}

// Asked before a deleted entry is taken as a missing appointment, as a further entry may stand in
// the same slot. The month is compared with that of the chain's head. A chain state of -1 stays
// and sends a later step with this request to ChainExhausted.
bool Merger::NextAtRecordSlot() {
  const int next = N(e_)[kImageNext];
  const int head = rq_.chainHead;
  const bool inMonth = next >= 0 && Exists(next) && N(next)[kImageMonth] == N(head)[kImageMonth] &&
                       N(next)[kImageYear] == N(head)[kImageYear];
  if (!inMonth || rq_.chainState == -1) rq_.chainState = -1;
  return inMonth && rq_.chainState != -1 && N(next)[kImageDay] == recordDay_ && RowOf(N(next)[kImageTime]) == rq_.row;
}

void Merger::Notice(int e) {
  if (NoticeSilenced()) return;
  merge_.MultiEntryNoticeAnswer = static_cast<int16_t>(parts_.frame.screen->MessageBox(
      MultiEntryNotice(N(e)[kImageTime], N(e)[kImageMonth], N(e)[kImageDay], Text(e)), frame::kProgramTitle,
      frame::kMbOkCancel));
}

// Name, day and row agree. An entry of state 0 to 2 is tied to the slot, and its row is updated
// only if the note differs from the one built now. Any other state is handled as a deletion on the
// handheld.
void Merger::Matched(bool) {
  const int day = rq_.dayIndex, row = rq_.row;
  auto& texts = im_.HandheldText[static_cast<size_t>(e_)];
  const std::string entryText = texts[0];
  if (InStr(entryText, "..") >= 3 && !Starts(entryText, '.'))
    handheldPart_ = MergeMatchedNote(im_, rq_.recordTexts[1], static_cast<int16_t>(e_), g_.SlotNote(day, row));
  if (entryStatus_ >= 0 && entryStatus_ <= 2) {
    if (texts[0].empty()) {
      if (Num(day, row, kStatus) <= 999) handheld_link::MarkImageState(im_, e_, 4);
    } else {
      Num(day, row, kLinked) = 1;
      Num(day, row, kEntry) = static_cast<int16_t>(e_);
      std::string built;
      int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row);
      BuildHandheldNote(parts_.Note(), d, r, built);
      if (InStr(texts[1], Chr(250)) == 0 || texts[1] != built) {
        handheld_link::SetImageNote(im_, e_, built);
        // The text already carries the note typed behind "..": it is written once.
        std::string text = texts[0];
        if (!handheldPart_.empty() && InStr(text, ".." + handheldPart_) == 0) text += ".." + handheldPart_;
        UpdateEntryRow(e_, text, texts[1]);
      }
    }
    // Equal rows do not mean equal times, so the slot takes over the entry's exact time.
    Num(day, row, kTime) = N(e_)[kImageTime];
    rq_.resultWord = kMergeBothDone;
    return;
  }
  // Deleted on the handheld.
  if (NextAtRecordSlot()) {
    const int next = N(e_)[kImageNext];
    // The following entry carries the same appointment, so just this entry is finished and the
    // record waits for the next step.
    if (UCase(Text(next)) == UCase(rq_.recordTexts[0]) ||
        (Num(day, row, kStatus) > 999 && Text(next) == kVacationText)) {
      rq_.resultWord = kMergeEntryDone;
      return;
    }
  }
  const int eday = N(e_)[kImageDay] + rq_.gridOffset;
  if (Reconciling()) {
    rq_.resultWord = WriteBack(eday, entryRow_) ? kMergeNewEntry : kMergeBothDone;
    return;
  }
  rq_.resultWord = MarkMissing(2, eday, entryRow_) ? kMergeBothDone : kMergeRecordDone;
}

void Merger::SameSlotOtherName() {
  const int day = rq_.dayIndex, row = rq_.row;
  auto& texts = im_.HandheldText[static_cast<size_t>(e_)];
  // A copy, because WriteBack may change the image text while the original is still needed below.
  const std::string entryText = texts[0];
  const int16_t entryTime = N(e_)[kImageTime];
  // a. Two handheld entries in this slot, the later one being the record's.
  const int16_t kept = Num(day, row, kTime);
  Num(day, row, kTime) = entryTime;
  const int next = N(e_)[kImageNext];
  // With the slot at 1415 and entries at 1400 and 1415 in one row, the record belongs to the
  // second: the first is reported and passed over, and the slot gets back its 1415, which was
  // overwritten above.
  if (entryTime < kept && next >= 0 && Exists(next) && N(next)[kImageTime] == kept &&
      N(next)[kImageMonth] == N(e_)[kImageMonth] && N(next)[kImageDay] == N(e_)[kImageDay] && !Text(next).empty() &&
      !Starts(Text(next), '>')) {
    if (!entryText.empty() && !Starts(entryText, '>')) Notice(e_);
    Num(day, row, kTime) = kept;
    rq_.resultWord = kMergeEntryDone;
    return;
  }
  // b. A vacation slot that is a vacation on the handheld too.
  if (Num(day, row, kStatus) > 999 && entryText == kVacationText && entryStatus_ < 4) {
    Num(day, row, kLinked) = 1;
    Num(day, row, kEntry) = static_cast<int16_t>(e_);
    Num(day, row, kVisit) = NegAbs(Num(day, row, kVisit));
    Num(day, row, kTime) = entryTime;
    rq_.resultWord = kMergeBothDone;
    return;
  }
  if (entryStatus_ >= 0 && entryStatus_ <= 2) {
    // c. The text was changed on the handheld.
    EntryTakeOver t = TakeOverChangedEntry(entryText, texts[1]);
    calendar_data::SetSlotTexts(g_, day, row, WithoutLineBreaks(t.slotText), WithoutLineBreaks(t.slotNote));
    handheld_link::SetImageNote(im_, e_, t.entryNote);
    // Has to come before ReplaceChangedText puts the whole entry text into the slot: WriteBack
    // appends the ".." part itself, and "SMITH..CALL" would become "SMITH..CALL..call".
    if (!t.handheldPart.empty() || t.notePos >= 3) WriteBack(day, row);
    if (Reconciling()) {
      WriteBack(day, row);
    } else if (entryText.empty() || entryText == kVacationText) {
      MarkMissing(3, day, row);
    } else {
      int16_t status = Num(day, row, kStatus);
      ReplaceChangedText(entryText, t, status);
      Num(day, row, kStatus) = status;
      calendar_data::SetSlotText(g_, day, row, WithoutLineBreaks(t.slotText));
      handheld_link::SetImageNote(im_, e_, t.entryNote);
      Num(day, row, kVisit) = NegAbs(Num(day, row, kVisit));
    }
    Num(day, row, kTime) = entryTime;
    Num(day, row, kLinked) = 1;
    Num(day, row, kEntry) = static_cast<int16_t>(e_);
    if (entryText == kVacationText) {
      // The lower three digits survive under the vacation mark: 93 becomes 1093, and 1004 stays
      // 1004.
      Num(day, row, kStatus) = static_cast<int16_t>(Num(day, row, kStatus) % 1000 + 1000);
      Num(day, row, kVisit) = -1;
    }
    rq_.resultWord = kMergeBothDone;
    return;
  }
  // d. Deleted on the handheld.
  if (NextAtRecordSlot()) {
    rq_.resultWord = kMergeEntryDone;
    return;
  }
  if (Reconciling()) {
    rq_.resultWord = WriteBack(day, row) ? kMergeNewEntry : kMergeBothDone;
    return;
  }
  rq_.resultWord = MarkMissing(4, day, row) ? kMergeBothDone : kMergeRecordDone;
}

// The entry lies before the record, so the calendar has no record for it yet and it is taken into
// its own slot. All paths answer kMergeEntryDone, so the record is still open for the next entry.
void Merger::EntryEarlier() {
  rq_.resultWord = kMergeEntryDone;
  if (entryStatus_ < 0 || entryStatus_ > 2) return;
  auto& texts = im_.HandheldText[static_cast<size_t>(e_)];
  const std::string entryText = texts[0];
  const int prev = N(e_)[kImagePrev];
  // If the previous entry shares this slot, an empty or ">" entry must not displace it, and a "."
  // entry gives way to an ordinary one.
  if (prev >= 0 && Exists(prev) && N(prev)[kImageMonth] == N(e_)[kImageMonth] &&
      N(prev)[kImageDay] == N(e_)[kImageDay] && RowOf(N(prev)[kImageTime]) == entryRow_) {
    if (entryText.empty() || Starts(entryText, '>')) return;
    if (Starts(entryText, '.') && !Starts(Text(prev), '.') && !Starts(Text(prev), '>')) return;
  }
  const int day = N(e_)[kImageDay] + rq_.gridOffset, row = entryRow_;
  if (!InGrid(day, row)) return;
  // A slot this load already filled from another new handheld entry keeps it; only an
  // entry that stands in for none ("." or ">") gives way to an ordinary one.
  const std::string& held = g_.SlotText(day, row);
  const int16_t heldEntry = Num(day, row, kEntry);
  if (Num(day, row, kLinked) == 1 && heldEntry >= 0 && heldEntry != e_ && Num(day, row, kVisit) < 0 &&
      !held.empty() && !Starts(held, '.') && !Starts(held, '>')) {
    if (!entryText.empty() && !Starts(entryText, '>')) Notice(e_);
    return;
  }
  EntryTakeOver t = InsertHandheldEntry(entryText, texts[1]);
  calendar_data::SetSlotTexts(g_, day, row, WithoutLineBreaks(t.slotText), WithoutLineBreaks(t.slotNote));
  handheld_link::SetImageNote(im_, e_, t.entryNote);
  if (!t.handheldPart.empty() || t.notePos >= 3) {
    // With the link set first, WriteBack updates this entry in place and does not reach its
    // new-entry branch.
    if (Num(day, row, kEntry) < 0) {
      Num(day, row, kEntry) = static_cast<int16_t>(e_);
      Num(day, row, kLinked) = 1;
    }
    WriteBack(day, row);
    rq_.resultWord = kMergeEntryDone;
  }
  Num(day, row, kTime) = N(e_)[kImageTime];
  Num(day, row, kLinked) = 1;
  // The negative visit number marks the slot as filled by the merge; the test above reads it when
  // another entry comes to the same slot.
  Num(day, row, kVisit) = -1;
  Num(day, row, kEntry) = static_cast<int16_t>(e_);
  // Clears marks such as 93 and 94, and a vacation status as well, so the vacation is set after
  // this line.
  if (Num(day, row, kStatus) > 90) Num(day, row, kStatus) = 4;
  if (entryText == kVacationText) calendar_data::MarkSlotVacation(g_, day, row);
}

// The handheld has nothing at the record's slot and its entry lies further on, so the record alone
// is done. Empty, vacation, ">" and procedure 99 slots are left as they are. If only
// ReconcilePending is set, the slot is neither written nor marked.
void Merger::EntryLater() {
  const int day = rq_.dayIndex, row = rq_.row;
  rq_.resultWord = kMergeRecordDone;
  const std::string& text = g_.SlotText(day, row);
  if (Num(day, row, kStatus) < 1000 && !text.empty() && !Starts(text, '>') && Num(day, row, kProcedure) != 99) {
    if (Reconciling()) {
      if (rq_.syncState == 4) WriteBack(day, row);
      rq_.resultWord = kMergeRecordDone;
    } else {
      MarkMissing(5, day, row);
    }
  }
}

// With SyncMode 0 the request comes back untouched, resultWord included.
void Merger::Run() {
  if (parts_.sync.SyncMode == 0) return;
  SetPosition();
  bool pushed = false;
  if (rq_.syncState == 2) {
    PushRecord();
    pushed = true;
  } else if (rq_.syncState <= 0) {
    rq_.resultWord = kMergeRecordDone;
    return;
  } else {
    // No current entry is read as the next free number.
    if (rq_.entry < 0) rq_.entry = static_cast<int16_t>(im_.HandheldLastEntry + 1);
    const int head = rq_.chainHead;
    // The chain counts as ended once the entry leaves the month and year of the head, lies outside
    // the tables, or no head is given.
    if (!(head >= 0 && rq_.chainState != -1 && N(rq_.entry)[kImageMonth] == N(head)[kImageMonth] &&
          N(rq_.entry)[kImageYear] == N(head)[kImageYear] && Exists(rq_.entry)))
      rq_.chainState = -1;
    e_ = rq_.entry;
    if (rq_.chainState == -1) {
      ChainExhausted();
    } else {
      const auto& n = N(e_);
      entryRow_ = RowOf(n[kImageTime]);
      if (entryRow_ < 0) entryRow_ = 0;
      entryStatus_ = n[kImageState];
      std::string name;
      int notePos = 0;
      HandheldNamePart(Text(e_), name, notePos);
      name = UCase(base::RTrim(name));
      const int eday = n[kImageDay];
      const bool match = UCase(rq_.recordTexts[0]) == name && eday == recordDay_ && entryRow_ == rq_.row;
      if (match) {
        Matched(true);
      } else if (eday == recordDay_ && entryRow_ == rq_.row) {
        if (n[kImageYear] == loadYear2_)
          SameSlotOtherName();
        else
          rq_.resultWord = kMergeRecordDone;
      } else if (eday < recordDay_ || (eday == recordDay_ && entryRow_ < rq_.row)) {
        EntryEarlier();
      } else {
        EntryLater();
      }
    }
  }
  // HandheldLastEntry is read afresh, as a write in this step may have raised it. If the entry now
  // has a predecessor in the chain, the caller gets back the entry it passed in.
  if ((rq_.entry == im_.HandheldLastEntry + 1 || pushed) && Exists(rq_.entry) && N(rq_.entry)[kImagePrev] > -1)
    rq_.entry = given_;
}

}  // namespace

// A new Merger each time: what has to last between steps must be in the request, the merge state,
// the grid or the image.
void MergeHandheldMonth(const WriteBackParts& parts, MergeState& merge, MergeRequest& request) {
  Merger merger(parts, merge, request);
  merger.Run();
}

}  // namespace handheld_merge
