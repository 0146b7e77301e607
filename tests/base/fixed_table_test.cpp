/*
 * Holds a FixedTable to the behaviour of a plain vector of the same size. Where a change can be
 * made to both, the test runs it on a vector and on a new table, then compares sizes and elements.
 * The other tests pin down what such a comparison can't show: that references stay valid while
 * further elements are made, that copies are independent, and that the size is right before an
 * element has been used. Elements are reached by index, by iterator and through Cells(), and the
 * results have to agree.
 */
#include "base/fixed_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clients/client_list.h"
#include "clients/list_column.h"

namespace {

using base::FixedTable;

// Reads a table only through a vector, as the routines that take one do.
size_t FilledIn(const std::vector<std::string>& cells) {
  size_t n = 0;
  for (const std::string& c : cells) n += c.empty() ? 0 : 1;
  return n;
}

}  // namespace

// Whatever is done to a table first, it behaves as the vector of as many default elements
// that it stands for.
TEST(FixedTable, BehavesAsTheVectorItStandsFor) {
  using Step = std::function<void(std::vector<std::string>&)>;
  // Each step takes a plain vector, so the same lambda can run on the expected vector and on the
  // one that Cells() hands out.
  struct Case {
    const char* what;
    Step step;
  } cases[] = {
      {"nothing", [](std::vector<std::string>&) {}},
      {"one element written", [](std::vector<std::string>& v) { v[3] = "three"; }},
      {"the last element written", [](std::vector<std::string>& v) { v.back() = "last"; }},
      {"resized longer", [](std::vector<std::string>& v) { v.resize(9, "x"); }},
      {"resized shorter", [](std::vector<std::string>& v) { v.resize(2); }},
      {"assigned", [](std::vector<std::string>& v) { v.assign(4, "a"); }},
      {"cleared", [](std::vector<std::string>& v) { v.clear(); }},
      {"pushed onto", [](std::vector<std::string>& v) { v.push_back("pushed"); }},
      {"filled through iterators",
       [](std::vector<std::string>& v) {
         int i = 0;
         for (auto it = v.begin(); it != v.end(); ++it) *it = std::to_string(i++);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Six elements on both sides keep index 3 and back() valid for the steps, and the resizes to 9
    // and to 2 cover growing and shrinking.
    std::vector<std::string> expected(6);
    c.step(expected);
    FixedTable<std::string> table(6);
    c.step(table.Cells());
    // The loop below indexes the table up to the expected size, so a wrong size must end the test
    // here.
    ASSERT_EQ(table.size(), expected.size());
    EXPECT_EQ(table.empty(), expected.empty());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table[i], expected[i]);
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.end()), expected);
    // The table is passed straight to a const vector reference, which tests the conversion as well
    // as the count.
    EXPECT_EQ(FilledIn(table), FilledIn(expected));
  }
}

TEST(FixedTable, AnUnusedTableHasItsSizeAndDefaultElements) {
  const FixedTable<int> numbers(5);
  EXPECT_EQ(numbers.size(), 5u);
  EXPECT_FALSE(numbers.empty());
  EXPECT_EQ(numbers[4], 0);
  EXPECT_EQ(numbers.Cells(), std::vector<int>(5));
  EXPECT_TRUE(FixedTable<int>().empty());
}

// A reference taken from the table stays one into the table: later writes show through it.
TEST(FixedTable, AReferenceTakenBeforeAWriteSeesTheWrite) {
  FixedTable<std::string> table(4);
  const FixedTable<std::string>& view = table;
  // This read through the const view comes before any write, so the reference it gives must
  // already be to the table's own element and not to some shared default.
  const std::string& second = view[1];
  table[1] = "written";
  EXPECT_EQ(second, "written");
  EXPECT_EQ(&second, &table[1]);
}

TEST(FixedTable, CopiesAndMovesKeepTheElements) {
  FixedTable<std::string> unused(3);
  FixedTable<std::string> copied = unused;
  EXPECT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[2], "");
  EXPECT_EQ(copied, unused);

  FixedTable<std::string> used(3);
  used[0] = "kept";
  FixedTable<std::string> copy = used;
  used[0] = "changed";
  EXPECT_EQ(copy[0], "kept");
  EXPECT_FALSE(copy == used);

  FixedTable<std::string> moved = std::move(copy);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0], "kept");

  FixedTable<std::string> assigned(1);
  // Assigning a vector replaces the size as well: the one-element table becomes a two-element one.
  assigned = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(assigned.size(), 2u);
  EXPECT_EQ(assigned[1], "b");
}

