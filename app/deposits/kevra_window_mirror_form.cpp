// The statement and deposit form's redraw: every widget brought in step with the form's state,
// each property set only when it differs from what the widget shows.
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "deposits/kevra_state.h"
#include "deposits/kevra_window_form.h"
#include "frame/screen_text_qt.h"
#include "record_editor/file_edit_grid.h"
#include "statements/statement_surface.h"

namespace deposits {

using frame::ToQString;

namespace {

constexpr int kGridRowPitchTwips = record_editor::kGridRowPitch;

int Px(int twips) { return KevraWindow::ToPixels(twips); }

// Where the form's design and its logic park a control out of sight: past the right edge of
// the screens it was drawn for. A wider screen would bring it into sight over the others, so
// a control parked there goes past the window's own right edge, still shown (it may keep the
// focus) but out of sight, whatever the screen's width.
constexpr int kParkedLeft = 20000;

void Place(QWidget* w, const KevraControl& c) {
  int x = Px(c.left);
  if (c.left >= kParkedLeft && w->parentWidget()) x = std::max(x, w->parentWidget()->width());
  const QRect r(x, Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1));
  if (w->geometry() != r) w->setGeometry(r);
}

void Apply(QWidget* w, const KevraControl& c) {
  Place(w, c);
  // Whether the control is shown on its own: the window itself may not be up yet.
  if (w->isHidden() == c.shown) w->setVisible(c.shown);
}

void SetCaption(QAbstractButton* b, const std::string& caption) {
  const QString q = ToQString(caption);
  if (b->text() != q) b->setText(q);
}

void SetCaption(QLabel* l, const std::string& caption) {
  const QString q = ToQString(caption);
  if (l->text() != q) l->setText(q);
}

// A caption the user cannot change (a label's, a button's): converted and set only when it
// differs from the one last set, which `shown` keeps.
template <typename Widget>
void SetCaption(Widget* w, const std::string& caption, std::string& shown) {
  if (caption == shown) return;
  SetCaption(w, caption);
  shown = caption;
}

void SetText(QLineEdit* e, const std::string& text) {
  const QString q = ToQString(text);
  if (e->text() != q) e->setText(q);
}

// `shown` keeps the items last put in the list; the list is compared with them and rebuilt
// only when they differ, or when the box itself added or lost items since (an editable box
// takes a typed line as an item of its own).
void SetItems(QComboBox* box, const KevraControl& c, std::vector<std::string>& shown) {
  if (box->count() != static_cast<int>(shown.size()) || c.items != shown) {
    QStringList items;
    for (const std::string& i : c.items) items << ToQString(i);
    QStringList now;
    for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
    if (now != items) {
      box->clear();
      for (size_t i = 0; i < c.items.size(); ++i)
        box->addItem(items[static_cast<int>(i)], i < c.itemData.size() ? QVariant(c.itemData[i]) : QVariant());
    }
    shown = c.items;
  }
  if (box->currentIndex() != c.listIndex) box->setCurrentIndex(c.listIndex);
  if (box->isEditable()) {
    const QString t = ToQString(c.text);
    if (box->currentText() != t) box->setEditText(t);
  }
}

// A label's caption wraps at word ends when the label is at least two lines high, as the
// designed labels do; a one-line label keeps its caption on its line.
void WrapWhenTall(QLabel* l) {
  const bool wrap = l->height() >= 2 * l->fontMetrics().lineSpacing();
  if (l->wordWrap() != wrap) l->setWordWrap(wrap);
}

QString Colour(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF))
      .name();
}

}  // namespace

