/*
 * Shows the working lines as a modal two-column table and holds its caller until the user has
 * answered. The constructor fills the table from FileEditRows, RunUntilDone shows it and waits on
 * done_, and Ok, Cancel and closeEvent set that flag. Ok alone writes back: it gathers the value
 * cells and hands them to KeepFileEditRows. ConnectFileEditScreen makes this window the editor's
 * RunFileEditScreen hook.
 */
#include "record_editor/file_edit_screen_least_form.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app_state.h"
#include "frame/screen_text_qt.h"
#include "platform/wait_qt.h"

namespace record_editor {

using frame::FromQString;
using frame::ToQString;

FileEditScreenLeast::FileEditScreenLeast(AppState& st, int16_t subMode, QWidget* parent)
    : QDialog(parent), st_(st), subMode_(subMode) {
  setObjectName(QStringLiteral("Kevra"));
  setWindowTitle(QStringLiteral("File Edit Screen"));
  setModal(true);
  rows_ = FileEditRows(st_, subMode_);
  table_ = new QTableWidget(static_cast<int>(rows_.size()), 2, this);
  table_->setObjectName(QStringLiteral("lines"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Value")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  for (size_t i = 0; i < rows_.size(); ++i) {
    auto* prompt = new QTableWidgetItem(ToQString(rows_[i].prompt));
    prompt->setFlags(prompt->flags() & ~Qt::ItemIsEditable);
    table_->setItem(static_cast<int>(i), 0, prompt);
    table_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(ToQString(rows_[i].value)));
  }
  table_->resizeColumnToContents(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Ok(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { Cancel(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(720, 520);
}

void FileEditScreenLeast::Ok() {
  // Table row i and rows_[i] share one index, so values go back by position; a row without a value
  // item keeps the value it was loaded with.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (QTableWidgetItem* item = table_->item(static_cast<int>(i), 1)) rows_[i].value = FromQString(item->text());
  KeepFileEditRows(st_, subMode_, rows_);
  done_ = true;
  hide();
}

void FileEditScreenLeast::Cancel() {
  done_ = true;
  hide();
}

void FileEditScreenLeast::closeEvent(QCloseEvent* event) {
  // Without this the wait in RunUntilDone would go on after the window is gone. The edited values
  // are dropped, as with Cancel.
  done_ = true;
  QDialog::closeEvent(event);
}

void FileEditScreenLeast::RunUntilDone() {
  // Cleared first, or the answer of an earlier run would end this wait at once.
  done_ = false;
  show();
  raise();
  platform::WaitUntil([this] { return done_; });
  hide();
}

void ConnectFileEditScreen(AppState& st) {
  st.editor.RunFileEditScreen = [&st](int16_t subMode) {
    FileEditScreenLeast screen(st, subMode);
    screen.RunUntilDone();
  };
}

}  // namespace record_editor
