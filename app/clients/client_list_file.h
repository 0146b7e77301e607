// The client list file DataFolder + ClientTerm + "s.lst" and its loading into the sorted
// combo cboClients and the arrays ListEntries, ListFiles and ListLastNames.
//
// The file holds two lines per entry, the list line and the file name, plain or scrambled
// line by line; no header, no count, no end marker.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "frame/settings.h"

namespace frame {
struct FrameState;
}

namespace handheld_link {
struct SyncState;
struct HandheldForms;
}  // namespace handheld_link
namespace record_editor {
struct EditorState;
}
namespace statements {
struct StatementState;
}

namespace clients {
struct ClientList;
struct ClientRecordState;

// What loading the list file works on: the list, frame's state (settings, screen, notices)
// and, for taking back the handheld's address book changes, the link's state (only read),
// the hidden data forms and the client's file (record, edit lines and statement state), into
// which a changed phone number is saved.
struct ListLoadParts {
  frame::FrameState& frame;
  ClientList& list;
  const handheld_link::SyncState& sync;
  ClientRecordState& record;
  record_editor::EditorState& editor;
  statements::StatementState& statement;
  handheld_link::HandheldForms& forms;
};
}  // namespace clients

namespace clients {

// Code of the demonstration's sample client; the demonstration script types the same code.
extern const char* const kDemoSampleCode;

// DataFolder + ClientTerm + "s.lst".
std::string ClientListPath(const frame::Settings& settings);

// The combo item of a list line and file name: the line, "=", the file name; with one
// leading blank (and the line's own leading blanks dropped) unless the line begins with "@".
std::string MakeComboItem(const std::string& listLine, const std::string& fileName);

// Position (1-based) of the "=" that ends the list line in a combo item: the last one, since
// names may hold "=" but file names the program makes never do; 0 when there is none.
size_t ComboItemSeparator(const std::string& item);

// Stores list line and file name as entry i of the arrays: the last name ends at the line's
// first comma, else its first blank; a line with neither gets a comma appended.
void StoreListEntry(ClientList& l, int i, std::string listLine, std::string fileName);

// Rebuilds ListEntries, ListFiles and ListLastNames 1..ListCount from cboClients, so that
// entry i is item i - 1 (read without its leading blanks): the list line is the text before
// the last "=", as the list file reader has it (the whole text when there is none, the file
// name then empty), the file name the text after it, the last name the text before the first comma,
// else the first blank (the whole text when it has neither). Elements above ListCount are
// left as they are.
void RebuildListArrays(ClientList& list);

// Reads the list file at `path` (found whatever its letter case) into cboClients and the
// arrays, replacing what they held. A file that is missing or cannot be read gives an empty
// list and no message; reading errors keep the entries read so far.
//
// Every line is unscrambled by itself, so plain and scrambled lines may mix. A list whose
// lines do not unscramble to text (scrambled in another way) is reported and marked
// ListUndecodable, so that it is never saved over. Insurers' list lines ("@" first) are upper-cased, file names always.
// An empty line in place of a list line is passed over, so the entries after it are kept; a
// list line at the very end without its file-name line is dropped. When the file holds more
// entries than ListCapacity the user is told and ListTruncated is set, so that the shortened
// list is never saved over the longer file.
//
// When the demonstration runs, the sample client's file is set aside as kDemoSampleCode +
// "~.pat" and its entry's file name follows.
void LoadClientList(const ListLoadParts& parts, const std::string& path);
// Reads the list file at `path` into `into` as LoadClientList reads it; the list in memory
// (parts.list) stays as it was.
void LoadClientListApart(const ListLoadParts& parts, const std::string& path, ClientList& into);
// The same for the lines of a list already read (a copy from a backup, a test), into `list`;
// its notices go through frame's state.
void LoadClientListLines(frame::FrameState& st, ClientList& list, const std::vector<std::string>& lines);
// The same for a list file's bytes, its lines ended as ReadTextLines ends them.
// How the combo takes the items of a list just read: in place of all it held, or, for a list
// read after the week was shown, added to the combo as it stands, its text, selection and
// cursor kept.
enum class ComboFill { kReplace, kKeepShown };
void LoadClientListBytes(frame::FrameState& st, ClientList& list, std::string_view bytes,
                         ComboFill fill = ComboFill::kReplace);
// Whether the list's load still waits for the week's first paint, and the load itself, run
// before anything reads the list; nothing when the list in memory is the file's.
bool ListLoadPending(const ClientList& list);
void LoadPendingList(ClientList& list);
// Whether a list file's bytes hold at least one entry (a line and the file name after it).
bool ListBytesHoldEntries(std::string_view bytes);

}  // namespace clients
