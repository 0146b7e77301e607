#include "calendar_data/appointment_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_data/calendar_time.h"
#include "calendar_data/placing.h"
#include "calendar_test_support.h"
#include "clients/client_list_file.h"
#include "conversion_control/schema.h"
#include "frame/screen.h"
#include "platform/files.h"

using namespace calendar_data;
using testing_support::Typed;

namespace {

constexpr int kMon = 14;               // Monday 14 March 2022
constexpr int kRow900 = 2, kRow1000 = 3;
const std::string kSep = " " + base::Chr(127) + " ";

// March and April 2022 in the grid, the week of 14 March shown, hourly rows from 7:00.
class AppointmentEngine : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(60);
    Show();
    clients::LoadClientListLines(st, st.clients,
        {"Smith, John", "JS", "Brown, Ann & tom, 555-0100", "BA", "Gone, Old*", "GO"});
  }
  void Show() {
    ShowMonths(3, 2022);
    st.grid.LoadedHalves() = 3;
    auto& m = st.main;
    m.WeekStartDay = kMon;
    m.WeekMonth = 3;
    m.WeekYear = 2022;
    for (int k = 1; k <= 7; ++k) m.WeekWork[static_cast<size_t>(k)] = static_cast<int16_t>(kMon + k - 1);
    m.WeekWork[8] = kMon + 7;
    m.CursorColumn = 1;
    m.CursorDay = kMon;
    m.CursorSlot = kRow900;
    m.EntryNoteSeparator = EntryNoteSeparator();
    m.PartSeparator = base::Chr(240);
    m.NoteSepShown = kSep;
    m.PartSepShown = base::Chr(127);
  }
  void Run(int op) {
    st.editBlock.EditOperation = static_cast<int16_t>(op);
    EditAppointment(st.Engine(), st.editBlock);
  }
  std::string Info(int op = 1) {
    Run(op);
    return screen.prompts[0];
  }
  void At(int column, int row) {
    st.main.CursorColumn = static_cast<int16_t>(column);
    st.main.CursorSlot = static_cast<int16_t>(row);
    st.main.CursorDay = static_cast<int16_t>(kMon + column - 1);
  }
};

TEST_F(AppointmentEngine, DispatchAndTheEndsOfACall) {
  // 0 is the change menu, which an empty slot leaves at once (it takes a time only).
  Run(0);
  EXPECT_TRUE(screen.messagesShown.empty());
  EXPECT_TRUE(screen.dialogsAsked.empty());
  EXPECT_EQ(st.editBlock.EditOperation, 0);
  // A number outside 1..17 runs nothing.
  screen.messagesShown.clear();
  Put(kMon, kRow900, "JS", 900);
  screen.prompts[0] = "before";
  Run(18);
  EXPECT_EQ(st.editBlock.EditOperation, 0);
  EXPECT_EQ(screen.prompts[0], "before");
  EXPECT_TRUE(screen.messagesShown.empty());
  // The suppressed information line ends the call early: the operation stays, the totals too.
  st.appointmentEdit.SlotInfoSuppressed = 1;
  Run(1);
  EXPECT_EQ(st.editBlock.EditOperation, 1);
  EXPECT_EQ(st.appointmentEdit.SlotInfoSuppressed, 0);
  EXPECT_EQ(screen.prompts[0], "before");
  Run(1);
  EXPECT_EQ(st.editBlock.EditOperation, 0);
  EXPECT_EQ(screen.prompts[0].rfind("9:00" + kSep + "Smith J", 0), 0u) << screen.prompts[0];
}

TEST_F(AppointmentEngine, TypedAnswers) {
  struct Case {
    testing_support::DialogAnswer answer;
    bool accepted;
    int16_t key, code;
  };
  const std::vector<Case> cases = {
      {Typed("abc"), true, 97, 0},
      {Typed(""), false, 13, 0},
      {testing_support::Escape(), false, 27, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.answer);
    screen.dialogAnswers.push_back(c.answer);
    st.editBlock.CellText = "Type it:";
    st.main.TypedSlotText = "old";
    EngineCall call(st.Engine(), st.editBlock);
    EXPECT_EQ(call.AskTypedAnswer(true), c.accepted);
    EXPECT_EQ(call.AnswerKey(), c.key);
    if (!c.accepted) {
      EXPECT_EQ(call.AnswerCode(), c.code);
    }
    ASSERT_FALSE(screen.dialogsAsked.empty());
    EXPECT_EQ(screen.dialogsAsked.back().line1, "Type it:");
    EXPECT_EQ(screen.dialogsAsked.back().answer, "old");  // the current value is offered
  }
}

