/*
 * Builds a synthetic practice on disk for the benchmarks: client and insurer files, the client
 * list, deposit files and month files. Names, amounts and dates are computed from indexes, so the
 * same PracticeSize gives the same practice each time. GeneratePractice makes the insurers first,
 * then the clients that refer to them by code, then the files that use both; the months go through
 * the program's own writer. It stops at the first failure, puts the reason in error and leaves
 * behind what was already written. FitSettingsToGeneratedRows and AddYearOfDeposits work
 * separately, on a settings file and on a deposit store.
 */
#include "practice_generator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "app_state.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_save.h"
#include "deposits/deposit_store.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"

namespace bench {

using namespace base;
namespace {

// The last name changes with each client and the first name after each full pass over the last
// names, so with 28 last and 16 first names a full name repeats after 448 clients. The code stays
// distinct because it carries the client's number.
const char* const kLastNames[] = {"Anderson", "Baker",  "Carter",  "Delgado", "Evans",   "Foster", "Garcia",
                                  "Harris",   "Ingram", "Jackson", "Keller",  "Lopez",   "Miller", "Nguyen",
                                  "Owens",    "Patel",  "Quinn",   "Reyes",   "Schmidt", "Turner", "Underwood",
                                  "Vargas",   "Walsh",  "Young",   "Zimmer",  "Brennan", "Castro", "Dawson"};
const char* const kFirstNames[] = {"Mary", "Tom",   "Rosa",  "Paul",  "Linda", "James", "Ana",  "David",
                                   "Emma", "Frank", "Grace", "Henry", "Irene", "Jack",  "Karen", "Luis"};

// Insurers are held by code and looked up again when the client's file is written. A secondary is
// set only together with a carrier, so an empty carrier means there is none at all.
struct Client {
  std::string code, last, first, phone;
  std::string carrier, secondary;  // insurer codes of lines 29 and 67, or empty
};

struct Insurer {
  std::string code, name, street, city;
};

const char* const kInsurerNames[] = {"Prairie Health Mutual", "Lincoln Benefit Plan", "Sangamon Care Alliance",
                                     "Heartland Life and Health", "Illini Medical Trust", "Capitol Health Partners"};

std::vector<Insurer> MakeInsurers(int n) {
  std::vector<Insurer> out;
  const int names = static_cast<int>(sizeof kInsurerNames / sizeof *kInsurerNames);
  for (int j = 0; j < n; ++j) {
    Insurer ins;
    ins.code = "@INS" + std::to_string(j + 1);
    ins.name = kInsurerNames[j % names];
    // Past the end of the name table a number keeps the names apart: with six names, j = 6 becomes
    // "Prairie Health Mutual 2".
    if (j >= names) ins.name += " " + std::to_string(j / names + 1);
    ins.street = "P.O. Box " + std::to_string(4100 + 17 * j);
    // The remainder keeps the last two digits between 10 and 99, so the ZIP code has five digits
    // for any j.
    ins.city = "Chicago, IL 606" + std::to_string(10 + j % 90);
    out.push_back(ins);
  }
  return out;
}

// Insurers must be made before the clients, since the carrier codes are copied from them; with an
// empty list all clients stay uninsured.
std::vector<Client> MakeClients(int n, const std::vector<Insurer>& insurers) {
  std::vector<Client> out;
  const int lastCount = static_cast<int>(sizeof kLastNames / sizeof *kLastNames);
  const int firstCount = static_cast<int>(sizeof kFirstNames / sizeof *kFirstNames);
  const int carriers = static_cast<int>(insurers.size());
  for (int i = 0; i < n; ++i) {
    Client c;
    c.last = kLastNames[i % lastCount];
    c.first = kFirstNames[(i / lastCount) % firstCount];
    char code[16];
    // Three letters of the last name and the one-based number: client 0 gets AND0001 and client
    // 28, the next Anderson, AND0029.
    std::snprintf(code, sizeof code, "%.3s%04d", c.last.c_str(), i + 1);
    c.code = base::UCase(code);
    char phone[20];
    std::snprintf(phone, sizeof phone, "(217) 555-%04d", (i * 37) % 10000);
    c.phone = phone;
    // Two clients in three are insured; one insured client in ten has a second carrier.
    if (carriers > 0 && i % 3 != 0) {
      c.carrier = insurers[static_cast<size_t>(i % carriers)].code;
      // The next insurer in the list is taken, which differs from the first carrier as long as
      // there are two or more. Dividing by 3 first makes the choice by groups of three clients: 13
      // / 3 = 4, so clients 13 and 14 have a second carrier, then 43 and 44.
      if (carriers > 1 && (i / 3) % 10 == 4) c.secondary = insurers[static_cast<size_t>((i + 1) % carriers)].code;
    }
    out.push_back(c);
  }
  return out;
}

struct Month {
  int month = 1, year = 2024;
};

// Month k of the practice, counted from 0. The month is made zero-based so that the division
// carries into the year: a first month of 11 and k = 3 give m = 13, which is February of the next
// year.
Month MonthAt(const PracticeSize& size, int k) {
  const int m = size.firstMonth - 1 + k;
  return {m % 12 + 1, size.firstYear + m / 12};
}

int DaysIn(Month m) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The plain four-year rule agrees with the calendar from 1901 to 2099. Entry 0 of the table is
  // padding, so that the month number is the index.
  return m.month == 2 ? (m.year % 4 == 0 ? 29 : 28) : kDays[m.month];
}

// Also shortens a year to its last two digits: 2024 gives 24, and 3 gives 03.
std::string TwoDigits(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", n % 100);
  return t;
}

// The lines of the field that names which fields were checked: the same for every file.
const char* const kCheckedFields = " 1 2 3 5 7 11 12 13 14 15 16 38 39 53 57";

// A client file of 189 lines with the lines a client's file usually holds. `lastStatement`
// is the last day of the period of the client's last statement.
std::vector<std::string> ClientFileLines(const Client& c, int i, const std::vector<Insurer>& insurers,
                                         Month lastStatement, Month first) {
  std::vector<std::string> lines(189);
  // Takes one-based line numbers, from 1 to 189, as the comments on Client use them; line(1) is
  // lines[0].
  const auto line = [&lines](int n) -> std::string& { return lines[static_cast<size_t>(n - 1)]; };
  const std::string lastDay = std::to_string(DaysIn(lastStatement));
  line(1) = c.first + " " + c.last;
  line(2) = std::to_string(100 + i % 900) + " Walnut Avenue";
  line(3) = "Springfield, IL 62702";
  line(4) = i % 2 ? "Mr." : "Ms.";
  line(5) = "20";
  line(6) = "N";
  line(7) = "300.02";
  line(10) = "1";
  line(11) = TwoDigits(lastStatement.month) + "/" + lastDay + "/" + TwoDigits(lastStatement.year);
  line(14) = c.last + ", " + c.first;
  line(15) = " 0";
  line(16) = " " + std::to_string(lastStatement.month) + "/" + lastDay + "/" + std::to_string(lastStatement.year);
  line(17) = "H";
  line(22) = c.phone;
  line(24) = "04/12/1978";
  line(25) = "2";
  line(38) = "120";
  line(39) = "150";
  line(40) = "90";
  line(41) = "60";
  line(42) = "140";
  line(43) = "130";
  line(44) = "160";
  line(53) = TwoDigits(first.month) + "/01/" + std::to_string(first.year);
  line(189) = kCheckedFields;
  const auto insurer = [&insurers](const std::string& code) -> const Insurer& {
    for (const Insurer& ins : insurers)
      if (ins.code == code) return ins;
    // An unknown code falls back to the first insurer. That needs a list that is not empty, which
    // the return just below ensures before the lambda is first called.
    return insurers.front();
  };
  if (insurers.empty()) return lines;
  if (c.carrier.empty()) {
    // The uninsured pay the whole fee themselves.
    line(5) = "1";
    return lines;
  }
  static const char* const copays[] = {"20", "25%", "0.2"};
  // Replaces the value set above. Both insured clients of a group of three get the same form:
  // clients 1 and 2 have 20, clients 4 and 5 have 25%, clients 7 and 8 have 0.2.
  line(5) = copays[(i / 3) % 3];
  line(17) = "I";
  line(27) = "1";
  line(28) = "XJH" + std::to_string(884120017 + i);
  const Insurer& primary = insurer(c.carrier);
  line(29) = primary.code;
  line(30) = primary.street;
  line(31) = primary.city;
  line(32) = c.first + " " + c.last;
  if (!c.secondary.empty()) {
    const Insurer& second = insurer(c.secondary);
    line(49) = "?";
    line(67) = second.code;
    line(68) = second.street;
    line(69) = second.city;
  }
  return lines;
}

std::vector<std::string> InsurerFileLines(const Insurer& ins) {
  std::vector<std::string> lines(189);
  lines[0] = ins.name;
  lines[1] = ins.street;
  lines[2] = ins.city;
  lines[188] = kCheckedFields;
  return lines;
}

// The deposits of month k: each client pays about one month in four with a check of his
// own, now and then in cash or with an adjustment; each insurer sends a check a week split
// among about a third of its clients, and an adjustment now and then; the rent is paid on
// the first.
void MonthDeposits(const std::vector<Client>& clients, const std::vector<Insurer>& insurers, int k, int days,
                   std::vector<std::vector<deposits::StoredCheck>>& byDay) {
  // One more element than days, so that the day number is the index; element 0 stays empty and
  // AddMonth starts at 1.
  byDay.assign(static_cast<size_t>(days + 1), {});
  const auto add = [&byDay](int day, double amount, std::string text) {
    byDay[static_cast<size_t>(day)].push_back({amount, std::move(text)});
  };
  add(1, 1200, ".RENT");
  for (size_t n = 0; n < clients.size(); ++n) {
    const Client& c = clients[n];
    const int i = static_cast<int>(n);
    // The remainder plus 1 keeps the day within the month. In a 31-day month with k = 2, client 2
    // pays on day 1 + 20 = 21: the amount is 24.00 and the text is his code with ":ck 1004".
    const int day = 1 + (i * 7 + k * 3) % days;
    if ((i + k) % 4 == 0)
      add(day, 20 + (i + k) % 80 + 0.5 * (i % 2), i % 2 ? c.code : c.code + ":ck " + std::to_string(1000 + i + k));
    if ((i + k) % 17 == 5) add(day, 20, "$" + c.code);
    if ((i + k) % 23 == 7) add(day, 5, "+" + c.code);
  }
  for (size_t j = 0; j < insurers.size(); ++j) {
    const std::string& payer = insurers[j].code;
    std::vector<const Client*> paid;
    // A secondary carrier pays as well as the first, so a client with two carriers can appear on
    // the checks of both. Adding k moves the chosen third on by one client each month.
    for (size_t n = 0; n < clients.size(); ++n)
      if ((clients[n].carrier == payer || clients[n].secondary == payer) && (static_cast<int>(n) + k) % 3 == 1)
        paid.push_back(&clients[n]);
    // Ten clients a check, the checks spread over the month's weeks.
    for (size_t from = 0, check = 0; from < paid.size(); from += 10, ++check) {
      std::string text = payer;
      double total = 0;
      for (size_t p = from; p < paid.size() && p < from + 10; ++p) {
        const double share = 30 + static_cast<double>((p * 13 + static_cast<size_t>(k)) % 70);
        // The check's amount is the sum of the shares written into its text, so the two agree. The
        // shares are whole numbers from 30 to 99, which lose nothing when printed with two
        // decimals.
        total += share;
        char part[64];
        std::snprintf(part, sizeof part, ":%s=%.2f%s", paid[p]->code.c_str(), share, p % 4 == 0 ? " DOS 1st" : "");
        text += part;
      }
      // A week between checks and two days between insurers: for j = 1 the checks fall on days 3,
      // 10, 17, 24 and 31, and in a 31-day month the sixth wraps round to day 7.
      const int day = 1 + static_cast<int>((check * 7 + j * 2) % static_cast<size_t>(days));
      add(day, total, text);
    }
    if (!paid.empty() && k % 2 == 0) add(std::min(days, 15), 12.5, "+" + payer + ":" + paid.front()->code + "=12.50");
  }
}

// Appends the month's days to the year's data file and index (kept in memory until the
// year is written).
struct DepositYear {
  int year = 0;
  // Has its full length from the start because AddMonth writes each record in place by day number;
  // days without deposits keep zero bytes.
  std::string index = std::string(static_cast<size_t>(deposits::kIndexBytes), '\0');
  std::string data;
};

bool AddMonth(DepositYear& y, int month, const std::vector<std::vector<deposits::StoredCheck>>& byDay,
              std::string& error) {
  for (size_t d = 1; d < byDay.size(); ++d) {
    if (byDay[d].empty()) continue;
    const std::string block = deposits::EncodeDayBlock(byDay[d]);
    // Must come before the length is narrowed to 16 bits for the index record.
    if (block.size() > static_cast<size_t>(deposits::kMaxBlockLength)) {
      error = "the deposits of " + std::to_string(month) + "/" + std::to_string(d) + " do not fit a day block";
      return false;
    }
    deposits::DayIndexRecord r;
    r.length = static_cast<int16_t>(block.size());
    // Positions count from 1 and are taken before the block is appended: the first block of a year
    // is at 1, and after one of 200 bytes the next is at 201.
    r.position = static_cast<int32_t>(y.data.size() + 1);
    const int slot = deposits::DayNumber(month, static_cast<int>(d));
    deposits::EncodeIndexRecord(r, y.index.data() + static_cast<size_t>(slot - 1) * deposits::kIndexRecordSize);
    y.data += block;
  }
  return true;
}

bool WriteYear(const std::string& folder, const DepositYear& y, std::string& error) {
  const std::string tag = deposits::YearTag(y.year);
  // The data file is replaced first, and the index only when that succeeded, since the index's
  // positions refer to the new data.
  for (const auto& [name, bytes] :
       {std::pair{"checks" + tag + ".dat", &y.data}, std::pair{"checks" + tag + ".dir", &y.index}})
    if (auto s = platform::ReplaceFile(folder + name, *bytes); !s) {
      error = s.message;
      return false;
    }
  return true;
}

bool WriteDeposits(const std::string& folder, const PracticeSize& size, const std::vector<Client>& clients,
                   const std::vector<Insurer>& insurers, std::string& error) {
  // Year 0 means that no year has been started, so nothing is written for a practice of no months.
  DepositYear y;
  std::vector<std::vector<deposits::StoredCheck>> byDay;
  for (int k = 0; k < size.months; ++k) {
    const Month m = MonthAt(size, k);
    // Months come in calendar order, so a new year means the one before is complete. Four months
    // from November 2024 write 2024 when January arrives and 2025 in the final return. Index and
    // data start empty again because positions count within one year's file.
    if (m.year != y.year) {
      if (y.year != 0 && !WriteYear(folder, y, error)) return false;
      y = DepositYear{};
      y.year = m.year;
    }
    MonthDeposits(clients, insurers, k, DaysIn(m), byDay);
    if (!AddMonth(y, m.month, byDay, error)) return false;
  }
  return y.year == 0 || WriteYear(folder, y, error);
}

}  // namespace

