#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <utility>

namespace platform {
namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// FNV-1a over the name with its ASCII letters folded to lower case.
uint32_t FoldedHash(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(FoldAscii(c))) * 16777619u;
  return h;
}

// The names of one folder, found by their letter-case-folded form. Several names that differ
// only in case can live side by side on this system; the one spelled exactly as asked wins,
// otherwise the first the folder listed (or the program added). The names lie in one array
// in that order (short ones in the string's own buffer), chained from a table of heads by
// their folded hash: a folder of thousands is indexed without an allocation per name.
class NameTable {
 public:
  void Clear() {
    names_.clear();
    hashes_.clear();
    next_.clear();
    heads_.clear();
    dead_ = 0;
  }

  // A name of the folder's listing, which holds each name once.
  void Append(std::string_view name) { Link(name, FoldedHash(name)); }

  // A name the program made: nothing changes when the folder has it already.
  void Add(std::string_view name) {
    const uint32_t h = FoldedHash(name);
    for (uint32_t i = Head(h); i != kNone; i = next_[i])
      if (hashes_[i] == h && names_[i] == name) return;
    Link(name, h);
  }

  void Remove(std::string_view name) {
    const uint32_t h = FoldedHash(name);
    for (uint32_t* link = HeadLink(h); link && *link != kNone; link = &next_[*link]) {
      const uint32_t i = *link;
      if (hashes_[i] != h || names_[i] != name) continue;
      *link = next_[i];
      names_[i].clear();
      names_[i].shrink_to_fit();
      next_[i] = kNone;
      ++dead_;
      // A folder that keeps getting and losing files (a save's temporary file) leaves holes;
      // once they are many, the table is laid out again without them.
      if (dead_ > 64 && dead_ > names_.size() / 2) Compact();
      return;
    }
  }

  // The name as the folder spells it; null when it holds none in any letter case.
  const std::string* Find(std::string_view name) const {
    const uint32_t h = FoldedHash(name);
    const std::string* first = nullptr;
    uint32_t firstAt = kNone;
    for (uint32_t i = Head(h); i != kNone; i = next_[i]) {
      if (hashes_[i] != h || !FoldedEqual(names_[i], name)) continue;
      if (names_[i] == name) return &names_[i];
      if (i < firstAt) {
        firstAt = i;
        first = &names_[i];
      }
    }
    return first;
  }

