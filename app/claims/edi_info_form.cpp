/*
 * Builds the EDI Provider Info dialog from Qt widgets and keeps it in step with the plain state in
 * screen_.c. Clicks and keys go through Act, which pulls the typed texts into the state, runs one
 * EdiScreen handler and pushes the state back, so the rules stay in EdiScreen and the widgets
 * mirror them. Run shows the window and waits until the screen reports its wait over; waiting_
 * marks that span, and key, close and deactivation events reach the screen only within it. The
 * screen must be opened before the form is constructed, since the constructor already pushes its
 * state.
 */
#include "claims/edi_info_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "claims/edi_state.h"
#include "frame/modal_stack_qt.h"
#include "claims/edi_screen.h"
#include "frame/keys_qt.h"
#include "platform/screen_text_qt.h"
#include "platform/wait_qt.h"

namespace claims {

namespace {

constexpr int kTwipsPerPixel = 15;
// The integer division truncates: 9450 twips give 630 pixels and 6795 give 453.
int Px(int twips) { return twips / kTwipsPerPixel; }

QString ColourName(uint32_t bgr) {
  // Red sits in the lowest byte, so 0x000000C0 becomes QColor(192, 0, 0), named "#c00000" for the
  // style sheets.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF))
      .name();
}

using platform::FromQString;
using platform::ToQString;

class QtEdiInfoWindow : public EdiInfoWindow {
 public:
  void Run(EdiScreen& screen) override {
    // The form keeps a reference to the screen, so it lives only for this call and is gone before
    // the caller's screen is.
    EdiInfoForm form(screen);
    form.Run();
  }
};

}  // namespace

EdiInfoForm::EdiInfoForm(EdiScreen& screen, QWidget* parent) : QDialog(parent), screen_(screen) {
  setObjectName("EDIinfo");
  setWindowTitle("EDI Provider Info");
  setModal(false);
  setFixedSize(Px(9450), Px(6795));
  setAutoFillBackground(true);
  // The QDialog#EDIinfo selector matches the object name set above; changing only one of them
  // loses the background. The white set for labels is overridden for the party captions by their
  // own style sheets in Push.
  setStyleSheet(QString("QDialog#EDIinfo { background: %1; } QLabel, QCheckBox { color: white; }"
                        " QLineEdit { background: %2; } QComboBox { background: %3; }")
                    .arg(ColourName(kEdiBackColour), ColourName(kEdiBoxGrey), ColourName(kEdiComboGreen)));
  // Push uses most widget pointers without a null check, so Build has to create them all first.
  Build();
  Push();
}

EdiInfoForm::~EdiInfoForm() = default;

void EdiInfoForm::Build() {
  auto label = [this](const char* name, const QString& text, int left, int top, int width, int height = 240) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return l;
  };
  auto line = [this](const QString& name, int left, int top, int width) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setGeometry(Px(left), Px(top), Px(width), Px(300));
    e->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so Push can fill the box without
    // starting a Pull.
    connect(e, &QLineEdit::textEdited, this, [this] { Pull(); });
    return e;
  };
  auto check = [this](const char* name, const QString& text, int left, int top, int width) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(name);
    c->setGeometry(Px(left), Px(top), Px(width), Px(270));
    c->installEventFilter(this);
    return c;
  };
  auto combo = [this](const char* name, int left, int top, int width) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    // lineEdit() is null until the combo is editable, so this must come before the filter is
    // installed on it.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(Px(left), Px(top), Px(width), Px(300));
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    // Unlike textEdited, this signal also fires when the program sets the text, which is why Push
    // blocks the combos' signals.
    connect(c, &QComboBox::editTextChanged, this, [this] { Pull(); });
    return c;
  };

  label("Label2", "The information on this screen applies to services rendered in:", 240, 120, 6000);
  const char* officeNames[3] = {"Option1", "Option2", "Option3"};
  const char* officeTexts[3] = {"Primary Office", "Secondary Office", "Both"};
  for (int b = 0; b < 3; ++b) {
    office_[static_cast<size_t>(b)] = check(officeNames[b], officeTexts[b], 240 + b * 2300, 420, 2200);
    // clicked is not emitted by setChecked, so Push cannot run a handler by mirroring a box.
    // SetOfficeBox counts from 1 and b from 0: b = 2 is "Both", box 3.
    connect(office_[static_cast<size_t>(b)], &QCheckBox::clicked, this,
            [this, b](bool on) { Act([&] { screen_.SetOfficeBox(b + 1, on); }); });
  }
  label("labeledinumber", "Provider's EDI (Electronic Data Interface) #:", 240, 810, 3900);
  ediNumber_ = line("edinumber", 4200, 780, 2000);
  headline_ = label("providerinfotype", "", 240, 1200, 6000);
  QFont bold = headline_->font();
  bold.setBold(true);
  headline_->setFont(bold);
  person_ = check("person", "Check this box if this is not a person", 240, 1500, 4400);
  connect(person_, &QCheckBox::clicked, this, [this](bool on) { Act([&] { screen_.SetPersonBox(on); }); });
  idType_ = combo("cboIDnumtype", 4920, 1800, 1700);
  label("Label1", "Name (first, m.i., last)", 240, 1860, 4400);
  // The index into id_ is the field number in c.IDinfo, not the place on the form: 8 is the first
  // name, 9 the middle initial and 0 the last name. Qt's default tab order follows creation, so
  // the boxes are created in reading order.
  id_[8] = line("IDinfo8", kFirstNameLeft, 2100, 1980);
  id_[9] = line("IDinfo9", 2280, 2100, 300);
  id_[0] = line("IDinfo0", kNameBoxLeft, 2100, kNameBoxWidth);
  id_[5] = line("IDinfo5", 4920, 2100, 1700);
  label("Label3", "Street Address", 240, 2460, 4400);
  id_[1] = line("IDinfo1", 240, 2700, 4560);
  label("Label4", "City", 240, 3060, 2500);
  label("Label5", "State", 2880, 3060, 700);
  label("Label6", "zip", 3600, 3060, 1200);
  id_[2] = line("IDinfo2", 240, 3300, 2520);
  id_[3] = line("IDinfo3", 2880, 3300, 600);
  id_[4] = line("IDinfo4", 3600, 3300, 1200);
  contactLabel_ = label("Label7", "Contact person's name (optional): ", 240, 3750, 3000);
  id_[6] = line("IDinfo6", 3300, 3720, 1800);
  contactType_ = combo("cbocontacttype", 240, 4110, 2400);
  id_[7] = line("IDinfo7", 2760, 4110, 2340);
  specialtyLabel_ = label("taxonomy", "Provider's Psych Specialty:", 240, 4620, 4400);
  specialty_ = combo("cbotaxonomy", 240, 4860, 4860);

  auto* explain = label("providertype0",
                        "For each of the entities below who are NOT THE SAME AS the top one (Provider of "
                        "Psychotherapeutic Services - \"the therapist\"), click on the box to the left and input "
                        "the relevant data on the left portion of the screen.",
                        6600, 120, 2700, 2000);
  explain->setWordWrap(true);
  for (int i = 0; i < 6; ++i) {
    // Rows are 540 twips apart, so row 5 starts at 4980. The box and the caption share i, the
    // party's number in EdiScreen.
    const int top = 2280 + i * 540;
    auto* box = check(("Provider" + std::to_string(i)).c_str(), "", 6600, top, 300);
    provider_[static_cast<size_t>(i)] = box;
    connect(box, &QCheckBox::clicked, this, [this, i](bool on) { Act([&] { screen_.SetProviderBox(i, on); }); });
    QLabel* l = label(("providerlabel" + std::to_string(i)).c_str(), kEdiEntityCaptions[i], 6930, top, 2400, 480);
    l->setWordWrap(true);
    // QLabel has no click signal; eventFilter turns a mouse press on the caption into
    // ClickEntityLabel.
    l->installEventFilter(this);
    entityLabel_[static_cast<size_t>(i)] = l;
  }
  done_ = new QPushButton("Done", this);
  done_->setObjectName("Command1");
  done_->setGeometry(Px(6600), Px(5900), Px(1200), Px(420));
  // A push button in a QDialog is auto-default and would be clicked by Enter; here Enter belongs
  // to the screen's KeyDown.
  done_->setAutoDefault(false);
  done_->installEventFilter(this);
  connect(done_, &QPushButton::clicked, this, [this] { Act([&] { screen_.Done(); }); });
}

