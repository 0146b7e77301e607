#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

namespace platform {
namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string TempNameFor(const std::string& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  char buf[32];
  std::snprintf(buf, sizeof buf, ".%08llx.tmp~", static_cast<unsigned long long>(rng() & 0xFFFFFFFFull));
  return FolderOf(path) + "." + NameOf(path) + buf;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

bool IsOwnTempFileName(const std::string& name) {
  // "." + target name + "." + eight hex digits + ".tmp~", as TempNameFor makes them.
  static const std::string kTail = ".tmp~";
  constexpr size_t kHexDigits = 8;
  if (name.size() < 1 + 1 + 1 + kHexDigits + kTail.size() || name[0] != '.') return false;
  if (name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0) return false;
  const size_t hexAt = name.size() - kTail.size() - kHexDigits;
  if (name[hexAt - 1] != '.') return false;
  for (size_t i = hexAt; i < hexAt + kHexDigits; ++i)
    if (!IsHex(name[i])) return false;
  return hexAt - 1 > 1;  // a target name of at least one character
}

int RemoveStaleTempFiles(const std::string& folder, int olderThanSeconds) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!IsOwnTempFileName(name)) continue;
    const std::string path = JoinPath(folder, name);
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A younger one may belong to a save that is running right now.
    if (now - info.st_mtime <= olderThanSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  auto p = path.rfind('/');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string NameOf(const std::string& path) {
  auto p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  std::string dir = folder.empty() ? std::string(".") : folder;
  std::string exact = JoinPath(folder, name);
  struct stat st{};
  if (::stat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (EqualNoCase(n, name)) {
      found = JoinPath(folder, n);
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string ResolvePath(const std::string& path) {
  std::string name = NameOf(path);
  if (name.empty()) return path;
  std::string f = FindFileNoCase(FolderOf(path), name);
  return f.empty() ? path : f;
}

bool FileExists(const std::string& path) {
  struct stat st{};
  return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st{};
  return ::stat(ResolvePath(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

IoStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::string real = ResolvePath(path);
  FILE* f = std::fopen(real.c_str(), "rb");
  if (!f) return IoStatus::FromErrno(errno, real);
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool bad = std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (bad) return IoStatus::FromErrno(err, real);
  return IoStatus::Ok();
}

std::vector<std::string> SplitLines(const std::string& bytes, bool lfEndsLine) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r') {
      lines.push_back(cur);
      cur.clear();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n' && lfEndsLine) {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

IoStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  IoStatus s = ReadFileBytes(path, bytes);
  lines = s ? SplitLines(bytes) : std::vector<std::string>{};
  return s;
}

IoStatus ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string target = ResolvePath(path);
  // A file marked read-only is not replaced: a rename would get past the mark, which the
  // user set to keep the file as it is.
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0)
    return IoStatus::Fail(kErrPermissionDenied, target + ": the file is read-only");
  std::string tmp = TempNameFor(target);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return IoStatus::FromErrno(errno, target);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return IoStatus::FromErrno(err, target);
    }
    done += static_cast<size_t>(w);
  }
  // Keep the permissions of the file being replaced.
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return IoStatus::FromErrno(err, target);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return IoStatus::FromErrno(err, target);
  }
  return IoStatus::Ok();
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

IoStatus WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  return ReplaceFile(path, JoinLinesCrLf(lines));
}

IoStatus CopyFileNoReplace(const std::string& from, const std::string& to) {
  if (FileExists(to)) return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  std::string bytes;
  IoStatus s = ReadFileBytes(from, bytes);
  if (!s) return s;
  return ReplaceFile(to, bytes);
}

IoStatus RenameNoReplace(const std::string& from, const std::string& to) {
  std::string src = ResolvePath(from);
  // A target that differs only in letter case is the same file on the old system: allow it.
  std::string dst = to;
  std::string existing = ResolvePath(to);
  if (FileExists(to) && existing != src)
    return IoStatus::Fail(kErrFileExists, to + ": file already exists");
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
    return IoStatus::Ok();
  if (errno != EINVAL && errno != ENOSYS) return IoStatus::FromErrno(errno, src);
#endif
  if (::link(src.c_str(), dst.c_str()) == 0) {
    ::unlink(src.c_str());
    return IoStatus::Ok();
  }
  // A target that appeared since the check above is never replaced; only a file system
  // without hard links falls back to a plain rename.
  if (errno == EEXIST) return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  if (::rename(src.c_str(), dst.c_str()) != 0) return IoStatus::FromErrno(errno, src);
  return IoStatus::Ok();
}

IoStatus RemoveFile(const std::string& path) {
  std::string real = ResolvePath(path);
  if (::unlink(real.c_str()) != 0) return IoStatus::FromErrno(errno, real);
  return IoStatus::Ok();
}

IoStatus MakeFolders(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!cur.empty() && cur != "/") {
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return IoStatus::FromErrno(errno, cur);
      }
    }
    if (i < path.size()) cur.push_back(path[i]);
  }
  return IoStatus::Ok();
}

bool IsSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c == ':' || c < 32 || c == 127) return false;
  return true;
}

}  // namespace platform
