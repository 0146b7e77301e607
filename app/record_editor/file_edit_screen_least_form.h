// Least form of the File Edit Screen's window, until the record editor is built: a modal table
// of the working lines (prompt, value), the values editable, with OK and Cancel.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "record_editor/file_edit_screen_least.h"

class QTableWidget;

struct AppState;

namespace record_editor {

class FileEditScreenLeast : public QDialog {
 public:
  FileEditScreenLeast(AppState& st, int16_t subMode, QWidget* parent = nullptr);
  // Shows the table and waits until OK, Cancel or closing; OK keeps the values.
  void RunUntilDone();
  QTableWidget* Table() const { return table_; }
  void Ok();
  void Cancel();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppState& st_;
  int16_t subMode_;
  std::vector<FileEditRow> rows_;
  QTableWidget* table_ = nullptr;
  bool done_ = false;
};

// Sets the hook through which ShowFileEditScreen shows the table.
void ConnectFileEditScreen(AppState& st);

}  // namespace record_editor
