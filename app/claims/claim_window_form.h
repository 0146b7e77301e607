// The window of the on-screen CMS-1500 ("CMS1500 Form"): its picture, answer box, option
// boxes, diagnosis list, scroll bar, buttons and menus. Its events only post what happened in
// ClaimFormState; the claim editor runs from Run() once the window shows and polls them.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "claims/claim_editor.h"
#include "printing/print_command.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QAction;

namespace claims {

class ClaimPicture;

// What the claim window works on: what its print commands work on (which holds the most of
// what its editor works on), the form's tables, and the fee box its fee fields open.
struct ClaimWindowParts {
  printing::PrintCommandParts command;
  ClaimFormState& form;
  intake_fees::FeeBoxState& feeBox;

  ClaimEditParts Edit() const {
    const printing::PrintCommandParts& c = command;
    return {c.frame, c.main, c.grid, c.clients, c.record, c.editor, form, c.claimPrint, c.fees, feeBox, c.entryBox};
  }
};

class HcfaForm : public QWidget, public ClaimWindow {
 public:
  explicit HcfaForm(const ClaimWindowParts& parts, QWidget* mainWindow = nullptr);
  ~HcfaForm() override;

  // The load: sizes, the diagnosis list, the Procedure menu's names, the whole editor; the
  // window closes when the editor returns.
  void Run();

  // ClaimCanvas
  void Clear() override;
  void FillRect(int x1, int y1, int x2, int y2, ClaimInk ink) override;
  void DrawRect(int x1, int y1, int x2, int y2, ClaimInk ink) override;
  void DrawText(int x, int y, const std::string& text, ClaimInk ink) override;
  int TextWidth(const std::string& text, bool bold) const override;
  int ScrollValue() const override;
  void HideAnswerBox() override;
  bool ShowsPrintedForm() const override { return true; }
  // ClaimWindow
  void LayOut() override;
  int PictureWidth() const override;
  int PictureHeight() const override;
  int AnswerBoxHeight() const override;
  int DigitWidth() const override;
  int ScrollBarLeft() const override;
  void SetScrollValue(int value) override;
  void FillDiagnosisList(const std::vector<std::string>& entries, int count) override;
  void ShowAnswerBox(int x, int y, int width, const std::string& text) override;
  void SetAnswerText(const std::string& text) override;
  void ShowWindow() override;
  bool WaitStep() override;
  void ProcessEvents() override;
  void ShowMonthPicker() override;
  std::string AnswerText() const override;
  bool AnswerVisible() const override;
  void ShowDiagnosisBox(int x, int y, int width, int height, const std::string& text) override;
  void HideDiagnosisBox() override;
  std::string DiagnosisText() const override;
  void SetDiagnosisText(const std::string& text) override;
  int DiagnosisIndex() const override;
  void SetDiagnosisIndex(int index) override;
  void ShowOption(int i, const std::string& caption, int x, int y, int width, bool checked) override;
  bool OptionChecked(int i) const override;
  void SetOptionChecked(int i, bool checked) override;
  void HideOptions() override;
  void EnableProcedureMenu(bool enabled) override;
  void BringToFront() override;

  // The controls, for the program's tests.
  QPushButton* DoneButton() const { return done_; }
  QPushButton* PrintButton() const { return donePrint_; }
  QPushButton* DiskButton() const { return doneElec_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  QScrollArea* FormArea() const { return area_; }
  QLineEdit* AnswerBox() const { return answer_; }
  QListWidget* DiagnosisBox() const { return diagnoses_; }
  QLineEdit* DiagnosisLine() const { return diagnosisText_; }
  QCheckBox* Option(int i) const { return options_[static_cast<size_t>(i)]; }
  QWidget* Picture() const;
  const QPixmap& Drawing() const;
  QAction* ProcedureItem(int i) const { return procedures_[static_cast<size_t>(i)]; }
  QMenu* ProcedureMenu() const { return procedureMenu_; }
  QAction* PrintItem() const { return printItem_; }
  QAction* ExitItem() const { return exitItem_; }
  // What the window shows and edits, for the program's tests: where the fields lie on the
  // page shown, the field being edited.
  const ClaimFormState& Form() const { return parts_.form; }

  // Picture events, in twips on the picture.
  void PictureMouseDown(int button, int x, int y);
  void PictureMouseUp(int button, int x, int y);
  void PictureMouseMove(int x, int y);
  void PictureDoubleClick();
  void PictureKey(int key);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Post();
  void PrintRequest(bool toDisk);
  void PrinterCheckThenPrint();
  void ProcedureChosen(int item);
  // Paints the window's background and, on it, the printed form at the page shown, within
  // `area` (pixels of the drawing).
  void PaintForm(const QRect& area);
  // The printed form as drawn for the page shown, kept so that blanking a field brings it
  // back at once; drawn again when the page, the grid's metrics or the form change.
  const QPixmap& FormOnPage();
  // Where the scroll bar's left edge and bottom lie on the picture, in pixels.
  QPoint BarCornerOnPicture() const;

  const ClaimWindowParts parts_;
  frame::FrameState& st_;  // frame's part: the screen, settings, keys and month picker
  QWidget* mainWindow_;
  QMenuBar* menuBar_ = nullptr;
  QMenu* procedureMenu_ = nullptr;
  QAction* printItem_ = nullptr;
  QAction* exitItem_ = nullptr;
  std::array<QAction*, 17> procedures_{};
  QPushButton* doneElec_ = nullptr;
  QPushButton* donePrint_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QScrollArea* area_ = nullptr;  // holds the picture; scrolls it sideways when the window is narrow
  QPushButton* done_ = nullptr;
  QLineEdit* answer_ = nullptr;
  ClaimPicture* picture_ = nullptr;
  QListWidget* diagnoses_ = nullptr;
  QLineEdit* diagnosisText_ = nullptr;  // the text line of the diagnosis list
  std::array<QCheckBox*, 7> options_{};
  bool posted_ = false;
  bool hidingAnswer_ = false;
  QPixmap form_;
  std::array<double, 6> formKey_{};
};

// Sets the claim form hook of the form's state: the real window over these parts, shown
// modally over the main window.
void ConnectClaimForm(const ClaimWindowParts& parts);

}  // namespace claims
