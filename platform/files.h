// File access as the program needs it: names found whatever their letter case, text lines
// as Windows-1252 bytes, and writes that never leave a half-written file behind.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace platform {

// Joins a folder (with or without its trailing "/") and a name.
std::string JoinPath(const std::string& folder, const std::string& name);
// Folder part of a path with its trailing "/" ("" for a bare name), and the name part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The existing file or folder in `folder` whose name equals `name` without regard to
// ASCII letter case (an exact match wins); "" when there is none.
//
// Names are looked up in an index of the folder, read once and read again when the
// folder's modification time changes; the changes this program makes through the
// functions below (write, rename, remove, make folders) update the index as they happen.
// A name that does not exist costs a stat of the folder and a hash lookup.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
// FindFileNoCase for several names of one folder, the folder asked once for them all; each
// result is "" when there is no such name.
std::vector<std::string> FindFilesNoCase(const std::string& folder, const std::vector<std::string>& names);
// `path` with its last component replaced by the spelling of an existing entry of another
// letter case, when there is one; otherwise `path` unchanged. Every open goes through it.
std::string ResolvePath(const std::string& path);
bool FileExists(const std::string& path);    // a regular file, any letter case
bool FolderExists(const std::string& path);  // a folder, any letter case of its last part

// Whole file as bytes.
IoStatus ReadFileBytes(const std::string& path, std::string& bytes);
// The same for a path already spelled as the folder spells it (FindFileNoCase's answer):
// no second lookup of its letter case.
IoStatus ReadFileBytesAt(const std::string& real, std::string& bytes);
// ReadFileBytes of a regular file only, as FileExists and ReadFileBytes would read it: a
// folder, a pipe or a device fails as a missing file does, and a pipe without a writer is
// not waited for.
IoStatus ReadRegularFileBytes(const std::string& path, std::string& bytes);
// The same for a path already spelled as the folder spells it.
IoStatus ReadRegularFileBytesAt(const std::string& real, std::string& bytes);
// Lines ended by CR LF, LF or CR; a final line without an ending counts; the line ends are
// not part of the lines.
IoStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// The same with the caller's buffer for the bytes; both it and `lines` keep their memory
// from one call to the next.
IoStatus ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string& bytes);
// ReadTextLines with ReadFileBytesAt.
IoStatus ReadTextLinesAt(const std::string& real, std::vector<std::string>& lines, std::string& bytes);
// With `lfEndsLine` false a lone LF stays in its line (only CR and CR LF end lines), as the
// notes viewer reads files whose bare LFs it joins itself.
std::vector<std::string> SplitLines(const std::string& bytes, bool lfEndsLine = true);
// The same into `lines`, whose strings are reused (no allocation for lines that fit them).
void SplitLinesInto(std::string_view bytes, std::vector<std::string>& lines, bool lfEndsLine = true);

// The line of `bytes` that starts at `pos`, by the same rule, as a view into `bytes`; `pos`
// moves past its line end. False when `pos` is at the end: a last line without its end
// counts. The bytes are searched eight at a time for CR and LF, so reading a whole file's
// lines costs little more than reading the file.
inline bool NextLine(std::string_view bytes, size_t& pos, std::string_view& line, bool lfEndsLine = true) {
  const size_t size = bytes.size();
  if (pos >= size) return false;
  const char* data = bytes.data();
  size_t end = pos;
  if constexpr (std::endian::native == std::endian::little) {
    // A byte equal to the pattern's is a zero byte of word ^ pattern; the lowest flagged
    // high bit marks the first of them (a borrow only flags bytes above a zero byte).
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const auto zeros = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    const uint64_t lf = lfEndsLine ? kOnes * '\n' : kOnes * '\r';
    while (end + 8 <= size) {
      uint64_t word;
      __builtin_memcpy(&word, data + end, 8);
      const uint64_t found = zeros(word ^ (kOnes * '\r')) | zeros(word ^ lf);
      if (found != 0) {
        end += static_cast<size_t>(std::countr_zero(found)) / 8;
        goto ended;
      }
      end += 8;
    }
  }
  while (end < size && data[end] != '\r' && (data[end] != '\n' || !lfEndsLine)) ++end;
ended:
  line = std::string_view(data + pos, end - pos);
  pos = end;
  if (pos < size) {
    if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') ++pos;
    ++pos;
  }
  return true;
}

// Writes `bytes` to a temporary file in the same folder, flushes it to disk and renames it
// over `path` (over the existing file of another letter case when there is one). A file
// without write permission is refused as read-only. On any failure the old file is left
// whole and the status says why.
IoStatus ReplaceFile(const std::string& path, std::string_view bytes);
// The same for a file that only its owner may read (it holds identification numbers): the
// temporary file is made so, and the file replaced becomes so.
IoStatus ReplaceFileOwnerOnly(const std::string& path, std::string_view bytes);
// Whether `name` has the form of ReplaceFile's temporary files.
bool IsOwnTempFileName(const std::string& name);
// Removes from `folder` the temporary files that ReplaceFile leaves when a save is killed,
// those last changed more than `olderThanSeconds` ago; returns how many went. Nothing else
// is touched, and a folder that cannot be read is passed over.
int RemoveStaleTempFiles(const std::string& folder, int olderThanSeconds);
// Each line followed by CR LF, written through ReplaceFile.
IoStatus WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Copy and rename that refuse to overwrite an existing target.
IoStatus CopyFileNoReplace(const std::string& from, const std::string& to);
IoStatus RenameNoReplace(const std::string& from, const std::string& to);
IoStatus RemoveFile(const std::string& path);
// Renames a file over another of the same folder in one step: `to` is either the old file or
// the new one, never missing.
IoStatus RenameReplacing(const std::string& from, const std::string& to);
// A second name for a file (a copy where the file system has no hard links); never replaces
// an existing `to`.
IoStatus LinkOrCopyNoReplace(const std::string& from, const std::string& to);
IoStatus MakeFolders(const std::string& path);

// Watches the files that the writes above are about to change: each replace, remove and
// rename (and each file a copy or link makes) tells every watch alive of the file's path, as
// found whatever its letter case, before the file changes. An undo keeps a file's bytes when
// first told of it instead of copying every file that could change beforehand. A watch
// starts when made and ends when destroyed; it may read files, not write them.
class ChangeWatch {
 public:
  ChangeWatch();
  virtual ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;
  virtual void BeforeChange(const std::string& realPath) = 0;
};

// How many times a folder was read to build or refresh its index (for tests and benchmarks).
uint64_t FolderScanCount();

// A name that may become part of a path: not empty, no "/", "\", ":", "..", no control
// characters.
bool IsSafeName(const std::string& name);

}  // namespace platform
