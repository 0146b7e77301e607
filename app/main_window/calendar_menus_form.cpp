// The calendar window's menu bar: the Qt menus built from the menu tree, the Users menu
// rebuilt from the settings, and what a chosen item runs on the window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "base/text.h"
#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "frame/password.h"
#include "frame/protocol.h"
#include "frame/screen_text_qt.h"
#include "frame/text_viewer_form.h"
#include "main_window/calendar_window_form.h"
#include "main_window/users_menu.h"
#include "platform/print_module_qt.h"

namespace main_window {

using frame::FromQString;
using frame::ToQString;

void CalendarWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  for (const MenuDef& def : CalendarMenus()) {
    QMenu* menu = bar->addMenu(ToQString(def.caption));
    menu->setObjectName(ToQString(def.name));
    menus_[def.name] = menu;
    menu->menuAction()->setVisible(def.visible);
    connect(menu, &QMenu::aboutToShow, this, [this, &def] { OpenMenuTitle(frame_.input, def); });
    if (def.name == "Cal_users") usersMenu_ = menu;
    AddItems(menu, def.items);
  }
}

void CalendarWindow::AddItems(QMenu* menu, const std::vector<MenuItemDef>& items) {
  for (const MenuItemDef& item : items) {
    if (item.name == "cal_user") continue;  // built from the settings by RefreshUsersMenu
    if (!item.children.empty()) {
      QMenu* sub = menu->addMenu(ToQString(item.caption));
      sub->setObjectName(ToQString(item.name));
      submenus_[item.name] = sub;
      actions_[{item.name, item.index}] = sub->menuAction();
      // Opening the submenu posts the parent's command with its default sub-selection. The
      // loop runs while the menu is open, so the post waits until the menu has closed: the
      // item chosen in the submenu sets its own sub-selection first, and no question of the
      // command comes up over an open menu.
      connect(sub, &QMenu::aboutToShow, this, [this, &item] {
        OpenSubmenuChoice(main_, item);
        submenuCode_ = item.code;
        if (!submenuPost_) {
          submenuPost_ = new QTimer(this);
          submenuPost_->setInterval(10);
          connect(submenuPost_, &QTimer::timeout, this, [this] {
            if (QApplication::activePopupWidget()) return;
            submenuPost_->stop();
            PostCommand(frame_.input, submenuCode_);
          });
        }
        submenuPost_->start();
      });
      AddItems(sub, item.children);
      continue;
    }
    QAction* a = menu->addAction(ToQString(item.caption));
    a->setObjectName(ToQString(item.name + (item.index >= 0 ? "(" + base::StrNumNoBlank(item.index) + ")" : "")));
    if (!item.shortcut.empty()) {
      a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut.c_str())));
      a->setShortcutContext(Qt::WindowShortcut);
      shortcuts_.push_back(a->shortcut());
    }
    a->setVisible(item.visible);
    a->setEnabled(item.enabled);
    if (item.checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    actions_[{item.name, item.index}] = a;
    connect(a, &QAction::triggered, this, [this, &item, a] { OnChosen(item, a); });
  }
}

void CalendarWindow::RefreshUsersMenu() {
  if (!usersMenu_) return;
  for (auto it = actions_.begin(); it != actions_.end();) {
    if (it->first.first == "cal_user") {
      usersMenu_->removeAction(it->second);
      it->second->deleteLater();
      it = actions_.erase(it);
    } else {
      ++it;
    }
  }
  const MenuItemDef* base = FindMenuItem("cal_user", 0);
  const auto& users = frame_.settings.UserMenu;
  userItems_.assign(users.size(), *base);
  for (size_t i = 0; i < users.size(); ++i) {
    MenuItemDef& def = userItems_[i];
    def.index = static_cast<int>(i);
    def.caption = users[i].caption;
    QAction* a = usersMenu_->addAction(ToQString(base::Replace(users[i].caption, "&", "&&")));
    a->setObjectName(QStringLiteral("cal_user(%1)").arg(i));
    a->setCheckable(true);
    a->setChecked(users[i].checked);
    a->setVisible(users[i].visible);
    a->setEnabled(users[i].enabled);
    actions_[{"cal_user", def.index}] = a;
    connect(a, &QAction::triggered, this, [this, i, a] {
      // The check mark is the users menu's state, not the toolkit's toggle.
      const bool wasChecked = i < frame_.settings.UserMenu.size() && frame_.settings.UserMenu[i].checked;
      a->setChecked(wasChecked);
      MenuContext ctx;
      ctx.itemChecked = wasChecked;
      ChooseMenuItem(frame_, main_, window_, editBlock_, print_, sync_, userItems_[i], ctx);
    });
  }
  if (QAction* add = Action("User_add")) add->setEnabled(frame_.settings.UserAddEnabled);
  if (QAction* holiday = Action("edit_holiday")) holiday->setEnabled(frame_.settings.HolidayMenuEnabled);
}

