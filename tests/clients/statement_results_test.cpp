// What a finished statement writes into the client's record lines, and what it leaves.
#include "clients/statement_results.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clients/client_record.h"

namespace {

TEST(StatementResultLines, LinesWithoutAValueKeepWhatTheyHeld) {
  struct Row {
    const char* name;
    // An absent value means that the record line is left alone, which differs from storing an
    // empty string.
    std::optional<std::string> lastEnd, ins1, ins2;
  };
  const std::vector<Row> rows = {
      {"all given", "05/31/2004", "10.00", "0.00"},
      {"none of the optional ones", std::nullopt, std::nullopt, std::nullopt},
      {"only the second insurer", std::nullopt, std::nullopt, "4.50"},
  };
  for (const Row& r : rows) {
    // All rows share one test, so the trace tells which of them a failure belongs to.
    SCOPED_TRACE(r.name);
    clients::ClientRecordState record;
    auto& L = record.ClientLines;
    // Only the three lines with optional values are filled beforehand; their old text has to
    // survive when no value is given.
    L[11] = "old end";
    L[18] = "old ins1";
    L[19] = "old ins2";
    clients::StatementResultLines lines;
    lines.lastEnd = r.lastEnd;
    lines.office = "2";
    lines.ins1 = r.ins1;
    lines.ins2 = r.ins2;
    lines.balanceForward = "12.34";
    lines.primaryCarrier = "@ACME";
    lines.secondaryCarrier = "";
    clients::StoreStatementResultLines(record, lines);
    // The expected text is the row's value if there is one, otherwise the old text set above.
    EXPECT_EQ(L[11], r.lastEnd.value_or("old end"));
    EXPECT_EQ(L[18], r.ins1.value_or("old ins1"));
    EXPECT_EQ(L[19], r.ins2.value_or("old ins2"));
    EXPECT_EQ(L[10], "2");
    EXPECT_EQ(L[15], "12.34");
    EXPECT_EQ(L[29], "@ACME");
    EXPECT_EQ(L[67], "");
  }
}

}  // namespace
