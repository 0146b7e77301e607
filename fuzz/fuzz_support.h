// What the fuzz targets share: a property check that stops the run with a message, a quiet
// screen that answers every question the way that keeps the data, and one working folder
// per process that each run starts empty.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/scripted_screen.h"

namespace fuzz {

// A broken property is a finding like a crash: the fuzzer keeps the input that caused it.
#define KEVRA_REQUIRE(condition, what)                                                      \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, __FILE__, __LINE__);      \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

// Keeps whatever the file holds: "No" to every yes/no question (never delete, never reverse
// a duplicate, never silence), OK to a plain message, Escape to every dialog box.
class KeepingScreen : public testing_support::ScriptedScreen {
 public:
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    ScriptedScreen::MessageBox(text, title, buttons);
    return buttons == frame::kMbOk ? frame::kAnswerOk : frame::kAnswerNo;
  }
  void Clear() {
    messagesShown.clear();
    dialogsAsked.clear();
    unexpected = 0;
  }
};

// The working folder of this process, emptied for each run (in memory where the system
// offers it, since every run writes files).
inline const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
    const std::string f = (base / ("kevra_fuzz_" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

inline void EmptyFolder() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(e.path(), ec);
}

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
