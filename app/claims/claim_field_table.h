// The field table of the on-screen CMS-1500 and the reading of its choice lists.
#pragma once

#include <cstdint>
#include <string>

#include "claims/claim_form_state.h"

namespace calendar_data {
struct MonthGrid;
}  // namespace calendar_data
namespace frame {
struct MainState;
struct Settings;
}  // namespace frame
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace claims {

// One row of the table as the form is laid out for the primary insurer.
struct ClaimFieldRow {
  int16_t field, start, end, box, source, kind;
  const char* prompt;  // nullptr: built when the tables are filled (field 88)
};

// The 108 rows, fields 1..108 in order.
const ClaimFieldRow* ClaimFieldRows();

// Fills both tables for the claim being opened: the rows, the fee field's source from the
// procedure of the calendar cell under the cursor, and the secondary insurer's variants.
// `unused` is passed through by the editor and not read.
void SetClaimFieldPrompts(ClaimFormState& form, const frame::Settings& settings, const frame::MainState& main,
                          const calendar_data::MonthGrid& grid, int16_t& unused);

// The n-th choice of a field's prompt (the part after its first "("), "none" giving "";
// a choice beyond the last gives the last.
void GetFieldOption(const ClaimFormState& form, const int16_t& n, const int16_t& field, std::string& text);
std::string FieldOption(const std::string& prompt, int n);

// Screen line and column of a position (row * 100 + column; 10000 and more: the half row below).
int FieldLine(int position);
inline int FieldColumn(int position) { return position % 100; }

// The box-31 rule: field 69's prompt is empty when the template named by field 83's source
// begins with "CMS", else asks for the date by the signature.
void SetPrintDatePrompt(ClaimFormState& form, const record_editor::EditorState& editor);

}  // namespace claims
