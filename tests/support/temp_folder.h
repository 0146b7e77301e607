#pragma once

// A fresh, empty folder for one test, removed with everything in it when the
// test is over.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace testing_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "kevra_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = std::string(buf.data()) + "/";
  }
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Tests make folders and files read-only on purpose; give the owner back
    // full rights so that everything inside can be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink(ec)) {
        it.disable_recursion_pending();
        continue;
      }
      std::error_code pec;
      if (it->is_directory(pec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, pec);
    }
    ec.clear();
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, with its trailing "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The whole content of a file, byte for byte; a missing file reads as empty.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
