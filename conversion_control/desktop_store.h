// The four desktop files of one user and their rows in the handheld database: a reader
// replaces the user's rows of its application with the file's contents (all or nothing), a
// writer builds the file anew from them without ever losing the old one.
#pragma once

#include <functional>
#include <string>

#include "conversion_control/desktop_file.h"
#include "conversion_control/time_conversion.h"
#include "platform/jet.h"

namespace conversion_control {

// Application numbers.
constexpr int kAddressBook = 1, kDatebook = 2, kMemoPad = 3, kTodoList = 4;

// Statuses of the readers and writers.
constexpr int kFileDone = 0;
constexpr int kFileNotOpened = 1;    // missing, held by another program, no access
constexpr int kFileBadVersion = 2;   // the version word is not 256; nothing changed
constexpr int kReadAbandoned = 30;   // + application: 31..34, nothing changed
constexpr int kWriteFailed = 40;     // + application: 41..44, X.DAT as it was

// The message box a reader shows when a field has another type than its place wants or the
// file ends inside a record.
constexpr const char* kMismatchText = "Data type mismatch";
constexpr const char* kMismatchTitle = "Sorvanta";

struct ConversionContext {
  platform::jet::Database* db = nullptr;
  std::string userKey;
  TimeZoneRules timeZone;
  // Shows text with an OK button under title and returns when the user closed it.
  std::function<void(const std::string& text, const std::string& title)> messageBox;
};

// Folder and file name of an application's file below the user's folder ("DATEBOOK",
// "DATEBOOK.DAT").
const char* ApplicationFolder(int application);
const char* ApplicationFileName(int application);
// The record layout of an application's file.
const FileLayout& ApplicationLayout(int application);

// Reads the user's X.DAT at `datPath` into the database. The file is held with an exclusive
// lock for the read; 1 when another holds it.
int ReadDesktopDat(ConversionContext& cx, int application, const std::string& datPath);

// Writes the user's rows to X.NEW at `newPath`, keeps the old X.DAT as X.BAK and puts the new
// file in its place. Any failure (no header row, an empty date, a text too long, a full disk,
// a backup or a rename that cannot be made) gives 41..44 with X.DAT as it was and no X.NEW.
int WriteDesktopDat(ConversionContext& cx, int application, const std::string& newPath);

}  // namespace conversion_control
