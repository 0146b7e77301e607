// What the text viewer is asked to edit and how, and what it tells back, held by the window
// that opens it and the subsystems whose files it shows. Implemented above frame where the
// program is put together.
#pragma once

#include <cstdint>
#include <string>

namespace frame {

class ViewerHost {
 public:
  virtual ~ViewerHost() = default;
  // 1 the filing record, 2 the claim file waiting, -1 a list (the holidays when no path is
  // named), 0 a client's notes or the deposits report; below 1 the text may be edited.
  virtual int16_t EditMode() const = 0;
  virtual void EndEditMode() = 0;  // back to 0 once the viewer closes
  // 1 when the deposits report of the open year is shown.
  virtual int16_t EditFile() const = 0;
  // The list named by the caller, inside the data folder.
  virtual const std::string& EditPath() const = 0;
  virtual void ClearEditPath() = 0;
  // The flag that ends an open viewer's wait: raised by the viewer when it is done, taken by
  // the viewer's own wait.
  virtual bool EndRequested() const = 0;
  virtual void SetEndRequested(bool ended) = 0;
  // Asks the caller to give up the command that opened the viewer.
  virtual void RequestAbort() = 0;
  // The client whose notes are shown, as its file code; the viewer writes it back in capitals.
  virtual const std::string& NotesClient() const = 0;
  virtual void SetNotesClient(const std::string& code) = 0;
  // The year of the deposits file that is open.
  virtual int16_t DepositYear() const = 0;
  // The font the program prints in.
  virtual std::string PrintFont() const = 0;
  // The printer check that the print command runs, leaving its answer in the tables.
  virtual void EnsurePrinterReady() = 0;
};

}  // namespace frame
