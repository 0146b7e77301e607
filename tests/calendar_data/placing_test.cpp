/*
 * Places typed client codes in a two-month grid and checks what the slot then holds: text, status,
 * procedure, time and visit number. Place feeds PlaceAppointments through the shared state, and
 * scripted answers stand in for the user wherever a dialog or message would open, so the tests can
 * also count the questions. The fee tests skip placing: they put an entry straight under the
 * cursor and let the statement engine price it from a client file.
 */
#include "calendar_data/placing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "calendar_test_support.h"
#include "clients/client_list_file.h"
#include "clients/field_catalog.h"
#include "frame/screen.h"
#include "platform/files.h"
#include "statements/statement_engine.h"

using namespace calendar_data;
using testing_support::Button;

namespace {

// The two days must stay exactly seven apart, because the irregular default looks for its pattern
// one week back.
constexpr int kMon = 14, kMonBefore = 7;  // Mondays of March 2022
// Row numbers count from 0 at 7:00 in hourly steps, so 9:00 is row 2; they hold only with
// Prepare(60).
constexpr int kRow900 = 2, kRow1000 = 3;
const int kYes = frame::kAnswerYes, kNo = frame::kAnswerNo;

// March and April 2022 in the grid, hourly rows from 7:00, three listed clients.
class Placing : public calendar_test::CalendarTest {
 protected:
  void SetUp() override {
    Prepare(60);
    ShowMonths(3, 2022);
    st.grid.LoadedHalves() = 3;
    clients::LoadClientListLines(st, st.clients, {"Smith, John", "JS", "Moore, Mary", "MM", "Joint, Couple", "J&M"});
    int unused = 0;
    clients::BuildFieldPrompts(st, st.record, unused);
    st.settings.DefaultProcedure = 3;
    // With "Y" a code typed in a free slot gets status 6; with "N" it gets 7, unless an entry of
    // the week before supplies the status.
    st.settings.UserData[53] = "Y";
  }
  // The -1 lies outside the row-based values a placement reports, so a test can tell that boxOut
  // was really set.
  struct Placed {
    int16_t mode = 0, boxOut = -1;
  };
  // The typed code travels in CurrentCode, not as an argument. Only mode and boxOut are handed
  // back; whatever the call does to its day, row, column or old text is dropped. The column is
  // fixed at 1, the same one that Offset writes to.
  Placed Place(int day, int row, const std::string& typed, const std::string& oldText = "", int16_t mode = 0) {
    st.clients.CurrentCode = typed;
    Placed p;
    p.mode = mode;
    int16_t d = static_cast<int16_t>(day), r = static_cast<int16_t>(row), column = 1;
    std::string old = oldText;
    PlaceAppointments(st.Appointments(), d, r, column, p.mode, p.boxOut, old);
    return p;
  }
  int16_t N(int day, int row, int field) const { return st.grid.SlotNums(day, row, field); }
  // Minutes are added to the row's start and may pass the hour: 75 on the 9:00 row gives 10:15,
  // stored as 1015.
  void Offset(int row, int minutes) { st.main.CellMinuteOffset[1][static_cast<size_t>(row)] = static_cast<int16_t>(minutes); }
  size_t Asked() const { return screen.dialogsAsked.size() + screen.messagesShown.size(); }
};

TEST_F(Placing, StatusProcedureTimeAndVisitOfATypedCode) {
  struct Case {
    const char* what;
    std::string typed;
    int16_t codeBefore, procedureBefore;
    std::string line53;
    int offset;
    int16_t status, procedure, time;
  };
  // A status of 1000 or more keeps its thousand: 1000 before placing becomes 1016, while the 16 of
  // a series slot is simply replaced by 6. The joint code gets procedure 2 in spite of the default
  // 3, and "/CA" keeps the 5 already in the slot.
  const std::vector<Case> cases = {
      {"a free slot", "JS", 0, 0, "Y", 15, 6, 3, 915},
      {"irregular by default", "JS", 0, 0, "N", 0, 7, 3, 900},
      {"a slot a series left", "JS", 16, 0, "Y", 0, 6, 3, 900},
      {"a vacation row", "JS", 1000, 0, "Y", 0, 1016, 3, 900},
      {"a joint appointment", "J&M", 0, 0, "Y", 0, 6, 2, 900},
      {"a cancellation keeps its procedure", "JS/CA", 0, 5, "Y", 0, 6, 5, 900},
      {"minutes carry into the hour", "JS", 0, 0, "Y", 75, 6, 3, 1015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one slot, so it is emptied and the setting and offset are written again each
    // time; otherwise one case's entry would count as the next one's starting point.
    EmptySlot(st.grid, kMon, kRow900);
    st.grid.SlotNums(kMon, kRow900, kStatus) = c.codeBefore;
    st.grid.SlotNums(kMon, kRow900, kProcedure) = c.procedureBefore;
    st.settings.UserData[53] = c.line53;
    Offset(kRow900, c.offset);
    screen.dialogsAsked.clear();
    screen.messagesShown.clear();
    const Placed p = Place(kMon, kRow900, c.typed);
    EXPECT_EQ(p.mode, kPlaced);
    EXPECT_EQ(st.grid.SlotText(kMon, kRow900), c.typed);
    EXPECT_EQ(N(kMon, kRow900, kStatus), c.status);
    EXPECT_EQ(N(kMon, kRow900, kProcedure), c.procedure);
    EXPECT_EQ(N(kMon, kRow900, kTime), c.time);
    EXPECT_EQ(N(kMon, kRow900, kVisit), 1);
    EXPECT_EQ(Asked(), 0u);
  }
}

TEST_F(Placing, OffsetOfAQuarterPastTenIsStoredAsElevenFifteen) {
  Offset(kRow1000, 75);
  Place(kMon, kRow1000, "JS");
  EXPECT_EQ(N(kMon, kRow1000, kTime), 1115);
}

TEST_F(Placing, IrregularDefaultCopiesTheWeekBefore) {
  st.settings.UserData[53] = "N";
  Put(kMonBefore, kRow900, "JS", 930, 6, 1, 3);
  // The offset starts at 0, so the 30 found afterwards can only come from the 9:30 entry a week
  // earlier. Its status 6 is copied in place of the irregular 7, and its visit 1 becomes 2.
  Offset(kRow900, 0);
  Place(kMon, kRow900, "JS");
  EXPECT_EQ(st.main.CellMinuteOffset[1][kRow900], 30);
  EXPECT_EQ(N(kMon, kRow900, kTime), 930);
  EXPECT_EQ(N(kMon, kRow900, kStatus), 6);
  EXPECT_EQ(N(kMon, kRow900, kVisit), 2);
}

TEST_F(Placing, ReservedSlotAsksAndRescheduleLeavesItAsItWas) {
  struct Case {
    int button;
    int16_t mode, status;
    std::string text;
  };
  for (const Case& c : {Case{2, kPlaceAgain, 6, ""}, Case{1, kPlaced, 6, "JS"}}) {
    SCOPED_TRACE(c.button);
    EmptySlot(st.grid, kMon, kRow900);
    // A status without any text is enough to make the slot count as taken, which brings up the
    // dialog.
    st.grid.SlotNums(kMon, kRow900, kStatus) = 6;
    st.grid.SlotNote(kMon, kRow900) = "kept note";
    screen.dialogsAsked.clear();
    screen.dialogAnswers = {Button(c.button)};
    const Placed p = Place(kMon, kRow900, "JS");
    ASSERT_EQ(screen.dialogsAsked.size(), 1u);
    EXPECT_EQ(screen.dialogsAsked[0].line2.find("Someone is already scheduled for"), 0u);
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(st.grid.SlotText(kMon, kRow900), c.text);
    EXPECT_EQ(N(kMon, kRow900, kStatus), c.status);
    if (c.mode == kPlaceAgain) {
      EXPECT_EQ(st.grid.SlotNote(kMon, kRow900), "kept note");
      EXPECT_EQ(N(kMon, kRow900, kTime), 0);
      EXPECT_EQ(N(kMon, kRow900, kEntry), -1);
    }
  }
}

TEST_F(Placing, RescheduleAlsoPutsTheHandheldTextBack) {
  st.sync.SyncMode = 1;
  st.image.HandheldText = {{"OLDIMG", ""}};
  EmptySlot(st.grid, kMon, kRow900);
  st.grid.SlotNums(kMon, kRow900, kStatus) = 6;
  // Entry number 0 ties the slot to the first handheld row, whose old text must survive when the
  // user backs out; Escape counts as rescheduling here.
  st.grid.SlotNums(kMon, kRow900, kEntry) = 0;
  screen.dialogAnswers = {testing_support::Escape()};
  EXPECT_EQ(Place(kMon, kRow900, "JS").mode, kPlaceAgain);
  EXPECT_EQ(st.image.HandheldText[0][0], "OLDIMG");
  EXPECT_EQ(st.grid.SlotText(kMon, kRow900), "");
}

TEST_F(Placing, DotEntryInModeOneIsNonClinicalAndAsksNothing) {
  st.settings.DefaultProcedure = 1;
  // In mode 1 the entry is already in the slot and no code is typed. Procedure 1 as the default
  // would normally lead to the first-visit questions, so the zero count shows that the leading dot
  // prevents them.
  st.grid.SlotText(kMon, kRow900) = ".STAFF MEETING";
  const Placed p = Place(kMon, kRow900, "", "", 1);
  EXPECT_EQ(p.mode, kPlaced);
  EXPECT_EQ(N(kMon, kRow900, kStatus), 4);
  EXPECT_EQ(N(kMon, kRow900, kProcedure), 99);
  EXPECT_EQ(Asked(), 0u);
}

TEST_F(Placing, NothingResolvedRestoresTheOldEntry) {
  Put(kMon, kRow900, "JS", 900, 6, 1, 3, "note");
  // With no typed code and no current entry there is nothing to place, so the text passed as the
  // old entry goes back. boxOut then points at the row's first box: row 2 times 7 gives 14.
  st.clients.CurrentEntry.clear();
  const Placed p = Place(kMon, kRow900, "", "JS");
  EXPECT_EQ(p.mode, kSelectAgain);
  EXPECT_EQ(p.boxOut, kRow900 * 7);
  EXPECT_EQ(st.grid.SlotText(kMon, kRow900), "JS");
  EXPECT_EQ(st.grid.SlotNote(kMon, kRow900), "note");
  EXPECT_EQ(N(kMon, kRow900, kProcedure), 3);
}

// The first-visit questions, asked when no procedure is the default (procedure 1).
class FirstVisit : public Placing {
 protected:
  void SetUp() override {
    Placing::SetUp();
    st.settings.DefaultProcedure = 1;
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& m : screen.messagesShown) q.push_back(m.text);
    return q;
  }
};

TEST_F(FirstVisit, MarkedProceduresAreAskedAndOnlyYesCounts) {
  st.settings.UserData[29] = "90#";         // procedure 3, "#"
  st.settings.UserData[31] = "150#*";       // procedure 5, "#*": a client counts
  st.settings.UserData[60] = "Consult@65#"; // user procedure 2
  struct Case {
    std::vector<int> answers;
    int16_t procedure;
    std::string field14;
  };
  // Every marked procedure is asked about even after a Yes, and the last Yes wins: Yes, No, Yes
  // ends with user procedure 2, stored as 12. Field 14 then holds the procedure plus 20, so 5
  // gives " 25" and 12 gives " 32". Cancel counts as No.
  const std::vector<Case> cases = {
      {{kNo, kYes, frame::kAnswerCancel}, 5, " 25"},
      {{kYes, kNo, kYes}, 12, " 32"},
      {{frame::kAnswerCancel, kNo, kNo, kNo}, 1, ""},  // then the procedure-7 question, No
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    EmptySlot(st.grid, kMon, kRow900);
    screen.messagesShown.clear();
    screen.messageAnswers = std::deque<int>(c.answers.begin(), c.answers.end());
    Place(kMon, kRow900, "JS");
    const auto q = Questions();
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q[0], "Set procedure code for first visit of JS on MAR 14 to C.P.T. 90832 [Ind Psychotherapy (30 mi.)]? ");
    EXPECT_EQ(q[2], "Set procedure code for first visit of JS on MAR 14 to Consult? ");
    // The closing question about procedure 7 comes only when no marked procedure was accepted.
    EXPECT_EQ(q.size(), c.procedure == 1 ? 4u : 3u);
    if (q.size() == 4) {
      EXPECT_EQ(q[3], "Set procedure code for first visit  of JS on MAR 14 to C.P.T. 90791 [Diagnostic Intrvw]? ");
    }
    EXPECT_EQ(N(kMon, kRow900, kProcedure), c.procedure);
    EXPECT_EQ(st.intake.NewClientFields[14], c.field14);
    EXPECT_EQ(screen.messagesShown[0].buttons, frame::kMbYesNo + 32);
  }
}