TEST_F(AppointmentEngine, InformationLineTimes) {
  struct Case {
    const char* what;
    int column, row, time, offset;
    std::string text;
    std::string start;
  };
  const std::vector<Case> cases = {
      {"the time column", 0, kRow900, 0, 0, "JS", st.main.SlotTimeText[kRow900]},
      {"an empty slot half past", 1, kRow900, 0, 30, "", "9:30  No Appointment" + kSep},
      {"a slot's own time", 1, kRow900, 915, 0, "JS", "9:15" + kSep + "Smith J" + kSep},
      {"a bare hour", 1, kRow900, 14, 0, "JS", "2:00" + kSep},
      {"an afternoon time", 1, kRow900, 1330, 0, "JS", "1:30" + kSep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text.empty()) EmptySlot(st.grid, kMon, c.row);
    else Put(kMon, c.row, c.text, c.time);
    st.main.CellMinuteOffset[1][static_cast<size_t>(c.row)] = static_cast<int16_t>(c.offset);
    At(c.column, c.row);
    const std::string line = Info();
    if (c.column == 0) EXPECT_EQ(line, c.start);
    else EXPECT_EQ(line.rfind(c.start, 0), 0u) << line;
  }
  // Rows from 7:40: time 0 in the 9:40 row with an offset of 30 carries into the hour.
  calendar_data::BuildTimeSlotTables(st.main, "7:40", 60);
  Put(kMon, kRow900, "JS", 0);
  st.main.CellMinuteOffset[1][kRow900] = 30;
  At(1, kRow900);
  EXPECT_EQ(Info().rfind("10:10" + kSep, 0), 0u) << screen.prompts[0];
}

TEST_F(AppointmentEngine, StatusWords) {
  EXPECT_EQ(StatusCodeWords(16), "No conflict. Weekly");
  EXPECT_EQ(StatusCodeWords(26), "2 times Weekly");
  EXPECT_EQ(StatusCodeWords(1016), " Vacation  No conflict. Weekly");
  EXPECT_EQ(StatusCodeWords(-3), "Temporary");
  EXPECT_EQ(StatusCodeWords(150), "No conflict. Biweekly");  // cut to its leading two digits
  EXPECT_EQ(StatusCodeWords(12), "Perm. moved");
  EXPECT_EQ(StatusCodeWords(13), "Perm. Canc.");
  EXPECT_EQ(StatusCodeWords(8), "");
  // In the line they follow the procedure's separator, the visit number after them.
  Put(kMon, kRow900, "JS", 900, 16, 3, 1, "for all" + EntryNoteSeparator() + "today");
  const std::string line = Info();
  EXPECT_NE(line.find(kSep + "No conflict. Weekly" + kSep + "visit # 3" + kSep + "for all" + kSep + "today"),
            std::string::npos)
      << line;
}

TEST_F(AppointmentEngine, NamesAndTheCut) {
  Put(kMon, kRow900, "BA", 900);
  // The label doubles the "&" of the couple.
  EXPECT_NE(Info().find(kSep + "Brown Ann && T" + kSep), std::string::npos) << screen.prompts[0];
  // A long comment is cut at 158 characters on the line.
  Put(kMon, kRow900, "JS", 900, 6, 1, 1, std::string(300, 'x'));
  EXPECT_EQ(Info().size(), 158u);
}

TEST_F(AppointmentEngine, TheInactiveQuestionComesForATypedEntryOnly) {
  const size_t gone = 2;  // the list is sorted: BA, GO, JS
  ASSERT_EQ(st.clients.ListFiles[gone], "GO");
  Put(kMon, kRow900, "GO", 900);
  Info(1);
  EXPECT_TRUE(screen.messagesShown.empty());
  // Yes makes the account active: every trailing "*" goes, in the list and the combo.
  st.clients.ListEntries[gone] = "Gone, Old**";
  st.clients.cboClients[gone - 1] = "Gone, Old**=GO";
  screen.messageAnswers.push_back(frame::kAnswerYes);
  Info(2);
  ASSERT_EQ(screen.messagesShown.size(), 1u);
  EXPECT_NE(screen.messagesShown[0].text.find("The account status of Gone O is currently inactive."), std::string::npos);
  EXPECT_EQ(st.clients.ListEntries[gone], "Gone, Old");
  EXPECT_EQ(st.clients.cboClients[gone - 1].find('*'), std::string::npos);
  // Cancel leaves chr(27) for the caller, who removes the typed entry.
  st.clients.ListEntries[gone] = "Gone, Old*";
  screen.messageAnswers.push_back(frame::kAnswerCancel);
  Info(2);
  EXPECT_EQ(st.clients.CurrentCode, base::Chr(27));
  EXPECT_EQ(st.clients.ListEntries[gone], "Gone, Old*");
}

