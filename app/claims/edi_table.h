// The EDI provider information of the current user: for each of two offices the identity of
// the parties an electronic claim names (the provider, the submitter, a billing service, the
// agency to be paid, the service facility, the clearing house and three spare records), and
// the provider's EDI number per office. It is kept in ediinfo.<user code> in the program folder,
// 400 lines: per office 9 records of 21 fields, then 11 number slots. The file holds SSN and
// EIN numbers, so it is written readable by its owner only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "frame/settings.h"

namespace frame {
struct FrameState;
}  // namespace frame

namespace claims {

constexpr int kEdiFields = 21;
constexpr int kEdiOffices = 2;
constexpr int kEdiEntities = 9;
constexpr int kEdiSlots = 11;
constexpr int kEdiOfficeLines = kEdiEntities * kEdiFields + kEdiSlots;  // 200
constexpr int kEdiFileLines = kEdiOffices * kEdiOfficeLines;           // 400

// Fields of one record that the program gives a meaning to.
enum EdiField : int {
  kEdiLastName = 0,     // last name of a person, or the whole name of an organisation
  kEdiStreet = 1,
  kEdiCity = 2,
  kEdiState = 3,
  kEdiZip = 4,
  kEdiIdNumber = 5,     // SSN, employer ID, member ID or receiver number
  kEdiContactName = 6,
  kEdiContactNumber = 7,
  kEdiFirstName = 8,
  kEdiMiddleInitial = 9,
  kEdiPersonFlag = 11,  // "1" a person, "2" an organisation, empty: not set yet
  kEdiIdType = 12,      // "34" SSN, "24" employer ID, "MI" member ID, "46" receiver number
  kEdiContactType = 13, // TE, EM, FX or ED, in either case
  kEdiNotProvider = 14, // "1" this party is not the provider, "0" it is
  kEdiSpecialty = 15,   // taxonomy code
};

struct EdiTables {
  std::array<std::string, kEdiFields * kEdiOffices * kEdiEntities> table{};
  std::array<std::string, kEdiSlots * kEdiOffices> numbers{};

  // EdiTable(field, office, entity).
  std::string& EdiTable(int field, int office, int entity) { return table[Index(field, office, entity)]; }
  const std::string& EdiTable(int field, int office, int entity) const { return table[Index(field, office, entity)]; }
  // EdiNumbers(slot, office); slot 0 is the provider's EDI number of the office.
  std::string& EdiNumbers(int slot, int office) { return numbers[static_cast<size_t>(office * kEdiSlots + slot)]; }
  const std::string& EdiNumbers(int slot, int office) const {
    return numbers[static_cast<size_t>(office * kEdiSlots + slot)];
  }
  bool operator==(const EdiTables&) const = default;

 private:
  static size_t Index(int field, int office, int entity) {
    return static_cast<size_t>((office * kEdiEntities + entity) * kEdiFields + field);
  }
};

// The file's lines into the tables, in the file's order. Lines past the end of a short file
// leave their values as they were; lines after the 400th are ignored. False when the file
// had fewer than 400 lines.
bool TakeEdiLines(EdiTables& t, const std::vector<std::string>& lines);
// The file's bytes: lines end in CR LF, LF or CR.
bool TakeEdiFileText(EdiTables& t, const std::string& bytes);
// The 400 lines of the file, each ended by CR LF.
std::string EdiFileText(const EdiTables& t);

// The tables of a user without a file, from his settings lines (UserData, element n = line n):
// the provider's name split into first, middle and last name, the office's street and city
// line, the SSN/EIN of line 13 and its kind from line 14, the telephone of line 6. Fields 10
// and 11 keep what they held; the number slots are emptied.
void FillEdiDefaults(EdiTables& t, const std::vector<std::string>& userData);

// A settings line without its font request (the text up to its first "{").
std::string SettingsTextPart(const std::string& line);
// "First M Last" as first, middle and last name.
void SplitProviderName(const std::string& name, std::string& first, std::string& middle, std::string& last);
// "City, ST  zip" as city, state and zip.
void SplitCityLine(const std::string& line, std::string& city, std::string& state, std::string& zip);

// ProgramFolder + "ediinfo." + UserExt.
std::string EdiFilePath(const frame::Settings& settings);
// Loads the current user's file, or his defaults when there is none (FileError 0, no word).
// A short file is taken as far as it goes and leaves FileError 1.
void ReadEdiInfoFile(frame::FrameState& st, EdiTables& tables);
// Writes the tables to the current user's file by safe replace, readable by its owner only.
// A failure is reported to the user and leaves the old file in place.
bool WriteEdiInfoFile(frame::FrameState& st, const EdiTables& tables);

}  // namespace claims