  template <typename F>
  void ForEach(F&& f) const {
    for (uint32_t i = 0; i < names_.size(); ++i)
      if (!IsRemoved(i)) f(names_[i]);
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  uint32_t Head(uint32_t h) const { return heads_.empty() ? kNone : heads_[h & (heads_.size() - 1)]; }
  uint32_t* HeadLink(uint32_t h) { return heads_.empty() ? nullptr : &heads_[h & (heads_.size() - 1)]; }

  void Link(std::string_view name, uint32_t h) {
    if (names_.size() + 1 > heads_.size() / 2) Rehash(std::max<size_t>(64, heads_.size() * 2));
    const uint32_t i = static_cast<uint32_t>(names_.size());
    names_.emplace_back(name);
    hashes_.push_back(h);
    uint32_t& head = heads_[h & (heads_.size() - 1)];
    next_.push_back(head);
    head = i;
  }

  // Chains laid anew over `size` heads, each in the names' order from its head (the newest
  // first), as Link leaves them.
  void Rehash(size_t size) {
    heads_.assign(size, kNone);
    for (uint32_t i = 0; i < names_.size(); ++i) {
      if (IsRemoved(i)) continue;
      uint32_t& head = heads_[hashes_[i] & (size - 1)];
      next_[i] = head;
      head = i;
    }
  }

  // No entry of a folder has an empty name.
  bool IsRemoved(uint32_t i) const { return names_[i].empty(); }

  void Compact() {
    size_t to = 0;
    for (size_t from = 0; from < names_.size(); ++from) {
      if (IsRemoved(static_cast<uint32_t>(from))) continue;
      if (to != from) {
        names_[to] = std::move(names_[from]);
        hashes_[to] = hashes_[from];
      }
      ++to;
    }
    names_.resize(to);
    hashes_.resize(to);
    next_.assign(to, kNone);
    dead_ = 0;
    Rehash(heads_.size());
  }

  std::vector<std::string> names_;
  std::vector<uint32_t> hashes_;
  std::vector<uint32_t> next_;   // the next name of the same head's chain
  std::vector<uint32_t> heads_;  // a power of two in size, at least twice the names
  size_t dead_ = 0;              // removed names still in the array
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What identifies a folder and its state: the same folder reached by another spelling of
// its path shares one index, and a changed modification time means its entries changed.
struct FolderStamp {
  bool ok = false;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{};
  // Changes with the folder's entries and with its own attributes (its permissions, its
  // default ACL): what files made in it are given.
  timespec ctime{};
};

FolderStamp StampOfStat(const struct stat& st) {
  FolderStamp f;
  if (!S_ISDIR(st.st_mode)) return f;
  f.ok = true;
  f.dev = st.st_dev;
  f.ino = st.st_ino;
  f.mtime = st.st_mtim;
  f.ctime = st.st_ctim;
  return f;
}

FolderStamp StampOf(const std::string& folder) {
  struct stat st{};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return {};
  return StampOfStat(st);
}

// The stamp of a folder held open as `fd` (see HeldFolders), or by its path when it is not
// held (-1). A held folder that has been removed since has no stamp, as its path has none.
FolderStamp StampOf(const std::string& folder, int fd) {
  if (fd < 0) return StampOf(folder);
  struct stat st{};
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) return {};
  return StampOfStat(st);
}

// What the program knows of one folder: its names and the times they were read at.
struct FolderIndex {
  timespec mtime{};
  // Read so soon after the folder's last change that another change within the same tick of
  // the file system's clock would leave the time as it was: such an index is read again
  // until its time lies safely in the past.
  bool racy = false;
  timespec recheckAt{};
  // The folder time the program's own last change left, if it is still the folder's time.
  bool ownTime = false;
  uint64_t lastUse = 0;
  NameTable names;
  // The folder's change time as last seen, and the modes that files made in it were found
  // to get as asked (no bit taken away by the umask or a default ACL of the folder) since
  // then: a file made with one of them needs no look at its mode afterwards.
  timespec ctime{};
  std::vector<mode_t> modesAsAsked;

  void Add(const std::string& name) { names.Add(name); }
  void Remove(const std::string& name) { names.Remove(name); }
};

// Every lookup of a name in any letter case goes through these indexes, so that a name
// that does not exist costs one stat of its folder and a hash lookup instead of a read of
// the whole folder; loops over thousands of clients stay linear.
class IndexCache {
 public:
  // False when the folder cannot be read or holds no such name; otherwise `found` is the
  // name as the folder spells it.
  // `taken`, when given, receives the folder's stamp the lookup was made against.
  bool Lookup(const std::string& folder, const std::string& name, std::string& found, FolderStamp* taken = nullptr) {
    FolderStamp f = StampOf(folder);
    if (taken) *taken = f;
    return LookupAt(folder, f, name, found);
  }

  // Lookup against a stamp just taken by Lookup, without asking the folder again.
  bool LookupAt(const std::string& folder, const FolderStamp& f, const std::string& name, std::string& found) {
    if (!f.ok) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    FolderIndex* index = Current(folder, f);
    if (!index) return false;
    const std::string* n = index->names.Find(name);
    if (!n) return false;
    found = *n;
    return true;
  }

