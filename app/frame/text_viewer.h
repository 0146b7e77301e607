// The text viewer and editor TextEdt: client notes (<code>.NOT in the notes folder), the
// holiday list and other list files, and the view-only deposit report, filing record and
// claim file. This is the viewer's logic; text_viewer_form.h shows it.
//
// The text is held as the text box holds it on Windows: lines joined by CR LF.
#pragma once

#include <cstdint>
#include <string>

namespace frame {
struct FrameState;
}  // namespace frame

namespace platform {
class PrinterDevice;
}

namespace frame {

enum class ViewerKind { Notes, HolidayList, OtherList, DepositReport, FilingRecord, ClaimFile };

// Which menu entries the form shows.
struct ViewerMenus {
  bool newItem = true, load = true, print = true, append = true, save = false, edit = true;
  std::string quitCaption = "Quit";
};

class TextViewer {
 public:
  explicit TextViewer(FrameState& st);

  // The load event up to the wait loop. False when the viewer is to end without waiting (a
  // failed load, or a file name that cannot be used).
  bool Open();
  // After the wait loop: TextEditMode back to 0, the view-only flag cleared.
  void Finish();
  // The wait loop ends when this is true; it resets the request.
  bool TakeEndRequest();

  // Menu commands. Save and Append return true when the text reached the file.
  void New();
  void Load();
  bool Save();
  bool Append();
  // False when the user chose Cancel (the viewer stays open with its text).
  bool Quit();
  // The window is being closed; false keeps it open (the user cancelled).
  bool CloseWindow();
  // The window was minimised while the wait loop runs.
  void Minimised();
  // Prints the text with word wrap at 0.85 of the page width; false when nothing was printed.
  bool Print(platform::PrinterDevice& printer);

  // The unsaved-text test: the text differs from what was loaded, saved or put in by the
  // viewer itself (not merely in length), in the kinds that can be saved.
  bool IsUnsaved() const;
  // The date stamp of a new note: " m/d/yy: " of the main window's cursor day.
  std::string DateStamp() const;

  ViewerKind kind() const { return kind_; }
  const std::string& path() const { return path_; }
  const std::string& caption() const { return caption_; }
  bool claimFont() const { return kind_ == ViewerKind::ClaimFile; }
  bool viewOnly() const { return viewOnly_; }
  bool loadFailed() const { return loadFailed_; }
  const ViewerMenus& menus() const { return menus_; }

  std::string text;          // the text box
  bool textEnabled = true;   // the text box takes input

 private:
  void SetText(const std::string& t);  // the viewer's own change of the text: the new baseline
  bool Ask(const std::string& message, int16_t layout, std::string* answer = nullptr);
  // Unsaved text: asks whether to save it first. False when the viewer must stay open
  // (Escape, or the text did not reach the file).
  bool OfferToSave();
  void Tell(const std::string& message, int16_t layout = 1);
  bool DecidePath();
  void AddToBackupList(std::string name);
  bool WriteOut(bool append);

  FrameState& st_;
  ViewerKind kind_ = ViewerKind::Notes;
  std::string path_, caption_;
  std::string baseline_;
  bool viewOnly_ = false, loadFailed_ = false, badName_ = false;
  ViewerMenus menus_;
};

}  // namespace frame
