/*
 * Shows the handheld settings as a Qt dialog over a PalmSetup, which holds the values and makes
 * the decisions. Typing and list choices go straight to the form's setters; a button runs its
 * handler, then ShowForm copies the form's state back into the widgets. Run shows the window and
 * waits until the form reports that it is finished. Closing the window or rejecting the dialog
 * runs the form's closing step instead. The window keeps only a reference, so the PalmSetup must
 * outlive it.
 */
#include "handheld_link/palm_setup_form.h"

#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/modal_stack_qt.h"
#include "handheld_link/sync_state.h"
#include "handheld_link/palm_setup.h"
#include "platform/wait_qt.h"

namespace handheld_link {

namespace {

constexpr double kTwip = 1.0 / 15.0;  // pixels per twip at 96 dpi
const char* const kRedYellow = "background-color: #800000; color: #ffff00;";
const char* const kGreen = "background-color: #80ff80; color: #000000;";

// Each value is cut down to whole pixels on its own: a width of 1812 twips is 120.8 pixels and
// becomes 120.
QRect Twips(int x, int y, int w, int h) {
  return QRect(static_cast<int>(x * kTwip), static_cast<int>(y * kTwip), static_cast<int>(w * kTwip),
               static_cast<int>(h * kTwip));
}

QLabel* Label(QWidget* parent, const QString& text, QRect at) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setGeometry(at);
  l->setStyleSheet(kRedYellow);
  return l;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The texts come from the form's rules, so one window serves each program's variant. The widgets
// have this dialog as parent and are deleted with it. The first ShowForm comes last because it
// needs every box and list to exist.
PalmSetupWindow::PalmSetupWindow(PalmSetup& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle("Settings for Handheld");
  setObjectName("Palmsetup");
  resize(static_cast<int>(10200 * kTwip), static_cast<int>(6600 * kTwip));
  setStyleSheet(kRedYellow);
  // Every caption is given room for its text in the window's font: a label that wraps gets
  // the lines it needs (the form test measures them).
  const PalmSetupRules& rules = form_.Rules();
  Label(this, Q(rules.introText), Twips(240, 240, 6480, 1680));
  Label(this, "Number of previous months:", Twips(240, 2040, 1740, 600));
  Label(this, "Number of future months:", Twips(240, 2760, 1740, 600));
  Label(this, Q(rules.warningText), Twips(240, 3480, 6480, 2160));
  Label(this, "Location of Palm Data:", Twips(6960, 240, 3000, 375));
  Label(this, "Name of Handheld User:", Twips(6960, 1200, 3000, 375));
  Label(this, Q(rules.transferCaption), Twips(6960, 2160, 3000, 1320));
  Label(this, "Which files would you like encrypted? (Encryption SLOWS the program!)", Twips(6960, 4080, 3000, 840));

  auto box = [this](QRect at, bool big) {
    auto* e = new QLineEdit(this);
    e->setGeometry(at);
    e->setStyleSheet(big ? "background-color: #80ff80; color: #400040; border: none; font-size: 18pt;" : kGreen);
    return e;
  };
  text1_ = box(Twips(2040, 2040, 600, 540), true);
  text2_ = box(Twips(2040, 2760, 600, 540), true);
  text4_ = box(Twips(6960, 660, 3000, 405), false);
  text3_ = box(Twips(6960, 1620, 3000, 405), false);
  transfer_ = new QComboBox(this);
  transfer_->setGeometry(Twips(6960, 3540, 3000, 390));
  transfer_->setStyleSheet(kGreen);
  encrypt_ = new QComboBox(this);
  encrypt_->setGeometry(Twips(6960, 4980, 3000, 390));
  encrypt_->setStyleSheet(kGreen);
  const bool captions = rules.calendarTransfer;
  // Without the calendar transfer the two buttons keep their places but have no caption; a click
  // still reaches the form's handler.
  push_ = new QPushButton(captions ? "Transfer KEVRA Calendar to Handheld" : "", this);
  push_->setGeometry(Twips(840, 5760, 4215, 495));
  password_ = new QPushButton(captions ? "Change Password" : "", this);
  password_->setGeometry(Twips(6360, 5760, 1812, 492));
  done_ = new QPushButton("DONE", this);
  done_->setGeometry(Twips(8880, 5760, 1080, 495));
  for (QPushButton* b : {push_, password_, done_}) {
    b->setStyleSheet("background-color: #c0c0c0; color: #000000;");
    // Buttons in a QDialog are auto-default otherwise, and Enter in a text box would press one of
    // them.
    b->setAutoDefault(false);
  }

  // textEdited is sent for the user's typing only, not for setText, so ShowForm can refill the
  // boxes without running the change handlers.
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetMonthsBackText(t.toStdString()); });
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetMonthsAheadText(t.toStdString()); });
  connect(text3_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetUserText(t.toStdString()); });
  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetFolderText(t.toStdString()); });
  // Unlike textEdited, this signal also comes when the program changes the index, so filling_ must
  // hold it back while ShowForm works.
  connect(transfer_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) form_.ChooseTransfer(i);
  });
  connect(encrypt_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) form_.ChooseEncryption(i);
  });
  connect(done_, &QPushButton::clicked, this, [this] {
    // The handler may refuse or change values, so the widgets are filled again whether or not the
    // form has ended.
    form_.Done();
    ShowForm();
  });
  connect(push_, &QPushButton::clicked, this, [this] {
    form_.Transfer();
    ShowForm();
  });
  connect(password_, &QPushButton::clicked, this, [this] {
    form_.ChangePassword();
    ShowForm();
  });
  ShowForm();
}

