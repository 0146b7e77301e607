#include "clients/list_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using clients::CompareComboItems;

TEST(ListOrder, PairsCompareAsTheComboOrdersThem) {
  struct Case {
    std::string a, b;
    int sign;  // sign of CompareComboItems(a, b)
  } cases[] = {
      {" Smith, John=JS", "@ACME=@ACM", -1},    // the leading blank of clients sorts first
      {" adams, al=AA", " Baker, Bo=BB", -1},   // letter case does not decide
      {" Baker, Bo=BB", " adams, al=AA", 1},
      {" Smith=S", " Smith, John=JS", 1},       // "," (44) before "=" (61)
      {" Smith, John\\JS=JS", " Smith, Johnny=SJ", -1},  // punctuation before letters
      {" Smith_x=A", " Smithy=B", -1},
      {" AB=X", " A_=Y", 1},                    // a capital counts as its small letter,
      {" A[=X", " Ab=Y", -1},                   // also against the codes between the two
      {" SMITH=A", " smith=A", -1},             // same text but case: fixed by the bytes
      {" Smith=A", " Smith=A", 0},
      {" Smi", " Smith", -1},
      {" Z=Z", std::string(" ") + static_cast<char>(0xC9) + "=E", -1},  // high bytes last
  };
  for (const auto& c : cases) {
    int r = CompareComboItems(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " | " << c.b;
    // The folded keys, then the bytes, order the pair the same way.
    r = clients::FoldedComboKey(c.a).compare(clients::FoldedComboKey(c.b));
    if (r == 0) r = c.a.compare(c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << "by keys: " << c.a << " | " << c.b;
  }
}

TEST(ListOrder, SortAndInsertAgree) {
  std::vector<std::string> items = {"@BLUE=@BLU", " Jones, Mary=MJ", " adams, Al=AA", " Smith, John=JS",
                                    " jones, mary=MJ2"};
  clients::SortComboItems(items);
  EXPECT_EQ(items, (std::vector<std::string>{" adams, Al=AA", " Jones, Mary=MJ", " jones, mary=MJ2",
                                             " Smith, John=JS", "@BLUE=@BLU"}));
  std::vector<std::string> built;
  for (const char* item : {" Smith, John=JS", "@BLUE=@BLU", " adams, Al=AA", " jones, mary=MJ2", " Jones, Mary=MJ"})
    built.insert(built.begin() + static_cast<long>(clients::ComboInsertPosition(built, item)), item);
  EXPECT_EQ(built, items);
  // An item equal to one already there goes after it.
  EXPECT_EQ(clients::ComboInsertPosition(items, " adams, Al=AA"), 1u);
}