template <class F>
void EdiInfoForm::Act(F&& handler) {
  // The texts go first because the handler may store the party shown and move on to another;
  // anything typed last has to be in the state by then.
  Pull();
  handler();
  Push();
}

// Copies texts only. A check box must reach the screen through its Set method, which runs the
// handler on a change; copied here, the new state would look unchanged and the handler would be
// skipped.
void EdiInfoForm::Pull() {
  EdiControls& c = screen_.c;
  for (size_t f = 0; f < id_.size(); ++f)
    if (id_[f] != nullptr) c.IDinfo[f] = FromQString(id_[f]->text());
  c.idType = FromQString(idType_->currentText());
  c.contactType = FromQString(contactType_->currentText());
  c.specialty = FromQString(specialty_->currentText());
  c.ediNumber = FromQString(ediNumber_->text());
}

void EdiInfoForm::Push() {
  const EdiControls& c = screen_.c;
  // Without the blockers, setting the first combo would start a Pull, and the widgets' old texts
  // would overwrite state that has not been pushed yet.
  const QSignalBlocker blockIdType(idType_), blockContact(contactType_), blockSpecialty(specialty_);
  auto fill = [](QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
    // Items are reloaded only when their number differs, so the list is not rebuilt at each Push.
    // The text is set afterwards because adding to an empty combo selects its first item.
    if (box->count() != static_cast<int>(items.size())) {
      box->clear();
      for (const std::string& item : items) box->addItem(ToQString(item));
    }
    box->setEditText(ToQString(text));
  };
  fill(idType_, c.idTypes, c.idType);
  fill(contactType_, c.contactTypes, c.contactType);
  fill(specialty_, c.specialties, c.specialty);
  // Each handled key causes a Push, and setText moves the cursor to the end, so an unchanged box
  // is left alone to keep the user's place in it.
  for (size_t f = 0; f < id_.size(); ++f)
    if (id_[f] != nullptr && id_[f]->text() != ToQString(c.IDinfo[f])) id_[f]->setText(ToQString(c.IDinfo[f]));
  id_[8]->setVisible(c.nameSplit);
  id_[9]->setVisible(c.nameSplit);
  // The state holds twips while y() and height() are already pixels. A person's last name box is
  // at 176, 144 wide; an organisation's is at 16, 288 wide.
  id_[0]->setGeometry(Px(c.lastNameLeft), id_[0]->y(), Px(c.lastNameWidth), id_[0]->height());
  for (QWidget* w : {static_cast<QWidget*>(contactLabel_), static_cast<QWidget*>(id_[6]),
                     static_cast<QWidget*>(id_[7]), static_cast<QWidget*>(contactType_)})
    w->setVisible(c.contactShown);
  specialtyLabel_->setVisible(c.taxonomyShown);
  specialty_->setVisible(c.taxonomyShown);
  person_->setChecked(c.person);
  office_[0]->setChecked(c.option1);
  office_[1]->setChecked(c.option2);
  office_[2]->setChecked(c.option3);
  for (size_t i = 0; i < provider_.size(); ++i) {
    provider_[i]->setChecked(c.provider[i]);
    entityLabel_[i]->setStyleSheet("color: " + ColourName(c.labelColour[i]) + ";");
  }
  if (ediNumber_->text() != ToQString(c.ediNumber)) ediNumber_->setText(ToQString(c.ediNumber));
  headline_->setText(ToQString(c.headline));
}

