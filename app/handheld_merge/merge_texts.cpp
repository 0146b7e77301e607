/*
 * Cuts handheld entry texts at the first ".." and rebuilds slot and entry notes around mark
 * characters: chr(250) stands between the head and tail of a note, chr(240) before a part typed on
 * the handheld, and AfterNoteMark drops what comes up to chr(233). Positions count from 1, and 0
 * means not found. Results go back to the merge as strings; MergeMatchedNote alone also sets a
 * note in the image. ReplaceChangedText alters what TakeOverChangedEntry returned, so it has to
 * run after it.
 */
#include "handheld_merge/merge_texts.h"

#include "base/text.h"
#include "base/slot_times.h"
#include "handheld_merge/entry_texts.h"
#include "handheld_link/handheld_image.h"

namespace handheld_merge {

namespace {

using base::Chr;
using base::InStr;
using base::Left;
using base::Mid;

const std::string& PartSeparator() {
  static const std::string s = Chr(240);
  return s;
}
bool Contains(const std::string& text, const std::string& part) { return InStr(text, part) != 0; }

// The note after its first chr(233) (the whole note without one), left-trimmed.
std::string AfterNoteMark(const std::string& note) {
  const int at = InStr(note, Chr(233));
  return base::LTrim(at != 0 ? Mid(note, at + 1) : note);
}

}  // namespace

// "SMITH..call" gives notePos 6 and the name "SMITH"; "A..x" gives notePos 2 with the whole text
// as name, so callers test for 3 or more before cutting.
void HandheldNamePart(const std::string& entryText, std::string& name, int& notePos) {
  notePos = Left(entryText, 1) == "." ? 0 : InStr(entryText, "..");
  name = notePos >= 3 ? Left(entryText, notePos - 1) : entryText;
}

// "JONES: abc..one..two" has its marks at 11 and 16 and becomes "JONES: abc..two". Each pass drops
// at least three characters, so the loop ends.
std::string CollapseDoubleDotParts(std::string note) {
  for (;;) {
    const int p = InStr(10, note, "..");
    if (p == 0) return note;
    const int q = InStr(p + 3, note, "..");
    if (q == 0) return note;
    note = Left(note, p - 1) + Mid(note, q);
  }
}

// The part goes right behind an existing separator, else behind chr(250) with a new separator,
// else the note is split and gets both marks. A part already in the entry note is not inserted
// again, but the collapsed note is still stored.
std::string MergeMatchedNote(handheld_link::HandheldImage& image, std::string& recordNote, int16_t entry,
                             std::string& slotNote) {
  recordNote = CollapseDoubleDotParts(recordNote);
  std::string part;
  SplitHandheldEntryText(image, part, entry);
  std::string note = recordNote;
  auto& texts = image.HandheldText[static_cast<size_t>(entry)];
  const int sep = InStr(note, Chr(250) + " ");
  const int at = InStr(sep + 2, note, PartSeparator());
  if (!part.empty() && Contains(texts[1], part)) part.clear();
  if (!part.empty()) {
    if (at > 0) {
      note = Left(note, at) + part + Mid(note, at + 1);
    } else if (sep > 0) {
      note = Left(note, sep + 1) + "  " + PartSeparator() + part + Mid(note, sep + 2);
    } else {
      std::string head, tail;
      base::SplitEntryNote(note, head, tail);
      note = head + " " + Chr(250) + "   " + PartSeparator() + part + tail;
    }
  }
  recordNote = note;
  slotNote = note;
  const int16_t state = image.HandheldNums[static_cast<size_t>(entry)][handheld_link::kImageState];
  // An emptied note holds no chr(250), which is what makes Merger::Matched build it anew and
  // update the row.
  handheld_link::SetImageNote(image, entry, state >= 0 && state <= 2 ? std::string() : note);
  return part;
}

// Here handheldPart keeps its dots: "Smith..call" gives "SMITH" and "..call". The search in the
// entry note therefore starts at the part's third character.
EntryTakeOver TakeOverChangedEntry(const std::string& entryText, const std::string& entryNote) {
  EntryTakeOver t;
  t.notePos = InStr(entryText, "..");
  if (t.notePos >= 3) {
    t.handheldPart = base::Trim(Mid(entryText, t.notePos, 50));
    t.slotText = base::UCase(Left(entryText, t.notePos - 1));
  } else {
    t.slotText = base::UCase(entryText);
  }
  if (!t.handheldPart.empty() && Contains(entryNote, Mid(t.handheldPart, 3))) t.handheldPart.clear();
  if (Contains(entryNote, Chr(250))) {
    const int at = InStr(entryNote, Chr(233));
    const std::string rest = base::LTrim(base::UCase(at != 0 ? Mid(entryNote, at + 1) : entryNote));
    std::string head, tail;
    base::SplitEntryNote(rest, head, tail);
    t.notePartSeparated = Contains(tail, PartSeparator());
    const std::string ps = t.notePartSeparated ? std::string() : PartSeparator();
    t.slotNote = head + " " + Chr(250) + "   " + ps + t.handheldPart + ": " + tail;
    t.entryNote = t.slotNote;
  } else {
    t.slotNote = t.slotText + ": " + AfterNoteMark(entryNote) + " " + Chr(250) + " " + t.handheldPart;
    t.entryNote = t.slotText + Chr(232) + t.slotNote;
  }
  return t;
}

void ReplaceChangedText(const std::string& entryText, EntryTakeOver& t, int16_t& status) {
  const std::string first = Left(t.slotText, 1);
  // The old slotText is copied before it is overwritten, as the entry note needs it. With status 4
  // the entry note of TakeOverChangedEntry stays.
  const std::string kept = t.slotText;
  t.slotText = base::UCase(entryText);
  if (!first.empty() && first != ">" && first != ".") {
    status = 94;
    t.entryNote = ">" + kept + Chr(141);
    const std::string ps = t.notePartSeparated ? std::string() : PartSeparator();
    if (!t.handheldPart.empty()) t.entryNote += " " + Chr(250) + "   " + ps + t.handheldPart;
  } else {
    status = 4;
  }
}

// Unlike in TakeOverChangedEntry the part loses its dots. If the note has a chr(250), the part
// goes into the entry note behind it and not into the slot note.
EntryTakeOver InsertHandheldEntry(const std::string& entryText, const std::string& entryNote) {
  EntryTakeOver t;
  t.slotText = base::UCase(entryText);
  t.entryNote = entryNote;
  const int sep = InStr(entryNote, Chr(250));
  t.notePos = InStr(entryText, "..");
  if (t.notePos >= 3) {
    t.handheldPart = sep == 0 ? Mid(entryText, t.notePos + 2, 50) : Mid(entryText, t.notePos + 2);
    t.slotText = base::UCase(Left(entryText, t.notePos - 1));
  }
  if (!t.handheldPart.empty() && Contains(entryNote, t.handheldPart)) t.handheldPart.clear();
  if (sep == 0) {
    t.slotNote = " " + Chr(250) + " " + t.handheldPart + "  " + AfterNoteMark(entryNote);
  } else {
    t.slotNote = " " + AfterNoteMark(entryNote);
    if (t.notePos >= 3) t.entryNote = Left(entryNote, sep + 1) + t.handheldPart + "   " + Mid(entryNote, sep + 2);
  }
  return t;
}

std::string DeletionMarkedNote(const std::string& slotNote, const std::string& slotText) {
  std::string head, tail;
  base::SplitEntryNote(slotNote, head, tail);
  // A tail that already carries the mark gets no second one, so repeated merges do not pile them
  // up.
  const std::string mark = Contains(tail, ">deleted: ") ? std::string() : ">deleted: " + slotText;
  return head + " " + Chr(250) + " " + mark + tail;
}

std::string MissingListEntry(const std::string& slotText, int month, int day, int16_t time) {
  int16_t t = time;
  return slotText + " on " + base::StrNum(month) + "/" + base::StrNumNoBlank(day) + " at " +
         base::HhmmToTimeText(t) + "; ";
}

std::string MultiEntryNotice(int16_t time, int month, int day, const std::string& entryText) {
  // StrNum brings its own leading blank, hence none after "the" and "on".
  return "Due to multiple entries at the" + base::StrNum(time) + " time slot, on" + base::StrNum(month) + "/" +
         base::StrNumNoBlank(day) + ", the handheld entry '" + entryText +
         "' will be ignored. (Press <CANCEL> if you don't want to see this type of message again.)";
}

}  // namespace handheld_merge
