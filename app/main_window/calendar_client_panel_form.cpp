// The client combo laid over the selected box and the client-list editor's panel on the
// calendar window: their controls, and the adapters through which the logic reads and sets them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/text.h"
#include "clients/client_combo.h"
#include "clients/client_list.h"
#include "clients/client_list_file.h"
#include "clients/list_editor.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/screen_text_qt.h"
#include "main_window/calendar_window_form.h"

namespace main_window {

using frame::FromQString;
using frame::ToQString;

namespace {

// The client combo, which tells the window when its list is about to drop down.
class ClientCombo : public QComboBox {
 public:
  ClientCombo(QWidget* parent, std::function<void()> dropDown) : QComboBox(parent), dropDown_(std::move(dropDown)) {}
  void showPopup() override {
    if (dropDown_) dropDown_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> dropDown_;
};

}  // namespace

// The list editor's panel over the window's controls. A text or a selection set here runs
// the rule that the same change made by the user runs.
class ListEditorPanelQt : public clients::ListEditorPanel {
 public:
  explicit ListEditorPanelQt(CalendarWindow& w) : w_(w) {}
  std::string Names() const override { return FromQString(w_.text1_->text()); }
  void SetNames(const std::string& text) override { w_.text1_->setText(ToQString(text)); }
  void SetNamesCaption(const std::string& caption) override {
    w_.cEditLabel_[1]->setText(ToQString(base::Replace(caption, "&&", "&")));
  }
  std::string Code() const override { return FromQString(w_.text2_->text()); }
  void SetCode(const std::string& text) override { w_.text2_->setText(ToQString(text)); }
  int BillingIndex() const override { return w_.billingOpts_->currentRow(); }
  void SetBillingIndex(int index) override { w_.billingOpts_->setCurrentRow(index); }
  void SetClosedChecked(bool on) override { w_.inactiveOpt_->setChecked(on); }
  void FocusNames() override {
    if (w_.text1_->isVisible()) w_.text1_->setFocus();
  }
  bool IncludeChecked() const override { return w_.includeOpt_->isChecked(); }
  void SetIncludeChecked(bool on) override { w_.includeOpt_->setChecked(on); }
  bool ClosedChecked() const override { return w_.inactiveOpt_->isChecked(); }
  bool DeleteButtonVisible() const override { return w_.deleteClient_->isVisible(); }
  bool QuitButtonVisible() const override { return w_.clientEditDone_->isVisible(); }

 private:
  CalendarWindow& w_;
};

// The client combo cboClients. A text or selection set here goes through the combo's own
// text-change handler, which notes the edit, as the user's typing does.
class ClientComboQt : public clients::ClientCombo {
 public:
  explicit ClientComboQt(CalendarWindow& w) : w_(w) {}
  bool Visible() const override { return w_.cbo_->isVisible(); }
  bool InEditorPosition() const override { return w_.InEditorPosition(); }
  std::string Text() const override { return FromQString(w_.cbo_->currentText()); }
  void SetText(const std::string& text) override { w_.cbo_->setEditText(ToQString(text)); }
  int Index() const override { return w_.cbo_->currentIndex(); }
  void Select(int index) override {
    w_.FillPendingComboItems();
    if (index >= 0 && index < w_.cbo_->count()) w_.cbo_->setCurrentIndex(index);
  }
  void ReloadItems() override { w_.ReloadClientCombo(); }
  void ReplaceItems() override { w_.LoadClientCombo(); }
  void AddLateItems() override { w_.HoldComboItems(); }
  int Top() const override { return w_.Tw(w_.cbo_->y()); }
  int Left() const override { return w_.Tw(w_.cbo_->x()); }
  void Place(int left, int top) override {
    QComboBox* c = w_.cbo_;
    c->setGeometry(w_.Px(left), w_.Px(top), c->width(), w_.appt_[0]->height());
    c->show();
    c->raise();
    w_.SelectComboText();
  }
  void SetWidth(int twips) override { w_.cbo_->resize(w_.Px(twips), w_.cbo_->height()); }
  void Focus() override {
    if (w_.cbo_->isVisible()) w_.cbo_->setFocus();
  }

 private:
  CalendarWindow& w_;
};

void CalendarWindow::MakeClientAdapters() {
  listEditor_ = std::make_unique<ListEditorPanelQt>(*this);
  combo_ = std::make_unique<ClientComboQt>(*this);
}

void CalendarWindow::BuildClientCombo(QWidget* central) {
  cbo_ = new ClientCombo(central, [this] {
    FillPendingComboItems();
    clients::ComboDropDown({frame_, clients_, main_, record_, editor_, statement_}, *listEditor_);
  });
  cbo_->setObjectName(QStringLiteral("cboClients"));
  cbo_->setEditable(true);
  cbo_->setInsertPolicy(QComboBox::NoInsert);
  // What is typed stays as typed: the list's items are not completed into the box (an "@"
  // typed would otherwise become the first insurer's whole list line).
  cbo_->setCompleter(nullptr);
  cbo_->setMaxVisibleItems(20);
  Place(cbo_, 2160, 5160, 1958, 285);
  connect(cbo_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    // Every change of the text counts as an edit; the text typed by the user is kept.
    frame::NoteComboEdited(main_);
    std::string text = FromQString(t);
    if (cbo_->isVisible() && base::InStr(text, "\\") == 0) frame::SaveComboText(main_, text);
  });
  connect(cbo_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    window_.ListPicked = 1;
    clients::ComboClick({frame_, clients_, main_, record_, editor_, statement_}, *listEditor_);
  });
  // Typing in the combo is its Change; a selection is its Click.
  connect(cbo_->lineEdit(), &QLineEdit::textEdited, this, [this] { clients::ComboChange(clients_, main_, *listEditor_); });
  LoadClientCombo();
}