  // The program itself changed the folder between `before` and now: the index takes the
  // change instead of reading the folder again. An index that was already behind the
  // folder at `before` (someone else changed it) is dropped and read again when next used.
  // A change by another process between `before` and the change itself, or later within
  // the same tick of the file system's clock, is the one case this misses until the
  // folder's time changes again.
  // `fd` is the folder held open, or -1.
  void NoteChange(const FolderStamp& before, const std::string& folder, const std::string& removed,
                  const std::string& added, int fd = -1) {
    if (!before.ok) return;
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = indexes_.find({before.dev, before.ino});
    if (it == indexes_.end()) return;
    FolderStamp after = StampOf(folder, fd);
    if (!SameTime(it->second.mtime, before.mtime) || !after.ok || after.dev != before.dev ||
        after.ino != before.ino) {
      indexes_.erase(it);
      return;
    }
    if (!removed.empty()) it->second.Remove(removed);
    if (!added.empty()) it->second.Add(added);
    it->second.mtime = after.mtime;
    it->second.ownTime = true;
    // The folder's attributes changed before the change: what its files get is asked again.
    if (!SameTime(it->second.ctime, before.ctime)) it->second.modesAsAsked.clear();
    it->second.ctime = after.ctime;
  }

  // Whether a file made in the folder with `mode` is known to get it, by the folder's index
  // as of the stamp `f` just taken. The process's umask is taken to stay as it is (nothing
  // in the program changes it); a change of the folder's attributes (a new default ACL,
  // say) changes its change time, which makes the mode be looked at again.
  bool MakesModeAsAsked(const FolderStamp& f, mode_t mode) {
    if (!f.ok) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = indexes_.find({f.dev, f.ino});
    if (it == indexes_.end() || !SameTime(it->second.mtime, f.mtime) || !SameTime(it->second.ctime, f.ctime))
      return false;
    const auto& modes = it->second.modesAsAsked;
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
  }

  // A file just made in the folder of stamp `f` with `mode` was found to have it.
  void NoteModeAsAsked(const FolderStamp& f, mode_t mode) {
    if (!f.ok) return;
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = indexes_.find({f.dev, f.ino});
    if (it == indexes_.end()) return;
    auto& modes = it->second.modesAsAsked;
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }

  // The names of `folder` that `keep` accepts, from its index (read when it is not current);
  // false when the folder cannot be read.
  bool Names(const std::string& folder, const std::function<bool(const std::string&)>& keep,
             std::vector<std::string>& out) {
    FolderStamp f = StampOf(folder);
    if (!f.ok) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    FolderIndex* index = Current(folder, f);
    if (!index) return false;
    index->names.ForEach([&](const std::string& n) {
      if (keep(n)) out.push_back(n);
    });
    return true;
  }

  uint64_t Scans() {
    std::lock_guard<std::mutex> hold(mutex_);
    return scans_;
  }

 private:
  using Key = std::pair<dev_t, ino_t>;
  static constexpr size_t kMaxFolders = 256;

  FolderIndex* Current(const std::string& folder, const FolderStamp& f) {
    auto it = indexes_.find({f.dev, f.ino});
    if (it != indexes_.end() && SameTime(it->second.mtime, f.mtime) &&
        (!it->second.racy || !Reached(it->second.recheckAt))) {
      it->second.lastUse = ++uses_;
      // The same entries, other attributes (a chmod or an ACL of the folder).
      if (!SameTime(it->second.ctime, f.ctime)) {
        it->second.ctime = f.ctime;
        it->second.modesAsAsked.clear();
      }
      return &it->second;
    }
    // A folder whose time is still the one the program's own last change gave it is read
    // again only for a racy index; the new index is then not racy on that account, since
    // the program's own changes are taken as they are (above). Without this a run that
    // keeps writing would keep the index racy and read the folder again and again.
    const bool ownTime = it != indexes_.end() && it->second.ownTime && SameTime(it->second.mtime, f.mtime);
    FolderIndex fresh;
    if (!Scan(folder, f, fresh)) {
      if (it != indexes_.end()) indexes_.erase(it);
      return nullptr;
    }
    if (it == indexes_.end()) {
      if (indexes_.size() >= kMaxFolders) DropLeastUsed();
      it = indexes_.emplace(Key{f.dev, f.ino}, FolderIndex{}).first;
    }
    if (ownTime) fresh.racy = false;
    fresh.ownTime = ownTime;
    it->second = std::move(fresh);
    it->second.lastUse = ++uses_;
    return &it->second;
  }

