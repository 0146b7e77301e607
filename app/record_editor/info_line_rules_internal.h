// What the groups of per-line checks share: the working copy, the questions, the redraws,
// and one entry point per rule. Only the checks' own files include it.
#pragma once

#include <cstdint>
#include <string>

#include "frame/screen.h"
#include "base/text_tables.h"
#include "record_editor/info_line_rules.h"

namespace clients {
struct ClientList;
struct ClientRecordState;
}  // namespace clients

namespace frame {
struct FrameState;
struct Settings;
}  // namespace frame

namespace claims {
struct ClaimPrintState;
}  // namespace claims

namespace record_editor::line_rules {

// The grid column that shows a line's value on the File Edit Screen.
constexpr int kValueColumn = 1;
// The grid shows the whole record (row n = line n) only above this many rows.
constexpr int kWholeRecordRows = 18;
// The message boxes of the checks: buttons and icon.
constexpr int kYesNoQuestion = int{frame::kMbYesNo} + frame::kMbIconQuestion;
constexpr int kYesNoInformation = int{frame::kMbYesNo} + frame::kMbIconInformation;
constexpr int kYesNoCancelWarning = int{frame::kMbYesNoCancel} + int{frame::kMbIconExclamation};

// Line n of the working copy (grown when it is shorter).
std::string& Line(EditorState& editor, int n);
// Line n of the record as stored (ClientLines).
std::string& Stored(clients::ClientRecordState& record, int n);
// The description of client-record line n ("" beyond the catalogue).
std::string Prompt(const clients::ClientRecordState& record, int n);
// True for a client's record, false for an insurer's ("@" first in CurrentClientFile).
bool ClientRecord(const clients::ClientList& clients);
// True while the record is edited on the claim form.
bool OnClaimForm(ClaimFormShare& form);
// The system message box with the program's title; returns the answer (6 Yes, 7 No, 2 Cancel).
int Ask(frame::Screen& screen, const std::string& text, int buttons);
// Sets grid row `row`'s value cell from EditLines when the row exists.
void ShowRow(deposits::KevraGrid& grid, EditorState& editor, int row);
// The link list of line n ("" for the lines that have none).
std::string LinkList(const base::TextTables& tables, int n);
// Adds (leading blank) or removes (leading "-") an item of the required-line list.
void Toggle(frame::Settings& settings, std::string& list, std::string item);
// A number as a signed number text (' 150', '-2', ' .5').
std::string SignedText(double x);

// The carrier lines 29 and 67; true when the rule ran (the checks then end).
bool CarrierRule(const InfoLineParts& st, std::string& text, int line);

// Balance, coverage, interest and default fees.
void CoverageRule(EditorState& editor, frame::Screen& screen, int line);
void HistoryRule(const LineShown& shown, frame::Screen& screen, const frame::Settings& settings, int line,
                 int16_t& answer);
void DefaultFeeRule(EditorState& editor, frame::Screen& screen, frame::Settings& settings, int line);
void PlaceIdRule(EditorState& editor, frame::Screen& screen, frame::Settings& settings, int line);
void FullAmountRule(EditorState& editor, frame::Screen& screen, const frame::Settings& settings, int line, int16_t& answer);
void InterestRule(EditorState& editor, int line);

// Address, insured, facility and claim-form lines.
// The rules that draw what they changed take the places it is shown (LineShown); the claim
// template rule sets the signature-date prompt of the claim form the checks talk to and marks
// the claim print's form as changed; the phone rule writes the phone into the client list's
// entry and its combo item.
void TemplateRule(ClaimFormShare& form, EditorState& editor, claims::ClaimPrintState& claimPrint, int line);
void OfficeFacilityRule(const LineShown& shown, const frame::Settings& settings, int line);
void OfficeVisitFacilityRule(const LineShown& shown, const frame::Settings& settings, int line);
void ResidenceRule(const LineShown& shown, int line);
void PhoneRule(EditorState& editor, clients::ClientList& clients, frame::Screen& screen, int line);
void MailingAndInsuredRules(const LineShown& shown, const clients::ClientRecordState& record, frame::Screen& screen,
                            const frame::Settings& settings, int line);
void InsuranceTypeRule(const LineShown& shown, frame::Settings& settings, const base::TextTables& tables, int line,
                       std::string& requiredLines);
void ResponsiblePartyRule(const LineShown& shown, clients::ClientRecordState& record,
                          const clients::ClientList& clients, int line);
void SelfRelationRule(const LineShown& shown, const clients::ClientRecordState& record, int line);
void SecondInsuranceRule(const LineShown& shown, clients::ClientRecordState& record, int line);

}  // namespace record_editor::line_rules
