#include "practice_generator.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app_state.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_save.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "main_window/time_slots.h"
#include "platform/files.h"

namespace bench {

using namespace base;
namespace {

const char* const kLastNames[] = {"Anderson", "Baker",  "Carter",  "Delgado", "Evans",   "Foster", "Garcia",
                                  "Harris",   "Ingram", "Jackson", "Keller",  "Lopez",   "Miller", "Nguyen",
                                  "Owens",    "Patel",  "Quinn",   "Reyes",   "Schmidt", "Turner", "Underwood",
                                  "Vargas",   "Walsh",  "Young",   "Zimmer",  "Brennan", "Castro", "Dawson"};
const char* const kFirstNames[] = {"Mary", "Tom",   "Rosa",  "Paul",  "Linda", "James", "Ana",  "David",
                                   "Emma", "Frank", "Grace", "Henry", "Irene", "Jack",  "Karen", "Luis"};

struct Client {
  std::string code, last, first, phone;
};

std::vector<Client> MakeClients(int n) {
  std::vector<Client> out;
  const int lastCount = static_cast<int>(sizeof kLastNames / sizeof *kLastNames);
  const int firstCount = static_cast<int>(sizeof kFirstNames / sizeof *kFirstNames);
  for (int i = 0; i < n; ++i) {
    Client c;
    c.last = kLastNames[i % lastCount];
    c.first = kFirstNames[(i / lastCount) % firstCount];
    char code[16];
    std::snprintf(code, sizeof code, "%.3s%04d", c.last.c_str(), i + 1);
    c.code = base::UCase(code);
    char phone[20];
    std::snprintf(phone, sizeof phone, "(217) 555-%04d", (i * 37) % 10000);
    c.phone = phone;
    out.push_back(c);
  }
  return out;
}

// A client file of 189 lines with the lines a new client's file usually holds.
std::vector<std::string> ClientFileLines(const Client& c, int i) {
  std::vector<std::string> lines(189);
  lines[0] = c.first + " " + c.last;
  lines[1] = std::to_string(100 + i % 900) + " Walnut Avenue";
  lines[2] = "Springfield, IL 62702";
  lines[3] = i % 2 ? "Mr." : "Ms.";
  lines[4] = "20";
  lines[5] = "N";
  lines[6] = "300.02";
  lines[9] = "1";
  lines[13] = c.last + ", " + c.first;
  lines[14] = " 0";
  lines[16] = "H";
  lines[21] = c.phone;
  lines[23] = "04/12/1978";
  lines[24] = "2";
  lines[37] = "120";
  lines[38] = "150";
  lines[39] = "90";
  return lines;
}

}  // namespace

bool GeneratePractice(const std::string& folderIn, const PracticeSize& size, std::string& error) {
  const std::string folder = folderIn.empty() || folderIn.back() == '/' ? folderIn : folderIn + "/";
  if (auto s = platform::MakeFolders(folder); !s) {
    error = s.message;
    return false;
  }
  const std::vector<Client> clients = MakeClients(size.clients);

  std::vector<std::string> list;
  for (size_t i = 0; i < clients.size(); ++i) {
    const Client& c = clients[i];
    list.push_back(c.last + ", " + c.first + " " + c.phone + (i % 3 == 0 ? " @S" : "") + "\\" + c.code);
    list.push_back(c.code);
    if (auto s = platform::WriteTextLines(folder + c.code + ".pat", ClientFileLines(c, static_cast<int>(i))); !s) {
      error = s.message;
      return false;
    }
  }
  if (auto s = platform::WriteTextLines(folder + "Clients.lst", list); !s) {
    error = s.message;
    return false;
  }

  // The months go through the program's own month writer, from the other-month tables.
  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  main_window::BuildTimeSlotTables(st, kFirstApptTime, kSlotMinutes);
  auto& g = st.grid;
  const std::string sep = " " + base::Chr(250) + " ";
  int month = size.firstMonth, year = size.firstYear, next = 0;
  for (int k = 0; k < size.months; ++k) {
    calendar_data::ClearOtherMonth(g);
    const int days = month == 2 ? (year % 4 == 0 ? 29 : 28) : st.tables.MonthDays[static_cast<size_t>(month)];
    for (int d = 1; d <= days; ++d) {
      for (int r = 0; r < st.main.SlotsPerDay; ++r) {
        const Client& c = clients[static_cast<size_t>(next++ % static_cast<int>(clients.size()))];
        g.PrevSlotText(d, r) = c.code;
        g.PrevSlotNums(d, r, calendar_data::kTime) = static_cast<int16_t>(st.main.SlotStartTimes[static_cast<size_t>(r)]);
        g.PrevSlotNums(d, r, calendar_data::kVisit) = static_cast<int16_t>(1 + (next / 7) % 60);
        g.PrevSlotNums(d, r, calendar_data::kProcedure) = static_cast<int16_t>(1 + next % 7);
        g.PrevSlotNums(d, r, calendar_data::kStatus) = static_cast<int16_t>(next % 5 == 0 ? 4 : 6);
        if (next % 4 == 0) g.PrevSlotNote(d, r) = "weekly session" + sep + "bring the intake form";
      }
    }
    g.OtherMonth = static_cast<int16_t>(month);
    g.OtherMonthYear = static_cast<int16_t>(year);
    calendar_data::SaveCalendarFile(st, 3);
    g.OtherMonth = 0;
    if (st.FileError != 0) {
      error = "could not write the month file of " + std::to_string(month) + "/" + std::to_string(year);
      return false;
    }
    if (++month == 13) {
      month = 1;
      ++year;
    }
  }
  return true;
}

}  // namespace bench

#include "deposits/deposit_store.h"
#include "frame/silent_screen.h"

bool AddYearOfDeposits(const std::string& dataFolder, int year, int checks, std::string& error) {
  static const char* const kinds[] = {"CLIENT%d:ck %d", "$CASH%d", "@INSCO%d:C%d=40: 1/5:D%d=20: 1/6", "+ADJ%d",
                                      ".RENT%d", "@BLUE%d:paid"};
  deposits::DepositStore store;
  frame::SilentScreen& screen = frame::SilentScreen::Instance();
  int made = 0;
  for (int m = 1; m <= 12 && made < checks; ++m) {
    const int days = m == 2 ? 29 : 31;
    for (int d = 1; d <= days && made < checks; ++d) {
      const int today = std::max(1, checks / 366 + ((m * 31 + d) % 3 == 0 ? 1 : 0));
      int n = 0;
      for (; n < today && made < checks; ++n, ++made) {
        char text[96];
        std::snprintf(text, sizeof text, kinds[made % 6], made % 97, made, made % 89);
        store.CheckAmounts[static_cast<size_t>(n + 1)] = 10 + made % 190 + 0.25 * (made % 4);
        store.CheckTexts[static_cast<size_t>(n + 1)] = text;
      }
      int16_t y = static_cast<int16_t>(year);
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