// The grid's size, column widths, heads and cells (only those that changed), its current cell
// and its scroll position.
void KevraWindow::MirrorGrid(const KevraForm& f) {
  const KevraGrid& g = f.scroll_entries;
  Apply(grid_, g);
  // The cells last set are kept; a change of the grid's size drops them, so that every cell
  // is looked at again.
  if (grid_->rowCount() != std::max(g.rows - 1, 0) || grid_->columnCount() != g.cols) gridShown_.clear();
  if (grid_->rowCount() != g.rows - 1) grid_->setRowCount(std::max(g.rows - 1, 0));
  if (grid_->columnCount() != g.cols) grid_->setColumnCount(g.cols);
  gridShown_.resize(static_cast<size_t>(std::max(g.rows, 1)));  // the heads' row is there in any case
  for (auto& row : gridShown_) row.resize(static_cast<size_t>(std::max(g.cols, 0)));
  for (int c = 0; c < g.cols; ++c) {
    const auto& widths = g.colWidths;
    if (static_cast<size_t>(c) < widths.size()) {
      const int width = Px(widths[static_cast<size_t>(c)]);
      if (grid_->columnWidth(c) != width) grid_->setColumnWidth(c, width);
    }
    const size_t col = static_cast<size_t>(c);
    if (gridShown_[0][col] != g.cells[0][col]) {
      const QString head = ToQString(g.cells[0][col]);
      QTableWidgetItem* h = grid_->horizontalHeaderItem(c);
      if (!h || h->text() != head) grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(head));
      gridShown_[0][col] = g.cells[0][col];
    }
    for (int r = 1; r < g.rows; ++r) {
      const std::string& cell = g.cells[static_cast<size_t>(r)][col];
      std::optional<std::string>& shown = gridShown_[static_cast<size_t>(r)][col];
      if (shown == cell) continue;
      const QString t = ToQString(cell);
      QTableWidgetItem* item = grid_->item(r - 1, c);
      if (!item) grid_->setItem(r - 1, c, new QTableWidgetItem(t));
      else if (item->text() != t) item->setText(t);
      shown = cell;
    }
  }
  if (g.row >= 1 && g.row < g.rows && (grid_->currentRow() != g.row - 1 || grid_->currentColumn() != g.col))
    grid_->setCurrentCell(g.row - 1, g.col);
  if (grid_->verticalScrollBar()->value() != g.topRow - 1) grid_->verticalScrollBar()->setValue(g.topRow - 1);
}

void KevraWindow::MirrorSurface(const KevraForm& f) {
  // The drawing and the status box are joined into one text only when their lines changed.
  const QRect whole(0, 0, std::max(Px(f.width), 1), std::max(Px(f.height), 1));
  if (surface_->geometry() != whole) surface_->setGeometry(whole);
  surface_->setVisible(!f.surfaceLines.empty());
  if (f.surfaceLines != surfaceShown_) {
    std::string all;
    for (const std::string& line : f.surfaceLines) all += line + "\n";
    SetCaption(surface_, all);
    surfaceShown_ = f.surfaceLines;
  }
  Apply(statusbox_, f.statusbox);
  if (f.statusbox.items != statusShown_) {
    std::string status;
    for (const std::string& line : f.statusbox.items) status += line + "\n";
    SetCaption(statusbox_, status);
    statusShown_ = f.statusbox.items;
  }
}

// The menu buttons with their colours and shortcut labels, the check-type buttons and Done.
void KevraWindow::MirrorButtons(const KevraForm& f) {
  for (size_t i = 0; i < kMenuButtons; ++i) {
    Apply(lbutton_[i], f.LButton[i]);
    SetCaption(lbutton_[i], f.LButton[i].caption, lbuttonShown_[i]);
    // Qt works out a widget's styles again on every style sheet set, even the same one:
    // a button's colour is set only when it changes.
    const uint32_t colour = f.LButton[i].backColour;
    if (!lbuttonColourSet_[i] || lbuttonColour_[i] != colour) {
      lbutton_[i]->setStyleSheet(colour ? "background: " + Colour(colour) + ";" : QString());
      lbuttonColour_[i] = colour;
      lbuttonColourSet_[i] = true;
    }
    PlaceLabel(llabel_[i], f.lLabel[i]);
    SetCaption(llabel_[i], f.lLabel[i].caption, llabelShown_[i]);
  }
  for (size_t i = 0; i < kCheckTypeButtons; ++i) {
    Apply(checktype_[i], f.checktype[i]);
    SetCaption(checktype_[i], f.checktype[i].caption, checktypeShown_[i]);
  }
  Apply(done_, f.DoneButton);
  SetCaption(done_, f.DoneButton.caption, doneShown_);
}

