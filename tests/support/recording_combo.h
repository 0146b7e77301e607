// A client combo for logic tests: it keeps what the logic set and, given the items of
// cboClients, shows an item's whole text when it is selected, as the window's combo does.
#pragma once

#include <string>
#include <vector>

#include "clients/client_combo.h"

namespace testing_support {

class RecordingCombo : public clients::ClientCombo {
 public:
  explicit RecordingCombo(const std::vector<std::string>* items = nullptr) : items_(items) {}
  bool visible = true, editorPosition = false;
  std::string text;
  int index = -1, left = -1, top = -1, width = 0, focused = 0, reloads = 0;

  bool Visible() const override { return visible; }
  bool InEditorPosition() const override { return editorPosition; }
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  int Index() const override { return index; }
  void Select(int i) override {
    if (i < 0 || (items_ && i >= static_cast<int>(items_->size()))) return;
    index = i;
    if (items_) text = (*items_)[static_cast<size_t>(i)];
  }
  // The window keeps the selection only while its item still exists.
  void ReloadItems() override {
    ++reloads;
    if (items_ && index >= static_cast<int>(items_->size())) index = -1;
  }
  // A list read afresh drops the selection and the text.
  void ReplaceItems() override {
    index = -1;
    text.clear();
  }
  int Top() const override { return top; }
  int Left() const override { return left; }
  void Place(int l, int t) override {
    left = l;
    top = t;
  }
  void SetWidth(int twips) override { width = twips; }
  void Focus() override { ++focused; }

 private:
  const std::vector<std::string>* items_;
};

}  // namespace testing_support
