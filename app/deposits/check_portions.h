// Splitting an insurance check among the clients it pays for: the portion tables, the
// crediting notes kept in the check's text line, and the portion dialogue of the Kevra form
// with its next, back and cancel labels.
//
// A check's text after the dialogue is its base (the payor part, up to its first ":")
// followed by one note per portion: ":" payor "=" amount ": " dates, for example
// "@INSCO:MAPLE=50: 01/05/2004:CEDAR=30: 01/07/2004".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace frame {
struct InputMailbox;
}  // namespace frame

namespace deposits {

struct KevraForm;
struct PayorParts;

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

// --- pure texts
// The payor part of a check's text: up to, not including, its first ":" (all of it without).
std::string CheckBaseText(const std::string& text);
// Reads the notes of `text` into `tables` (emptied first); returns how many were read
// (those kept in extraNotes included).
int ReadPortionNotes(const std::string& text, PortionTables& tables);
// One note: ":" + payor (leading blanks off, capitals) + "=" + amount + ": " + dates.
std::string PortionNote(const std::string& payor, const std::string& amount, const std::string& dates);
// The base followed by the notes of every portion whose amount is not 0, the notes beyond
// the thirtieth (those not of 0, in the same form) and the text that followed the notes. When no note is written, `comment` (the text after the base's ":"
// that held no note) stays after the base.
std::string RewriteCheckText(const std::string& base, const PortionTables& tables, const std::string& comment = "");
// The comment of a text that holds no note: what follows its first ":" ("paid late" of
// "@INSCO:paid late"); empty when the text holds a note or nothing follows.
std::string NotesComment(const std::string& text);
// A typed portion amount: "$" and leading blanks go, every "," goes; it must begin with a
// digit, "." or "-". False for any other text (the amount is then refused); an empty text
// is the amount 0.
bool ReadPortionAmount(const std::string& typed, double& amount);
// The sum of the numeric values of PortionAmounts(1) to PortionAmounts(last).
double PortionSum(const PortionTables& tables, int last);

// --- the dialogue
// The portion dialogue of the check at `jent` (see the file comment); sij is the row's text
// as typed, sj1 the working payor text (the last recorded portion's payor on return), aj1 the
// working amount, sjent the typed text as of the last count answer, ic the portion counter.
void fn40180(const PayorParts& st, std::string& sij, std::string& sj1, int16_t& jent, double& aj1, std::string& sjent,
             int16_t& ic);

// The labels "next", "back" and "cancel" (and the keys that stand for them); next and back
// post Enter when the portion on screen was changed.
void nextbutton_click(KevraForm& f, frame::InputMailbox& input);
void backbutton_click(KevraForm& f, frame::InputMailbox& input);
void cancelbutton_click(KevraForm& f);

// Whether the portion on screen differs from its stored entries (amount by value, dates
// and payor as texts).
bool PortionOnScreenChanged(const KevraForm& kevra);

}  // namespace deposits