// The payor list, the diagnosis box and list, the deposit, visit and dates lists and the box
// under them.
void KevraWindow::MirrorLists(const KevraForm& f) {
  Apply(cboClients2_, f.CboClients2);
  SetItems(cboClients2_, f.CboClients2, itemsShown_[0]);
  {
    // The text line over the list, the list below it.
    const KevraControl& d = f.DSMbox;
    KevraControl line = d, list = d;
    line.height = kGridRowPitchTwips;
    list.top = d.top + line.height;
    list.height = std::max(d.height - line.height, kGridRowPitchTwips);
    Apply(dsmText_, line);
    Apply(dsmList_, list);
    SetText(dsmText_, d.text);
    if (dsmList_->count() != static_cast<int>(d.items.size())) {
      dsmList_->clear();
      for (const std::string& i : d.items) dsmList_->addItem(ToQString(i));
    }
    if (dsmList_->currentRow() != d.listIndex) dsmList_->setCurrentRow(d.listIndex);
  }
  Apply(cboDeposit2_, f.cboDeposit2);
  if (cboDeposit2_->count() != static_cast<int>(f.cboDeposit2.items.size())) {
    cboDeposit2_->clear();
    for (const std::string& i : f.cboDeposit2.items) cboDeposit2_->addItem(ToQString(i));
  }
  Apply(cbovisitdata_, f.cbovisitdata);
  SetItems(cbovisitdata_, f.cbovisitdata, itemsShown_[1]);
  Apply(cboDeposit3_, f.cboDeposit3);
  SetItems(cboDeposit3_, f.cboDeposit3, itemsShown_[2]);
  Apply(cboDates_, f.cboDates);
  SetItems(cboDates_, f.cboDates, itemsShown_[3]);
  Apply(text1_, f.Text1);
  SetText(text1_, f.Text1.text);
}

void KevraWindow::PlaceLabel(QLabel* l, const KevraControl& c) {
  Place(l, c);
  labelsWanted_.emplace_back(l, c.shown);
}

void KevraWindow::Mirror() {
  mirroring_ = true;
  labelsWanted_.clear();
  const KevraForm& f = kevra_;
  const QRect window(Px(f.left), Px(f.top), std::max(Px(f.width), 1), std::max(Px(f.height), 1));
  if (f.loaded && geometry() != window) {
    setGeometry(window);
    shownSize_ = window.size();
  }
  const QString title = ToQString(f.caption);
  if (windowTitle() != title) setWindowTitle(title);

  MirrorGrid(f);
  MirrorSurface(f);
  MirrorDateLabels(f);
  Apply(edText_, f.EdText);
  SetText(edText_, f.EdText.text);
  PlaceLabel(headline_, f.headline);
  SetCaption(headline_, f.headline.caption, headlineShown_);
  PlaceLabel(label1_, f.Label1);
  {
    std::string lines = f.Label1.caption;
    for (char& c : lines)
      if (c == '\r') c = '\n';
    SetCaption(label1_, lines);
  }
  {
    // A label too low for its wrapped caption grows downwards, so that the amount shows.
    KevraControl total = f.Total;
    SetCaption(total_, total.caption, totalShown_);
    const int need = total_->heightForWidth(std::max(Px(total.width), 1)) * kTwipsPerPixel;
    if (need > total.height) total.height = need;
    PlaceLabel(total_, total);
  }
  MirrorButtons(f);
  MirrorLists(f);
  for (size_t i = 0; i < 2; ++i) {
    Apply(insAmts_[i], f.InsAmts[i]);
    SetText(insAmts_[i], f.InsAmts[i].text);
    PlaceLabel(insQues_[i], f.InsQues[i]);
    SetCaption(insQues_[i], f.InsQues[i].caption, insQuesShown_[i]);
  }
  const std::pair<QLabel*, const KevraControl*> labels[] = {
      {whotocredit_, &f.whotocredit}, {next_, &f.nextbutton}, {back_, &f.backbutton}, {cancel_, &f.cancelbutton}};
  for (size_t i = 0; i < std::size(labels); ++i) {
    PlaceLabel(labels[i].first, *labels[i].second);
    SetCaption(labels[i].first, labels[i].second->caption, buttonLabelShown_[i]);
  }
  FitLabels();
  {
    const QString progress = ToQString(statements::CurrentRunDisplay().progress);
    if (runProgress_->text() != progress) runProgress_->setText(progress);
    const bool show = !progress.isEmpty();
    if (show) {
      const QFontMetrics m = runProgress_->fontMetrics();
      const int w = m.horizontalAdvance(progress) + m.averageCharWidth() * 2, h = m.height() + 4;
      const QRect at(std::max(width() - w, 0), std::max(height() - h, 0), w, h);
      if (runProgress_->geometry() != at) runProgress_->setGeometry(at);
      // Raised only when something was stacked over it: a raise repaints the line.
      if (children().isEmpty() || children().constLast() != runProgress_) runProgress_->raise();
    }
    if (runProgress_->isVisible() != show) runProgress_->setVisible(show);
  }
  // The focus the logic gave a control.
  if (f.focus != lastFocus_ || f.focusGiven != lastFocusGiven_) {
    lastFocus_ = f.focus;
    lastFocusGiven_ = f.focusGiven;
    if (QWidget* w = findChild<QWidget*>(ToQString(f.focus)); w && w->isVisible()) w->setFocus();
  }
  mirroring_ = false;
}