// A call that begins while operation 2's question waits (a drop, say) is refused.
class ReenteringScreen : public testing_support::ScriptedScreen {
 public:
  std::function<void()> during;
  int MessageBox(const std::string& text, const std::string& title, int buttons) override {
    if (during) during();
    return ScriptedScreen::MessageBox(text, title, buttons);
  }
};

TEST_F(AppointmentEngine, ASecondCallWhileAQuestionWaitsChangesNothing) {
  ReenteringScreen waiting;
  st.screen = &waiting;
  Put(kMon, kRow900, "GO", 900);
  Put(kMon, kRow1000, "JS", 1000);
  std::string noteDuring, textDuring;
  waiting.during = [&] {
    AppointmentEditBlock other;
    other.EditOperation = static_cast<int16_t>(EditOp::kLiftA);
    const auto before = st.grid.SlotText(kMon, kRow1000);
    st.main.CursorSlot = kRow1000;
    EditAppointment(st.Engine(), other);
    st.main.CursorSlot = kRow900;
    textDuring = st.grid.SlotText(kMon, kRow1000);
    EXPECT_EQ(other.EditOperation, 7);  // refused, not run
  };
  waiting.messageAnswers.push_back(frame::kAnswerNo);
  st.editBlock.EditOperation = 2;
  EditAppointment(st.Engine(), st.editBlock);
  EXPECT_EQ(waiting.beeps, 2);  // the question's own beep and the refusal
  EXPECT_EQ(textDuring, "JS");
  EXPECT_EQ(st.grid.SlotText(kMon, kRow1000), "JS");
  EXPECT_EQ(st.editBlock.EditOperation, 0);
  EXPECT_FALSE(st.appointmentEdit.EditorBusy);
  st.screen = &screen;

  // While a placement waits in a dialog, an engine call is refused the same way, and a
  // placement is refused while an engine call waits.
  st.appointmentEdit.EditorBusy = true;
  screen.beeps = 0;
  At(1, kRow1000);
  Run(7);
  EXPECT_EQ(st.grid.SlotText(kMon, kRow1000), "JS");
  EXPECT_EQ(st.editBlock.EditOperation, 7);
  int16_t day = kMon, row = kRow900, column = 1, mode = 0, boxOut = -1;
  std::string old;
  EmptySlot(st.grid, kMon, kRow900);
  st.clients.CurrentCode = "JS";
  PlaceAppointments(st.Appointments(), day, row, column, mode, boxOut, old);
  EXPECT_EQ(mode, kPlaceAgain);
  EXPECT_EQ(st.grid.SlotText(kMon, kRow900), st.grid.EmptySlotText);
  EXPECT_EQ(screen.beeps, 2);
  EXPECT_TRUE(st.appointmentEdit.EditorBusy);  // the waiting call still holds it
}

// The fee and the totals over client files of the data folder.
class Billing : public AppointmentEngine {
 protected:
  void SetUp() override {
    AppointmentEngine::SetUp();
    clients::LoadClientListLines(st, st.clients,
        {"Smith, John", "JS", "Moore, Mary", "MM", "Group, Tuesday, JS MM", "GP:TUE",
         "Lost, File", "LF"});
    WriteClient("JS", "Smith, John");
    WriteClient("MM", "Moore, Mary");
  }
  void WriteClient(const std::string& code, const std::string& name) {
    std::vector<std::string> lines(189);
    lines[0] = name;
    lines[10] = "01/31/22";
    lines[13] = name;
    lines[15] = "01/31/22";
    lines[16] = "H";
    lines[18] = "0";
    lines[37] = "80";
    lines[38] = "$90>70";
    ASSERT_TRUE(platform::WriteTextLines(folder + code + ".pat", lines));
  }
};

