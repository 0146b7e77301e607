// The client-list editor's panel as plain fields, for tests that drive the editor without a
// window: what the editor shows is read back from the fields, what the user typed is put in.
#pragma once

#include <string>

#include "clients/list_editor.h"

namespace testing_support {

class FakeListPanel : public clients::ListEditorPanel {
 public:
  std::string names, code, namesCaption;
  int billing = 0;
  bool include = true, closed = false, deleteVisible = true, quitVisible = true;

  std::string Names() const override { return names; }
  void SetNames(const std::string& text) override { names = text; }
  void SetNamesCaption(const std::string& caption) override { namesCaption = caption; }
  std::string Code() const override { return code; }
  void SetCode(const std::string& text) override { code = text; }
  int BillingIndex() const override { return billing; }
  void SetBillingIndex(int i) override { billing = i; }
  void SetClosedChecked(bool on) override { closed = on; }
  void FocusNames() override {}
  bool IncludeChecked() const override { return include; }
  void SetIncludeChecked(bool on) override { include = on; }
  bool ClosedChecked() const override { return closed; }
  bool DeleteButtonVisible() const override { return deleteVisible; }
  bool QuitButtonVisible() const override { return quitVisible; }
};

}  // namespace testing_support
