#include "clients/client_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

clients::ClientList TwoEntries() {
  clients::ClientList l;
  l.cboClients = {" Smith, John**=SMITHJ", "@ACME INS=@ACME"};
  l.ListEntries[1] = "Smith, John**";
  l.ListFiles.Set(1, "SMITHJ");
  l.ListEntries[2] = "@ACME INS";
  l.ListFiles.Set(2, "@ACME");
  l.ListCount = 2;
  return l;
}

}  // namespace

// The payor code a lookup settles on, from what the lookup left and what was typed.
TEST(ClientList, SettlePayorCode) {
  struct Case {
    std::string code, entry, typedHead, comment, settled;
  } cases[] = {
      {"smithj", "", "SMITHJ", "", "SMITHJ"},
      {"", "jonesm", "JONESM", ":note", "JONESM:note"},      // no code: the confirmed entry
      {"@ACME", "", "+@ACME", "", "+@ACME"},                 // an insurer's adjustment
      {"@acme", "", "+@ACME", "", "@ACME"},                  // compared before upper-casing
      {"SMITHJ", "", "+SMITHJ", "", "SMITHJ"},               // a client's takes no "+"
      {"@acme", "", "@ACME", ":x", "@ACME:x"},               // typed without "+"
      {"", "", "+", "", ""},
  };
  for (const Case& c : cases) {
    clients::ClientList l;
    l.CurrentCode = c.code;
    l.CurrentEntry = c.entry;
    l.SettlePayorCode(c.typedHead, c.comment);
    EXPECT_EQ(l.CurrentCode, c.settled) << c.code << " / " << c.entry << " / " << c.typedHead;
    EXPECT_EQ(l.CurrentEntry, c.entry);
  }
}

TEST(ClientList, SelectionStaysWithinCapacity) {
  clients::ClientList l;
  l.SelectOnly("A");
  l.AddSelected("B");
  EXPECT_EQ(l.SelectedCount, 2);
  EXPECT_EQ(l.SelectedClients[1], "B");
  l.KeepSelected(clients::ListCapacity - 1);
  EXPECT_TRUE(l.AddSelectedWithinCapacity("C"));
  EXPECT_EQ(l.SelectedCount, clients::ListCapacity);
  EXPECT_FALSE(l.AddSelectedWithinCapacity("D"));
  EXPECT_EQ(l.SelectedCount, clients::ListCapacity);
  EXPECT_EQ(l.SelectedClients[static_cast<size_t>(clients::ListCapacity)], "D");
  l.PutSelectedAt(l.SelectedClients.size(), "out of range");  // no place there: nothing happens
  l.UnselectAll();
  EXPECT_EQ(l.SelectedCount, 0);
  EXPECT_EQ(l.SelectAllCaption, "Select All");
}

// Reactivating takes every inactive mark off the entry and as many off its combo item.
TEST(ClientList, ReactivateAndRewriteEntry) {
  clients::ClientList l = TwoEntries();
  l.Reactivate(1);
  EXPECT_EQ(l.ListEntries[1], "Smith, John");
  EXPECT_EQ(l.cboClients[0], " Smith, John=SMITHJ");
  EXPECT_EQ(l.cboClients[1], "@ACME INS=@ACME");

  l.RewriteListLine(1, "Smith, John 555-1234");
  EXPECT_EQ(l.ListEntries[1], "Smith, John 555-1234");
  EXPECT_EQ(l.cboClients[0], " Smith, John 555-1234=SMITHJ");
  l.RewriteListLine(2, "@ACME INSURANCE");
  EXPECT_EQ(l.cboClients[1], "@ACME INSURANCE=@ACME");
  // An entry the combo does not hold changes in the arrays only.
  l.ListCount = 3;
  l.RewriteListLine(3, "Jones, Mary");
  EXPECT_EQ(l.ListEntries[3], "Jones, Mary");
  EXPECT_EQ(l.cboClients.size(), 2u);
}

// Reactivating by the item's text finds the entry's combo item wherever the combo sorted it,
// and leaves the combo alone when it holds no such item.
TEST(ClientList, ReactivateByItemTextFindsTheItemWhereverItIs) {
  clients::ClientList l = TwoEntries();
  l.cboClients = {"@ACME INS**=@ACME", " Smith, John**=SMITHJ"};
  l.ReactivateByItemText(1);
  EXPECT_EQ(l.ListEntries[1], "Smith, John");
  EXPECT_EQ(l.cboClients[0], "@ACME INS**=@ACME");
  EXPECT_EQ(l.cboClients[1], " Smith, John=SMITHJ");

  clients::ClientList missing = TwoEntries();
  missing.cboClients = {"@ACME INS=@ACME"};
  missing.ReactivateByItemText(1);
  EXPECT_EQ(missing.ListEntries[1], "Smith, John");
  EXPECT_EQ(missing.cboClients, std::vector<std::string>{"@ACME INS=@ACME"});
}