// Makes the clients again from the same size instead of reading a folder, so the codes match those
// of GeneratePractice. The insurers are part of size.clients: 400 entries with 6 insurers give 394
// codes.
std::vector<std::string> ClientCodes(const PracticeSize& size) {
  std::vector<std::string> out;
  const int insurers = std::max(0, size.insurers);
  for (const Client& c : MakeClients(std::max(0, size.clients - insurers), MakeInsurers(insurers))) out.push_back(c.code);
  return out;
}

bool GeneratePractice(const std::string& folderIn, const PracticeSize& size, std::string& error) {
  const std::string folder = folderIn.empty() || folderIn.back() == '/' ? folderIn : folderIn + "/";
  if (auto s = platform::MakeFolders(folder); !s) {
    error = s.message;
    return false;
  }
  // Leaves at least one client, which the month loop below relies on when it takes a remainder by
  // the number of clients.
  if (size.insurers < 0 || size.insurers >= size.clients) {
    error = "a practice needs more entries than insurers";
    return false;
  }
  const std::vector<Insurer> insurers = MakeInsurers(size.insurers);
  const std::vector<Client> clients = MakeClients(size.clients - size.insurers, insurers);
  const Month first = MonthAt(size, 0);
  // The month before the last one, or the first month when there are fewer than three: six months
  // from January 2024 give May.
  const Month lastStatement = MonthAt(size, std::max(0, size.months - 2));

  std::vector<std::string> list;
  for (size_t i = 0; i < clients.size(); ++i) {
    const Client& c = clients[i];
    // Each entry takes two lines, the shown text and then the code alone. The mark goes to every
    // third client, the ones MakeClients leaves without a carrier.
    list.push_back(c.last + ", " + c.first + " " + c.phone + (i % 3 == 0 ? " @S" : "") + "\\" + c.code);
    list.push_back(c.code);
    const auto lines = ClientFileLines(c, static_cast<int>(i), insurers, lastStatement, first);
    if (auto s = platform::WriteTextLines(folder + c.code + ".pat", lines); !s) {
      error = s.message;
      return false;
    }
  }
  for (const Insurer& ins : insurers) {
    list.push_back("@" + ins.name);
    list.push_back(ins.code);
    if (auto s = platform::WriteTextLines(folder + ins.code + ".pat", InsurerFileLines(ins)); !s) {
      error = s.message;
      return false;
    }
  }
  if (auto s = platform::WriteTextLines(folder + "Clients.lst", list); !s) {
    error = s.message;
    return false;
  }
  if (size.deposits && !WriteDeposits(folder, size, clients, insurers, error)) return false;

  // The months go through the program's own month writer, from the other-month tables.
  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  // Must run before the loops below, which take the number of rows and their start times from
  // these tables.
  calendar_data::BuildTimeSlotTables(st.main, kFirstApptTime, kSlotMinutes);
  auto& g = st.grid;
  const std::string sep = " " + base::Chr(250) + " ";
  // Runs on through all days and months without a reset, so the clients follow each other in turn
  // across the whole practice.
  int next = 0;
  for (int k = 0; k < size.months; ++k) {
    const Month mk = MonthAt(size, k);
    const int month = mk.month, year = mk.year;
    // The same tables serve all months, and a note is set in just one slot of four, so older
    // notes, or day 31 before a shorter month, could otherwise carry over.
    calendar_data::ClearOtherMonth(g);
    const int days = DaysIn(mk);
    for (int d = 1; d <= days; ++d) {
      for (int r = 0; r < st.main.SlotsPerDay; ++r) {
        // The counter is already one further in the lines below. For the twentieth slot, client 19
        // is taken and next is 20: visit 1 + 2 = 3, procedure 1 + 6 = 7, status 4, and a note
        // because 20 divides by 4.
        const Client& c = clients[static_cast<size_t>(next++ % static_cast<int>(clients.size()))];
        g.PrevSlotText(d, r) = c.code;
        g.PrevSlotNums(d, r, calendar_data::kTime) = static_cast<int16_t>(st.main.SlotStartTimes[static_cast<size_t>(r)]);
        g.PrevSlotNums(d, r, calendar_data::kVisit) = static_cast<int16_t>(1 + (next / 7) % 60);
        g.PrevSlotNums(d, r, calendar_data::kProcedure) = static_cast<int16_t>(1 + next % 7);
        g.PrevSlotNums(d, r, calendar_data::kStatus) = static_cast<int16_t>(next % 5 == 0 ? 4 : 6);
        if (next % 4 == 0) g.PrevSlotNote(d, r) = "weekly session" + sep + "bring the intake form";
      }
    }
    // Month and year tell the writer which month the tables hold, so they are set before the save;
    // the month goes back to 0 before the next one is filled.
    g.OtherMonth = static_cast<int16_t>(month);
    g.OtherMonthYear = static_cast<int16_t>(year);
    calendar_data::SaveCalendarFile(st, st.main, st.grid, 3);
    g.OtherMonth = 0;
    // The outcome of the save is taken from the program state, not from the call.
    if (st.FileError != 0) {
      error = "could not write the month file of " + std::to_string(month) + "/" + std::to_string(year);
      return false;
    }
  }
  return true;
}

