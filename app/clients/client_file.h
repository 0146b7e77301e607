// Reading the client and insurer files DataFolder + code + ".pat".
//
// A full record has 189 lines: line n (1..188) is record element n and line 189 is element
// 0, the File Edit Screen's line list. Shorter files are legal (header files, damaged files)
// and the older layout has 111 lines, its last line being element 0. Every line is
// unscrambled by itself (plain lines come through unchanged), so a file may mix both. A file
// whose name lines do not unscramble to text is reported and marked in UndecodableFiles.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace frame {
struct FrameState;
struct Screen;
}  // namespace frame
namespace record_editor {
struct EditorState;
}

namespace clients {

struct ClientList;
struct ClientRecordState;

// How often a read that finds the disk not ready is tried again before it is reported.
constexpr int kDiskNotReadyRetries = 5;

// Reads the file of the list's CurrentClientFile in the data folder into the record's ClientLines
// (frame's state gives the data folder, the settings, the screen and FileError; the editor's
// FileEditMode tells the quick mode).
//   result      always 0
//   spare       not used
//   status      0 = read to the end; 185 = stopped early (the record editor's quick mode
//               after line 15, an insurer file after line 19)
//   lineCount   where reading ended: n + 1 for a file of n lines up to 132 (but 111 for the
//               older 111-line layout), n for 133..188 lines, 189 for 189 lines and more,
//               16 or 20 after an early stop
//   text1       set to "" and text2 set to "," (the statement engine's two texts)
// Elements the read does not fill are empty afterwards, whatever the record held before.
// After a read to the end, empty elements 111..116 take the default fees of settings lines
// 59..64. A file that cannot be read sets FileError to 1 and is reported; the record is then
// empty.
void ReadClientFile(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                    const record_editor::EditorState& editor, int16_t& result, int16_t& spare, int16_t& status,
                    int16_t& lineCount, std::string& text1, std::string& text2);

// ReadClientFile of CurrentClientFile at `found`, the path FindFileNoCase gave for it, so
// that a caller that checked the file is there does not look its name up again.
void ReadFoundClientFile(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                         const record_editor::EditorState& editor, const std::string& found, int16_t& status,
                         int16_t& lineCount, std::string& text1, std::string& text2);

// The same, with the file's lines coming from `load` (which reports errors as the file
// layer does). ReadClientFile calls it with a reader of the real file.
using ClientFileLoader = std::function<platform::IoStatus(std::vector<std::string>& lines)>;
void ReadClientFileFrom(frame::FrameState& st, const ClientList& clientList, ClientRecordState& record,
                        const record_editor::EditorState& editor, const ClientFileLoader& load, int16_t& result,
                        int16_t& spare, int16_t& status, int16_t& lineCount, std::string& text1, std::string& text2);

// Checks the name lines (1 and 14) of the lines just read from CurrentClientFile: a file
// whose name lines do not unscramble to text is reported once on `screen` and remembered in
// the record's UndecodableFiles, so that no save writes the garbage back over it.
void CheckNameLines(frame::Screen& screen, const ClientList& clientList, ClientRecordState& record,
                    const std::vector<std::string>& lines);

// Fills empty elements 111..116 of `lines` from settings lines 59..64: the text after the
// first "@", without a "$" right after it; a settings line without "@" leaves it empty.
void FillEmptyUserFees(const std::vector<std::string>& userData, std::vector<std::string>& lines);
// The default fee text of one settings line ("" when it has no "@").
std::string DefaultFeeOf(const std::string& settingsLine);

// Looks `code` up among the file names of the list (code comes back upper-cased) and returns
// lines 1..3 of that entry's file; lines 4..13 go to ClientAddressLines 4..13. A code that is
// not listed gives the current record's line 29 as the name and empty street and city. A
// listed file that cannot be opened is reported and leaves the three outputs as they were.
void ReadMailingAddress(frame::FrameState& st, ClientList& clientList, ClientRecordState& record, std::string& name,
                        std::string& street, std::string& cityStateZip, std::string& code);

}  // namespace clients