  bool Scan(const std::string& folder, const FolderStamp& f, FolderIndex& out) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return false;
    ++scans_;
    out.mtime = f.mtime;
    out.ctime = f.ctime;
    out.racy = IsRecent(f.mtime, out.recheckAt);
    out.names.Clear();
    while (dirent* e = ::readdir(d)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      out.names.Append(std::string_view(n));
    }
    ::closedir(d);
    return true;
  }

  // Whether a folder time is within the clock tick of its file system from now, and the
  // time from which it no longer is. A time with no fraction of a second comes from a file
  // system that keeps whole (or two) seconds; the others keep fine times that advance at
  // least every few milliseconds. Changes the program makes itself keep the deadline as
  // it was, so a run that keeps writing into a folder reads it again only now and then.
  static bool IsRecent(const timespec& mtime, timespec& until) {
    const long long margin = mtime.tv_nsec == 0 ? 2'000'000'000LL : 50'000'000LL;
    long long ns = static_cast<long long>(mtime.tv_nsec) + margin;
    until.tv_sec = mtime.tv_sec + static_cast<time_t>(ns / 1'000'000'000LL);
    until.tv_nsec = static_cast<long>(ns % 1'000'000'000LL);
    return !Reached(until);
  }

  static bool Reached(const timespec& t) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec > t.tv_sec || (now.tv_sec == t.tv_sec && now.tv_nsec >= t.tv_nsec);
  }

  void DropLeastUsed() {
    auto oldest = indexes_.begin();
    for (auto it = indexes_.begin(); it != indexes_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    indexes_.erase(oldest);
  }

  std::mutex mutex_;
  std::map<Key, FolderIndex> indexes_;
  uint64_t uses_ = 0;
  uint64_t scans_ = 0;
};

IndexCache& FolderIndexes() {
  static IndexCache cache;
  return cache;
}

// The folders that files were last replaced in, held open: a replace's looks at its folder
// and the making, renaming and removing of its temporary file go through the folder itself
// instead of its path, which the system would otherwise walk anew each time (each walk costs
// about as much as a look at the folder). A folder is taken only for the path that led to it
// when the replace looked its name up, so every replace works in the folder its path names at
// that moment, and all its steps in that one folder. Each thread holds its own few.
class HeldFolders {
 public:
  HeldFolders() = default;
  HeldFolders(const HeldFolders&) = delete;
  HeldFolders& operator=(const HeldFolders&) = delete;
  ~HeldFolders() {
    for (const Held& h : held_) ::close(h.fd);
  }

  // The folder that `stamp` (just taken by the path `folder`) describes, open; -1 when it
  // cannot be opened as that folder.
  int Open(const std::string& folder, const FolderStamp& stamp) {
    if (!stamp.ok) return -1;
    Held* slot = nullptr;
    for (Held& h : held_) {
      if (h.folder != folder) continue;
      if (h.dev == stamp.dev && h.ino == stamp.ino) {
        h.lastUse = ++uses_;
        return h.fd;
      }
      // The path leads to another folder now: the old one is let go.
      ::close(h.fd);
      slot = &h;
      break;
    }
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st{};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != stamp.dev || st.st_ino != stamp.ino)) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) {
      if (slot) held_.erase(held_.begin() + (slot - held_.data()));
      return -1;
    }
    if (!slot && held_.size() < kMaxHeld) {
      held_.push_back({});
      slot = &held_.back();
    }
    if (!slot) {
      slot = &held_.front();
      for (Held& h : held_)
        if (h.lastUse < slot->lastUse) slot = &h;
      ::close(slot->fd);
    }
    *slot = Held{folder, stamp.dev, stamp.ino, fd, ++uses_};
    return fd;
  }

 private:
  static constexpr size_t kMaxHeld = 4;
  struct Held {
    std::string folder;
    dev_t dev = 0;
    ino_t ino = 0;
    int fd = -1;
    uint64_t lastUse = 0;
  };
  std::vector<Held> held_;
  uint64_t uses_ = 0;
};

