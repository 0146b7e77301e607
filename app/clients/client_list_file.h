// The client list file DataFolder + ClientTerm + "s.lst" and its loading into the sorted
// combo cboClients and the arrays ListEntries, ListFiles and ListLastNames.
//
// The file holds two lines per entry, the list line and the file name, plain or scrambled
// line by line; no header, no count, no end marker.
#pragma once

#include <string>
#include <vector>

struct AppState;

namespace clients {

// Code of the demonstration's sample client; the demonstration script types the same code.
extern const char* const kDemoSampleCode;

// DataFolder + ClientTerm + "s.lst".
std::string ClientListPath(const AppState& st);

// The combo item of a list line and file name: the line, "=", the file name; with one
// leading blank (and the line's own leading blanks dropped) unless the line begins with "@".
std::string MakeComboItem(const std::string& listLine, const std::string& fileName);

// Rebuilds ListEntries, ListFiles and ListLastNames 1..ListCount from cboClients, so that
// entry i is item i - 1; elements above ListCount are left as they are.
void RebuildListArrays(AppState& st);

// Reads the list file at `path` (found whatever its letter case) into cboClients and the
// arrays, replacing what they held. A file that is missing or cannot be read gives an empty
// list and no message; reading errors keep the entries read so far.
//
// A file whose first non-empty line begins with a code of 128 or more is scrambled and every
// line is unscrambled. Insurers' list lines ("@" first) are upper-cased, file names always.
// An empty line in place of a list line is passed over, so the entries after it are kept; a
// list line at the very end without its file-name line is dropped. When the file holds more
// entries than ListCapacity the user is told and ListTruncated is set, so that the shortened
// list is never saved over the longer file.
//
// When the demonstration runs, the sample client's file is set aside as kDemoSampleCode +
// "~.pat" and its entry's file name follows.
void LoadClientList(AppState& st, const std::string& path);
// The same for the lines of a list already read (a copy from a backup, a test).
void LoadClientListLines(AppState& st, const std::vector<std::string>& lines);

}  // namespace clients
