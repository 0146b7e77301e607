// The calendar window `calendar`: the week grid of 119 appointment boxes, the prompt lines,
// the client combo laid over the selected box, the hidden helpers and the menu tree. Its
// handlers post into the key and command protocol; the key reader waits on it.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/screen.h"
#include "frame/calendar_view.h"
#include "main_window/key_reader.h"
#include "main_window/menus.h"
#include "main_window/window_state.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

struct AppState;

namespace calendar_data {
struct AppointmentEditBlock;
struct AppointmentEditState;
struct MonthGrid;
}  // namespace calendar_data
namespace clients {
class ClientCombo;
class ListEditorPanel;
struct ClientList;
struct ClientRecordState;
}  // namespace clients
namespace frame {
struct FrameState;
struct MainState;
}  // namespace frame
namespace handheld_link {
struct HandheldForms;
struct SyncState;
}  // namespace handheld_link
namespace printing {
struct PrintState;
}  // namespace printing
namespace record_editor {
struct EditorState;
}  // namespace record_editor
namespace statements {
struct StatementState;
}  // namespace statements

namespace main_window {

enum class CloseOutcome;

constexpr int kBoxCount = 119;  // appt(0..118); appt(119) is the hidden template box
constexpr int kRows = 17;
constexpr int kColumns = 7;

class CalendarWindow : public QMainWindow, public KeyReaderHost, public frame::CalendarView {
 public:
  explicit CalendarWindow(AppState& st);
  ~CalendarWindow() override;  // also disconnects the hooks below

  // The load step up to starting the loop: fills the menu pictures, sizes the window to the
  // screen, starts the demonstration when asked, and shows the window. False when the
  // program is to end (the demonstration could not start or was cancelled).
  bool Load();

  // The Users menu and the items the settings load enables, from frame::Settings.
  void RefreshUsersMenu() override;

  // The client-list editor's panel: opened by the command loop's client-list editing mode,
  // hidden again when the mode ends (the combo goes back to its place over the slots).
  void FinishStart() override;
  void ShowClientListEditor() override;
  void HideClientListEditor() override;
  clients::ListEditorPanel& EditorPanel() override { return *listEditor_; }
  // The panel as the list editor's rules see it.
  clients::ListEditorPanel& ListEditor();
  // The client combo as the logic sees it (the state's ClientList::combo while the window
  // lives).
  clients::ClientCombo& Combo();
  // The client combo shows cboClients again, keeping its text and (when it still exists) its
  // selection.
  void ReloadClientCombo();
  // Selects the whole text of the combo laid over a box.
  void SelectComboText();

  // Controls, for the loop and for tests.
  QLineEdit* NamesField() const { return text1_; }
  QLineEdit* CodeField() const { return text2_; }
  QListWidget* BillingList() const { return billingOpts_; }
  QCheckBox* IncludeOption() const { return includeOpt_; }
  QCheckBox* ClosedOption() const { return inactiveOpt_; }
  QPushButton* QuitEditingButton() const { return clientEditDone_; }
  QPushButton* DeleteButton() const { return deleteClient_; }
  QLabel* EditLabel(int n) const { return n >= 0 && n < 3 ? cEditLabel_[static_cast<size_t>(n)] : nullptr; }
  QLabel* GridBorder() const { return label_[5]; }
  QLineEdit* Box(int i) const { return i >= 0 && i <= kBoxCount ? appt_[i] : nullptr; }
  QLabel* TimeLabel(int r) const { return timelabel_[r]; }
  QLabel* WeekdayLabel(int c) const { return weekday_[c]; }
  QLabel* PromptLine(int n) const { return dilabel_[n]; }
  // The client combo, its items all in.
  QComboBox* Clients();
  QWidget* Alerts() const { return alerts_; }
  // The hidden picture of menu n (2..7) that the demonstration shows during its prompts, made
  // with its lines at its first use.
  QListWidget* MenuPicture(int n);
  QAction* Action(const std::string& name, int index = -1) const;
  QMenu* Menu(const std::string& name) const;
  QMenu* Submenu(const std::string& parentName) const;

  // Designed twips to pixels of this window.
  int Px(double twips) const;
  // Pixels of this window to designed twips.
  int Tw(int pixels) const;

  // Box handlers (also run directly by the loop).
  void BoxGotFocus(int i) override;
  void BoxClick(int i) override;
  void BoxMouseDown(int i, int button);
  void BoxMouseUp(int i);
  void BoxDragDrop(int i);

