#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "plain_printer_test.h"
#include "platform/recording_printer.h"

namespace {

using platform::RecordingPrinter;

// The texts of each document the printer received, with their places.
std::vector<std::vector<RecordingPrinter::Call>> Documents(const RecordingPrinter& rec) {
  std::vector<std::vector<RecordingPrinter::Call>> docs(1);
  for (const auto& c : rec.calls) {
    if (c.op == "text" && !c.text.empty()) docs.back().push_back(c);
    if (c.op == "enddoc") docs.emplace_back();
  }
  docs.pop_back();
  return docs;
}

TEST(PlainTestPages, FourDocumentsInOrder) {
  RecordingPrinter rec;
  std::vector<int> asked;
  std::string failure;
  ASSERT_TRUE(printer_tests::PrintPlainTestPages(
      [&](int job) {
        asked.push_back(job);
        return &rec;
      },
      failure))
      << failure;
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(rec.CallCount("enddoc"), 4);
  const auto docs = Documents(rec);
  ASSERT_EQ(docs.size(), 4u);
  for (const auto& c : rec.calls)
    if (c.op == "text") {
      EXPECT_EQ(c.size, 12);
    }

  // Job 1: one line, not wrapped.
  ASSERT_EQ(docs[0].size(), 1u);
  EXPECT_EQ(docs[0][0].text.size(), 172u);
  EXPECT_TRUE(docs[0][0].flag);

  // Job 2: one item with its two carriage returns and no line feed.
  ASSERT_EQ(docs[1].size(), 1u);
  const std::string& item = docs[1][0].text;
  EXPECT_EQ(std::count(item.begin(), item.end(), '\r'), 2);
  EXPECT_EQ(item.find('\n'), std::string::npos);
  EXPECT_EQ(item.substr(item.find('\r') + 1, 56), "on this continent a new nation conceived in liberty and ");

  // Job 3: the test lines, then the grid of 28 at given places, row by row.
  const std::vector<std::string> lines = {"test", "test", "1234567890TEST", "1234567890TEST", "1234567890TEST",
                                          "1234567890TEST", "test", "test", "test", "test",
                                          "Now specifying head position:"};
  ASSERT_EQ(docs[2].size(), lines.size() + 28);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(docs[2][i].text, lines[i]) << i;
  std::vector<std::pair<int, int>> places;
  for (size_t i = lines.size(); i < docs[2].size(); ++i) {
    EXPECT_EQ(docs[2][i].text, "1234567890");
    EXPECT_FALSE(docs[2][i].flag);
    places.emplace_back(docs[2][i].x, docs[2][i].y);
  }
  EXPECT_EQ(places.front(), std::make_pair(0, 3388));
  EXPECT_EQ(places[1], std::make_pair(1450, 3388));
  EXPECT_EQ(places[4], std::make_pair(0, 3630));
  EXPECT_EQ(places.back(), std::make_pair(4350, 4840));

  // Job 4: 44 lines, the first of 70 digits.
  ASSERT_EQ(docs[3].size(), 44u);
  EXPECT_EQ(docs[3][0].text.size(), 70u);
  for (size_t i = 1; i < docs[3].size(); ++i) EXPECT_EQ(docs[3][i].text, "1234567890");
}

// A failing printer stops the run with one reason; the jobs already ended stay.
TEST(PlainTestPages, AFailureEndsTheRun) {
  RecordingPrinter good, bad;
  bad.failEndDoc = true;
  std::string failure;
  EXPECT_FALSE(printer_tests::PrintPlainTestPages([&](int job) { return job <= 2 ? &good : &bad; }, failure));
  EXPECT_EQ(good.CallCount("enddoc"), 2);
  EXPECT_EQ(bad.CallCount("enddoc"), 1);
  EXPECT_NE(failure.find("Test page 3"), std::string::npos) << failure;

  failure.clear();
  EXPECT_FALSE(printer_tests::PrintPlainTestPages([](int) { return nullptr; }, failure));
  EXPECT_FALSE(failure.empty());
}

}  // namespace