// The client list's arrays keep their capacity, made or not.
TEST(FixedTable, TheClientListsArraysHoldTheirCapacity) {
  clients::ClientList list;
  // Index ListCapacity + 1 is the last valid one, since the arrays hold two elements more than the
  // capacity.
  EXPECT_EQ(list.ListEntries.size(), static_cast<size_t>(clients::ListCapacity + 2));
  EXPECT_EQ(list.ListFiles.size(), static_cast<size_t>(clients::ListCapacity + 2));
  EXPECT_EQ(list.SelectedClients.size(), static_cast<size_t>(clients::ListCapacity + 2));
  EXPECT_EQ(list.ListFiles[clients::ListCapacity + 1], "");
  const uint64_t before = list.ListFiles.Stamp();
  list.ListFiles.Set(1, "SMITH");
  EXPECT_NE(list.ListFiles.Stamp(), before);
  EXPECT_EQ(list.ListFiles[1], "SMITH");
  clients::ListColumn listed{"a", "b"};
  EXPECT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1], "b");
}

// The table's own resizing routines, used before the table was made, give what the vector's give.
TEST(FixedTable, ItsOwnResizingBeforeFirstUse) {
  struct Case {
    const char* what;
    std::function<void(FixedTable<std::string>&)> onTable;
    std::function<void(std::vector<std::string>&)> onVector;
  } cases[] = {
      {"assign", [](auto& t) { t.assign(4, "a"); }, [](auto& v) { v.assign(4, "a"); }},
      {"assign a range",
       [](auto& t) {
         const std::vector<std::string> from{"x", "y"};
         t.assign(from.begin(), from.end());
       },
       [](auto& v) { v = {"x", "y"}; }},
      {"clear", [](auto& t) { t.clear(); }, [](auto& v) { v.clear(); }},
      {"resize", [](auto& t) { t.resize(8, "r"); }, [](auto& v) { v.resize(8, "r"); }},
      {"resize shorter", [](auto& t) { t.resize(1); }, [](auto& v) { v.resize(1); }},
      {"push_back", [](auto& t) { t.push_back("p"); }, [](auto& v) { v.push_back("p"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedTable<std::string> table(3);
    std::vector<std::string> expected(3);
    c.onTable(table);
    c.onVector(expected);
    EXPECT_EQ(table.size(), expected.size());
    EXPECT_EQ(table.Cells(), expected);
  }
}

// Reaching one element makes only the elements up to it, in place: the elements made first
// stay where they are as later ones are made, in the table and in a copy of it.
TEST(FixedTable, ElementsMadeFirstStayPutAsLaterOnesAreMade) {
  FixedTable<std::string> table(4001);
  std::string& first = table[0];
  first = "first";
  const FixedTable<std::string>& view = table;
  const std::string& second = view[1];
  // The far end is written first and the middle second, so the second write lands among elements
  // that already exist. Neither may move elements 0 and 1.
  table[4000] = "last";
  table[2000] = "middle";
  EXPECT_EQ(&first, &table[0]);
  EXPECT_EQ(&second, &table[1]);
  EXPECT_EQ(first, "first");
  EXPECT_EQ(table.size(), 4001u);

  FixedTable<std::string> partly(100);
  partly[3] = "three";
  FixedTable<std::string> copy = partly;
  const std::string& copied = copy[3];
  // Reaching index 99 makes the 96 elements after index 3 in the copy, and the reference to
  // element 3 has to survive that.
  copy[99] = "end";
  EXPECT_EQ(&copied, &copy[3]);
  EXPECT_EQ(copied, "three");
  EXPECT_EQ(copy.size(), 100u);
  EXPECT_EQ(partly[99], "");

  FixedTable<std::string> assigned(5);
  // The target takes the source's size of 100, which is what makes index 50 valid in a table built
  // with 5.
  assigned = partly;
  const std::string& kept = assigned[3];
  assigned[50] = "fifty";
  EXPECT_EQ(&kept, &assigned[3]);
  EXPECT_EQ(assigned.size(), 100u);
  std::vector<std::string> expected(100);
  expected[3] = "three";
  expected[50] = "fifty";
  EXPECT_EQ(assigned.Cells(), expected);
}

TEST(FixedTable, ClearEachLeavesDefaultElementsOfTheSameSize) {
  // The cases cover a table with no element made, one made up to index 2 and one made to the end;
  // ClearEach() has to give ten empty strings for each.
  struct Case {
    const char* what;
    std::function<void(FixedTable<std::string>&)> before;
  } cases[] = {
      {"unused", [](auto&) {}},
      {"partly made", [](auto& t) { t[2] = "two"; }},
      {"all made", [](auto& t) { t.back() = "last"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedTable<std::string> table(10);
    c.before(table);
    table.ClearEach();
    EXPECT_EQ(table.size(), 10u);
    EXPECT_EQ(table.Cells(), std::vector<std::string>(10));
  }
}