TEST_F(Billing, InfoPagesAndTheFee) {
  Put(kMon, kRow900, "JS", 900);
  st.editBlock.InfoLineIndex = 1;
  const std::string page = Info(3);
  EXPECT_NE(page.find(kSep + "FEE=$80.00"), std::string::npos) << page;
  EXPECT_EQ(st.statement.SlotFeeCents, 8000);
  EXPECT_EQ(st.appointmentEdit.FeeAskDone, 0);
  // Home on page 0 wraps to page 2, empty for a client; End on page 2 wraps to 0.
  st.editBlock.InfoLineIndex = -1;
  EXPECT_EQ(Info(3), "");
  EXPECT_EQ(st.editBlock.InfoLineIndex, 2);
  st.editBlock.InfoLineIndex = 3;
  EXPECT_EQ(Info(3).rfind("9:00" + kSep + "Smith J", 0), 0u) << screen.prompts[0];
  EXPECT_EQ(st.editBlock.InfoLineIndex, 0);
  // A group's short member list is shown at once, as page 2.
  Put(kMon, kRow900, "GP:TUE", 900);
  st.editBlock.InfoLineIndex = 1;
  EXPECT_EQ(Info(3), " Tuesday, JS MM");
  EXPECT_EQ(st.editBlock.InfoLineIndex, 2);
  // A client whose file is missing has no fee page.
  Put(kMon, kRow900, "LF", 900);
  st.editBlock.InfoLineIndex = 1;
  EXPECT_EQ(Info(3), "");
}

TEST_F(Billing, WeekAndMonthTotals) {
  Put(kMon, kRow900, "JS", 900);
  Put(kMon + 2, kRow900, "JS", 900);
  Put(kMon + 3, kRow1000, "MM", 1000, 6, 1, 2);  // the adjusted fee, $70
  Put(kMon + 4, kRow900, ".lunch", 900);
  Put(kMon + 4, kRow1000, ">", 1000);
  Put(kMon + 5, kRow900, "LF", 900);
  Put(kMon + 7, kRow900, "MM", 900);  // next week
  st.main.CursorDay = kMon + 1;
  st.main.CursorSlot = 5;
  st.editBlock.InfoLineIndex = 1;
  st.clients.CurrentClientFile = "KEPT.PAT";
  Run(17);
  EXPECT_EQ(screen.prompts[1], "Billable for this week: $230.00   Duplicate appts: JS,   Not priced: LF,");
  EXPECT_EQ(st.main.CursorDay, kMon + 1);
  EXPECT_EQ(st.main.CursorSlot, 5);
  EXPECT_EQ(st.editBlock.InfoLineIndex, 1);
  EXPECT_EQ(st.clients.CurrentClientFile, "KEPT.PAT");
  Run(16);
  EXPECT_EQ(screen.prompts[1], "Billable for the month of MAR: $310.00   Not priced: LF,");
  // A week that straddles the month end: the month of the cursor day counts.
  Put(31 + 1, kRow900, "JS", 900);  // 1 April
  st.main.CursorDay = 31 + 1;
  Run(16);
  EXPECT_EQ(screen.prompts[1], "Billable for the month of APR: $80.00");
}

// Charged cancellations carry their charge in cents; ten of $74 are $740, not a cent more
// from the fee queries' own rounding bias summed ten times.
TEST_F(Billing, ChargedCancellationsSumToWholeCents) {
  for (int k = 0; k < 5; ++k) {
    Put(kMon + k, kRow900, "JS/CANC", 900, 6, 1, 7400);
    Put(kMon + k, kRow1000, "MM/CANC", 1000, 6, 1, 7400);
  }
  st.main.CursorDay = kMon;
  st.main.CursorSlot = kRow900;
  Run(17);
  EXPECT_EQ(screen.prompts[1].rfind("Billable for this week: $740.00", 0), 0u) << screen.prompts[1];
  Run(16);
  EXPECT_EQ(screen.prompts[1].rfind("Billable for the month of MAR: $740.00", 0), 0u) << screen.prompts[1];
}

