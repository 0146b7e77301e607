/*
 * Turns a system errno into the program's error number, and into a failed IoStatus with a message
 * for the user.
 */
#include "platform/errors.h"

#include <cerrno>
#include <cstring>

namespace platform {

int ErrorFromErrno(int err) {
  switch (err) {
    case 0: return kErrNone;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermissionDenied;
    case ENOSPC:
    case EDQUOT: return kErrDiskFull;
    case EEXIST: return kErrFileExists;
    case EXDEV: return kErrRenameAcrossDrives;
    case ENAMETOOLONG:
    case EINVAL: return kErrBadFileName;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kErrDiskNotReady;
    case EIO: return kErrDeviceIo;
    // An errno not listed, such as EISDIR, still counts as an error.
    default: return kErrPathFileAccess;
  }
}

// Call only after a failure: err 0 also gives ok false, with kErrNone.
IoStatus IoStatus::FromErrno(int err, const std::string& what) {
  return Fail(ErrorFromErrno(err), what + ": " + std::strerror(err));
}

}  // namespace platform