void EdiInfoForm::Run() {
  QRect owner;
  if (QScreen* s = QGuiApplication::primaryScreen()) owner = s->availableGeometry();
  if (owner.isValid()) move(owner.center() - QPoint(width() / 2, height() / 2));
  frame::ShowOnTop(this);
  id_[0]->setFocus();
  // Set only after the window is shown and focused, so events from showing it cannot end the wait
  // early.
  waiting_ = true;
  const bool ended = platform::WaitUntil([this] { return screen_.WaitOver(); });
  // The program is quitting: the screen ends as if its window were closed.
  if (!ended) screen_.WindowClosed();
  // Cleared before hide(), whose deactivation event would otherwise call Done on a finished
  // screen.
  waiting_ = false;
  // A stop request can end the wait without any handler of this form, so the texts are fetched
  // once more for the closing store.
  Pull();
  hide();
}

bool EdiInfoForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && waiting_) {
    // The form sees every key first; the control then has it as usual.
    int shift = 0;
    const int key = frame::VirtualKeyFromQt(*static_cast<QKeyEvent*>(event), &shift);
    if (key != 0) Act([&] { screen_.KeyDown(key, shift); });
  } else if (event->type() == QEvent::MouseButtonPress && waiting_) {
    for (int i = 0; i < 6; ++i)
      if (watched == entityLabel_[static_cast<size_t>(i)]) {
        Act([&] { screen_.ClickEntityLabel(i); });
        // The press is used up here, whereas keys go on to the control that has the focus.
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

void EdiInfoForm::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = focusWidget();
  // A key that a control ignores travels up to the dialog after eventFilter has already reported
  // it, so it is reported here only when no child has the focus.
  if ((focus == nullptr || focus == this) && waiting_) {
    int shift = 0;
    const int key = frame::VirtualKeyFromQt(*event, &shift);
    if (key != 0) Act([&] { screen_.KeyDown(key, shift); });
  }
  // Enter and Escape end nothing here: the screen decides what its keys do.
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void EdiInfoForm::closeEvent(QCloseEvent* event) {
  if (waiting_) {
    Act([&] { screen_.WindowClosed(); });
    event->ignore();  // the wait hides the window once the screen has stored what it shows
    return;
  }
  event->accept();
}

bool EdiInfoForm::event(QEvent* e) {
  // Going to another window ends the wait; the form's own combo lists are not another window.
  if (e->type() == QEvent::WindowDeactivate && waiting_ && QApplication::activePopupWidget() == nullptr)
    Act([&] { screen_.Done(); });
  return QDialog::event(e);
}

// QDialog's version hides the dialog; here Run hides it once the wait is over.
void EdiInfoForm::reject() {}

void ConnectEdiInfoForm(EdiState& edi) {
  // Static, so the pointer stored in the state stays valid after this function returns.
  static QtEdiInfoWindow window;
  edi.window = &window;
}

}  // namespace claims
