// What the statement and receivables benchmarks share: the generated practice of one month's
// run, the screen that answers the run's questions, the program as it stands once started on
// the practice, the floor of reading (and rewriting) the files once, and the check of what a
// run printed.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>

#include "app_state.h"
#include "base/text.h"
#include "base/text_tables.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_grid.h"
#include "calendar_data/month_load.h"
#include "clients/client_list_file.h"
#include "deposits/kevra_screen.h"
#include "frame/screen.h"
#include "calendar_data/time_slots.h"
#include "platform/files.h"
#include "printing/print_sink.h"
#include "platform/recording_printer.h"
#include "statements/statement_engine.h"
#include "bench_support.h"
#include "practice_generator.h"

namespace bench::statement_run {

using bench::Clock;
using bench::Seconds;

// The processor time of the calling thread, in seconds: beside the wall time, what a run costs
// on a machine that others share (their work stretches the wall time, not this).
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The generated months run from January 2024 through December 2025; the calendar shows the
// first week of January 2026 and the run covers December 2025.
constexpr int kFirstYear = 2024, kMonths = 24;
constexpr int kPeriodMonth = 12, kPeriodYear = 2025;
constexpr int kInsurers = 4;

// Answers the run's questions by what they ask, as a user who wants every client's
// statement once, prints the report's totals and no envelopes. Any other question or message
// is kept, to be reported: a run over generated files should ask nothing else.
struct RunScreen : frame::Screen {
  std::string update = "N";
  std::vector<std::string> unexpected;
  bool verbose = false;  // --verbose: every question and its answer on the standard error

  void RunDialogBox(frame::DialogArgs& a) override {
    const std::string text = a.line4 + " " + a.line3 + " " + a.line2 + " " + a.line1;
    const auto has = [&text](const char* part) { return text.find(part) != std::string::npos; };
    std::string answer;
    if (has("billing and $ info")) answer = update;
    else if (has("automatically change the standard fees")) answer = "N";
    else if (has("Do you wish to print all ")) answer = "1";
    else if (has("multiple statement copies")) answer = "N";
    else if (has("print a copy of this report")) answer = "Y";
    else if (has("address envelopes, print labels or neither")) answer = "\r";
    if (answer.empty()) {
      unexpected.push_back("asked: " + base::Trim(text));
      answer = "\r";
    }
    if (verbose) std::fprintf(stderr, "asked: %s -> %s\n", base::Trim(text).c_str(), base::Trim(answer).c_str());
    a.answer = answer;
    a.code = 13;
    a.result = 13;
  }
  void SetPrompt(int, const std::string&) override {}
  std::string Prompt(int) const override { return {}; }
  int MessageBox(const std::string& text, const std::string&, int buttons) override {
    unexpected.push_back("told: " + text);
    return buttons == frame::kMbOk ? frame::kAnswerOk : frame::kAnswerNo;
  }
  std::string InputBox(const std::string& prompt, const std::string&, const std::string&, int, int, bool* c) override {
    unexpected.push_back("input asked: " + prompt);
    if (c) *c = true;
    return {};
  }
  void Beep() override {}
  // With a printer named, its record is emptied at each event pass (between clients): the
  // printer still takes and records every call, but does not hold the whole run's calls.
  platform::RecordingPrinter* dropRecord = nullptr;
  void YieldEvents() override {
    if (dropRecord) dropRecord->calls.clear();
  }
};

enum class RunKind { kReceivables, kStatements };

struct RunSpec {
  RunKind kind;
  const char* update;
  const char* label;
};
const RunSpec kRuns[] = {{RunKind::kReceivables, "N", "receivables, update N"},
                         {RunKind::kReceivables, "Y", "receivables, update Y"},
                         {RunKind::kStatements, "N", "statements,  update N"},
                         {RunKind::kStatements, "Y", "statements,  update Y"}};
constexpr int kRunCount = static_cast<int>(sizeof kRuns / sizeof *kRuns);

// One generated practice: its folder, a pristine copy of its client files (the "Y" runs
// rewrite them), and the files the floor reads.
struct Practice {
  int clients = 0;
  std::string folder, pristine;
  std::vector<std::string> codes;
  std::vector<std::string> clientPaths, otherPaths;  // client files; the month and deposit files
  size_t seenInPeriod = 0;  // clients with a visit in the period
  double floorRead = 1e9, floorRewrite = 1e9;
  double run[kRunCount] = {1e9, 1e9, 1e9, 1e9};
  // The least processor time of each, over the same rounds.
  double floorReadCpu = 1e9, floorRewriteCpu = 1e9;
  double runCpu[kRunCount] = {1e9, 1e9, 1e9, 1e9};
  std::vector<std::string> faults;

  ~Practice() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    if (!pristine.empty()) std::filesystem::remove_all(pristine, ec);
  }
};

