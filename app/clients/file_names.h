// The file names of list entries: the stem of each entry's client file DataFolder + name +
// ".pat" and notes file NotesFolder + name + ".not". Making one unique by numbering it,
// following a changed code on disk, and moving an entry's files aside under archive names.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
struct ViewerState;
}  // namespace frame

namespace clients {

struct ClientList;

// The number a text carries and the text before it: the scan stops at the first comma or
// the first digit 1..9; the number is the value of the digits that begin the (at most) four
// characters from there (0 when the scan stopped at a comma or found no digit); the stem is
// the text before that position (the whole text when nothing stopped the scan).
void NumberOfText(const std::string& text, int& number, std::string& stem);

// Numbers ListFiles(index) until no other entry has the same file name, keeping the entry's
// shown file part in step; may cut ListLastNames(index) at its comma. Other entries are never
// changed. When the numbering runs out (it would only repeat names already tried, or would put
// a character into the name that a file name cannot hold) the user is told, the entry is put
// back as it was and the result is false.
bool MakeUniqueFileNames(frame::FrameState& st, ClientList& list, int16_t& index);

// Gives entry `index` the first file name of the form stem + number (1, 2, ...) that no other
// entry has, the stem being its file name without trailing digits, cut so that the name keeps
// 8 characters. For a list whose names were made afresh, where MakeUniqueFileNames ran out.
// False (the name unchanged) only when no such name is free.
bool NumberFileNameApart(ClientList& list, int16_t index);

// After the code of entry `index` was edited (its file name was oldName): makes the new file
// name unique and renames the client file and the notes file. A rename never replaces an
// existing file. When the client file cannot be renamed the user chooses between going on
// (the entry keeps the new name, and a file already holding it is moved aside) and going
// back (the entry gets its old name, text and last name back).
void RenameClientFiles(frame::FrameState& st, ClientList& list, std::string& oldName, int16_t& index);

// Moves entry i's client file and notes file aside as DataFolder + base + c + ".pbk" and
// NotesFolder + base + c + ".nbk" (c the first free suffix from "0" to "Z") and records the
// archive names in the viewer's BackupList. base comes back empty when the entry has no client file or its
// name line is empty, and as a single blank when the file exists but no archive name was free
// (FileError 27; the file is left where it is and must not be written over).
void RetireClientFiles(frame::FrameState& st, ClientList& list, int16_t& index, std::string& base);

// The archive base made from a name line ("Smith, John A" -> "Smith-J").
std::string ArchiveBaseOf(const std::string& nameLine);

// Appends `name` and chr(200) to the viewer's BackupList unless it holds that name (any letter case).
void AddToBackupList(frame::ViewerState& viewer, const std::string& name);

}  // namespace clients
