// Error numbers the program's procedures test and report (the classic run-time numbers),
// and the mapping from the system's errno values.
#pragma once

#include <string>

namespace platform {

enum ErrorNumber : int {
  kErrNone = 0,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrPermissionDenied = 70,
  kErrDiskNotReady = 71,
  kErrRenameAcrossDrives = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrOutOfPaper = 482,
  kErrNoCurrentRecord = 3021,
};

int ErrorFromErrno(int err);

// Outcome of a file operation: ok, or the error number and a sentence for the user. A caller
// that drops it would hide a failure the user must hear of.
struct [[nodiscard]] IoStatus {
  bool ok = true;
  int error = kErrNone;
  std::string message;
  explicit operator bool() const { return ok; }
  static IoStatus Ok() { return {}; }
  static IoStatus Fail(int error, std::string message) { return {false, error, std::move(message)}; }
  static IoStatus FromErrno(int err, const std::string& what);
};

}  // namespace platform
