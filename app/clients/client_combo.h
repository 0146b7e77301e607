// The client combo cboClients of the calendar window, as the logic sees it: the name matching,
// the key reader, the week display and the client-list editor all reach it through this one
// interface. The window sets it when it is built and takes it down when it goes; until then
// (and in tests that set none) the combo is hidden and does nothing.
#pragma once

#include <string>

namespace clients {

// Positions are twips of the designed window; items are 0-based items of cboClients.
class ClientCombo {
 public:
  virtual ~ClientCombo() = default;
  virtual bool Visible() const = 0;
  // The combo lies over the list editor's code field rather than over a slot.
  virtual bool InEditorPosition() const = 0;
  virtual std::string Text() const = 0;
  // Sets the text as code does: the window notes it as an edit of the combo's text (the
  // list editor's Change rule is the caller's to run).
  virtual void SetText(const std::string& text) = 0;
  virtual int Index() const = 0;  // -1 when no item is picked
  // Selects an item as code does; an item outside the list leaves the selection as it is.
  virtual void Select(int index) = 0;
  // The items of cboClients changed: the combo shows them again, keeping its text and (when
  // it still exists) its selection.
  virtual void ReloadItems() = 0;
  // The list was read afresh: the combo drops its items, its selection and its text, and
  // shows the new items. What it held belonged to the old list; the week display puts the
  // selected box's text back into it.
  virtual void ReplaceItems() = 0;
  // The list was read after the week was shown: its items go into the combo as it stands,
  // its text, selection and cursor kept.
  virtual void AddLateItems() { ReloadItems(); }
  virtual int Top() const = 0;
  virtual int Left() const = 0;
  // Lays the combo over a box at (left, top) and shows it.
  virtual void Place(int left, int top) = 0;
  virtual void SetWidth(int twips) = 0;
  // Gives the combo the focus when it is shown.
  virtual void Focus() = 0;
};

// The combo of a program without a calendar window: hidden, empty, and deaf to every call.
class HiddenCombo : public ClientCombo {
 public:
  bool Visible() const override { return false; }
  bool InEditorPosition() const override { return false; }
  std::string Text() const override { return {}; }
  void SetText(const std::string&) override {}
  int Index() const override { return -1; }
  void Select(int) override {}
  void ReloadItems() override {}
  void ReplaceItems() override {}
  int Top() const override { return 0; }
  int Left() const override { return 0; }
  void Place(int, int) override {}
  void SetWidth(int) override {}
  void Focus() override {}
};

// The one hidden combo every state starts with.
ClientCombo& NoCombo();

}  // namespace clients
