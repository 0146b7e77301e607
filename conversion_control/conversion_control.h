// The conversion control: converts one desktop user's address book, datebook, memo pad and
// to-do files into the handheld database and back. Hosts reach its four methods by their
// dispatch ids; every outcome is a status, 0 for success.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversion_control/dispatch_ids.h"
#include "conversion_control/time_conversion.h"
#include "platform/control_interface.h"
#include "platform/jet.h"

namespace conversion_control {

// A method's argument or result.
using Variant = platform::Variant;

// Statuses of the methods beyond those of the lookup and of the files.
constexpr int kNoDatabase = 4;     // the database file does not exist
constexpr int kMissingFile = 10;   // + application: 11..14, nothing read

// Outcome of a dispatch call itself.
enum class DispatchResult { Done, UnknownMember, BadArguments };

class ConversionControl {
 public:
  using MessageBox = std::function<void(const std::string& text, const std::string& title)>;
  using ZoneRules = std::function<TimeZoneRules()>;

  // messageBox shows the readers' one message; zoneRules gives the time-zone rules that each
  // read and write converts with (by default those of the system's zone this year).
  explicit ConversionControl(MessageBox messageBox, ZoneRules zoneRules = {});
  ~ConversionControl();

  int CreatePilotMDB(const std::string& mdb);
  // Status as decimal text: "0", "10" or "35".
  std::string GetUserPDB(const std::string& uname, const std::string& dpath, std::string& userdir);
  // Empty for an application number outside 0..4 (nothing done), else a status.
  Variant ReadPDB(int32_t appId, const std::string& uname, const std::string& dpath, const std::string& mdb);
  Variant WritePDB(int32_t appId, const std::string& uname, const std::string& dpath, const std::string& mdb);

  // The one entry of the hosts: arguments by reference (GetUserPDB writes its third).
  DispatchResult Invoke(int32_t dispId, std::vector<Variant>& args, Variant& result);

  // The last state of a call, as the instance keeps it between calls.
  const std::string& UserDir() const { return userDir_; }
  const TimeZoneRules& TimeZone() const { return timeZone_; }

 private:
  // Looks the user up; on success fills UserDir and the paths' folder.
  std::string LookUp(const std::string& uname, const std::string& dpath);
  std::string FilePath(const std::string& dpath, int application, const char* ext) const;

  MessageBox messageBox_;
  ZoneRules zoneRules_;
  TimeZoneRules timeZone_;
  std::unique_ptr<platform::jet::Database> database_;
  std::string userDir_;  // the whole folder name; the user key is its first 8 characters
};

}  // namespace conversion_control