HeldFolders& ThreadsHeldFolders() {
  thread_local HeldFolders held;
  return held;
}

std::string TempNameFor(const std::string& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  // Folder, ".", name, ".", eight hex digits, ".tmp~": the name's dot goes in front of it.
  const size_t slash = path.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::string tmp;
  tmp.reserve(path.size() + 15);
  tmp.append(path, 0, nameAt).push_back('.');
  tmp.append(path, nameAt).push_back('.');
  uint32_t digits = static_cast<uint32_t>(rng() & 0xFFFFFFFFull);
  char hex[8];
  for (int i = 7; i >= 0; --i, digits >>= 4) hex[i] = "0123456789abcdef"[digits & 15];
  tmp.append(hex, 8).append(".tmp~");
  return tmp;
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
  // The folder's index lists its names (a data folder's index is read at the start anyway),
  // so the folder is not listed a second time.
  std::vector<std::string> names;
  if (!FolderIndexes().Names(folder, IsOwnTempFileName, names)) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = JoinPath(folder, name);
    struct stat info{};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // A younger one may belong to a save that is running right now.
    if (now - info.st_mtime <= olderThanSeconds) continue;
    FolderStamp before = StampOf(FolderOf(path));
    if (::unlink(path.c_str()) == 0) {
      ++removed;
      FolderIndexes().NoteChange(before, FolderOf(path), name, "");
    }
  }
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
  std::string found;
  if (!FolderIndexes().Lookup(folder, name, found)) return {};
  return JoinPath(folder, found);
}

std::string ResolvePath(const std::string& path) {
  std::string name = NameOf(path);
  if (name.empty()) return path;
  std::string f = FindFileNoCase(FolderOf(path), name);
  return f.empty() ? path : f;
}

namespace {

// ResolvePath, with the stamp of the folder that the name was looked up against: a change
// that follows at once can take it as its stamp from before instead of asking again.
std::string ResolvePathStamped(const std::string& path, FolderStamp& stamp) {
  const std::string name = NameOf(path), folder = FolderOf(path);
  if (name.empty()) {
    stamp = StampOf(folder);
    return path;
  }
  std::string found;
  if (!FolderIndexes().Lookup(folder, name, found, &stamp)) return path;
  return JoinPath(folder, found);
}

}  // namespace

std::vector<std::string> FindFilesNoCase(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> out(names.size());
  if (names.empty()) return out;
  // One stamp of the folder serves every name: the index is checked against it once.
  FolderStamp stamp;
  std::string found;
  if (FolderIndexes().Lookup(folder, names[0], found, &stamp)) out[0] = JoinPath(folder, found);
  if (!stamp.ok) return out;
  for (size_t i = 1; i < names.size(); ++i)
    if (FolderIndexes().LookupAt(folder, stamp, names[i], found)) out[i] = JoinPath(folder, found);
  return out;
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
  return ReadFileBytesAt(ResolvePath(path), bytes);
}

