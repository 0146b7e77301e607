// The fields of the running session that frame's start-up, settings file, demonstration and
// date entry read or reset, held by the subsystems above frame (the calendar window, the
// handheld link, the claim form). Implemented above frame where the program is put together.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace frame {

class StartSession {
 public:
  virtual ~StartSession() = default;
  // The user of the Users menu whose settings are open (1 the main user, 0 none yet).
  virtual int16_t CurrentUser() const = 0;
  virtual void SetCurrentUser(int16_t user) = 0;
  // The two digits naming the day's settings backup, empty for today's.
  virtual std::string BackupDayText() const = 0;
  // How the handheld link runs (0 off, 1 and 2 its ways), and the setting it started from.
  virtual int16_t SyncMode() const = 0;
  virtual void SetSyncMode(int16_t mode) = 0;
  virtual void SetSyncModeSetting(int16_t mode) = 0;
  // Where the demonstration's prompt box stands (twips from the left).
  virtual int16_t DemoPromptLeft() const = 0;
  // The print command's report flags, by frame's kFlag numbers (1..4).
  virtual int16_t ReportFlag(int member) const = 0;
  virtual void SetReportFlag(int member, int16_t value) = 0;
  // 1 while the claim form asks for its information (a date entry beeps at an empty answer).
  virtual int16_t ClaimFormInfoMode() const = 0;
  // The last click recorded on the claim form (twips); the month picker ends its wait on a new one.
  virtual std::pair<int32_t, int32_t> LastClaimClick() const = 0;
  // Brings the Procedure menu's captions in step with the settings just applied.
  virtual void RefreshProcedureMenu() = 0;
};

}  // namespace frame
