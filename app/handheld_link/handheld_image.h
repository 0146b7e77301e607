// The handheld image: the program's own copy of the handheld user's datebook appointments, as
// they stand in dDATEBOOK of palmdate.mdb. The calendar never asks that table by date; it
// merges months, finds the entry of a slot and compares weeks through this copy. Each entry
// remembers the position of its row in the datebook recordset, so that a change goes straight
// back to that row through the hidden data form.
//
// Entries sit in parallel tables indexed by the entry number (signed 16-bit): the numbers in
// HandheldNums, the texts in HandheldText and the row position in HandheldRecordPos (32-bit,
// as a datebook of all users may hold more rows than a 16-bit number counts). A date-ordered
// doubly linked list runs through the entries; HandheldChainHead gives for each month of three
// years the first live entry of that month in the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace handheld_link {

// Columns of HandheldNums.
inline constexpr int kImageMonth = 0;    // month 1..12
inline constexpr int kImageDay = 1;      // day of the month
inline constexpr int kImageYear = 2;     // year modulo 100
inline constexpr int kImageTime = 3;     // start time hhmm, 24-hour clock
inline constexpr int kImageDateKey = 5;  // ImageDateKey; -1 for an entry loaded dead
inline constexpr int kImageState = 6;    // the row's Status: 1 added, 2 changed, 4 deleted
inline constexpr int kImageKind = kImageState;  // the older name of the state column
inline constexpr int kImagePrev = 7;     // previous entry in the list; -1 for the first
inline constexpr int kImageNext = 8;     // next entry in the list; -2 after the last
// Column 4 of the table is not used: the row position is HandheldRecordPos.

inline constexpr int16_t kNoEntry = -1;     // no entry; also "no previous entry"
inline constexpr int16_t kEndOfList = -2;   // after the last entry; a chain head of an empty month
inline constexpr int16_t kDeadState = 4;    // from this state on an entry is dead
inline constexpr int kImageMargin = 500;    // entries beyond the capacity that the tables hold
inline constexpr int kLargestEntry = 32766;  // entry numbers stay signed 16-bit

using ImageNums = std::array<int16_t, 9>;
using ChainTable = std::array<std::array<int16_t, 3>, 13>;  // [month 0..12][year slot 0..2]

// A chain table with every month empty.
ChainTable EmptyChains();

struct HandheldImage {
  std::vector<ImageNums> HandheldNums;                   // [entry][column]
  std::vector<std::array<std::string, 2>> HandheldText;  // [entry][0 ImageText, 1 ImageNote]
  std::vector<int32_t> HandheldRecordPos;                // [entry] ImageRecordPos, 0 = first row
  std::vector<int16_t> HandheldEntryLink;                // the load's sort order
  ChainTable HandheldChainHead = EmptyChains();          // first live entry of a month; -2 none
  ChainTable HandheldChainTail{};                        // the month loader's merge state per month
  int16_t HandheldCapacity = 0;      // N: a load creates at most N entries
  int16_t HandheldLastEntry = -1;    // highest entry in use; -1 none
  int16_t HandheldEntryCount = -1;   // what the latest load gave HandheldLastEntry
  int16_t HandheldCurrentEntry = 0;  // the front of the list, reused first when the image is full
  int16_t HandheldBaseYear = 0;      // two-digit year of the week shown
  int16_t HandheldBaseYear2 = 0;     // two-digit current year: the origin of the year slots
  int16_t HandheldMonthChecked = 0;  // 1: the month loader hands no record to the merge
};

// Creates the tables for `capacity` entries (indexes 0..capacity + 500, all numbers 0, all
// texts empty), every chain head -2, every chain tail 0, no entry in use. The base years are
// kept. False (and the image unchanged) when the capacity is negative or its margin would
// pass the largest 16-bit entry number.
bool CreateHandheldImage(HandheldImage& image, int capacity);
// No image: the tables empty, the chains empty, no entry in use.
void ClearHandheldImage(HandheldImage& image);
// Puts an entry at HandheldLastEntry + 1 (growing the tables when the margin is used up),
// raises HandheldLastEntry and returns the new number; the list links are the caller's.
// -1 when no 16-bit entry number is left.
int16_t AddImageEntry(HandheldImage& image, const ImageNums& nums, const std::string& text, const std::string& note,
                      int32_t recordPos = -1);

// month × 31 + day + (year mod 50) × 410: grows with the date within each run of 50 years.
// The year may have two or four digits.
int16_t ImageDateKey(int month, int day, int year);
// The year slot of a two-digit year: 0 the year before HandheldBaseYear2, 1 that year, 2 the
// year after; any other value is outside the month chains.
int YearSlot(const HandheldImage& image, int year2);
bool IsDead(const HandheldImage& image, int entry);

// The entry's date (two-digit year) and start time, with the date key that goes with them.
void DateImageEntry(ImageNums& nums, int month, int day, int year2, int time);
// The text and note of entry e.
void SetImageTexts(HandheldImage& image, int e, const std::string& text, const std::string& note);
// The text of entry e alone; its note stays.
void SetImageText(HandheldImage& image, int e, const std::string& text);
// The note of entry e alone; its text stays.
void SetImageNote(HandheldImage& image, int e, const std::string& note);
// The text and note of entry e where it has none; a text or note it has stays.
void FillEmptyImageTexts(HandheldImage& image, int e, const std::string& text, const std::string& note);
// The text, note and start time of entry e, as its slot now shows them.
void UpdateImageEntry(HandheldImage& image, int e, const std::string& text, const std::string& note, int16_t time);
// The row's Status of entry e: 1 added, 2 changed, 4 deleted.
void MarkImageState(HandheldImage& image, int e, int16_t state);
// Entry e's appointment left its slot: its text becomes the vacated marker ">" and the entry
// counts as changed.
void VacateImageEntry(HandheldImage& image, int e);
// Entry e's row stands at `position` of the datebook recordset.
void PlaceImageEntry(HandheldImage& image, int e, int32_t position);
// Entry e is the list's front.
void MakeFront(HandheldImage& image, int e);
// When entry `from` is the list's front, entry `to` becomes it.
void PassFront(HandheldImage& image, int from, int to);
// Entry e marked dead and taken out of the date-ordered list: its neighbours are joined (its
// own links become -3), the month's chain head and the list's front move on to the next live
// entry; an entry alone in the list stays its front, dead.
void UnlinkDeadEntry(HandheldImage& image, int16_t e);

// Checks the image's invariants: the tables agree in size and hold every entry in use; the
// list is doubly linked from its front to an end of -2 without a loop; its live entries
// follow each other by date key and then time and carry the key of their date; each chain
// head lies in the list in its month and year slot with no live entry of that month before
// it, and is -2 exactly when the list holds no live entry of that month. `afterLoad` adds what only a fresh load
// promises: every live entry is linked, a dead entry other than the front is not.
// Returns the first broken invariant, empty when all hold.
std::string CheckHandheldImage(const HandheldImage& image, bool afterLoad = false);

// Threads entry e into the list just before the head of the chain of `month` in year slot
// `slot`, an entry in use other than e, and makes e that chain's head: e takes the head's
// place after the head's previous entry, or, when the head has none, becomes the list's
// front if the head was it. e's own links are set here.
void ThreadBeforeHead(HandheldImage& image, int month, int slot, int16_t e);

}  // namespace handheld_link
