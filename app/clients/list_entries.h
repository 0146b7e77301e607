// One entry of the client list: the grammar of its list line, its derived code, the
// cleaning of typed names, storing an entry into the list arrays, group entries and the set
// of selected clients.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace frame {
struct Screen;
}

namespace clients {

struct ClientList;

// Splits a list line into the name as addressed, the name in sort order (last name first)
// and the home and work phone numbers. `line` is trimmed and cut in place (callers pass a
// copy); an output that the line does not supply keeps the caller's value. Names never keep
// digits; a phone number keeps them only when it begins with a digit 1-9 or "(".
void SplitListEntry(std::string& line, std::string& addressName, std::string& sortName, std::string& homePhone,
                    std::string& workPhone);

// The code derived from a list line (read without its leading blanks): a group's "GP:" code,
// an explicit code after "\", an insurer's "@" code or the initials of a client or couple,
// with the number suffix of the last name. The line is not changed.
void MakeListCode(const std::string& line, std::string& code);

// Normalises typed name text before it is matched against the list.
void CleanNameText(std::string& text);

// `text` without the list line's separators: every "=" (which ends the list line in a combo
// item) and every "\" (which starts the code), except the first "\" when `keepCodeMark`.
// Names typed or merged into the list pass through it where their entry is made.
std::string WithoutListSeparators(const std::string& text, bool keepCodeMark);

// Stores `item` (list line, "=", file name) at list index `index` (1..ListCount): sets
// ListFiles, ListEntries and ListLastNames, writing in the comma that ends the last name
// when the line has none; when that comma replaces a blank the combo item is rewritten too.
// An item without "=" changes nothing.
void SetClientListEntry(ClientList& list, const std::string& item, int16_t index);

// Puts `item` (list line, "=", file name; a client's with its leading blank) into the sorted
// combo and stores every entry into the list arrays again from the combo, ListCount with them.
void InsertComboItem(ClientList& list, const std::string& item);

// Takes item `index` (1..ListCount) out of the combo and stores the entries again; any other
// index changes nothing.
void RemoveComboItem(ClientList& list, int index);

// Takes entry `entry` (1..ListCount) out of the list as the deposit menu deletes it: out of
// the combo where the combo holds it, the entries after it moved up one place, the last place
// emptied; the list control reloads its items.
void DeleteListEntry(ClientList& list, int entry);

// No client is current (a lookup was cancelled or its answer dismissed).
void ClearCurrentClient(ClientList& list);
// The current client: its code and its list entry.
void SetCurrentClient(ClientList& list, const std::string& code, const std::string& entry);

// Whether a new entry that sorts last is recorded in SelectedClients: only while no selection
// is active and the list is not over its capacity. The caller counts the new entries.
bool RecordsNewLastEntry(const ClientList& list);

// Records the last entry's file name in SelectedClients at `count` (the new entries counted so
// far) when the set has that place.
void RecordNewLastEntry(ClientList& list, int count);

// What ExpandGroupEntry and ToggleSelectedClient need of the name matching and adding
// routines, each bound by the caller to the state it works on. A service that is not given is
// not used: an unlisted group member then stays as written, and ToggleSelectedClient does
// nothing without selectSlotClient.
struct EntryServices {
  // ConfirmUnlistedName(entry, text, index): entry empty = cancelled; index = an existing
  // entry chosen, or 0.
  std::function<void(std::string& entry, std::string& text, int16_t& index)> confirmUnlistedName;
  // AddNameToList(text, index): adds the name; text comes back as the new entry's code.
  std::function<void(std::string& text, int16_t& index)> addNameToList;
  // SelectSlotClient(index): resolves the selected slot into CurrentCode and
  // CurrentClientFile.
  std::function<void(int16_t& index)> selectSlotClient;
};

// For a "GP:" code whose entry is a "GROUP" line with a comma: resolves every member to its
// code (asking about members that no entry has), rewrites the entry's list line upper-cased
// and its combo item, and leaves the entry's index and new line in `index` and `line`.
// Anything else changes nothing.
// The lookups go to the list, whose notices go to the screen.
void ExpandGroupEntry(ClientList& list, frame::Screen& screen, std::string& code, int16_t& index, std::string& line,
                      const EntryServices& services = {});

// Adds the selected slot's client to SelectedClients or removes it, shows the set on prompt
// line 1 and sets SelectAllCaption.
void ToggleSelectedClient(ClientList& list, frame::Screen& screen, const EntryServices& services);

}  // namespace clients