// Gives a settings file the same first time and slot length that GeneratePractice uses for its
// rows. A file that cannot be opened yields no lines and is reported as too short, before anything
// is written.
bool FitSettingsToGeneratedRows(const std::string& settingsPath, std::string& error) {
  std::ifstream in(settingsPath, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The carriage return is added back when writing; kept here, it would be doubled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  in.close();
  if (lines.size() < 71) {
    error = "the sample's settings are too short";
    return false;
  }
  lines[69] = kFirstApptTime;
  lines[70] = std::to_string(kSlotMinutes);
  std::ofstream out(settingsPath, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  if (!out.good()) {
    error = "cannot write " + settingsPath;
    return false;
  }
  return true;
}

}  // namespace bench

#include "deposits/deposit_store.h"
#include "frame/silent_screen.h"

// Fills days from January 1 on and saves each through the deposit store, stopping as soon as the
// wanted number of checks is made. On a failed save the days already stored remain.
bool AddYearOfDeposits(const std::string& dataFolder, int year, int checks, std::string& error) {
  static const char* const kinds[] = {"CLIENT%d:ck %d", "$CASH%d", "@INSCO%d:C%d=40: 1/5:D%d=20: 1/6", "+ADJ%d",
                                      ".RENT%d", "@BLUE%d:paid"};
  deposits::DepositStore store;
  frame::SilentScreen& screen = frame::SilentScreen::Instance();
  int made = 0;
  for (int m = 1; m <= 12 && made < checks; ++m) {
    const int days = m == 2 ? 29 : 31;
    for (int d = 1; d <= days && made < checks; ++d) {
      // At least one check a day, even when checks / 366 is 0. For 1,000 checks the quotient is 2,
      // and each third day gets 3.
      const int today = std::max(1, checks / 366 + ((m * 31 + d) % 3 == 0 ? 1 : 0));
      int n = 0;
      for (; n < today && made < checks; ++n, ++made) {
        char text[96];
        // The formats use one to three of the numbers, and printf ignores the surplus arguments.
        // Check 98 takes kind 2 and gives "@INSCO1:C98=40: 1/5:D9=20: 1/6", with the amount 10 +
        // 98 + 0.50 = 108.50.
        std::snprintf(text, sizeof text, kinds[made % 6], made % 97, made, made % 89);
        store.CheckAmounts[static_cast<size_t>(n + 1)] = 10 + made % 190 + 0.25 * (made % 4);
        store.CheckTexts[static_cast<size_t>(n + 1)] = text;
      }
      int16_t y = static_cast<int16_t>(year);
      // The checks stand from index 1 on and the call gets n - 1: three checks are at 1 to 3 and 2
      // is passed. It cannot go below 0, since a day is entered only while checks remain and gets
      // at least one.
      const auto r = deposits::SaveDayBlock(store, screen, dataFolder, 1, static_cast<int16_t>(m),
                                            static_cast<int16_t>(d), y, static_cast<int16_t>(n - 1), false);
      if (!r.io) {
        error = r.io.message;
        return false;
      }
    }
  }
  return true;
}
