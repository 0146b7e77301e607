// The single-instance lock: a file held with an exclusive, non-blocking lock for the run.
#pragma once

#include <string>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Creates the file when missing and takes the lock. False when another process holds it
  // (or the file cannot be opened); `busy` then tells which.
  bool Acquire(const std::string& path, bool* busy = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