TEST_F(FirstVisit, ProcedureSevenQuestionWithNothingMarked) {
  for (int answer : {kNo, kYes}) {
    SCOPED_TRACE(answer);
    EmptySlot(st.grid, kMon, kRow900);
    screen.messagesShown.clear();
    screen.messageAnswers = {answer};
    Place(kMon, kRow900, "JS");
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(N(kMon, kRow900, kProcedure), answer == kYes ? 7 : 1);
    EXPECT_EQ(st.intake.NewClientFields[14], answer == kYes ? "7" : "");
  }
}

TEST_F(FirstVisit, DeclinedProcedureSevenIsNotAskedAgain) {
  // Procedure 7 is itself marked here, so its question comes from the marked list, and the No
  // given there must also rule out the closing question.
  st.settings.UserData[33] = "120#";
  screen.messageAnswers = {kNo};
  Place(kMon, kRow900, "JS");
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(N(kMon, kRow900, kProcedure), 1);
}

TEST_F(FirstVisit, OneClientsChoiceLeavesTheNextClientsNoteAlone) {
  // The Yes leaves "7" in field 14, which is shared state that outlives this placement. The second
  // client is placed without questions, so that leftover value must not reach the new slot's note.
  screen.messageAnswers = {kYes};
  Place(kMon, kRow900, "JS");
  ASSERT_EQ(st.intake.NewClientFields[14], "7");
  // The next placement is a first visit too, into a slot whose note was written before.
  st.settings.DefaultProcedure = 3;
  st.grid.SlotNote(kMon, kRow1000) = "bring the forms";
  Place(kMon, kRow1000, "MM");
  EXPECT_EQ(st.grid.SlotNote(kMon, kRow1000), "bring the forms");
  EXPECT_EQ(N(kMon, kRow1000, kProcedure), 3);
}