// The date labels at their places on the form, in their window sized to the ones shown.
void KevraWindow::MirrorDateLabels(const KevraForm& f) {
  QRect around;
  for (size_t i = 1; i < kDateLabels; ++i) {
    const KevraControl& c = f.DATELABEL[i];
    SetCaption(dateLabel_[i], c.caption, dateShown_[i]);
    if (c.shown) around |= QRect(Px(c.left), Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1));
  }
  const bool shown = !around.isEmpty() && isVisible();
  for (size_t i = 1; i < kDateLabels; ++i) {
    const KevraControl& c = f.DATELABEL[i];
    const QRect r = QRect(Px(c.left), Px(c.top), std::max(Px(c.width), 1), std::max(Px(c.height), 1))
                        .translated(-around.topLeft());
    if (dateLabel_[i]->geometry() != r) dateLabel_[i]->setGeometry(r);
    if (dateLabel_[i]->isHidden() == c.shown) dateLabel_[i]->setVisible(c.shown);
  }
  if (shown) {
    const QRect at(mapToGlobal(around.topLeft()), around.size());
    if (datePad_->geometry() != at) datePad_->setGeometry(at);
  }
  if (datePad_->isVisible() != shown) {
    datePad_->setVisible(shown);
    if (shown) datePad_->raise();
  }
}

void KevraWindow::FitLabels() {
  // The date labels stand in their own window over the form: nothing of the form covers them.
  for (size_t i = 1; i < kDateLabels; ++i) WrapWhenTall(dateLabel_[i]);
  // The controls that draw over the form; a label lies under them, so a label that one of
  // them covers whole cannot be seen (the statement's dates line under its payments list).
  std::vector<QWidget*> covering = {grid_,         edText_, done_,  cboClients2_, dsmText_, dsmList_,
                                    cboDeposit2_, cbovisitdata_, cboDeposit3_, cboDates_, text1_, statusbox_};
  covering.insert(covering.end(), lbutton_.begin(), lbutton_.end());
  covering.insert(covering.end(), checktype_.begin(), checktype_.end());
  covering.insert(covering.end(), insAmts_.begin(), insAmts_.end());
  for (const auto& [l, wanted] : labelsWanted_) {
    // The deposit total always wraps, and grows to hold its caption.
    if (l != total_) WrapWhenTall(l);
    bool show = wanted;
    for (size_t i = 0; show && i < covering.size(); ++i)
      if (!covering[i]->isHidden() && covering[i]->geometry().contains(l->geometry())) show = false;
    // Shown or hidden only when that changes: each change makes Qt ask the X server where the
    // pointer is, and a label shown and at once covered again would cost that on every redraw.
    if (l->isHidden() == show) l->setVisible(show);
  }
}

}  // namespace deposits
