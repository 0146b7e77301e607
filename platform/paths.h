// Where the program's files live on this system.
#pragma once

#include <string>

#include "platform/errors.h"

namespace platform {

// ~/.local/share/kevrac/ (with its trailing "/"); falls back to the current folder.
std::string DefaultProgramFolder();
// The system's temporary folder with its trailing "/" (stands for c:\windows\temp\).
std::string TempFolder();
// Ensures the folder ends with "/".
std::string WithTrailingSlash(std::string folder);

// The folder of the files shipped with the program, found from where the program itself is:
// <folder of the executable>/../share/kevrac/ (with its trailing "/"). The build tree lays its
// programs out the same way, so a built and an installed program find their files alike.
std::string ShippedFolder();
// The folder of the running program, with its trailing "/".
std::string ExecutableFolder();
// The same for a given executable path.
std::string ShippedFolderFor(const std::string& executablePath);

// Creates the program folder when needed and copies into it every file of `shareDir`
// (recursively) that the program folder does not hold yet, except the sample practice
// (the folder "sample" at its top), which is no part of a practice. Existing files are never
// touched.
IoStatus SeedProgramFolder(const std::string& programFolder, const std::string& shareDir);

// A folder text from the settings (which may be a Windows folder such as "C:\KEVRA\INFO\")
// as a folder of this system. The drive letter is dropped and "\" read as "/". The first
// component stands for the program folder when it bears the program folder's name (any letter
// case) or when what follows it exists in the program folder (then with the spelling found
// there); otherwise the whole text lies inside the program folder. "." and ".." are dropped,
// so the result never leaves it. A text that already is an absolute Linux path is used as it
// is. The result ends with "/".
// A name in `folder` that no file has yet (in any letter case): stem + ext, then stem-2 + ext,
// stem-3 + ext and on, so that each printout into a file keeps the ones before it.
std::string FreeNumberedName(const std::string& folder, const std::string& stem, const std::string& ext);

std::string MapFolderText(const std::string& text, const std::string& programFolder);

}  // namespace platform