QAction* CalendarWindow::Action(const std::string& name, int index) const {
  auto it = actions_.find({name, index});
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* CalendarWindow::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QMenu* CalendarWindow::Submenu(const std::string& parentName) const {
  auto it = submenus_.find(parentName);
  return it == submenus_.end() ? nullptr : it->second;
}

void CalendarWindow::OnChosen(const MenuItemDef& item, QAction* action) {
  MenuContext ctx;
  ctx.listEditorOpen = billingOpts_->isVisible();
  ctx.currentCaption = FromQString(action->text());
  DoWork(ChooseMenuItem(frame_, main_, window_, editBlock_, print_, sync_, item, ctx));
}

void CalendarWindow::DoWork(MenuWork work) {
  // These commands ask their questions inside the loop's wait. An Escape that cancelled the
  // last of them was the question's, not the calendar's (read again, it would ask the exit
  // question): the loop only wakes. Any other key they leave goes on to the loop as before.
  const bool asks = work == MenuWork::kAddClient || work == MenuWork::kSecurityDialog ||
                    work == MenuWork::kRestoreBackup || work == MenuWork::kAddDeleteUser;
  const int16_t before = frame_.input.PendingKey;
  RunWork(work);
  if (asks && frame_.input.PendingKey == frame::Code(frame::PseudoKey::kEscape))
    frame_.input.PostKeyCode(before == 0 || before > 256 ? frame::Code(frame::PseudoKey::kWake) : before);
}

void CalendarWindow::RunWork(MenuWork work) {
  switch (work) {
    case MenuWork::kNone:
      return;
    case MenuWork::kPrinterSetup: {
      if (const std::unique_ptr<QDialog> dialog = platform::NewPrintDialog(std::string(), this)) dialog->exec();
      return;
    }
    case MenuWork::kAddClient:
      addClient_();
      ReloadClientCombo();
      return;
    case MenuWork::kSecurityDialog: {
      std::string text;
      frame::CheckPasswordAndSecurity(frame_, text, frame::SecurityMode::SecurityDialog);
      return;
    }
    case MenuWork::kShowClaimFile:
    case MenuWork::kShowFilingRecord:
      // The electronic claims waiting to be sent, or the record of those filed.
      frame::SetTextEditMode(main_, work == MenuWork::kShowClaimFile ? 2 : 1);
      frame::RunTextViewer(frame_);
      return;
    case MenuWork::kRestoreBackup:
      restoreBackup_();
      ReloadClientCombo();
      return;
    case MenuWork::kSave:
      save_();
      return;
    case MenuWork::kAddDeleteUser:
      AddDeleteUser(frame_, main_, window_);
      return;
  }
}

QAction* CalendarWindow::MenuAction(const frame::MenuRef& item) const {
  if (item.index < 0)
    if (QMenu* menu = Menu(item.name)) return menu->menuAction();
  return Action(item.name, item.index);
}

void CalendarWindow::SetMenuCaption(const frame::MenuRef& item, const std::string& caption) {
  if (QAction* a = MenuAction(item)) a->setText(ToQString(caption));
}

void CalendarWindow::SetMenuVisible(const frame::MenuRef& item, bool visible) {
  if (QAction* a = MenuAction(item)) a->setVisible(visible);
}

void CalendarWindow::SetMenuEnabled(const frame::MenuRef& item, bool enabled) {
  if (QAction* a = MenuAction(item)) a->setEnabled(enabled);
}

void CalendarWindow::SetMenuChecked(const frame::MenuRef& item, bool checked) {
  if (QAction* a = MenuAction(item)) {
    a->setCheckable(checked || a->isCheckable());
    a->setChecked(checked);
  }
}

}  // namespace main_window
