// What the line checks of a client record need of the on-screen claim form: whether the
// record is being edited there, which insurer's half of the two-part lines it shows, its
// field table and prompts, and the three routines that draw one field. The claim form
// implements it; until it is open the program's least form answers (nothing bound, nothing
// drawn), and tests use a recording one.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct MainState;
}  // namespace frame

namespace claims {
struct ClaimFormState;
}  // namespace claims

namespace record_editor {

struct EditorState;

// Fields of the claim form's layout; the page redraw walks them up to this count.
constexpr int kClaimFieldCount = 108;
// Sections of a field's row of the field table.
constexpr int kFieldKindSection = 2;  // the field's kind
constexpr int kFieldLineSection = 3;  // the record line the field shows (0 = none)
// Kinds drawn even without a record line.
constexpr int16_t kAlwaysDrawnKindA = 290;
constexpr int16_t kAlwaysDrawnKindB = 310;
// The claim template field (record line 101 for the primary insurer's claim, 102 for the
// secondary's) and the field whose prompt asks for the date by the signature.
constexpr int kClaimTemplateField = 83;
constexpr int kPrintDateField = 69;
inline const char* const kPrintDatePrompt = "31 Print date by Signature (Y/N)";
// Added to a field number given to DrawClaimFieldValue: clear the field's area first.
constexpr int kClearFirst = 1000;

class ClaimFormShare {
 public:
  virtual ~ClaimFormShare() = default;
  // 1 while the client information is edited on the claim form, 0 otherwise.
  virtual int16_t& ClaimFormInfoMode() = 0;
  // The insurer of the claim shown: 1 primary, 2 secondary.
  virtual int16_t& ClaimInsurer() = 0;
  // Fields in the form's layout (kClaimFieldCount for the CMS-1500).
  virtual int FieldCount() const = 0;
  // The field table: section kFieldKindSection is the kind, kFieldLineSection the line.
  virtual int16_t HcfaFieldPos(int field, int section) const = 0;
  // The prompt text of a field.
  virtual std::string& HcfaFieldPrompt(int field) = 0;
  // Draw a field's outline, its label, and the value of its record line (field +
  // kClearFirst: clear its area to the window's background first).
  virtual void DrawClaimFieldBox(int field) = 0;
  virtual void DrawClaimFieldLabel(int field) = 0;
  virtual void DrawClaimFieldValue(int field) = 0;
};

// The claim form the line checks talk to: the one registered on the editor's state, else the
// least form.
ClaimFormShare& ClaimForm(EditorState& editor, frame::MainState& main, claims::ClaimFormState& claimForm);
// The on-screen claim form registers itself while it is open (nullptr when it closes).
void SetClaimForm(EditorState& editor, ClaimFormShare* form);
// The least claim form over the calendar window's info-mode flag and the claim form's tables.
ClaimFormShare& LeastClaimForm(frame::MainState& main, claims::ClaimFormState& claimForm);

}  // namespace record_editor