  // KeyReaderHost
  void WaitFor(const std::function<bool()>& ready) override;
  void YieldOnce() override;
  bool DeleteClientVisible() const override;
  bool CodeFieldVisible() const override;
  std::string CodeFieldText() const override;
  void ShowMenuPicture(int menuNumber, bool show) override;
  void FinishDemonstration() override;
  bool PickColour(uint32_t& colour) override;
  bool ShowLongText(const std::string& title, const std::string& text) override;

  // CalendarView (twips of the designed window)
  void SetBoxText(int box, const std::string& text) override;
  std::string BoxText(int box) const override;
  void SetBoxColours(int box, uint32_t text, uint32_t back) override;
  int BoxTop(int box) const override;
  void SetBoxTop(int box, int top) override;
  int BoxLeft(int box) const override;
  int BoxWidth(int box) const override;
  int BoxHeight(int box) const override;
  void SetBoxColumn(int box, int left, int width) override;
  void SetBoxVisible(int box, bool visible) override;
  void SetTimeLabel(int row, const std::string& caption) override;
  int TimeLabelTop(int row) const override;
  int TimeLabelWidth(int row) const override;
  void SetWeekCaption(const std::string& caption) override;
  void SetWeekdayCaption(int column0, const std::string& caption) override;
  void SetWeekdayColumn(int column0, int left, int width) override;
  int ScaleWidth() const override;
  void LayOutFrame(int rightStripLeft) override;
  void PaintColours(const frame::CalendarColours& colours) override;
  void SetAlertsVisible(bool visible) override;
  void ClearAlertLines() override;
  void AddAlertLine(const std::string& text, bool due) override;
  void SelectBox(int box) override;
  void ShowWindow() override;
  void SetComboVisible(bool visible) override;
  bool SaveWindowPicture(const std::string& path, int& widthTwips, int& heightTwips) override;
  void HideWindow() override;

  // MenuControls
  void SetMenuCaption(const frame::MenuRef& item, const std::string& caption) override;
  void SetMenuVisible(const frame::MenuRef& item, bool visible) override;
  void SetMenuEnabled(const frame::MenuRef& item, bool enabled) override;
  void SetMenuChecked(const frame::MenuRef& item, bool checked) override;