// The handheld side of the engine, over a datebook made by the conversion control.
class Handheld : public AppointmentEngine {
 protected:
  void SetUp() override {
    AppointmentEngine::SetUp();
    ASSERT_EQ(conversion_control::CreatePilotMDB(folder + "palmdate.mdb"), conversion_control::kCreateDone);
    st.sync.SyncMode = 1;
    st.sync.HandheldUserFolder = "KEVUSER";
    // The handheld carries two months each side of today.
    st.main.TodayText = "03-15-2022";
    st.settings.MonthsBack = 2;
    st.settings.MonthsAhead = 2;
    st.image.HandheldBaseYear2 = 22;
    ASSERT_TRUE(handheld_link::CreateHandheldImage(st.image, 20));
    st.tables.FillerMark = std::string(5, '\xCD');
  }
  // An image entry with a datebook record for the slot (day, row) at time t.
  int16_t Linked(int day, int row, int t, const std::string& text) {
    auto& pd = handheld_link::UsePilotData(st.forms, st.settings);
    EXPECT_TRUE(pd.Data1.AddNew());
    pd.field[9] = text;
    pd.field[3] = "1";
    EXPECT_TRUE(handheld_link::CommitDatebookRecord(st.forms, st.settings, st.sync));
    handheld_link::ImageNums n{};
    n[handheld_link::kImageMonth] = 3;
    n[handheld_link::kImageDay] = static_cast<int16_t>(day);
    n[handheld_link::kImageYear] = 22;
    n[handheld_link::kImageTime] = static_cast<int16_t>(t);
    n[handheld_link::kImageDateKey] = handheld_link::ImageDateKey(3, day, 22);
    n[handheld_link::kImageState] = 1;
    n[handheld_link::kImagePrev] = -1;
    n[handheld_link::kImageNext] = -2;
    const int16_t e = handheld_link::AddImageEntry(st.image, n, text, "", pd.Data1.AbsolutePosition());
    // Into the list behind the last entry (the tests add them in date order).
    if (e > 0) {
      st.image.HandheldNums[static_cast<size_t>(e - 1)][handheld_link::kImageNext] = e;
      st.image.HandheldNums[static_cast<size_t>(e)][handheld_link::kImagePrev] = static_cast<int16_t>(e - 1);
    } else {
      st.image.HandheldCurrentEntry = 0;
      st.image.HandheldChainHead[3][1] = 0;
    }
    st.grid.SlotNums(day, row, kEntry) = e;
    return e;
  }
  std::string Box(int k) { return handheld_link::UsePilotData(st.forms, st.settings).field[static_cast<size_t>(k)]; }
};

TEST_F(Handheld, TheInformationLineBringsTheDatebookInLine) {
  struct Case {
    int time;
    std::string from, to;
  };
  // As the datebook holds them after the commit (it keeps From and To as date values, and
  // shows midnight as the date alone).
  const std::vector<Case> cases = {
      {930, "3/14/2022 9:30:00 AM", "3/14/2022 10:30:00 AM"},
      {1130, "3/14/2022 11:30:00 AM", "3/14/2022 12:30:00 PM"},
      {1200, "3/14/2022 12:00:00 PM", "3/14/2022 1:00:00 PM"},
      {2300, "3/14/2022 11:00:00 PM", "3/15/2022"},
      {2430, "3/15/2022 12:30:00 AM", "3/15/2022 1:30:00 AM"},
  };
  const int16_t e = Linked(kMon, kRow900, 900, "JS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Put(kMon, kRow900, "JS", c.time, 6, 1, 1, "note " + std::to_string(c.time));
    Info();
    EXPECT_EQ(Box(7), c.from);
    EXPECT_EQ(Box(8), c.to);
    EXPECT_EQ(Box(9), "JS");
    EXPECT_EQ(Box(3), "2");
    EXPECT_EQ(Box(1), "KEVUSER");
    EXPECT_EQ(st.image.HandheldNums[static_cast<size_t>(e)][handheld_link::kImageTime], c.time);
  }
  // The image's ".." tail is kept when the text changes.
  st.image.HandheldText[static_cast<size_t>(e)][0] = "OLD..555-0100";
  Info();
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(e)][0], "JS..555-0100");
  EXPECT_EQ(Box(9), "JS..555-0100");
}

