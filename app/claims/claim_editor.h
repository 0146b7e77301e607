// The claim editor of the on-screen CMS-1500: the opening (client lines, layout, insurer,
// diagnosis list, first page) and the loop of input steps and field edits, over the claim
// window's interface. The window's events only post what happened in ClaimFormState; the
// editor polls it between its waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "claims/claim_field_edit.h"
#include "claims/claim_form_drawing.h"
#include "claims/claim_form_state.h"
#include "frame/settings.h"

namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace clients {
struct ClientRecordState;
}  // namespace clients
namespace record_editor {
struct EditorState;
}  // namespace record_editor

namespace claims {

struct ClaimPrintState;

class ClaimWindow : public ClaimCanvas {
 public:
  // Lays the window and its picture out over the screen (picture font Arial 8, not bold).
  virtual void LayOut() = 0;
  // Metrics in twips.
  virtual int PictureWidth() const = 0;
  virtual int PictureHeight() const = 0;
  virtual int AnswerBoxHeight() const = 0;
  virtual int DigitWidth() const = 0;  // the width of "0" in the picture's font
  virtual int ScrollBarLeft() const = 0;
  virtual void SetScrollValue(int value) = 0;
  virtual void FillDiagnosisList(const std::vector<std::string>& entries, int count) = 0;
  // The answer box over the field being edited (twips on the picture).
  virtual void ShowAnswerBox(int x, int y, int width, const std::string& text) = 0;
  virtual void SetAnswerText(const std::string& text) = 0;
  virtual void ShowWindow() = 0;
  // One wait of the editor: up to 100 ms, ended early by an event; false when the program
  // is to end.
  virtual bool WaitStep() = 0;
  virtual void ProcessEvents() = 0;
  // Shows the month picker for MonthPickResult and returns when it is done.
  virtual void ShowMonthPicker() = 0;

  // The field editor's controls. The answer box's text and whether it shows.
  virtual std::string AnswerText() const { return std::string(); }
  virtual bool AnswerVisible() const { return true; }
  // The diagnosis list with its text line (twips on the picture); its selected entry, -1
  // when the text was typed. Selecting an entry shows it in the text line.
  virtual void ShowDiagnosisBox(int /*x*/, int /*y*/, int /*width*/, int /*height*/, const std::string& /*text*/) {}
  virtual void HideDiagnosisBox() {}
  virtual std::string DiagnosisText() const { return std::string(); }
  virtual void SetDiagnosisText(const std::string& /*text*/) {}
  virtual int DiagnosisIndex() const { return -1; }
  virtual void SetDiagnosisIndex(int /*index*/) {}
  // Option box i (0..6) of a choice field.
  virtual void ShowOption(int /*i*/, const std::string& /*caption*/, int /*x*/, int /*y*/, int /*width*/,
                          bool /*checked*/) {}
  virtual bool OptionChecked(int /*i*/) const { return false; }
  virtual void SetOptionChecked(int /*i*/, bool /*checked*/) {}
  virtual void HideOptions() {}
  virtual void EnableProcedureMenu(bool /*enabled*/) {}
  // Brings the window back in front after a record check showed something of its own.
  virtual void BringToFront() {}
};

// Runs the whole editor; returns when the user leaves the form, prints it, closes it or a
// change asks for the form to be built again. `arg` is handed on to SetClaimFieldPrompts.
void OpenClaimFormEditor(const ClaimEditParts& parts, ClaimWindow& window, int16_t& arg);

// One input step: waits for a click, a scroll or a key and returns in `field` the field that
// was picked (unchanged when the wait ended for leaving or rebuilding the form). The form is
// `from.form`; frame's part holds the demonstration script, the keys and the month picker.
void InputHcfaField(const ClaimFieldSources& from, frame::FrameState& st, frame::MainState& main, ClaimWindow& window,
                    int16_t& field);

// Whether a recorded click lies in a field's cell, by the picking rules.
bool ClickInField(const ClaimFormState& form, int field, int32_t x, int32_t y);

// Loads the code list for the template entry's suffix when it names another list than the
// one shown (":1" DSMCODES, anything else after ":" ICD9CODE); no ":" keeps the list.
void LoadClaimCodeList(frame::FrameState& st, record_editor::EditorState& editor, const ClaimFormState& form,
                       ClaimWindow& window);

// The Procedure menu: the caption of user procedure item 11..16 ("" disables it), and the
// text an item puts in the answer box: the code of items 1..10 by the year of the service
// line being edited (today's year when it has no date), the name of items 11..16.
std::string ClaimProcedureCaption(const frame::Settings& settings, int item);
std::string ClaimProcedureAnswer(frame::FrameState& st, const ClaimPrintState& claimPrint,
                                 const clients::ClientRecordState& record, int item, int16_t field);

}  // namespace claims