namespace {

// The rest of a read of a file open as `fd` (closed here). The bytes go into the caller's
// buffer as it stands: a buffer kept from a file of about the same size is neither grown nor
// cleared for them.
IoStatus ReadOpenFile(int fd, const struct stat* info, const std::string& real, std::string& bytes) {
  struct stat st{};
  if (!info && ::fstat(fd, &st) == 0) info = &st;
  // One read of the size the file has now (the caller's buffer keeps its capacity from one
  // file to the next), then on to the end in case the file grew meanwhile.
  size_t want = info && S_ISREG(info->st_mode) ? static_cast<size_t>(info->st_size) : 0;
  size_t have = 0;
  for (;;) {
    if (have == want) {
      // All the size said is read: a small read on the stack says whether the file grew
      // meanwhile, without first growing (and clearing) the buffer for bytes that are not
      // there.
      char probe[4096];
      ssize_t n = ::read(fd, probe, sizeof probe);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        int err = errno;
        ::close(fd);
        bytes.clear();
        return IoStatus::FromErrno(err, real);
      }
      if (n == 0) break;
      bytes.resize(have);
      bytes.append(probe, static_cast<size_t>(n));
      have += static_cast<size_t>(n);
      want = have + 65536;
    }
    bytes.resize(want);
    ssize_t n = ::read(fd, bytes.data() + have, want - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      return IoStatus::FromErrno(err, real);
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(have);
  return IoStatus::Ok();
}

}  // namespace

IoStatus ReadFileBytesAt(const std::string& real, std::string& bytes) {
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    bytes.clear();
    return IoStatus::FromErrno(errno, real);
  }
  return ReadOpenFile(fd, nullptr, real, bytes);
}

IoStatus ReadRegularFileBytes(const std::string& path, std::string& bytes) {
  return ReadRegularFileBytesAt(ResolvePath(path), bytes);
}

IoStatus ReadRegularFileBytesAt(const std::string& real, std::string& bytes) {
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    bytes.clear();
    return IoStatus::FromErrno(errno, real);
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    bytes.clear();
    return IoStatus::FromErrno(ENOENT, real);
  }
  // The flag does not bear on reads of a regular file.
  return ReadOpenFile(fd, &st, real, bytes);
}

void SplitLinesInto(std::string_view bytes, std::vector<std::string>& lines, bool lfEndsLine) {
  size_t count = 0, pos = 0;
  std::string_view line;
  while (NextLine(bytes, pos, line, lfEndsLine)) {
    // Most lines of a client file are empty: clearing costs a store where an assignment
    // goes through the string's general replace.
    if (count < lines.size() && line.empty())
      lines[count].clear();
    else if (count < lines.size())
      lines[count].assign(line);
    else
      lines.emplace_back(line);
    ++count;
  }
  lines.resize(count);
}

std::vector<std::string> SplitLines(const std::string& bytes, bool lfEndsLine) {
  std::vector<std::string> lines;
  SplitLinesInto(bytes, lines, lfEndsLine);
  return lines;
}

IoStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  return ReadTextLines(path, lines, bytes);
}

namespace {

IoStatus SplitRead(IoStatus s, const std::string& bytes, std::vector<std::string>& lines) {
  if (s)
    SplitLinesInto(bytes, lines);
  else
    lines.clear();
  return s;
}

}  // namespace

IoStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string& bytes) {
  return SplitRead(ReadFileBytes(path, bytes), bytes, lines);
}

IoStatus ReadTextLinesAt(const std::string& real, std::vector<std::string>& lines, std::string& bytes) {
  return SplitRead(ReadFileBytesAt(real, bytes), bytes, lines);
}

namespace {

std::vector<ChangeWatch*>& Watches() {
  static std::vector<ChangeWatch*> watches;
  return watches;
}

// Whether any watch was told.
bool BeforeChange(const std::string& real) {
  if (Watches().empty()) return false;
  // Those alive when the change began are told.
  const std::vector<ChangeWatch*> told = Watches();
  for (ChangeWatch* w : told) w->BeforeChange(real);
  return true;
}

}  // namespace

ChangeWatch::ChangeWatch() { Watches().push_back(this); }

