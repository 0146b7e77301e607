// kevra_billing_bench [--rounds R]
//
// The billable total of a full month (every slot booked) of a generated practice whose client
// files are already prepared, against the floor measured in the same run: reading the raw
// bytes of the month file and of each counted slot's client file. Done for a practice of
// 3,000 clients and one of 300; prints the times and ratios and fails when the total takes
// more than 5 times its floor, or when its time per counted slot at 3,000 clients is more
// than 1.3 times that at 300.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/edit_appointment.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_load.h"
#include "clients/client_list_file.h"
#include "frame/silent_screen.h"
#include "main_window/time_slots.h"
#include "platform/files.h"
#include "bench_support.h"
#include "practice_generator.h"

namespace {

using bench::Best;

// Keeps the prompt lines, so that the total's line can be checked.
class PromptScreen : public frame::SilentScreen {
 public:
  void SetPrompt(int line, const std::string& text) override {
    if (line >= 0 && line < 4) prompts_[line] = text;
  }
  std::string Prompt(int line) const override { return line >= 0 && line < 4 ? prompts_[line] : std::string(); }

 private:
  std::string prompts_[4];
};

struct Measured {
  double floor = 0, total = 0;
  int slots = 0;
  std::string label;
  bool ok = false;
};

Measured Measure(int clients, int rounds) {
  Measured out;
  const std::string folder = bench::TempFolder("kevra_billing_bench_" + std::to_string(clients));
  bench::PracticeSize size;
  size.clients = clients;
  size.months = 1;
  size.firstMonth = 3;
  size.firstYear = 2024;
  std::string error;
  if (!bench::GeneratePractice(folder, size, error)) {
    std::fprintf(stderr, "cannot generate the practice: %s\n", error.c_str());
    return out;
  }
  AppState st;
  PromptScreen screen;
  st.screen = &screen;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  st.settings.UserData[0] = folder;
  main_window::BuildTimeSlotTables(st, bench::kFirstApptTime, bench::kSlotMinutes);
  clients::LoadClientList(st, folder + "Clients.lst");
  auto& m = st.main;
  m.ShownMonth = 3;
  m.ShownYear = 2024;
  m.NextMonth = 4;
  m.NextMonthYear = 2024;
  m.CursorDay = 4;
  m.CursorSlot = 0;
  st.grid.LoadMode = 1;
  st.grid.LoadMonth = 3;
  st.grid.LoadYear = 2024;
  calendar_data::LoadCalendarFile(st, st.grid.LoadMode);

  const std::string monthPath = calendar_data::MonthFilePath(st, 3, 2024);
  std::vector<std::string> paths{monthPath};
  for (int d = 1; d <= 31; ++d)
    for (int r = 0; r < m.SlotsPerDay; ++r) {
      const std::string& text = st.grid.SlotText(d, r);
      if (text.empty() || text[0] == '>' || text[0] == '.') continue;
      paths.push_back(folder + text.substr(0, text.find('/')) + ".pat");
    }
  out.slots = static_cast<int>(paths.size()) - 1;

  calendar_data::AppointmentEditBlock block;
  auto total = [&] {
    block.EditOperation = static_cast<int16_t>(calendar_data::EditOp::kMonthBilling);
    calendar_data::EditAppointment(st, block);
  };
  total();  // prepares every client file once: the runs measured find them ready
  out.floor = Best(rounds, [&] {
    for (const std::string& p : paths) {
      std::string b;
      if (!platform::ReadFileBytes(p, b)) std::fprintf(stderr, "cannot read %s\n", p.c_str());
    }
  });
  out.total = Best(rounds, total);
  out.label = st.screen->Prompt(1);
  out.ok = out.label.find("Billable for the month of MAR: ") == 0 && out.label.find("Not priced") == std::string::npos;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 5);
  const Measured big = Measure(3000, rounds), small = Measure(300, rounds);
  if (big.slots == 0 || small.slots == 0) return 2;
  const double ratioBig = big.total / big.floor, ratioSmall = small.total / small.floor;
  const double perSlotBig = big.total / big.slots, perSlotSmall = small.total / small.slots;
  const double growth = perSlotBig / perSlotSmall;
  std::printf("3000 clients: floor %9.6f s, total %9.6f s (%d slots) ratio %.2f (goal 5)\n", big.floor, big.total,
              big.slots, ratioBig);
  std::printf(" 300 clients: floor %9.6f s, total %9.6f s (%d slots) ratio %.2f (goal 5)\n", small.floor, small.total,
              small.slots, ratioSmall);
  std::printf("time per slot at 3000 / at 300: %.2f (goal 1.3)\n", growth);
  std::printf("%s\n", big.label.c_str());
  if (!big.ok || !small.ok) std::printf("the total did not price every slot\n");
  return ratioBig <= 5 && ratioSmall <= 5 && growth <= 1.3 && big.ok && small.ok ? 0 : 1;
}
