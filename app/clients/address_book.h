// The client list's copy in the handheld organiser's address book (table dADDRESS of the
// handheld database): every entry becomes an address record of the organiser user's
// "KEVRA" category on each save, and records the user marked with "*" before the last name
// flow back into the list on each load.
#pragma once

#include <string>

namespace frame {
struct FrameState;
}
namespace handheld_link {
class PilotDataM;
struct SyncState;
}  // namespace handheld_link
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace clients {

struct ClientList;
struct ClientRecordState;

// Splits list line E of an entry with file name F into the first name and the home and
// office numbers as the address record takes them. A blank ending the home number before an
// office number ended by a comma becomes a comma in E.
void SplitForAddressBook(std::string& E, const std::string& F, std::string& firstName, std::string& homePhone,
                         std::string& officePhone);

// A list line without "\" gets "\" and its file name, before a final "**" or "*" mark.
void CompleteEntryCode(std::string& E, const std::string& F);

// Writes the list into the address rows of the category HandheldCategoryState through the
// bound form: the category's rows are reused in order, surplus ones marked deleted (Status
// 4), and missing ones added. With no category found the user is asked whether the general
// category may take the list. In the general category only rows that name an entry of the
// list in their Title are taken as the list's own; other addresses are never written over.
// Errors beep, set FileError to 1 and the copy goes on.
void CopyListToAddressBook(frame::FrameState& st, ClientList& list, handheld_link::SyncState& sync,
                           handheld_link::PilotDataM& form);

// Takes back the rows of the category (of the organiser user) whose last name begins with
// "*": the entry whose file name the row's Title names gets the row's names and numbers.
// Rows whose texts would break the list line (a "\", "=" or control character) are passed
// over. A changed phone number is offered to the client's file (UpdateClientPhones).
void MergeAddressBookChanges(frame::FrameState& st, ClientList& list, const handheld_link::SyncState& sync,
                             ClientRecordState& record, record_editor::EditorState& editor,
                             statements::StatementState& statement, handheld_link::PilotDataM& form);

}  // namespace clients