void CalendarWindow::BuildClientListEditor(QWidget* central) {
  // The client-list editor on the main window, hidden until its editing mode.
  // Each label stands over its own box: "Client Code:" over the code box (which the combo
  // covers), "Names & Phone Nos.:" over the names box, a row lower where a whole names line
  // fits, and "Billing Instructions:" over the billing list.
  text1_ = new QLineEdit(central);
  text1_->setObjectName(QStringLiteral("Text1"));
  Place(text1_, 600, 5685, 3518, 285);
  text2_ = new QLineEdit(central);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setMaxLength(8);
  Place(text2_, 2160, 5160, 1958, 285);
  for (int i = 0; i < 3; ++i) {
    cEditLabel_[i] = new QLabel(central);
    cEditLabel_[i]->setObjectName(QStringLiteral("CEditLabel%1").arg(i));
  }
  Place(cEditLabel_[0], 2160, 4935, 1958, 225);
  Place(cEditLabel_[1], 600, 5460, 3518, 225);
  Place(cEditLabel_[2], 6700, 4935, 2700, 225);
  insuranceOpt_ = new QCheckBox(QStringLiteral("Insurance"), central);
  includeOpt_ = new QCheckBox(QStringLiteral("Include in Client Printout"), central);
  inactiveOpt_ = new QCheckBox(QStringLiteral("Closed Account"), central);
  insuranceOpt_->setObjectName(QStringLiteral("InsuranceOpt"));
  includeOpt_->setObjectName(QStringLiteral("IncludeOpt"));
  inactiveOpt_->setObjectName(QStringLiteral("InactiveOpt"));
  Place(insuranceOpt_, 4200, 5160, 1500, 240);
  Place(includeOpt_, 4200, 5400, 2400, 240);
  Place(inactiveOpt_, 4200, 5640, 2000, 240);
  connect(inactiveOpt_, &QCheckBox::clicked, this, [this] { clients::InactiveOptClick(*listEditor_); });
  billingOpts_ = new QListWidget(central);
  billingOpts_->setObjectName(QStringLiteral("BillingOpts"));
  Place(billingOpts_, 6700, 5160, 2700, 900);
  clientEditDone_ = new QPushButton(central);
  clientEditDone_->setObjectName(QStringLiteral("ClientEditDone"));
  Place(clientEditDone_, 600, 6100, 2800, 300);
  deleteClient_ = new QPushButton(central);
  deleteClient_->setObjectName(QStringLiteral("DeleteClient"));
  Place(deleteClient_, 3500, 6100, 2800, 300);
  connect(clientEditDone_, &QPushButton::clicked, this,
          [this] { clients::ClientEditDoneClick(frame_, clients_, sync_, forms_, main_); });
  connect(deleteClient_, &QPushButton::clicked, this, [this] {
    clients::DeleteClientClick({frame_, clients_, main_, record_, editor_, statement_}, *listEditor_);
  });
  connect(text2_, &QLineEdit::textChanged, this, [this] {
    clients::PanelLayout layout;
    if (!clients::Text2Change(frame_.settings, main_, *listEditor_, layout)) return;
    deleteClient_->setText(ToQString(layout.deleteCaption));
    for (QWidget* w : std::initializer_list<QWidget*>{includeOpt_, billingOpts_, inactiveOpt_, cEditLabel_[2]})
      w->setVisible(layout.clientControls);
    cbo_->resize(std::max(1, Px(layout.comboWidth)), cbo_->height());
    text2_->resize(std::max(1, Px(layout.codeWidth)), text2_->height());
  });
  for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, cEditLabel_[0], cEditLabel_[1], cEditLabel_[2],
                                                     insuranceOpt_, includeOpt_, inactiveOpt_, billingOpts_,
                                                     clientEditDone_, deleteClient_}) {
    w->hide();
  }
}

namespace {

// The client list's items for the combo, handed over in one insertion: item by item, a list
// of thousands of clients costs the combo's model an update for each.
QStringList ComboItems(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) list.push_back(ToQString(item));
  return list;
}

}  // namespace

