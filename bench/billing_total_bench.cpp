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
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app_state.h"
#include "base/text_tables.h"
#include "calendar_data/appointment_engine.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_load.h"
#include "clients/client_list_file.h"
#include "frame/silent_screen.h"
#include "calendar_data/time_slots.h"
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

// One generated practice, loaded as the program loads it, with the files its total reads.
struct Practice {
  std::string folder;
  std::unique_ptr<AppState> st = std::make_unique<AppState>();
  PromptScreen screen;
  std::vector<std::string> paths;  // the month file, then each counted slot's client file
  calendar_data::AppointmentEditBlock block;
  double floor = 1e9, total = 1e9;
  int slots = 0;
  std::string label;
  bool ok = false;

  void Total() {
    block.EditOperation = static_cast<int16_t>(calendar_data::EditOp::kMonthBilling);
    calendar_data::EditAppointment(st->Engine(), block);
  }
  void ReadFloor() const {
    for (const std::string& p : paths) {
      std::string b;
      if (!platform::ReadFileBytes(p, b)) std::fprintf(stderr, "cannot read %s\n", p.c_str());
    }
  }
  // One round of each, keeping the best times.
  void Round() {
    floor = std::min(floor, Best(1, [&] { ReadFloor(); }));
    total = std::min(total, Best(1, [&] { Total(); }));
  }
  ~Practice() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

bool Prepare(Practice& out, int clients) {
  out.folder = bench::TempFolder("kevra_billing_bench_" + std::to_string(clients));
  bench::PracticeSize size;
  size.clients = clients;
  size.months = 1;
  size.firstMonth = 3;
  size.firstYear = 2024;
  std::string error;
  if (!bench::GeneratePractice(out.folder, size, error)) {
    std::fprintf(stderr, "cannot generate the practice: %s\n", error.c_str());
    return false;
  }
  const std::string& folder = out.folder;
  AppState& st = *out.st;
  st.screen = &out.screen;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = folder;
  st.settings.UserData[0] = folder;
  calendar_data::BuildTimeSlotTables(st.main, bench::kFirstApptTime, bench::kSlotMinutes);
  clients::LoadClientList({st, st.clients, st.sync, st.record, st.editor, st.statement, st.forms}, folder + "Clients.lst");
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
  calendar_data::LoadCalendarFile(st.MonthLoad(), st.grid.LoadMode);

  out.paths = {calendar_data::MonthFilePath(st, 3, 2024)};
  for (int d = 1; d <= 31; ++d)
    for (int r = 0; r < m.SlotsPerDay; ++r) {
      const std::string& text = st.grid.SlotText(d, r);
      if (text.empty() || text[0] == '>' || text[0] == '.') continue;
      out.paths.push_back(folder + text.substr(0, text.find('/')) + ".pat");
    }
  out.slots = static_cast<int>(out.paths.size()) - 1;
  out.Total();  // prepares every client file once: the runs measured find them ready
  return true;
}

void Check(Practice& p) {
  p.label = p.screen.Prompt(1);
  p.ok = p.label.find("Billable for the month of MAR: ") == 0 && p.label.find("Not priced") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::Rounds(argc, argv, 5);
  Practice big, small;
  if (!Prepare(big, 3000) || !Prepare(small, 300)) return 2;
  if (big.slots == 0 || small.slots == 0) return 2;
  // The rounds of the two practices, and of each one's floor and total, take turns, so that
  // on a shared machine every best time comes from the same stretch of the run.
  for (int r = 0; r < rounds; ++r) {
    big.Round();
    small.Round();
  }
  Check(big);
  Check(small);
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