TEST_F(Handheld, LiftsKeepTheTimeMarkTheHistoryAndUnlinkTheEntry) {
  Linked(kMon, kRow900, 900, "JS");
  const int16_t e = Linked(kMon + 1, kRow900, 900, "MM");
  Linked(kMon + 2, kRow900, 900, "BA");
  ASSERT_EQ(handheld_link::CheckHandheldImage(st.image), "");
  Put(kMon + 1, kRow900, "MM", 915, 6, 2, 1, "head" + EntryNoteSeparator() + "tail");
  st.grid.SlotNums(kMon + 1, kRow900, kEntry) = e;
  At(2, kRow900);
  EngineCall call(st.Engine(), st.editBlock);
  ASSERT_TRUE(call.LiftToBuffer(6));
  const auto& move = st.appointmentEdit;
  EXPECT_EQ(move.MoveSlotTexts[6], "MM");
  EXPECT_EQ(move.MoveSlotNums[6 + kTime], 915);
  EXPECT_EQ(move.MoveSlotNums[6 + kVisit], 2);
  EXPECT_EQ(move.MoveSlotNums[6 + kEntry], e);
  EXPECT_EQ(move.MoveSlotTexts[7], "head " + base::Chr(250) + " >deleted: MMtail");
  EXPECT_EQ(st.grid.SlotNums(kMon + 1, kRow900, kTime), 915);  // kept with the link on
  EXPECT_EQ(st.grid.SlotNums(kMon + 1, kRow900, kEntry), -1);
  EXPECT_EQ(st.grid.SlotText(kMon + 1, kRow900), st.grid.EmptySlotText);
  // Out of the list; the datebook record says deleted.
  EXPECT_EQ(st.image.HandheldNums[0][handheld_link::kImageNext], 2);
  EXPECT_EQ(st.image.HandheldNums[2][handheld_link::kImagePrev], 0);
  EXPECT_EQ(st.image.HandheldNums[static_cast<size_t>(e)][handheld_link::kImageKind], 4);
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(e)][0], ">");
  EXPECT_EQ(handheld_link::CheckHandheldImage(st.image), "");
  EXPECT_EQ(Box(3), "4");
  EXPECT_EQ(Box(9), ">");

  // A note that already holds the history gets no second one.
  Put(kMon + 3, kRow900, "JS", 900, 6, 1, 1, "head" + EntryNoteSeparator() + " >deleted: JS");
  const int16_t e2 = Linked(kMon + 3, kRow900, 900, "JS");
  At(4, kRow900);
  ASSERT_TRUE(call.LiftToBuffer(0));
  EXPECT_EQ(move.MoveSlotTexts[1], "head " + base::Chr(250) + "  >deleted: JS");
  EXPECT_EQ(st.image.HandheldNums[static_cast<size_t>(e2)][handheld_link::kImageKind], 4);
  EXPECT_EQ(handheld_link::CheckHandheldImage(st.image), "");

  // Without a link the time goes and nothing of the image is touched.
  st.sync.SyncMode = 0;
  Put(kMon + 4, kRow1000, "BA", 1015);
  st.grid.SlotNums(kMon + 4, kRow1000, kEntry) = 2;
  At(5, kRow1000);
  ASSERT_TRUE(call.LiftToBuffer(0));
  EXPECT_EQ(st.grid.SlotNums(kMon + 4, kRow1000, kTime), 0);
  EXPECT_EQ(st.image.HandheldText[2][0], "BA");
}

TEST_F(Handheld, AFailedLiftChangesNothing) {
  const int16_t e = Linked(kMon, kRow900, 900, "JS");
  Put(kMon, kRow900, "JS", 900, 6, 1, 1, "note");
  st.image.HandheldRecordPos[static_cast<size_t>(e)] = 500;  // no such record
  st.appointmentEdit.MoveSlotTexts[0] = "OLD";
  const auto imageBefore = st.image.HandheldNums;
  At(1, kRow900);
  EngineCall call(st.Engine(), st.editBlock);
  EXPECT_FALSE(call.LiftToBuffer(0));
  EXPECT_EQ(st.FileError, 0);
  EXPECT_EQ(st.grid.SlotText(kMon, kRow900), "JS");
  EXPECT_EQ(st.grid.SlotNote(kMon, kRow900), "note");
  EXPECT_EQ(st.grid.SlotNums(kMon, kRow900, kEntry), e);
  EXPECT_EQ(st.image.HandheldNums, imageBefore);
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(e)][0], "JS");
  EXPECT_EQ(st.appointmentEdit.MoveSlotTexts[0], "OLD");
}

