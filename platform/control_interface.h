// How a program and a control library it loads meet: a C interface (the library may be built
// apart from its host), arguments and results as variants, and one dispatch entry keyed by
// member ids. The control shows messages only through its host.
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// kind: 0 empty, 1 number, 2 text. A text is `length` bytes at `text`; one the library made
// (owned 1) is given back to it with kControlFreeVariant.
struct KevraControlVariant {
  int32_t kind;
  int32_t number;
  const char* text;
  int32_t length;
  int32_t owned;
};

struct KevraControlHost {
  void* context;
  // Shows text with an OK button under title; returns when the user has closed it.
  void (*messageBox)(void* context, const char* text, const char* title);
};

// Results of the dispatch entry.
enum { kControlDone = 0, kControlUnknownMember = 1, kControlBadArguments = 2 };

typedef void* (*KevraControlCreateFn)(const KevraControlHost* host);
typedef void (*KevraControlDestroyFn)(void* instance);
typedef int32_t (*KevraControlInvokeFn)(void* instance, int32_t dispId, KevraControlVariant* args, int32_t count,
                                        KevraControlVariant* result);
typedef void (*KevraControlFreeFn)(KevraControlVariant* value);
// Self-registration: writes (or removes) the library's own path in the registry file of the
// program folder given. 0 on success.
typedef int32_t (*KevraControlRegisterFn)(const char* programFolder);
}

namespace platform {

// The names a control library exports.
constexpr const char* kControlCreate = "KevraControlCreate";
constexpr const char* kControlDestroy = "KevraControlDestroy";
constexpr const char* kControlInvoke = "KevraControlInvoke";
constexpr const char* kControlFreeVariant = "KevraControlFreeVariant";
constexpr const char* kControlRegister = "DllRegisterServer";
constexpr const char* kControlUnregister = "DllUnregisterServer";

// A dispatch argument or result on either side.
struct Variant {
  enum class Kind { Empty, Number, Text } kind = Kind::Empty;
  int32_t number = 0;
  std::string text;
  static Variant Of(int32_t n) { return {Kind::Number, n, {}}; }
  static Variant Of(std::string t) { return {Kind::Text, 0, std::move(t)}; }
  bool operator==(const Variant&) const = default;
};

}  // namespace platform