  bool Closed() const { return closed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Sets the hooks the logic calls on this window: the client combo and the repaint after a
  // colour change.
  void ConnectHooks();
  // The controls, made in the order they lie over each other in: the frame's labels, the
  // boxes, the prompt lines, the client combo, the list editor's panel, the hidden helpers.
  void BuildControls();
  // The colour table the start will decode from the settings' colour line; false while no
  // settings are read.
  bool SchemeTable(std::array<uint32_t, 33>& table) const;
  // The window's own colours as the start will paint them, when the settings are read.
  void PresetSchemeColours(QWidget* central);
  void BuildFrameLabels(QWidget* central);
  void BuildBoxes(QWidget* central);
  void BuildPromptLines(QWidget* central);
  void BuildClientCombo(QWidget* central);
  void BuildClientListEditor(QWidget* central);
  void BuildHiddenHelpers(QWidget* central);
  // The list editor's panel and the client combo as the logic sees them.
  void MakeClientAdapters();
  void BuildMenus();
  void AddItems(QMenu* menu, const std::vector<MenuItemDef>& items);
  // The action of a named menu item, array item or (index -1) whole menu; null when none.
  QAction* MenuAction(const frame::MenuRef& item) const;
  void OnChosen(const MenuItemDef& item, QAction* action);
  void DoWork(MenuWork work);
  void RunWork(MenuWork work);
  void LoadClientCombo();
  // Holds the list's items back, copied as they are now, until something reads them.
  void HoldComboItems();
  // Puts in the client combo's items held back at the start, keeping what the combo shows.
  void FillPendingComboItems();
  bool InEditorPosition() const;
  bool DragAllowed() const;
  int BoxIndexOf(QObject* o) const;
  void Place(QWidget* w, double x, double y, double width, double height);
  void SetPointer(int i, bool ibeam);

  // The parts of the program's state the window shows, reads its handlers' answers from and
  // posts into.
  frame::FrameState& frame_;
  frame::MainState& main_;
  WindowState& window_;
  clients::ClientList& clients_;
  clients::ClientRecordState& record_;
  calendar_data::MonthGrid& grid_;
  calendar_data::AppointmentEditBlock& editBlock_;
  const calendar_data::AppointmentEditState& appointmentEdit_;
  printing::PrintState& print_;
  handheld_link::SyncState& sync_;
  handheld_link::HandheldForms& forms_;
  record_editor::EditorState& editor_;
  statements::StatementState& statement_;
  // What the window's menu items, close and drag run that still works on the whole program's
  // state, bound to it when the window is made: Add Client, Restore, Save, the close question,
  // the appointment engine (the lift of a dragged appointment) and the put-back of a waiting
  // move.
  std::function<void()> addClient_, restoreBackup_, save_;
  std::function<CloseOutcome()> unload_;
  std::function<void()> runEngine_, putBackWaitingMove_;
  double scale_ = 1.0;
  std::array<QLineEdit*, kBoxCount + 1> appt_{};
  std::array<QLabel*, kRows> timelabel_{};
  std::array<QLabel*, kColumns> weekday_{};
  std::array<QLabel*, 4> dilabel_{};
  std::array<QLabel*, 11> label_{};  // Label1..Label10
  QLabel* xlabel_ = nullptr;
  QComboBox* cbo_ = nullptr;
  QWidget* alerts_ = nullptr;
  QLabel* alertLines_ = nullptr;  // the listed alerts, one coloured line each
  QString alertHtml_;
  QLabel* hcfaImag_ = nullptr;
  std::array<QListWidget*, 8> menuPictures_{};
  // The client-list editor, hidden until the editing mode shows it.
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  std::array<QLabel*, 3> cEditLabel_{};
  QCheckBox* insuranceOpt_ = nullptr;
  QCheckBox* includeOpt_ = nullptr;
  QCheckBox* inactiveOpt_ = nullptr;
  QListWidget* billingOpts_ = nullptr;
  QPushButton* clientEditDone_ = nullptr;
  QPushButton* deleteClient_ = nullptr;
  friend class ListEditorPanelQt;
  friend class ClientComboQt;
  std::unique_ptr<clients::ListEditorPanel> listEditor_;
  std::unique_ptr<clients::ClientCombo> combo_;
  // The combo's items while they wait for the week's first paint, end to end in one buffer
  // (`ends` holds where each ends); null when they are in.
  struct PendingComboItems {
    std::string bytes;
    std::vector<size_t> ends;
  };
  std::unique_ptr<PendingComboItems> pendingComboItems_;
  QPoint comboSlotPlace_;  // where the combo lay before the editor moved it

  std::map<std::pair<std::string, int>, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QMenu*> submenus_;
  std::vector<MenuItemDef> userItems_;
  QMenu* usersMenu_ = nullptr;
  // A submenu's parent command, posted once the menu has closed.
  QTimer* submenuPost_ = nullptr;
  int16_t submenuCode_ = 0;
  std::vector<QKeySequence> shortcuts_;
  bool closed_ = false;
  bool placingCombo_ = false;
};

// Prompt lines dilabel(0..3) of the window, for the logic's Screen: every other request goes
// on to the screen it wraps.
class CalendarScreen : public frame::Screen {
 public:
  CalendarScreen(frame::Screen* inner, CalendarWindow* window) : inner_(inner), window_(window) {}
  void RunDialogBox(frame::DialogArgs& args) override { inner_->RunDialogBox(args); }
  void SetPrompt(int line, const std::string& text) override;
  std::string Prompt(int line) const override;
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    return inner_->MessageBox(text, title, buttons);
  }
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                       int x, int y, bool* cancelled) override {
    return inner_->InputBox(prompt, title, defaultText, x, y, cancelled);
  }
  frame::PrinterDialogResult ChoosePrinter(std::string& printerName) override {
    return inner_->ChoosePrinter(printerName);
  }
  bool ChooseFont(const std::string& title, frame::FontChoice& choice) override {
    return inner_->ChooseFont(title, choice);
  }
  bool ChooseFolder(const std::string& title, std::string& folder) override {
    return inner_->ChooseFolder(title, folder);
  }
  bool ChooseFiles(const frame::FileOpenRequest& request, frame::FileChoice& choice) override {
    return inner_->ChooseFiles(request, choice);
  }
  bool HasUser() const override { return inner_->HasUser(); }
  void Beep() override { inner_->Beep(); }
  void YieldEvents() override { inner_->YieldEvents(); }

 private:
  frame::Screen* inner_;
  CalendarWindow* window_;
};

}  // namespace main_window
