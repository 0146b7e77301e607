/*
 * Keeps a text file of name=path lines in the program folder that tells which shared library holds
 * a control, and loads and calls such libraries through a C interface. Registering opens a library
 * just long enough for it to enter itself. For use, LoadRegistered looks the path up and Load
 * binds the entry points and creates the instance. Invoke then converts values to C structs and
 * back, and the destructor takes the instance down before its library.
 */
#include "platform/registration.h"

#include <dlfcn.h>

#include "platform/files.h"

namespace platform {

namespace {

std::string RegistryPath(const std::string& programFolder) { return JoinPath(programFolder, kRegistryFileName); }

std::string DlError() {
  // dlerror clears its message when read and may return null, from which a string must not be
  // built.
  const char* e = ::dlerror();
  return e ? e : "unknown error";
}

KevraControlVariant ToC(const Variant& v) {
  KevraControlVariant c{};
  c.kind = static_cast<int32_t>(v.kind);
  c.number = v.number;
  // The text is borrowed, not copied: v must stay alive and unchanged while the struct is in use.
  // owned stays zero, which Invoke relies on.
  c.text = v.text.data();
  c.length = static_cast<int32_t>(v.text.size());
  return c;
}

Variant FromC(const KevraControlVariant& c) {
  switch (c.kind) {
    case 1: return Variant::Of(c.number);
    // Copies the text by its length, so the caller may free c afterwards; a null pointer becomes
    // an empty string.
    case 2: return Variant::Of(std::string(c.text ? c.text : "", c.text ? static_cast<size_t>(c.length) : 0));
    default: return {};
  }
}

}  // namespace

std::string RegisteredControl(const std::string& programFolder, const std::string& name) {
  std::vector<std::string> lines;
  if (!FileExists(RegistryPath(programFolder)) || !ReadTextLines(RegistryPath(programFolder), lines)) return {};
  // With the equals sign in the key, "Grid" does not match a line "Grid2=...". The first matching
  // line wins, and a missing or unreadable file gives an empty path.
  const std::string key = name + "=";
  for (const std::string& line : lines)
    if (line.compare(0, key.size(), key) == 0) return line.substr(key.size());
  return {};
}

IoStatus WriteControlRegistration(const std::string& programFolder, const std::string& name, const std::string& path) {
  // An equals sign in the name would move the point where a line is split, and a line break in the
  // path would turn one entry into two.
  if (name.empty() || name.find('=') != std::string::npos || path.find_first_of("\r\n") != std::string::npos)
    return IoStatus::Fail(kErrBadFileName, "A control name or path that the registry cannot hold.");
  std::vector<std::string> lines, kept;
  if (FileExists(RegistryPath(programFolder)))
    if (IoStatus s = ReadTextLines(RegistryPath(programFolder), lines); !s) return s;
  const std::string key = name + "=";
  for (const std::string& line : lines)
    if (!line.empty() && line.compare(0, key.size(), key) != 0) kept.push_back(line);
  // The old entry was left out above, so an empty path removes the control and any other moves it
  // to the end.
  if (!path.empty()) kept.push_back(key + path);
  return WriteTextLines(RegistryPath(programFolder), kept);
}

std::string LibraryPathOf(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

IoStatus RegisterControlLibrary(const std::string& programFolder, const std::string& libraryPath) {
  // RTLD_NOW makes unresolved symbols fail here rather than in a later call; RTLD_LOCAL keeps the
  // library's symbols from serving other libraries.
  void* lib = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return IoStatus::Fail(kErrFileNotFound, libraryPath + ": " + DlError());
  auto reg = reinterpret_cast<KevraControlRegisterFn>(::dlsym(lib, kControlRegister));
  IoStatus s = IoStatus::Ok();
  if (!reg) s = IoStatus::Fail(kErrBadFileName, libraryPath + ": not a control library");
  else if (reg(programFolder.c_str()) != 0)
    s = IoStatus::Fail(kErrPathFileAccess, libraryPath + ": the registry file of " + programFolder + " could not be written");
  ::dlclose(lib);
  return s;
}

IoStatus RegisterControlIfNone(const std::string& programFolder, const std::string& name, const std::string& folder,
                               const std::string& fileName) {
  // An existing entry is left alone, whether or not its file still exists. A missing library is no
  // error either, so Ok does not prove that the control is registered.
  if (!RegisteredControl(programFolder, name).empty()) return IoStatus::Ok();
  const std::string library = JoinPath(folder, fileName);
  if (!FileExists(library)) return IoStatus::Ok();
  return RegisterControlLibrary(programFolder, library);
}

LoadedControl::~LoadedControl() {
  // The instance goes first because destroy_ is code inside the library. The checks also cover a
  // Load that stopped halfway.
  if (instance_ && destroy_) destroy_(instance_);
  if (library_) ::dlclose(library_);
}

void LoadedControl::ShowMessage(void* context, const char* text, const char* title) {
  // A plain C callback carries no object, so the context set in Load leads back to it.
  auto* self = static_cast<LoadedControl*>(context);
  if (self->messageBox_) self->messageBox_(text ? text : "", title ? title : "");
}

IoStatus LoadedControl::Load(const std::string& libraryPath, MessageBox messageBox,
                             std::unique_ptr<LoadedControl>& out) {
  // Emptied first, so after a failure the caller holds no control. Each early return below
  // destroys c, which closes the library again.
  out.reset();
  if (libraryPath.empty()) return IoStatus::Fail(kErrFileNotFound, "The control is not registered.");
  std::unique_ptr<LoadedControl> c(new LoadedControl());
  c->library_ = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!c->library_) return IoStatus::Fail(kErrFileNotFound, libraryPath + ": " + DlError());
  auto create = reinterpret_cast<KevraControlCreateFn>(::dlsym(c->library_, kControlCreate));
  c->destroy_ = reinterpret_cast<KevraControlDestroyFn>(::dlsym(c->library_, kControlDestroy));
  c->invoke_ = reinterpret_cast<KevraControlInvokeFn>(::dlsym(c->library_, kControlInvoke));
  c->free_ = reinterpret_cast<KevraControlFreeFn>(::dlsym(c->library_, kControlFreeVariant));
  if (!create || !c->destroy_ || !c->invoke_ || !c->free_)
    return IoStatus::Fail(kErrBadFileName, libraryPath + ": not a control library");
  c->messageBox_ = std::move(messageBox);
  // The host is complete before create runs, so the control can show a message while it is being
  // created. Moving the unique_ptr later does not move the object, so these pointers stay valid.
  c->host_.context = c.get();
  c->host_.messageBox = &LoadedControl::ShowMessage;
  c->instance_ = create(&c->host_);
  if (!c->instance_) return IoStatus::Fail(kErrPathFileAccess, libraryPath + ": the control could not be created");
  out = std::move(c);
  return IoStatus::Ok();
}

IoStatus LoadedControl::LoadRegistered(const std::string& programFolder, const std::string& name,
                                       MessageBox messageBox, std::unique_ptr<LoadedControl>& out) {
  // An unknown name yields an empty path, which Load reports as not registered.
  return Load(RegisteredControl(programFolder, name), std::move(messageBox), out);
}

bool LoadedControl::Invoke(int32_t dispId, std::vector<Variant>& args, Variant& result) {
  std::vector<KevraControlVariant> in;
  in.reserve(args.size());
  for (const Variant& v : args) in.push_back(ToC(v));
  KevraControlVariant out{};
  const int32_t r = invoke_(instance_, dispId, in.data(), static_cast<int32_t>(in.size()), &out);
  // On any other answer, args and result are not assigned.
  if (r != kControlDone) return false;
  for (size_t k = 0; k < args.size(); ++k) {
    // Only arguments the control marked as owned are taken back; the rest keep their values. The
    // copy must come before free_, which releases the control's text.
    if (in[k].owned) {
      args[k] = FromC(in[k]);
      free_(&in[k]);
    }
  }
  result = FromC(out);
  if (out.owned) free_(&out);
  return true;
}

}  // namespace platform
