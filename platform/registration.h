// Registration of control libraries: a control registers itself by writing its path into the
// registry file of the program folder, and hosts load it from there (dlopen) and call it
// through its dispatch entry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_interface.h"
#include "platform/errors.h"

namespace platform {

// The registry file in the program folder: one line "name=path" per control.
constexpr const char* kRegistryFileName = "controls.reg";

// The path registered for `name`; "" when none.
std::string RegisteredControl(const std::string& programFolder, const std::string& name);
// Sets (path non-empty) or removes (path empty) the registration of `name`.
IoStatus WriteControlRegistration(const std::string& programFolder, const std::string& name,
                                  const std::string& path);
// Loads the library at `libraryPath` and has it register itself in `programFolder`.
IoStatus RegisterControlLibrary(const std::string& programFolder, const std::string& libraryPath);
// When no library is registered under `name` and `folder` holds `fileName`, registers that
// one (the program's first start registers the control installed beside it).
IoStatus RegisterControlIfNone(const std::string& programFolder, const std::string& name, const std::string& folder,
                               const std::string& fileName);
// The full path of the library that holds `address` (a function of it).
std::string LibraryPathOf(const void* address);

class LoadedControl {
 public:
  using MessageBox = std::function<void(const std::string& text, const std::string& title)>;
  ~LoadedControl();
  LoadedControl(const LoadedControl&) = delete;
  LoadedControl& operator=(const LoadedControl&) = delete;

  // Loads the library and creates one instance of its control, which shows its messages
  // through `messageBox`.
  static IoStatus Load(const std::string& libraryPath, MessageBox messageBox, std::unique_ptr<LoadedControl>& out);
  // The same for the library registered under `name` in the program folder.
  static IoStatus LoadRegistered(const std::string& programFolder, const std::string& name, MessageBox messageBox,
                                 std::unique_ptr<LoadedControl>& out);

  // Calls member `dispId` with `args` (by reference: the control may change them). False
  // when the control knows no such member or refuses the arguments.
  bool Invoke(int32_t dispId, std::vector<Variant>& args, Variant& result);

 private:
  LoadedControl() = default;
  static void ShowMessage(void* context, const char* text, const char* title);

  void* library_ = nullptr;
  void* instance_ = nullptr;
  MessageBox messageBox_;
  KevraControlHost host_{};
  KevraControlDestroyFn destroy_ = nullptr;
  KevraControlInvokeFn invoke_ = nullptr;
  KevraControlFreeFn free_ = nullptr;
};

}  // namespace platform