// The fee query of the statement engine over client files of the data folder.
class FeeQuery : public Placing {
 protected:
  void SetUp() override {
    Placing::SetUp();
    std::vector<std::string> lines(189);
    lines[0] = "Smith, John";
    lines[10] = "01/31/22";
    lines[13] = "Smith, John";
    lines[15] = "01/31/22";
    lines[16] = "H";
    // Procedure 1 is priced from this line, 80 dollars giving 8000 cents. The next line serves
    // procedure 2, where the amount after ">" is the one charged: 70, not 90.
    lines[18] = "0";
    lines[37] = "80";
    lines[38] = "$90>70";
    ASSERT_TRUE(platform::WriteTextLines(folder + "JS.pat", lines));
    // The fee query takes no day or row and prices the slot under the cursor, so Fee must put its
    // entry in this same cell.
    st.main.CursorDay = kMon;
    st.main.CursorSlot = kRow900;
  }
  // The mode goes in as the query request and comes back as the outcome: 1 when the client file
  // was read, -1 when it was not.
  float Fee(const std::string& text, int16_t procedure, int16_t& mode) {
    Put(kMon, kRow900, text, 900, 6, 1, procedure);
    mode = statements::kFeeQueryMode;
    statements::ProcessClientData(st, mode);
    return st.statement.SlotFeeCents;
  }
};