ChangeWatch::~ChangeWatch() {
  auto& w = Watches();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

namespace {

// ReplaceFile with the mode of a new file, and whether that mode is forced on a file replaced.
IoStatus ReplaceFileMode(const std::string& path, std::string_view bytes, mode_t newMode, bool forceMode) {
  // The stamp the name was looked up against is the folder's state before the temporary
  // file is made: only the look at the old file lies between the two.
  FolderStamp before;
  std::string target = ResolvePathStamped(path, before);
  const std::string folder = FolderOf(target), targetName = NameOf(target);
  // The folder the lookup found, held open: the steps below go through it (-1: by path).
  const int dir = ThreadsHeldFolders().Open(folder, before);
  const auto in = [&](const std::string& name, const std::string& full) {
    return dir >= 0 ? name.c_str() : full.c_str();
  };
  const int at = dir >= 0 ? dir : AT_FDCWD;
  // A file marked read-only is not replaced: a rename would get past the mark, which the
  // user set to keep the file as it is.
  struct stat old{};
  if (::fstatat(at, in(targetName, target), &old, 0) == 0 && S_ISREG(old.st_mode) && (old.st_mode & 0222) == 0)
    return IoStatus::Fail(kErrPermissionDenied, target + ": the file is read-only");
  // A watch may read files first; the stamp is then taken again, next to the change.
  if (BeforeChange(target)) before = StampOf(folder, dir);
  // The temporary file is made with the mode the file is to end with: the permissions of the
  // file replaced, or those forced. In a folder known to give files the mode asked, that is
  // all; elsewhere the mode it got is looked at and set where it differs.
  const bool keepOld = !forceMode && S_ISREG(old.st_mode);
  const mode_t mode = keepOld ? (old.st_mode & 07777) : newMode;
  const bool lookAtMode = (forceMode || keepOld) && !FolderIndexes().MakesModeAsAsked(before, mode);
  const std::string tmp = TempNameFor(target), tmpName = NameOf(tmp);
  int fd = ::openat(at, in(tmpName, tmp), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return IoStatus::FromErrno(errno, target);
  FolderIndexes().NoteChange(before, folder, "", tmpName, dir);
  auto dropTemp = [&]() {
    FolderStamp b = StampOf(folder, dir);
    ::unlinkat(at, in(tmpName, tmp), 0);
    FolderIndexes().NoteChange(b, folder, tmpName, "", dir);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      dropTemp();
      return IoStatus::FromErrno(err, target);
    }
    done += static_cast<size_t>(w);
  }
  // Keep the permissions of the file being replaced (a change only when they differ: a
  // change of the new file's inode would be one more thing for fsync to wait for).
  if (lookAtMode) {
    struct stat fresh{};
    if (::fstat(fd, &fresh) != 0 || (fresh.st_mode & 07777) != mode)
      ::fchmod(fd, mode);
    else
      FolderIndexes().NoteModeAsAsked(before, mode);
  }
  // The file is closed whether or not the flush went through.
  int err = ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    dropTemp();
    return IoStatus::FromErrno(err, target);
  }
  before = StampOf(folder, dir);
  if (::renameat(at, in(tmpName, tmp), at, in(targetName, target)) != 0) {
    err = errno;
    dropTemp();
    return IoStatus::FromErrno(err, target);
  }
  FolderIndexes().NoteChange(before, folder, tmpName, targetName, dir);
  return IoStatus::Ok();
}

}  // namespace

IoStatus ReplaceFile(const std::string& path, std::string_view bytes) { return ReplaceFileMode(path, bytes, 0644, false); }

