/*
 * Works out the program's folders from the environment and the executable's location, fills a
 * program folder from the shipped files, turns folder texts from the settings into local folders
 * and picks free file names. Folders are returned ending in "/", so a name can be appended
 * directly. Seeding walks a tree recursively and carries on past single failures, while mapping
 * splits a text into components and checks them against the disk. No state is kept between calls.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

std::string LowerAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<std::string> SplitComponents(const std::string& s) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    // Both separators count, and empty pieces are dropped, so "\KEVRA\\INFO\" gives KEVRA and
    // INFO.
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

IoStatus CopyTree(const std::string& from, const std::string& to, const std::string& skip = std::string()) {
  IoStatus s = MakeFolders(to);
  if (!s) return s;
  DIR* d = ::opendir(from.c_str());
  if (!d) return IoStatus::FromErrno(errno, from);
  // Holds the first failure only; the remaining entries are still copied, so one unreadable file
  // does not stop the rest.
  IoStatus result = IoStatus::Ok();
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    // The recursive call passes no `skip`, so only an entry at the top level is left out by name.
    if (n == "." || n == ".." || (!skip.empty() && n == skip)) continue;
    std::string src = JoinPath(from, n);
    std::string dst = JoinPath(to, n);
    struct stat st{};
    // stat follows links; an entry it cannot resolve, such as a dangling link, is passed over
    // without counting as a failure.
    if (::stat(src.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      IoStatus r = CopyTree(src, dst);
      if (!r && result) result = r;
    } else if (S_ISREG(st.st_mode) && !FileExists(dst)) {
      std::string bytes;
      IoStatus r = ReadFileBytes(src, bytes);
      if (r) r = ReplaceFile(dst, bytes);
      if (!r && result) result = r;
    }
  }
  ::closedir(d);
  return result;
}

}  // namespace

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string DefaultProgramFolder() {
  // A relative value is ignored and HOME is tried next.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return WithTrailingSlash(xdg) + "kevrac/";
  const char* home = std::getenv("HOME");
  if (home && *home) return WithTrailingSlash(home) + ".local/share/kevrac/";
  return "./kevrac/";
}

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  if (t && *t == '/') return WithTrailingSlash(t);
  return "/tmp/";
}

std::string ShippedFolderFor(const std::string& executablePath) {
  const size_t slash = executablePath.rfind('/');
  const std::string bin = slash == std::string::npos ? std::string("./") : executablePath.substr(0, slash + 1);
  return bin + "../share/kevrac/";
}

std::string ExecutableFolder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "./";
  // readlink writes no terminating zero, so the length must come from `n`.
  const std::string exe(buf.data(), static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::string ShippedFolder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ShippedFolderFor("./kevrac");
  return ShippedFolderFor(std::string(buf.data(), static_cast<size_t>(n)));
}

IoStatus SeedProgramFolder(const std::string& programFolder, const std::string& shareDir) {
  // With nothing to copy from, the program folder is still created.
  if (!FolderExists(shareDir)) return MakeFolders(programFolder);
  return CopyTree(shareDir, programFolder, "sample");
}

std::string MapFolderText(const std::string& text, const std::string& programFolder) {
  std::string pf = WithTrailingSlash(programFolder);
  if (text.empty()) return pf;
  if (text[0] == '/') return WithTrailingSlash(text);
  std::string rest = text;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest = rest.substr(2);
  std::vector<std::string> parts;
  for (const std::string& p : SplitComponents(rest))
    if (p != "." && p != "..") parts.push_back(p);  // never leave the program folder
  std::vector<std::string> pfParts = SplitComponents(pf);
  // The first component stands for the program folder, whatever the copy is called, when it
  // bears the folder's name or when what follows it is there: a practice copied from
  // C:\KEVRA\ to /srv/practice-moved/ keeps its "C:\KEVRA\INFO\".
  size_t first = 0;
  // For the program folder /srv/kevra/, "C:\KEVRA\INFO\" splits into KEVRA and INFO; KEVRA
  // matches, so the result is /srv/kevra/INFO/.
  if (!parts.empty() && !pfParts.empty() && LowerAscii(parts[0]) == LowerAscii(pfParts.back())) first = 1;
  // A single component has nothing after it to look up; without the size test the loop would not
  // run and the program folder itself would be returned.
  if (first == 0 && parts.size() >= 2) {
    std::string found = pf;
    for (size_t i = 1; i < parts.size() && !found.empty(); ++i) {
      const std::string entry = FindFileNoCase(found, parts[i]);
      // One missing step empties `found`, which ends the loop and drops the partial match.
      found = !entry.empty() && FolderExists(entry) ? WithTrailingSlash(entry) : std::string();
    }
    if (!found.empty()) return found;
  }
  std::string out = pf;
  for (size_t i = first; i < parts.size(); ++i) out += parts[i] + "/";
  return out;
}

}  // namespace platform

namespace platform {

std::string FreeNumberedName(const std::string& folder, const std::string& stem, const std::string& ext) {
  // With list.pdf and list-2.pdf present, the loop tries both and returns list-3.pdf. `folder`
  // must already end in "/".
  std::string name = stem + ext;
  // Past a few thousand printouts the last name is written over rather than looping on.
  for (int n = 2; n <= 9999 && FileExists(folder + name); ++n) name = stem + "-" + std::to_string(n) + ext;
  return folder + name;
}

}  // namespace platform
