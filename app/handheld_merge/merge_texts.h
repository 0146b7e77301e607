// The text rules of the month merge: how a name is cut from a handheld entry text, how a note
// typed on the handheld (after "..") joins the calendar note, how the notes of changed and new
// entries are built, the mark left in the note of an appointment deleted on the handheld, the
// line of the list of appointments missing there, and the multiple-entries notice. Plain
// string work on Windows-1252 texts; the merge decides where the results go.
#pragma once

#include <cstdint>
#include <string>

namespace handheld_link {
struct HandheldImage;
}

namespace handheld_merge {

// The name of an entry text and the position (1-based) of its note part: 0 for a text that
// begins with "."; else the first "..". The name is the text before the ".." when that lies
// at position 3 or later, else the whole text.
void HandheldNamePart(const std::string& entryText, std::string& name, int& notePos);

// Everything from the first ".." at or after position 10 up to the last ".." goes: the last
// ".." part stays.
std::string CollapseDoubleDotParts(std::string note);

// A matched entry whose text carries a note part: the record note (collapsed) takes the
// handheld part once, behind the part separator; the record note, the slot note and the entry
// note all become the merged note (the entry note empty instead for an entry of state 0 to 2,
// so that the merge writes it anew). Returns the handheld part (empty when the entry note
// already held it).
std::string MergeMatchedNote(handheld_link::HandheldImage& image, std::string& recordNote, int16_t entry,
                             std::string& slotNote);

// What a changed or new entry gives the slot.
struct EntryTakeOver {
  std::string slotText, slotNote, entryNote, handheldPart;
  int notePos = 0;
  bool notePartSeparated = false;  // the note part taken over already held the part separator
};

// An entry of the same slot whose text was changed on the handheld.
EntryTakeOver TakeOverChangedEntry(const std::string& entryText, const std::string& entryNote);

// After TakeOverChangedEntry, for an entry text that is neither empty nor "vacation": the slot
// takes the whole entry text; an appointment the slot held (not ">" nor "." first) is kept in
// the entry note behind ">" and chr(141), status 94; otherwise status 4.
void ReplaceChangedText(const std::string& entryText, EntryTakeOver& t, int16_t& status);

// A handheld entry new to the calendar.
EntryTakeOver InsertHandheldEntry(const std::string& entryText, const std::string& entryNote);

// The slot note with the deleted appointment's text behind ">deleted: ", once.
std::string DeletionMarkedNote(const std::string& slotNote, const std::string& slotText);

// "SMITH on  3/14 at 2:00pm; ".
std::string MissingListEntry(const std::string& slotText, int month, int day, int16_t time);

// The notice of a second handheld entry at one slot.
std::string MultiEntryNotice(int16_t time, int month, int day, const std::string& entryText);

}  // namespace handheld_merge
