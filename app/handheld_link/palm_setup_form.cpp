#include "handheld_link/palm_setup_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app_state.h"
#include "handheld_link/palm_setup.h"
#include "platform/wait_qt.h"

namespace handheld_link {

namespace {

constexpr double kTwip = 1.0 / 15.0;  // pixels per twip at 96 dpi
const char* const kRedYellow = "background-color: #800000; color: #ffff00;";
const char* const kGreen = "background-color: #80ff80; color: #000000;";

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

PalmSetupWindow::PalmSetupWindow(PalmSetup& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle("Settings for Handheld");
  setObjectName("Palmsetup");
  resize(static_cast<int>(10470 * kTwip), static_cast<int>(6795 * kTwip));
  setStyleSheet(kRedYellow);
  Label(this,
        "Using the text boxes below you can indicate which months of appointments will be transferred and "
        "preserved in your handheld. All notations and appointments in your handheld datebook prior to these "
        "months will be deleted by KEVRA from your handheld. Maintaining the maximum number of months in your "
        "handheld's datebook will slow KEVRA down significantly (default = 2).",
        Twips(0, 360, 7095, 1695));
  Label(this, "Number of previous months:", Twips(240, 2040, 1215, 495));
  Label(this, "Number of future months:", Twips(240, 2760, 1215, 495));
  Label(this,
        " During normal usage, any appointment deleted from or not found on the handheld will be deleted from "
        "KEVRA. It is important, therefore, to initially transfer your KEVRA calendar appointments to your "
        "handheld before beginning your first hotsync.  Otherwise the appointments on your kevra calendar will "
        "not be found on the handheld and WILL BE DELETED from the KEVRA calendar! To transfer your KEVRA "
        "appointments from the above months to the handheld, click on the button below.",
        Twips(240, 3600, 5895, 1920));
  Label(this, "Location of Palm Data:", Twips(7920, 360, 1095, 375));
  Label(this, "Name of Handheld User:", Twips(7920, 1560, 1932, 372));
  Label(this,
        "Which part of your client list would you like transfered initially to your handheld? Select \"Disable "
        "Palm Interface\" to turn off hotsync.",
        Twips(6960, 2760, 2895, 855));
  Label(this, "Which files would you like encrypted? (Encryption SLOWS the program!)", Twips(6960, 4560, 2892, 372));

  auto box = [this](QRect at, bool big) {
    auto* e = new QLineEdit(this);
    e->setGeometry(at);
    e->setStyleSheet(big ? "background-color: #80ff80; color: #400040; border: none; font-size: 18pt;" : kGreen);
    return e;
  };
  text1_ = box(Twips(1800, 2040, 375, 495), true);
  text2_ = box(Twips(1800, 2760, 375, 495), true);
  text4_ = box(Twips(7920, 840, 1932, 405), false);
  text3_ = box(Twips(7920, 2040, 1932, 405), false);
  transfer_ = new QComboBox(this);
  transfer_->setGeometry(Twips(6960, 3720, 2892, 288));
  transfer_->setStyleSheet(kGreen);
  encrypt_ = new QComboBox(this);
  encrypt_->setGeometry(Twips(6960, 5040, 2892, 288));
  encrypt_->setStyleSheet(kGreen);
  push_ = new QPushButton("Transfer KEVRA Calendar to Handheld", this);
  push_->setGeometry(Twips(840, 5640, 4215, 495));
  password_ = new QPushButton("Change Password", this);
  password_->setGeometry(Twips(6360, 5640, 1812, 492));
  done_ = new QPushButton("DONE", this);
  done_->setGeometry(Twips(8880, 5640, 975, 495));
  for (QPushButton* b : {push_, password_, done_}) {
    b->setStyleSheet("background-color: #c0c0c0; color: #000000;");
    b->setAutoDefault(false);
  }

  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetMonthsBackText(t.toStdString()); });
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetMonthsAheadText(t.toStdString()); });
  connect(text3_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetUserText(t.toStdString()); });
  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.SetFolderText(t.toStdString()); });
  connect(transfer_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) form_.ChooseTransfer(i);
  });
  connect(encrypt_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) form_.ChooseEncryption(i);
  });
  connect(done_, &QPushButton::clicked, this, [this] {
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
  filling_ = true;
  text1_->setText(Q(form_.MonthsBackText()));
  text2_->setText(Q(form_.MonthsAheadText()));
  text3_->setText(Q(form_.UserText()));
  text4_->setText(Q(form_.FolderText()));
  if (transfer_->count() == 0)
    for (const std::string& item : form_.TransferItems()) transfer_->addItem(Q(item));
  if (encrypt_->count() == 0)
    for (const std::string& item : form_.EncryptionItems()) encrypt_->addItem(Q(item));
  transfer_->setCurrentIndex(form_.TransferIndex());
  encrypt_->setCurrentIndex(form_.EncryptionIndex());
  filling_ = false;
}

void PalmSetupWindow::Run() {
  showMaximized();
  platform::WaitUntil([this] { return form_.Finished(); });
  hide();
}

void PalmSetupWindow::closeEvent(QCloseEvent* event) {
  // The close box runs the closing step and ends the wait, without DONE's checks.
  if (!form_.Finished()) form_.Close();
  event->accept();
}

void PalmSetupWindow::reject() {
  if (!form_.Finished()) form_.Close();
  QDialog::reject();
}

void ConnectPalmSetupForm(AppState& st) {
  st.sync.RunPalmSetupForm = [](PalmSetup& form) {
    PalmSetupWindow window(form);
    window.Run();
  };
}

}  // namespace handheld_link
