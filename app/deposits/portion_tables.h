// The portions an insurance check is split into, as the Kevra form keeps them while the
// portion dialogue runs (the dialogue and the crediting notes are in check_portions.h).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace deposits {

// Portions of one check, elements 1 to 30 (element 0 is not used).
constexpr int kMaxPortions = 30;
struct PortionTables {
  std::array<std::string, kMaxPortions + 1> PortionAmounts, PortionPayors, PortionDates;
  // Notes read beyond the thirtieth, as they stood (each from its ":" on); written back
  // after the others so that nothing of the row's text is lost.
  std::vector<std::string> extraNotes;
  // The text after the last note that is no note ("paid late" of
  // "@INSCO:MAPLE=5: 01/05/2004:paid late", from its ":" on); written back after the notes.
  std::string trailing;
  void Clear();
};

}  // namespace deposits
