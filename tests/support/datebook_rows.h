// Datebook rows written straight into a fixture palmdate.mdb, and the link set-up that leaves
// such a prepared database as it is (there is no desktop software to read it from).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_state.h"
#include "platform/jet.h"

namespace testing_support {

struct DatebookRow {
  DatebookRow(std::string f, std::string t, std::string n = "", int s = 1, std::string u = "AnnP")
      : from(std::move(f)), text(std::move(t)), note(std::move(n)), status(s), user(std::move(u)) {}
  std::string from;  // "3/14/2024 2:00:00 PM"
  std::string text;
  std::string note;
  int status = 1;
  std::string user;
  // A repeating row: its repeat type (0 = a single appointment) and the date of its last
  // occurrence ("" = no end).
  int repeatType = 0;
  std::string repeatUntil;
};

// The row as a series of `type` ending on `until` ("" = no end).
inline DatebookRow Repeating(DatebookRow r, int type, std::string until) {
  r.repeatType = type;
  r.repeatUntil = std::move(until);
  return r;
}

// Adds the rows to dDATEBOOK in one commit, through a connection of its own.
inline void AddDatebookRows(const std::string& mdbPath, const std::vector<DatebookRow>& rows) {
  std::unique_ptr<platform::jet::Database> db;
  std::unique_ptr<platform::jet::Recordset> rs;
  ASSERT_TRUE(platform::jet::Database::Open(mdbPath, false, db));
  ASSERT_TRUE(db->Begin());
  ASSERT_TRUE(db->OpenRecordset("dDATEBOOK", rs));
  for (const DatebookRow& r : rows) {
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->Set("User", r.user));
    ASSERT_TRUE(rs->Set("Status", std::to_string(r.status)));
    ASSERT_TRUE(rs->Set("From", r.from));
    ASSERT_TRUE(rs->Set("Text", r.text));
    ASSERT_TRUE(rs->Set("Note", r.note));
    if (r.repeatType != 0) {
      ASSERT_TRUE(rs->Set("RepeatType", std::to_string(r.repeatType)));
    }
    if (!r.repeatUntil.empty()) {
      ASSERT_TRUE(rs->Set("RepeatUntil", r.repeatUntil));
    }
    ASSERT_TRUE(rs->Update()) << r.from;
  }
  ASSERT_TRUE(db->Commit());
}

// The datebook loader then reads the database as the test left it; the link stays on while a
// handheld user folder is known.
inline void UsePreparedDatebook(AppState& st) {
  st.sync.LinkSetUp = [](const handheld_link::MonthLoadParts& s, int16_t& status) {
    status = 0;
    if (s.sync.HandheldUserFolder.empty()) s.sync.SyncMode = 0;
  };
}

}  // namespace testing_support