void CalendarWindow::LoadClientCombo() {
  cbo_->blockSignals(true);
  cbo_->clear();
  // At the program's start the items wait until the week has had its first paint: a list of
  // thousands costs the start more than the rest of the combo, and nothing shows them before
  // the list drops down. Whatever reads them first puts them in (FillPendingComboItems).
  // They wait copied as they are now, all in one buffer: a copy of thousands of items costs
  // one allocation, not one per item.
  pendingComboItems_.reset();
  if (main_.PaintWeekFirst)
    HoldComboItems();
  else
    cbo_->addItems(ComboItems(clients_.cboClients));
  cbo_->setCurrentIndex(-1);
  cbo_->setEditText(QString());
  cbo_->blockSignals(false);
}

void CalendarWindow::HoldComboItems() {
  pendingComboItems_ = std::make_unique<PendingComboItems>();
  size_t size = 0;
  for (const std::string& item : clients_.cboClients) size += item.size();
  pendingComboItems_->bytes.reserve(size);
  pendingComboItems_->ends.reserve(clients_.cboClients.size());
  for (const std::string& item : clients_.cboClients) {
    pendingComboItems_->bytes += item;
    pendingComboItems_->ends.push_back(pendingComboItems_->bytes.size());
  }
}

void CalendarWindow::FillPendingComboItems() {
  // The list the start left for after the week's paint is read first; its items wait with
  // the rest.
  clients::LoadPendingList(clients_);
  if (!pendingComboItems_) return;
  const std::unique_ptr<PendingComboItems> pending = std::move(pendingComboItems_);
  // The combo keeps what it shows: its text, the part of it selected and where the cursor
  // stands (the first item put into an empty combo would otherwise become its text).
  const QSignalBlocker block(cbo_);
  QLineEdit* edit = cbo_->lineEdit();
  const QString text = cbo_->currentText();
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = static_cast<int>(edit->selectedText().size());
  const bool modified = edit->isModified();
  QStringList items;
  items.reserve(static_cast<qsizetype>(pending->ends.size()));
  std::string item;
  size_t start = 0;
  for (const size_t end : pending->ends) {
    item.assign(pending->bytes, start, end - start);
    items.push_back(ToQString(item));
    start = end;
  }
  cbo_->addItems(items);
  cbo_->setCurrentIndex(-1);
  cbo_->setEditText(text);
  if (selectionStart >= 0 && selectionLength > 0) {
    // A selection made from the end keeps the cursor at its start.
    if (cursor == selectionStart)
      edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else
      edit->setSelection(selectionStart, selectionLength);
  } else {
    edit->setCursorPosition(cursor);
  }
  edit->setModified(modified);
}

QComboBox* CalendarWindow::Clients() {
  FillPendingComboItems();
  return cbo_;
}

void CalendarWindow::FinishStart() { FillPendingComboItems(); }

void CalendarWindow::SelectComboText() {
  // A combo laid over a box holds the box's text wholly selected, as a combo that takes the
  // focus does: the first character typed replaces the client's code instead of being added
  // to it, and Left or Right keep the text to edit it.
  if (QLineEdit* edit = cbo_->lineEdit()) edit->selectAll();
}

void CalendarWindow::ReloadClientCombo() {
  pendingComboItems_.reset();
  const QSignalBlocker block(cbo_);
  const QString text = cbo_->currentText();
  const int index = cbo_->currentIndex();
  cbo_->clear();
  cbo_->addItems(ComboItems(clients_.cboClients));
  cbo_->setCurrentIndex(index < cbo_->count() ? index : -1);
  cbo_->setEditText(text);
}

clients::ListEditorPanel& CalendarWindow::ListEditor() { return *listEditor_; }
clients::ClientCombo& CalendarWindow::Combo() { return *combo_; }

void CalendarWindow::ShowClientListEditor() {
  const std::string& term = frame_.settings.ClientTerm;
  const clients::PanelCaptions c = clients::CaptionsFor(term);
  comboSlotPlace_ = cbo_->pos();
  cbo_->move(text2_->pos());
  cEditLabel_[0]->setText(ToQString(c.codeLabel));
  cEditLabel_[1]->setText(ToQString(c.namesLabel));
  cEditLabel_[2]->setText(ToQString(c.billingLabel));
  if (billingOpts_->count() == 0) {
    for (const std::string& item : {std::string("Bill neither"), "Bill " + term + " only",
                                    std::string("Bill insurance only"), std::string("Bill Both")})
      billingOpts_->addItem(ToQString(item));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{cEditLabel_[0], cEditLabel_[1], cEditLabel_[2], includeOpt_,
                                                     inactiveOpt_, text1_, text2_, billingOpts_}) {
    w->show();
    w->raise();
  }
  clientEditDone_->setText(ToQString(c.quit));
  deleteClient_->setText(ToQString(c.remove));
  clientEditDone_->show();
  deleteClient_->show();
  cbo_->raise();
  text1_->clear();
  text2_->clear();
}

void CalendarWindow::HideClientListEditor() {
  for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, cEditLabel_[0], cEditLabel_[1], cEditLabel_[2],
                                                     includeOpt_, inactiveOpt_, billingOpts_, clientEditDone_,
                                                     deleteClient_})
    w->hide();
  cbo_->move(comboSlotPlace_);
  cbo_->resize(Px(main_.ComboBaseWidth), cbo_->height());
}

}  // namespace main_window