IoStatus ReplaceFileOwnerOnly(const std::string& path, std::string_view bytes) {
  return ReplaceFileMode(path, bytes, 0600, true);
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  size_t size = 0;
  for (const auto& l : lines) size += l.size() + 2;
  out.reserve(size);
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

namespace {

// Renames without replacing: a target that appeared since the caller's check is never
// replaced; only a file system without hard links falls back to a plain rename.
IoStatus MoveNoReplace(const std::string& src, const std::string& dst, const std::string& to) {
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
    return IoStatus::Ok();
  if (errno != EINVAL && errno != ENOSYS) return IoStatus::FromErrno(errno, src);
#endif
  if (::link(src.c_str(), dst.c_str()) == 0) {
    ::unlink(src.c_str());
    return IoStatus::Ok();
  }
  if (errno == EEXIST) return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  if (::rename(src.c_str(), dst.c_str()) != 0) return IoStatus::FromErrno(errno, src);
  return IoStatus::Ok();
}

}  // namespace

IoStatus RenameNoReplace(const std::string& from, const std::string& to) {
  std::string src = ResolvePath(from);
  // A target that differs only in letter case is the same file on the old system: allow it.
  std::string dst = to;
  std::string existing = ResolvePath(to);
  if (FileExists(to) && existing != src)
    return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  BeforeChange(src);
  BeforeChange(existing);
  const std::string srcFolder = FolderOf(src), dstFolder = FolderOf(dst);
  FolderStamp srcBefore = StampOf(srcFolder), dstBefore = StampOf(dstFolder);
  const bool oneFolder = srcBefore.ok && dstBefore.ok && srcBefore.dev == dstBefore.dev &&
                         srcBefore.ino == dstBefore.ino;
  IoStatus s = MoveNoReplace(src, dst, to);
  // A failed move changed nothing; should it have, the folder's new time says so.
  if (!s) return s;
  if (oneFolder) {
    FolderIndexes().NoteChange(srcBefore, srcFolder, NameOf(src), NameOf(dst));
  } else {
    FolderIndexes().NoteChange(srcBefore, srcFolder, NameOf(src), "");
    FolderIndexes().NoteChange(dstBefore, dstFolder, "", NameOf(dst));
  }
  return s;
}

IoStatus RemoveFile(const std::string& path) {
  std::string real = ResolvePath(path);
  const std::string folder = FolderOf(real);
  BeforeChange(real);
  FolderStamp before = StampOf(folder);
  if (::unlink(real.c_str()) != 0) return IoStatus::FromErrno(errno, real);
  FolderIndexes().NoteChange(before, folder, NameOf(real), "");
  return IoStatus::Ok();
}

IoStatus RenameReplacing(const std::string& from, const std::string& to) {
  const std::string src = ResolvePath(from), dst = ResolvePath(to);
  const std::string folder = FolderOf(dst);
  if (FolderOf(src) != folder) return IoStatus::Fail(kErrRenameAcrossDrives, src + ": not in the folder of " + dst);
  BeforeChange(src);
  BeforeChange(dst);
  FolderStamp before = StampOf(folder);
  if (::rename(src.c_str(), dst.c_str()) != 0) return IoStatus::FromErrno(errno, src);
  FolderIndexes().NoteChange(before, folder, NameOf(src), NameOf(dst));
  return IoStatus::Ok();
}

IoStatus LinkOrCopyNoReplace(const std::string& from, const std::string& to) {
  const std::string src = ResolvePath(from);
  if (FileExists(to)) return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  const std::string folder = FolderOf(to);
  BeforeChange(ResolvePath(to));
  FolderStamp before = StampOf(folder);
  if (::link(src.c_str(), to.c_str()) == 0) {
    FolderIndexes().NoteChange(before, folder, "", NameOf(to));
    return IoStatus::Ok();
  }
  if (errno == EEXIST) return IoStatus::Fail(kErrFileExists, to + ": file already exists");
  return CopyFileNoReplace(src, to);
}

IoStatus MakeFolders(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!cur.empty() && cur != "/") {
        const std::string parent = FolderOf(cur);
        FolderStamp before = StampOf(parent);
        if (::mkdir(cur.c_str(), 0755) == 0)
          FolderIndexes().NoteChange(before, parent, "", NameOf(cur));
        else if (errno != EEXIST)
          return IoStatus::FromErrno(errno, cur);
      }
    }
    if (i < path.size()) cur.push_back(path[i]);
  }
  return IoStatus::Ok();
}

uint64_t FolderScanCount() { return FolderIndexes().Scans(); }

bool IsSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c == ':' || c < 32 || c == 127) return false;
  return true;
}

}  // namespace platform
