// The client list as frame's dialog box shows, searches and picks from it, and the open
// client's record lines that frame's code lists read. The clients subsystem owns them and
// implements this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame {

class ClientDirectory {
 public:
  virtual ~ClientDirectory() = default;
  // The sorted list's items, in the order the dialog box lists them.
  virtual const std::vector<std::string>& Items() const = 0;
  // The 1-based row of the client whose code or name starts the text, below 1 when none.
  virtual int16_t FindClient(const std::string& text) = 0;
  // The row the list editor works on.
  virtual int16_t EditListIndex() const = 0;
  virtual void SetEditListIndex(int16_t row) = 0;
  // A row picked in the list; a single click also marks it as the row clicked.
  virtual void Pick(int16_t row, bool doubleClick) = 0;
  // The open client's record lines, and emptying them (190 lines) for a fresh start.
  virtual const std::vector<std::string>& ClientLines() const = 0;
  virtual void ClearClientLines() = 0;
};

}  // namespace frame
