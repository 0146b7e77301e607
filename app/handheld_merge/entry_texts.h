// The text protocol between a calendar slot and its handheld datebook entry. The entry's
// `Text` is the slot's entry text; its `Note` is built here: a header the handheld user reads
// (procedure, visit number, the client's information), eight line feeds that push the slot's
// own note below the header on the handheld screen, chr(233), then the slot note. A note
// typed on the handheld behind ".." in the entry text is split back out here as well.
#pragma once

#include <cstdint>
#include <string>

namespace handheld_link {
struct HandheldImage;
}

namespace handheld_merge {

struct NoteParts;

// The eight line feeds and chr(233) that end a built header; what follows is the slot note.
const std::string& HandheldNoteMark();

// The note of the slot (grid day index, row), from the other-month tables while LoadMode is
// 4: the slot note alone for an entry text beginning with "."; otherwise "Procedure: <text>, "
// (when the procedure gives a text of 3 characters or more), " Visit #" and the visit number
// in numeric print form, ": ", the client information of the client's list line, the mark
// and the slot note. Nothing else is changed.
void BuildHandheldNote(const NoteParts& parts, int16_t& day, int16_t& row, std::string& note);

// The note of a slot whose status code is 1000 or more (a vacation day): the entry text, the
// mark, the slot note. Its entry's Text is kVacationText.
std::string BuildVacationNote(const std::string& entryText, const std::string& slotNote);
inline constexpr const char* kVacationText = "vacation";

// The client information of a list line: what lies after its second comma up to the first
// "@" (when that comes before the first "\") or the first "\"; empty for a line without "\".
std::string ClientInformation(const std::string& listLine);

// The note part of the entry text of image entry `entry`: what follows its first "..",
// nothing for a text beginning with ">" or ".". Of several parts behind ".." only the part
// before the first ".." from the note's 8th character on and the last part stay, and the
// image's entry text is rewritten to match; otherwise the image is left alone.
void SplitHandheldEntryText(handheld_link::HandheldImage& image, std::string& note, int16_t& entry);

}  // namespace handheld_merge