TEST_F(Handheld, WritesCarryTheDateOfTheSlot) {
  struct Case {
    const char* what;
    int shownMonth, shownYear, day, month, dom, year;
    std::string from;
  };
  // A day of the second half is the next month's; after December the next year's January.
  const std::vector<Case> cases = {
      {"the shown month", 3, 2022, 14, 3, 14, 22, "3/14/2022 9:00:00 AM"},
      {"the next month", 3, 2022, 31 + 4, 4, 4, 22, "4/4/2022 9:00:00 AM"},
      {"January after December", 12, 2021, 31 + 3, 1, 3, 22, "1/3/2022 9:00:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowMonths(c.shownMonth, c.shownYear);
    st.main.WeekStartDay = static_cast<int16_t>(c.day);
    st.main.WeekMonth = static_cast<int16_t>(c.shownMonth);
    Put(c.day, kRow900, "JS", 900);
    st.grid.SlotNums(c.day, kRow900, kEntry) = -1;
    st.grid.SlotNums(c.day, kRow900, kLinked) = 0;
    At(1, kRow900);
    st.main.CursorDay = static_cast<int16_t>(c.day);
    EngineCall call(st.Engine(), st.editBlock);
    call.WriteSlotToHandheld();
    const int16_t e = st.grid.SlotNums(c.day, kRow900, kEntry);
    ASSERT_GE(e, 0);
    const auto& n = st.image.HandheldNums[static_cast<size_t>(e)];
    EXPECT_EQ(n[handheld_link::kImageMonth], c.month);
    EXPECT_EQ(n[handheld_link::kImageDay], c.dom);
    EXPECT_EQ(n[handheld_link::kImageYear], c.year);
    EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(e)][0], "JS");
    EXPECT_EQ(Box(7), c.from);
    EXPECT_EQ(Box(9), "JS");
    EXPECT_EQ(handheld_link::CheckHandheldImage(st.image), "");
  }
  // A slot already matched to its entry writes that entry; no new one is made.
  ShowMonths(3, 2022);
  st.main.WeekStartDay = kMon;
  st.main.WeekMonth = 3;
  const int16_t linked = Linked(kMon, kRow1000, 1000, "MM");
  Put(kMon, kRow1000, "MM2", 1000);
  st.grid.SlotNums(kMon, kRow1000, kLinked) = 1;
  st.grid.SlotNums(kMon, kRow1000, kEntry) = linked;
  const int16_t lastBefore = st.image.HandheldLastEntry;
  At(1, kRow1000);
  EngineCall(st.Engine(), st.editBlock).WriteSlotToHandheld();
  EXPECT_EQ(st.grid.SlotNums(kMon, kRow1000, kEntry), linked);
  EXPECT_EQ(st.image.HandheldLastEntry, lastBefore);
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(linked)][0], "MM2");
  // Without a link nothing of the image changes.
  st.sync.SyncMode = 0;
  Put(kMon, kRow1000, "MM3", 1000);
  const auto imageBefore = st.image.HandheldNums;
  EngineCall(st.Engine(), st.editBlock).WriteSlotToHandheld();
  EXPECT_EQ(st.image.HandheldNums, imageBefore);
  EXPECT_EQ(st.image.HandheldText[static_cast<size_t>(linked)][0], "MM2");
}

TEST_F(Handheld, PuttingBackReDatesTheEntry) {
  Linked(kMon, kRow900, 900, "JS");
  Put(kMon + 1, kRow1000, "MM", 1030);
  const int16_t e = Linked(kMon + 1, kRow1000, 1030, "MM");
  At(2, kRow1000);
  EngineCall call(st.Engine(), st.editBlock);
  ASSERT_TRUE(call.LiftToBuffer(0));
  At(4, kRow900);  // Thursday 17 March, 9:00
  call.PlaceFromBuffer();
  EXPECT_EQ(st.grid.SlotText(kMon + 3, kRow900), "MM");
  EXPECT_EQ(st.grid.SlotNums(kMon + 3, kRow900, kEntry), e);
  EXPECT_EQ(st.grid.SlotNums(kMon + 3, kRow900, kTime), 900);  // the row's start
  const auto& n = st.image.HandheldNums[static_cast<size_t>(e)];
  EXPECT_EQ(n[handheld_link::kImageDay], 17);
  EXPECT_EQ(n[handheld_link::kImageMonth], 3);
  EXPECT_EQ(n[handheld_link::kImageTime], 900);
  EXPECT_EQ(n[handheld_link::kImageDateKey], handheld_link::ImageDateKey(3, 17, 22));
  EXPECT_EQ(handheld_link::CheckHandheldImage(st.image), "");
  // The datebook record moved with it.
  EXPECT_EQ(Box(7), "3/17/2022 9:00:00 AM");
  EXPECT_EQ(Box(9), "MM");
}

}  // namespace
