// Writes a large practice to measure with: a client list of N entries with their client
// files, M months of full calendars (every slot of every day booked) and, when asked, the
// insurers the clients' carrier lines name and the deposits of those months.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct PracticeSize {
  int clients = 3000;      // entries of the client list (clients and insurers), at most 3000
  int months = 24;
  int firstMonth = 1;      // 1..12
  int firstYear = 2024;
  // Insurance companies among the entries: each has its insurer file, about two clients in
  // three name one as their primary carrier (one in ten of those a second one as secondary)
  // and the copays differ from client to client. With 0 every client pays a fixed copay.
  int insurers = 0;
  // The deposits of every generated month in the year's deposit files: the clients' own
  // checks, cash and adjustments, the insurers' checks split among their clients,
  // insurance adjustments and a few non-clinical deposits.
  bool deposits = false;
};

// Writes into `folder` (created when missing): Clients.lst, <code>.pat per client and
// insurer, <MON><yy>.CAL per month and, with deposits, checks<yy>.dir and .dat per year.
// The clients' last statement ends with the next-to-last generated month, so that the last
// month is the one a statement run covers. Returns false (with a message in `error`) when a
// file could not be written.
bool GeneratePractice(const std::string& folder, const PracticeSize& size, std::string& error);

// The codes of the clients (not the insurers) GeneratePractice writes for `size`, in the
// list's order.
std::vector<std::string> ClientCodes(const PracticeSize& size);

// The row layout the generated months are made for.
inline constexpr const char* kFirstApptTime = "7:00";
inline constexpr int kSlotMinutes = 30;

// Gives the settings file at `settingsPath` the generated months' rows: the first appointment
// time (line 70) and the slot length (line 71). False with `error` set when the file is too
// short or cannot be written.
bool FitSettingsToGeneratedRows(const std::string& settingsPath, std::string& error);

}  // namespace bench

// Adds a year of deposits to dataFolder (checks<yy>.dir and .dat): `checks` checks spread
// over the year's 366 days, of every kind, some insurance checks split among clients.
bool AddYearOfDeposits(const std::string& dataFolder, int year, int checks, std::string& error);
