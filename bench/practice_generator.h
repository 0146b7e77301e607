// Writes a large practice to measure with: a client list of N clients with their client
// files, and M months of full calendars (every slot of every day booked).
#pragma once

#include <string>

namespace bench {

struct PracticeSize {
  int clients = 3000;      // the client list's capacity
  int months = 24;
  int firstMonth = 1;      // 1..12
  int firstYear = 2024;
};

// Writes into `folder` (created when missing): Clients.lst, <code>.pat per client and
// <MON><yy>.CAL per month. Returns false (with a message in `error`) when a file could not
// be written.
bool GeneratePractice(const std::string& folder, const PracticeSize& size, std::string& error);

// The row layout the generated months are made for.
inline constexpr const char* kFirstApptTime = "7:00";
inline constexpr int kSlotMinutes = 30;

}  // namespace bench

// Adds a year of deposits to dataFolder (checks<yy>.dir and .dat): `checks` checks spread
// over the year's 366 days, of every kind, some insurance checks split among clients.
bool AddYearOfDeposits(const std::string& dataFolder, int year, int checks, std::string& error);
