// The entry points of libSorvan10.so: one control instance per host form, its dispatch entry,
// and self-registration in the host's program folder.
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/dates.h"
#include "conversion_control/conversion_control.h"
#include "platform/control_interface.h"
#include "platform/jet.h"
#include "platform/registration.h"

#define KEVRA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kControlName = "Sorvan10";

// Kinds 1 and 2 carry a number and a text; a value of another kind comes in as an empty Variant. A
// null text pointer gives a text of length zero, whatever its length field says.
platform::Variant FromC(const KevraControlVariant& c) {
  switch (c.kind) {
    case 1: return platform::Variant::Of(c.number);
    case 2: return platform::Variant::Of(std::string(c.text ? c.text : "", c.text ? static_cast<size_t>(c.length) : 0));
    default: return {};
  }
}

// A text the host frees through KevraControlFreeVariant.
KevraControlVariant ToC(const platform::Variant& v) {
  KevraControlVariant c{};
  c.kind = static_cast<int32_t>(v.kind);
  c.number = v.number;
  if (v.kind == platform::Variant::Kind::Text) {
    // The text must come from malloc because KevraControlFreeVariant hands it to free. If there is
    // no memory, the pointer stays null and length stays 0.
    char* t = static_cast<char*>(std::malloc(v.text.size() + 1));
    if (t) {
      std::memcpy(t, v.text.data(), v.text.size());
      t[v.text.size()] = '\0';
      c.length = static_cast<int32_t>(v.text.size());
    }
    c.text = t;
  }
  // Set for numbers and empty values too, so the host can free each returned value in the same
  // way; free accepts their null pointer.
  c.owned = 1;
  return c;
}

}  // namespace

KEVRA_EXPORT void* KevraControlCreate(const KevraControlHost* host) {
  // Dates of the handheld database are read with the program's year window, here as there.
  platform::jet::SetDatePartReader(&base::ReadDateNumbers);
  // The struct is copied, so the host's own may go away after this call. The callback and the
  // context it names must stay usable as long as the control is.
  const KevraControlHost h = host ? *host : KevraControlHost{nullptr, nullptr};
  auto show = [h](const std::string& text, const std::string& title) {
    if (h.messageBox) h.messageBox(h.context, text.c_str(), title.c_str());
  };
  return new (std::nothrow) conversion_control::ConversionControl(show);
}

KEVRA_EXPORT void KevraControlDestroy(void* instance) {
  delete static_cast<conversion_control::ConversionControl*>(instance);
}

KEVRA_EXPORT int32_t KevraControlInvoke(void* instance, int32_t dispId, KevraControlVariant* args, int32_t count,
                                        KevraControlVariant* result) {
  if (!instance || count < 0 || (count > 0 && !args) || !result) return kControlBadArguments;
  std::vector<platform::Variant> in;
  for (int32_t k = 0; k < count; ++k) in.push_back(FromC(args[k]));
  // Kept to tell which arguments the call changed: those are replaced below, and the rest keep the
  // host's own pointers.
  const std::vector<platform::Variant> before = in;
  platform::Variant out;
  const auto r = static_cast<conversion_control::ConversionControl*>(instance)->Invoke(dispId, in, out);
  // On these two returns neither args nor result has been written, so the host has nothing new to
  // free.
  if (r == conversion_control::DispatchResult::UnknownMember) return kControlUnknownMember;
  if (r == conversion_control::DispatchResult::BadArguments) return kControlBadArguments;
  for (int32_t k = 0; k < count; ++k)
    if (!(in[static_cast<size_t>(k)] == before[static_cast<size_t>(k)])) args[k] = ToC(in[static_cast<size_t>(k)]);
  *result = ToC(out);
  return kControlDone;
}

KEVRA_EXPORT void KevraControlFreeVariant(KevraControlVariant* value) {
  // Clearing owned after the free makes a second call on the same value return here.
  if (!value || !value->owned) return;
  std::free(const_cast<char*>(value->text));
  value->text = nullptr;
  value->owned = 0;
}

KEVRA_EXPORT int32_t DllRegisterServer(const char* programFolder) {
  if (!programFolder) return 1;
  // The address of a function inside this library is what its path is looked up by, so the host
  // need not pass that path.
  const std::string self = platform::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
  if (self.empty()) return 1;
  return platform::WriteControlRegistration(programFolder, kControlName, self) ? 0 : 1;
}

KEVRA_EXPORT int32_t DllUnregisterServer(const char* programFolder) {
  if (!programFolder) return 1;
  return platform::WriteControlRegistration(programFolder, kControlName, "") ? 0 : 1;
}