inline bool Prepare(Practice& p, int clients, size_t index) {
  p.clients = clients;
  const std::string name = "kevra_statement_bench_" + std::to_string(index) + "_" + std::to_string(clients);
  p.folder = bench::TempFolder(name);
  p.pristine = bench::TempFolder(name + "_clients");
  bench::PracticeSize size;
  size.months = kMonths;
  size.firstMonth = 1;
  size.firstYear = kFirstYear;
  size.insurers = kInsurers;
  // The list holds the clients and the insurers: at its capacity the insurers take the
  // place of four clients.
  size.clients = std::min(3000, clients + kInsurers);
  size.deposits = true;
  std::string error;
  if (!bench::GeneratePractice(p.folder, size, error)) {
    std::fprintf(stderr, "cannot generate the practice of %d clients: %s\n", clients, error.c_str());
    return false;
  }
  p.codes = bench::ClientCodes(size);
  p.clients = static_cast<int>(p.codes.size());
  std::filesystem::create_directories(p.pristine);
  for (const std::string& code : p.codes) {
    p.clientPaths.push_back(p.folder + code + ".pat");
    std::filesystem::copy_file(p.clientPaths.back(), p.pristine + code + ".pat");
  }
  AppState st;
  base::InitTextTables(st.tables);
  st.settings.DataFolder = p.folder;
  p.otherPaths = {calendar_data::MonthFilePath(st, kPeriodMonth, kPeriodYear), p.folder + "checks25.dir",
                  p.folder + "checks25.dat"};
  // The clients seen in the period: each of them gets a statement (the others have no
  // activity and nothing owing, and are passed over).
  calendar_data::BuildTimeSlotTables(st.main, bench::kFirstApptTime, bench::kSlotMinutes);
  st.grid.LoadMode = 3;
  st.grid.LoadMonth = kPeriodMonth;
  st.grid.LoadYear = kPeriodYear;
  calendar_data::LoadCalendarFile(st.MonthLoad(), 3);
  std::set<std::string> seen;
  for (int d = 1; d <= 31; ++d)
    for (int r = 0; r < calendar_data::kGridRows; ++r)
      if (!st.grid.PrevSlotText(d, r).empty()) seen.insert(st.grid.PrevSlotText(d, r));
  p.seenInPeriod = seen.size();
  if (seen.empty()) {
    std::fprintf(stderr, "the month of the run has no visits\n");
    return false;
  }
  return true;
}

// Puts the client files back as generated.
inline void RestoreClients(const Practice& p) {
  for (const std::string& code : p.codes)
    std::filesystem::copy_file(p.pristine + code + ".pat", p.folder + code + ".pat",
                               std::filesystem::copy_options::overwrite_existing);
}

