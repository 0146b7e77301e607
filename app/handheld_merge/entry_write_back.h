// Writing calendar slots to the handheld: every change of a slot while the link is on goes at
// once into the slot's handheld image entry and, with the handheld link (SyncMode 1), into
// its dDATEBOOK row through the hidden data form; and a slot can be tied again to the image
// entry at its date and time.
//
// A write is all or nothing: the datebook row is committed first, and only then do the slot,
// the image and HandheldLastEntry change. A failing row leaves all of them as they were and
// sets FileError. A full image never overwrites a live appointment's row: a dead entry is
// reused first, else the image grows; once no 16-bit entry number is left the slot stays in
// the calendar only, and the user is told once a run.
#pragma once

#include <cstdint>
#include <string>

#include "handheld_merge/write_back_parts.h"

namespace handheld_merge {

// Link mode of a write that follows LinkSlotToHandheldEntry: the image entry is not read
// back from the row, and is threaded into the list only when it is the newest entry.
inline constexpr int16_t kJustLinked = -2;

// Writes slot (day, row) of the grid (monthSel 4: the other-month tables, whose month is
// LoadMonth of LoadYear; else the main grid) to the handheld. entry: the slot's image entry,
// or -1 for a new one; on return the entry written (the chain may name another entry that
// stands at the same date and time). linkMode: kJustLinked or 0. `text` is not read: the
// slot's own text is written. Nothing happens while SyncMode is 0, for a slot outside the
// months the image covers (MonthsBack before to MonthsAhead after today's month), or for an
// entry argument outside -1 .. HandheldLastEntry + 1.
void WriteHandheldEntry(const WriteBackParts& parts, std::string& text, int16_t& day, int16_t& row, int16_t& entry,
                        int16_t& monthSel, int16_t& linkMode);

// Ties slot (dayIndex, row) of the main grid to the image entry at its date and time, or
// writes it as a new entry when there is none: the entry then carries the slot's date, time,
// texts and status 2 (a row added in this call keeps "1"), and the slot is flagged and
// linked. month, day, year (two digits) come back as the slot's date; entry as the linked
// entry (-1 none); mode as the link mode for the caller's next WriteHandheldEntry (0 after a
// new entry, else kJustLinked); current as HandheldCurrentEntry after the call. Returns at
// once while SyncMode is 0.
void LinkSlotToHandheldEntry(const WriteBackParts& parts, int16_t& month, int16_t& day, int16_t& year,
                             int16_t& dayIndex, int16_t& row, int16_t& entry, int16_t& mode, int16_t& current);

// The message of a slot that no image entry could be found for.
extern const char* const kImageFullMessage;

}  // namespace handheld_merge
