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

// A file held open for reading with a shared lock: other readers may go on, but whoever asks
// for an exclusive lock on it (a writer that wants the file to itself) is refused while the
// hold lasts.
class SharedReadHold {
 public:
  SharedReadHold() = default;
  SharedReadHold(const SharedReadHold&) = delete;
  SharedReadHold& operator=(const SharedReadHold&) = delete;
  ~SharedReadHold() { Release(); }

  // False when the file cannot be opened as a regular file or the shared lock is refused.
  bool Acquire(const std::string& path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
