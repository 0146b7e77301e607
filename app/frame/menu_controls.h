// The calendar window's menus as the logic sets them.
#pragma once

#include <string>
#include <utility>

namespace frame {

// A menu item by its name, or an item of a menu control array (newtime, proced) by name and
// index. Index -1 names a single item, or a whole menu of the menu bar.
struct MenuRef {
  MenuRef(const char* itemName, int itemIndex = -1) : name(itemName), index(itemIndex) {}
  MenuRef(std::string itemName, int itemIndex = -1) : name(std::move(itemName)), index(itemIndex) {}
  std::string name;
  int index = -1;
};

// The one interface to the menus; a name the window does not have is ignored.
class MenuControls {
 public:
  virtual ~MenuControls() = default;
  virtual void SetMenuCaption(const MenuRef& item, const std::string& caption) = 0;
  virtual void SetMenuVisible(const MenuRef& item, bool visible) = 0;
  virtual void SetMenuEnabled(const MenuRef& item, bool enabled) = 0;
  virtual void SetMenuChecked(const MenuRef& item, bool checked) = 0;
};

}  // namespace frame