// The floor: each file read once; with `rewrite` each client file written back too, as the
// program writes a file (a temporary file renamed over it). `cpu`, when given, gets the
// processor time it took.
inline double Floor(const Practice& p, bool rewrite, double* cpu = nullptr) {
  std::string bytes;
  const double c0 = ThreadSeconds();
  const auto t0 = Clock::now();
  for (const std::string& path : p.otherPaths)
    if (!platform::ReadFileBytes(path, bytes)) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  for (const std::string& path : p.clientPaths) {
    if (!platform::ReadFileBytes(path, bytes)) std::fprintf(stderr, "cannot read %s\n", path.c_str());
    if (rewrite && !platform::ReplaceFile(path, bytes)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  const double seconds = Seconds(Clock::now() - t0);
  if (cpu) *cpu = ThreadSeconds() - c0;
  return seconds;
}

// The program as it stands once started on the practice: settings, time slots, the client
// list with every client selected and the shown month loaded. Made before the clock starts.
// Counts the changes of each file while it lives.
struct FileChanges : platform::ChangeWatch {
  std::map<std::string, int> count;
  void BeforeChange(const std::string& realPath) override { ++count[realPath]; }
};

struct Program {
  std::unique_ptr<AppState> st = std::make_unique<AppState>();
  FileChanges changes;
  RunScreen screen;
  platform::RecordingPrinter printer;
  std::deque<std::function<void(AppState&)>> form;  // the steps of the form's waits
  int idleWaits = 0;
  double lastCpu = 0;  // the processor time of the last Run

  explicit Program(const Practice& p) {
    AppState& s = *st;
    s.screen = &screen;
    base::InitTextTables(s.tables);
    s.settings.DataFolder = p.folder;
    s.settings.ProgramFolder = p.folder;
    s.settings.UserData[0] = p.folder;
    s.settings.ClientTerm = "Client";
    auto& u = s.settings.UserData;
    u[1] = "Dr. Mara Lindqvist {12 Times New Roman}";
    u[2] = "Licensed Clinical Psychologist {10 Times New Roman}";
    u[4] = "418 Elm Street, Suite 2 {10 Times New Roman}";
    u[5] = "Springfield, IL 62704 {10 Times New Roman}";
    u[6] = "(217) 555-0100 {10 Times New Roman}";
    u[27] = "120";
    calendar_data::BuildTimeSlotTables(s.main, bench::kFirstApptTime, bench::kSlotMinutes);
    clients::LoadClientList({s, s.clients, s.sync, s.record, s.editor, s.statement, s.forms}, p.folder + "Clients.lst");
    auto& m = s.main;
    m.ShownMonth = 1;
    m.ShownYear = kPeriodYear + 1;
    m.NextMonth = 2;
    m.NextMonthYear = kPeriodYear + 1;
    m.CursorDay = 5;
    m.CursorSlot = 0;
    s.tables.StartWeekDate() = "01/04/" + std::to_string(kPeriodYear + 1);
    s.grid.LoadMode = 1;
    s.grid.LoadMonth = m.ShownMonth;
    s.grid.LoadYear = m.ShownYear;
    calendar_data::LoadCalendarFile(s.MonthLoad(), s.grid.LoadMode);
    s.FileError = 0;
    s.appointmentEdit.FeeAskDone = 1;
    s.tables.PrinterAnswer() = "Y";
    s.print.Device = &printer;
    printing::SetPrinterControlChars(s.print);
    s.clients.SelectedCount = static_cast<int16_t>(p.codes.size());
    for (size_t i = 0; i < p.codes.size(); ++i) s.clients.SelectedClients[i] = p.codes[i];
    // The period on the statement form: its first day typed in the date list with Enter,
    // its last day typed in the box with OK. Once no step is left the form is closed.
    const std::string start = std::to_string(kPeriodMonth) + "/1/" + std::to_string(kPeriodYear);
    const std::string end = std::to_string(kPeriodMonth) + "/31/" + std::to_string(kPeriodYear % 100);
    form.push_back([start](AppState& a) {
      a.kevra.cboDates.text = start;
      deposits::CboDatesKeyDown(a.input, 13);
    });
    form.push_back([end](AppState& a) {
      a.kevra.Text1.text = end;
      deposits::CheckTypeClick(a.Kevra(), 0);
    });
    // Later clients take the run's period without a word, though each of them passes
    // through the form's wait once or twice: a wait with no step left does nothing, until
    // so many have passed that the run can only be waiting for an answer it will not get.
    const int patience = 10 * static_cast<int>(p.codes.size()) + 100;
    s.kevra.WaitSteps = [this, patience](int) {
      if (!FormStep() && ++idleWaits > patience) {
        screen.unexpected.push_back("the statement form waited for an answer");
        deposits::KevraUnloadEvent({*st, st->main, st->kevra, st->deposits, st->entryBox, st->editor, st->clients,
                                    st->record, st->statement, st->unpaid, st->feeBox, st->print, st->claimPrint});
      }
      return true;
    };
  }

  // Takes the next step of the form's waits; false when none is left.
  bool FormStep() {
    if (form.empty()) return false;
    auto step = form.front();
    form.pop_front();
    step(*st);
    return true;
  }

  // `keepRecord` false: the printer's record is emptied between clients (see RunScreen).
  double Run(RunKind kind, const std::string& update, bool keepRecord = true) {
    screen.update = update;
    screen.dropRecord = keepRecord ? nullptr : &printer;
    int16_t mode = kind == RunKind::kReceivables ? 13 : 14;
    st->statement.EngineClientCode.clear();
    Profiler("enable");
    const double c0 = ThreadSeconds();
    const auto t0 = Clock::now();
    statements::ProcessClientData(*st, mode);
    printing::FinishPrintCommand(*st, st->print);
    const double seconds = Seconds(Clock::now() - t0);
    lastCpu = ThreadSeconds() - c0;
    Profiler("disable");
    return seconds;
  }

  // With KEVRA_PERF_CONTROL naming the control fifo of "perf record --control fifo:...
  // -D -1", the profile covers the runs alone, not the generation and the floors.
  static void Profiler(const char* command) {
    static const char* fifo = std::getenv("KEVRA_PERF_CONTROL");
    if (!fifo) return;
    if (FILE* f = std::fopen(fifo, "w")) {
      std::fprintf(f, "%s\n", command);
      std::fclose(f);
    }
  }
};

// What a run must have printed and done; faults are added to p.faults.
inline void CheckRun(Practice& p, const Program& prog, const RunSpec& runInfo) {
  const auto fault = [&](const std::string& what) {
    p.faults.push_back(std::to_string(p.clients) + " clients, " + runInfo.label + ": " + what);
  };
  for (const std::string& u : prog.screen.unexpected) fault(u);
  if (prog.screen.verbose)
    std::fprintf(stderr, "%s: %zu printer calls for %d clients\n", runInfo.label, prog.printer.calls.size(), p.clients);
  const std::vector<std::string> lines = prog.printer.PrintedLines();
  size_t names = 0;
  bool totals = false;
  const std::string first = p.codes.empty() ? std::string() : p.codes.front();
  if (const char* dump = std::getenv("KEVRA_STATEMENT_BENCH_DUMP"); dump && p.clients <= 300) {
    const std::string path = std::string(dump) + "_" + std::to_string(static_cast<int>(runInfo.kind)) + runInfo.update + ".txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      // Every call with where it drew, so that a change of layout shows as well as one of text.
      for (const auto& c : prog.printer.calls)
        std::fprintf(f, "%s %d %d %d %d %d %g %d%d %s\n", c.op.c_str(), c.x, c.y, c.x2, c.y2, c.flag ? 1 : 0, c.size,
                     c.bold ? 1 : 0, c.italic ? 1 : 0, c.text.c_str());
      // And every client file as the run left it.
      for (const std::string& client : p.clientPaths) {
        std::string bytes;
        if (!platform::ReadFileBytes(client, bytes)) bytes = "(unreadable)";
        std::fprintf(f, "== %s\n%s\n", client.substr(p.folder.size()).c_str(), bytes.c_str());
      }
      std::fclose(f);
    }
  }
  for (const std::string& l : lines) {
    if (l.find("Total Receivables:") != std::string::npos) totals = true;
    if (l.find("Walnut Avenue") != std::string::npos) ++names;
  }
  if (runInfo.kind == RunKind::kReceivables && !totals) fault("no \"Total Receivables:\" line was printed");
  if (runInfo.kind == RunKind::kStatements && names < p.seenInPeriod)
    fault("only " + std::to_string(names) + " statements were addressed for " + std::to_string(p.seenInPeriod) +
          " clients seen");
  // The "Y" runs move each client's last statement to the end of the period.
  std::vector<std::string> record;
  if (!platform::ReadTextLines(p.clientPaths.front(), record) || record.size() < 11) {
    fault("cannot read " + p.clientPaths.front());
    return;
  }
  if (prog.screen.verbose && p.clientPaths.size() > 1) {
    std::vector<std::string> second;
    if (platform::ReadTextLines(p.clientPaths[1], second) && second.size() >= 19)
      std::fprintf(stderr, "%s: %s lines 11, 15, 16, 18, 19: %s | %s | %s | %s | %s\n", runInfo.label, p.codes[1].c_str(),
                   second[10].c_str(), second[14].c_str(), second[15].c_str(), second[17].c_str(), second[18].c_str());
  }
  const bool moved = base::Trim(record[10]) != "11/30/25";
  if (moved != (std::string(runInfo.update) == "Y"))
    fault(std::string("line 11 of the first client's file reads ") + record[10]);
  // A run writes a client file once at most.
  int twice = 0;
  for (const auto& [path, n] : prog.changes.count)
    if (n > 1 && path.size() > 4 && path.compare(path.size() - 4, 4, ".pat") == 0) ++twice;
  if (twice > 0) fault(std::to_string(twice) + " client files were written more than once");
}

// The options both statement benchmarks take, and the practices they name.
struct RunOptions {
  bool verbose = false;
  std::string updates;       // --updates N: only the runs that leave the client files alone (Y: only those that update)
  std::string kinds = "RS";  // --kinds S: only the statements (R: only the receivables report)
  std::vector<int> sizes;    // --sizes 300,3000: only these practices (the first and the last give the growth)
};

inline RunOptions ReadRunOptions(int argc, char** argv, std::string updates, std::vector<int> sizes) {
  RunOptions o;
  o.updates = std::move(updates);
  o.sizes = std::move(sizes);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--verbose") o.verbose = true;
    if (a == "--updates" && i + 1 < argc) o.updates = argv[i + 1];
    if (a == "--kinds" && i + 1 < argc) o.kinds = argv[i + 1];
    if (a == "--sizes" && i + 1 < argc) {
      o.sizes.clear();
      std::stringstream list(argv[i + 1]);
      for (std::string n; std::getline(list, n, ',');) o.sizes.push_back(std::atoi(n.c_str()));
    }
  }
  return o;
}

// The practices of the sizes asked for, generated; empty when a size is out of range or a
// practice could not be made (the message is printed).
inline std::vector<std::unique_ptr<Practice>> PreparePractices(const std::vector<int>& sizes) {
  std::vector<std::unique_ptr<Practice>> practices;
  for (int n : sizes) {
    if (n < 10 || n > 3000) {
      std::fprintf(stderr, "a practice has 10 to 3000 clients\n");
      return {};
    }
    practices.push_back(std::make_unique<Practice>());
    if (!Prepare(*practices.back(), n, practices.size())) return {};
  }
  return practices;
}

}  // namespace bench::statement_run
