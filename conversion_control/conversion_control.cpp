/*
 * Runs the control's four methods, called directly or by number through Invoke. Reading and
 * writing follow one path: the user's folder is looked up, the database file must exist, the
 * time-zone rules are fetched, the database is opened, and each wanted application goes to
 * ReadDesktopDat or WriteDesktopDat until one reports a status other than 0. The folder, the rules
 * and the open database are members, so LookUp has to run before FilePath or the user key is used.
 * The database is released at the end of a conversion, while folder and rules remain for the
 * accessors.
 */
#include "conversion_control/conversion_control.h"

#include <cstdlib>
#include <ctime>

#include "base/handheld_user_key.h"
#include "conversion_control/desktop_store.h"
#include "conversion_control/schema.h"
#include "conversion_control/user_lookup.h"
#include "platform/files.h"

namespace conversion_control {

namespace {

TimeZoneRules ThisYearsSystemRules() {
  const time_t now = std::time(nullptr);
  struct tm tm {};
  ::localtime_r(&now, &tm);
  // tm_year counts from 1900, so 124 stands for 2024.
  return SystemZoneRules(tm.tm_year + 1900);
}

// Lets a host pass the application number as text: " 3 " gives 3, while "3a" or blanks alone are
// refused. An empty Variant counts as 0, which ReadPDB and WritePDB take as all four applications.
bool AsNumber(const Variant& v, int32_t& out) {
  switch (v.kind) {
    case Variant::Kind::Empty: out = 0; return true;
    case Variant::Kind::Number: out = v.number; return true;
    case Variant::Kind::Text: {
      const char* s = v.text.c_str();
      while (*s == ' ') ++s;
      char* end = nullptr;
      const long n = std::strtol(s, &end, 10);
      while (end && *end == ' ') ++end;
      if (end == s || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return false;
      out = static_cast<int32_t>(n);
      return true;
    }
  }
  return false;
}

std::string AsText(const Variant& v) {
  return v.kind == Variant::Kind::Number ? std::to_string(v.number) : v.text;
}

}  // namespace

ConversionControl::ConversionControl(MessageBox messageBox, ZoneRules zoneRules)
    : messageBox_(std::move(messageBox)), zoneRules_(zoneRules ? std::move(zoneRules) : ZoneRules(&ThisYearsSystemRules)) {}

ConversionControl::~ConversionControl() = default;

int ConversionControl::CreatePilotMDB(const std::string& mdb) { return conversion_control::CreatePilotMDB(mdb); }

std::string ConversionControl::GetUserPDB(const std::string& uname, const std::string& dpath, std::string& userdir) {
  return std::to_string(LookUpDesktopUser(uname, dpath, userdir));
}

std::string ConversionControl::LookUp(const std::string& uname, const std::string& dpath) {
  userDir_.clear();
  std::string folder;
  const int status = LookUpDesktopUser(uname, dpath, folder);
  userDir_ = folder;
  return std::to_string(status);
}

std::string ConversionControl::FilePath(const std::string& dpath, int application, const char* ext) const {
  std::string name = ApplicationFileName(application);
  // The last three characters are exchanged: ADDRESS.DAT with NEW becomes ADDRESS.NEW.
  name = name.substr(0, name.size() - 3) + ext;
  return FindBelow(dpath, {userDir_, ApplicationFolder(application), name});
}

Variant ConversionControl::ReadPDB(int32_t appId, const std::string& uname, const std::string& dpath,
                                   const std::string& mdb) {
  if (appId < 0 || appId > 4) return {};
  // 0 gives the range 1 to 4; 3 gives the range 3 to 3.
  const int first = appId == 0 ? 1 : appId, last = appId == 0 ? 4 : appId;
  const std::string lookup = LookUp(uname, dpath);
  // A failed lookup goes back as text, the later statuses as numbers.
  if (lookup != "0") return Variant::Of(lookup);
  if (!platform::FileExists(mdb)) return Variant::Of(kNoDatabase);
  // Every file is looked for before anything is read.
  for (int a = first; a <= last; ++a)
    if (!platform::FileExists(FilePath(dpath, a, "DAT"))) return Variant::Of(kMissingFile + a);
  timeZone_ = zoneRules_();
  database_.reset();
  if (platform::IoStatus s = platform::jet::Database::Open(mdb, false, database_); !s) return Variant::Of(s.error);
  // The context borrows the database pointer, so it must not be used after the reset below.
  ConversionContext cx{database_.get(), base::HandheldUserKey(userDir_), timeZone_, messageBox_};
  int status = 0;
  // Each application commits on its own: if number 3 fails, 1 and 2 stay converted and 4 is not
  // started.
  for (int a = first; a <= last && status == 0; ++a) status = ReadDesktopDat(cx, a, FilePath(dpath, a, "DAT"));
  database_.reset();
  return Variant::Of(status);
}

Variant ConversionControl::WritePDB(int32_t appId, const std::string& uname, const std::string& dpath,
                                    const std::string& mdb) {
  if (appId < 0 || appId > 4) return {};
  const int first = appId == 0 ? 1 : appId, last = appId == 0 ? 4 : appId;
  const std::string lookup = LookUp(uname, dpath);
  if (lookup != "0") return Variant::Of(lookup);
  if (!platform::FileExists(mdb)) return Variant::Of(kNoDatabase);
  timeZone_ = zoneRules_();
  database_.reset();
  if (platform::IoStatus s = platform::jet::Database::Open(mdb, false, database_); !s) return Variant::Of(s.error);
  ConversionContext cx{database_.get(), base::HandheldUserKey(userDir_), timeZone_, messageBox_};
  int status = 0;
  // No desktop file is asked for beforehand, unlike in ReadPDB, since this step produces the files
  // itself. The first failure ends the loop, with the files of earlier applications already
  // replaced.
  for (int a = first; a <= last && status == 0; ++a) status = WriteDesktopDat(cx, a, FilePath(dpath, a, "NEW"));
  database_.reset();
  return Variant::Of(status);
}

DispatchResult ConversionControl::Invoke(int32_t dispId, std::vector<Variant>& args, Variant& result) {
  result = {};
  switch (dispId) {
    case kDispCreatePilotMDB:
      if (args.size() != 1) return DispatchResult::BadArguments;
      result = Variant::Of(CreatePilotMDB(AsText(args[0])));
      return DispatchResult::Done;
    case kDispGetUserPDB: {
      if (args.size() != 3) return DispatchResult::BadArguments;
      std::string folder;
      result = Variant::Of(GetUserPDB(AsText(args[0]), AsText(args[1]), folder));
      // Written back whatever the status is; KevraControlInvoke compares the arguments and passes
      // a change on to the host.
      args[2] = Variant::Of(folder);
      return DispatchResult::Done;
    }
    case kDispReadPDB:
    case kDispWritePDB: {
      int32_t app = 0;
      if (args.size() != 4 || !AsNumber(args[0], app)) return DispatchResult::BadArguments;
      const std::string uname = AsText(args[1]), dpath = AsText(args[2]), mdb = AsText(args[3]);
      result = dispId == kDispReadPDB ? ReadPDB(app, uname, dpath, mdb) : WritePDB(app, uname, dpath, mdb);
      return DispatchResult::Done;
    }
    default: return DispatchResult::UnknownMember;
  }
}

}  // namespace conversion_control