TEST_F(FeeQuery, FeeOfTheCursorSlot) {
  struct Case {
    std::string text;
    int16_t procedure;
    float cents;
    int16_t mode;
  };
  const std::vector<Case> cases = {
      {"JS", 1, 8000, 1},
      {"JS", 2, 7000, 1},          // the adjusted fee
      {"JS/C", 4500, 4500.05f, 1}, // a charged cancellation: $45.0005
      {"JS", 99, 0, 1},
      {"ZZ", 1, 0, -1},                                // no file: no stale fee either
      {"../JS", 1, 0, -1},
  };
  st.appointmentEdit.FeeAskDone = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.procedure));
    int16_t mode = 0;
    EXPECT_EQ(Fee(c.text, c.procedure, mode), c.cents);
    EXPECT_EQ(mode, c.mode);
  }
  // This is the name left by the last case, upper-cased, so the "../JS" case has to stay at the
  // end of the table.
  EXPECT_EQ(st.clients.CurrentClientFile, "../JS.PAT");
  EXPECT_EQ(screen.dialogsAsked.size(), 0u);
}

TEST_F(FeeQuery, MissingFeeIsNotAskedWhileFeeAskDone) {
  st.appointmentEdit.FeeAskDone = 1;
  int16_t mode = 0;
  // The client file has no fee for procedure 4, which would be a reason to ask; with FeeAskDone
  // set the fee is just 0.
  EXPECT_EQ(Fee("JS", 4, mode), 0);
  EXPECT_EQ(screen.dialogsAsked.size(), 0u);
  // The file was read all the same: its first line, index 0 when written, is at index 1 in
  // ClientLines.
  EXPECT_EQ(st.record.ClientLines[1], "Smith, John");
}

}  // namespace
