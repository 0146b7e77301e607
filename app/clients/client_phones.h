// A client-list entry as the list editor shows it, and the phone numbers of a list line
// carried over into the client's file.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace clients {

struct ClientList;
struct ClientRecordState;
struct ListEditorFields;

// Splits a combo item (left-trimmed by the caller; not changed) into the list editor's
// fields (the client list's listEditor): the file name after "=", the names-and-phones text and, for a
// group, its head and mark. eqPos = the first "=" after the first "\" (length + 1 when none);
// atPos = the first "@" from the second character on that is not an insurer code (0 when
// none): the billing flags begin there.
void ShowClientEntry(ListEditorFields& fields, std::string& entry, int16_t& atPos, int16_t& eqPos);

// The tail rule for phone numbers: the new and the old number (both left-trimmed) count as
// the same when their last k characters agree, k being the old number's length, or the new
// one's when the old is empty or longer than a non-empty new one by 1 to 5 characters.
bool SamePhoneNumber(const std::string& newNumber, const std::string& oldNumber);

// Compares the home and work numbers of `listLine` with lines 22 and 23 of entry `index`'s
// client file and, when the user agrees, writes the new ones there (quick save). Reading
// errors end it silently (FileError 1); an insurer file asks nothing. A home number that ends
// at the billing flags or at the "\" before the code has no work number after it.
void UpdateClientPhones(frame::FrameState& st, ClientList& list, ClientRecordState& record,
                        record_editor::EditorState& editor, statements::StatementState& statement, int16_t& index,
                        std::string& listLine);

}  // namespace clients