void PalmSetupWindow::ShowForm() {
  // Adding the first item to an empty list makes it current and sends a signal; without this flag
  // that would overwrite the form's choice with item 0 before the index is read below.
  filling_ = true;
  text1_->setText(Q(form_.MonthsBackText()));
  text2_->setText(Q(form_.MonthsAheadText()));
  text3_->setText(Q(form_.UserText()));
  text4_->setText(Q(form_.FolderText()));
  // The items are added once, while the list is still empty; later calls only set the index again.
  if (transfer_->count() == 0)
    for (const std::string& item : form_.TransferItems()) transfer_->addItem(Q(item));
  if (encrypt_->count() == 0)
    for (const std::string& item : form_.EncryptionItems()) encrypt_->addItem(Q(item));
  // An index of -1 leaves the list with nothing selected.
  transfer_->setCurrentIndex(form_.TransferIndex());
  encrypt_->setCurrentIndex(form_.EncryptionIndex());
  // A list is as wide as its longest item ("No encryption (Maximum speed)"), and the window
  // wide enough for it.
  for (QComboBox* list : {transfer_, encrypt_}) {
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int need = list->sizeHint().width();
    if (list->width() < need) list->resize(need, list->height());
    // The minimum only grows: a list at x 464 that is 230 wide needs 464 + 230 + 8 = 702 pixels,
    // and a larger minimum already set is kept.
    setMinimumWidth(std::max(minimumWidth(), list->x() + list->width() + 8));
  }
  filling_ = false;
}

void PalmSetupWindow::Run() {
  frame::ShowOnTop(this, true);
  // The wait depends on the form's own state, not on the window, because DONE's work may call
  // Finish later than the click.
  platform::WaitUntil([this] { return form_.Finished(); });
  hide();
}

void PalmSetupWindow::closeEvent(QCloseEvent* event) {
  // The close box runs the closing step and ends the wait, without DONE's checks.
  if (!form_.Finished()) form_.Close();
  event->accept();
}

// Escape comes through here, so the closing step is needed here as well; the Finished test keeps
// it from running again after the form has ended.
void PalmSetupWindow::reject() {
  if (!form_.Finished()) form_.Close();
  QDialog::reject();
}

// The window lives on the stack for one run, so the call returns only when the form is finished
// and the window is gone.
void ConnectPalmSetupForm(SyncState& sync) {
  sync.RunPalmSetupForm = [](PalmSetup& form) {
    PalmSetupWindow window(form);
    window.Run();
  };
}

}  // namespace handheld_link
