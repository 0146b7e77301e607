/*
 * Finds what one visit costs, what is allowed for it and which share the client bears.
 * GetProcedureFee first has ParseProcedureEntry read the procedure, which leaves the fee part in
 * ProcedureEntryText, then picks a fee text by procedure number. A text of "?" leads to the caches
 * or to AskForFee. The share is worked out from the fee text or the copay line before the caches
 * are written or, in take mode, replace the amounts.
 */
#include "intake_fees/procedure_fee.h"

#include <cmath>

#include "base/text.h"
#include "calendar_data/appointment_edit_state.h"
#include "clients/client_list.h"
#include "clients/client_record.h"
#include "frame/dialog_box.h"
#include "frame/frame_state.h"
#include "intake_fees/fee_state.h"
#include "intake_fees/procedure_entry.h"

namespace intake_fees {

using base::InStr;
using base::Left;
using base::Len;
using base::LTrim;
using base::Mid;
using base::UCase;
using base::Val;

namespace {

constexpr int kMaxAnswer = 30;
constexpr int kCopayLine = 5;

std::string LineOf(const std::vector<std::string>& lines, int n) {
  return n >= 0 && n < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n)] : std::string();
}

bool InCache(int index) { return index >= 1 && index <= kFeeCacheVisits; }

float Entry(const FeeCache& cache, int index) { return InCache(index) ? cache[static_cast<size_t>(index)] : 0.0f; }

// The amount an entry stands for; an empty entry stands for no amount rather than -100.
double Cached(const FeeCache& cache, int index) {
  const float e = Entry(cache, index);
  return e != 0.0f ? static_cast<double>(e) - 100.0 : 0.0;
}

// A user procedure's fee text: a "k#@fee" part of client line 48, the client's own line, the
// settings' default, or "?".
std::string UserProcedureFeeText(const ProcedureParts& p, int procedure) {
  const std::string other = LineOf(p.record.ClientLines, 48);
  // The key counts as the procedure menu does: procedure 11 looks for "2#", procedure 16 for "7#".
  const std::string key = std::to_string(procedure - 9) + "#";
  const int k = InStr(other, key);
  if (k > 0) {
    const int after = k + Len(key);
    if (Mid(other, after, 1) == "@") return Mid(other, after + 1);
    if (Mid(other, after, 2) == " @") return Mid(other, after + 2);
  }
  const std::string own = LineOf(p.record.ClientLines, 100 + procedure);
  if (!own.empty()) return own;
  const std::string setting = LineOf(p.frame.settings.UserData, 48 + procedure);
  const int at = InStr(setting, "@");
  return at > 0 ? Mid(setting, at + 1) : "?";
}

struct ReadFee {
  double fee = 0, adjusted = 0;
  int split = 0;  // position of the first ">>", 0 when none
  std::string text;
};

// Splits a fee text into its amounts. "$150>120>>30" gives fee 150, adjusted 120 and split 8,
// counted in the text without "$"; "150>>30" has no adjusted amount, so that equals the fee.
ReadFee ReadFeeText(const std::string& feeText) {
  ReadFee r;
  r.text = LTrim(feeText);
  if (Left(r.text, 1) == "$") r.text = Mid(r.text, 2);
  r.fee = Val(r.text);
  const int gt = InStr(r.text, ">");
  r.split = InStr(r.text, ">>");
  r.adjusted = gt > 0 && gt != r.split ? Val(Mid(r.text, gt + 1)) : r.fee;
  return r;
}

// Asks for a missing fee (or takes it from a claim service line). Empty when the user
// escaped: nothing is stored then.
std::string AskForFee(const ProcedureParts& p, const clients::ClientList& clientList,
                      const calendar_data::AppointmentEditState& edit, int procedure, std::string procedureText,
                      bool& escaped) {
  const std::string& pet = p.fees.ProcedureEntryText;
  escaped = false;
  const bool claimLine = Left(pet, 1) == PartSeparator || Left(pet, 1) == "@";
  const int at = InStr(pet, "@");
  const bool atBeforeLast = at > 0 && at < Len(pet);
  // Counting from 0, this is the character just after the "@". One of code 64 or above, such as a
  // letter, means words instead of an amount, and they are returned without asking. The cast keeps
  // bytes above 127 from counting as negative.
  if (claimLine && atBeforeLast && static_cast<unsigned char>(pet[static_cast<size_t>(at)]) >= 64)
    return Mid(pet, at + 1, kMaxAnswer);
  if (claimLine && !atBeforeLast && procedure == -1 && Left(procedureText, 2) == "-1") procedureText = pet;

  const char first = procedureText.empty() ? '\0' : procedureText[0];
  const std::string question =
      (first >= '1' && first <= '9') || Len(procedureText) > 4
          ? clientList.CurrentClientFile + ": What is the fee for: " + UCase(procedureText) + "?"
          : "What is the fee for this procedure? ";
  // When the question is skipped, the loop below strips this "$" and the empty answer reads as a
  // fee of 0.
  std::string answer = "$";
  if (edit.FeeAskDone != 1) {
    const frame::DialogReply r = frame::AskDialog(p.frame, "", "", "", question, 2, answer, 0, 1);
    if (r.answer == base::Chr(27)) {
      escaped = true;
      return {};
    }
    answer = r.answer;
  }
  while (!answer.empty() && (answer[0] == '$' || answer[0] == '@' || answer[0] == ' '))
    answer = Mid(answer, 2, kMaxAnswer);
  return answer;
}

}  // namespace

void GetProcedureFee(const ProcedureParts& p, const clients::ClientList& clientList,
                     const calendar_data::AppointmentEditState& edit, int procedure, int visitIndex, double& fee,
                     double& adjusted, FeeCache& feeCache, FeeCache& adjustedCache, int mode, double& share) {
  // For -1 the entry becomes "-1", whose leading "-" sends ParseProcedureEntry to the claim
  // service line. This call comes first because it replaces ProcedureEntryText, which is read
  // below.
  std::string entry = base::StrNumNoBlank(procedure);
  const std::string procedureText = ParseProcedureEntry(p, entry);
  const std::vector<std::string>& lines = p.record.ClientLines;

  bool haveText = true;
  std::string feeText;
  bool fromCaches = false;
  if (procedure == -1) {
    const std::string& pet = p.fees.ProcedureEntryText;
    const int at = InStr(pet, "@");
    feeText = at > 0 ? Mid(pet, at + 1) : pet;
  } else if (procedure == 9) {
    fromCaches = visitIndex >= 0 && Entry(feeCache, visitIndex) > 0;
    if (!fromCaches) feeText = LineOf(lines, 46);
  } else if (procedure == 10) {
    feeText = LineOf(lines, 48);
  } else if (procedure >= 11 && procedure <= 16) {
    feeText = UserProcedureFeeText(p, procedure);
  } else if (procedure >= 17) {
    fromCaches = true;
  } else {
    feeText = LineOf(lines, 37 + procedure);
  }
  if (fromCaches) {
    haveText = false;
    // Outside take mode an empty entry turns into "?" and is asked for. With a negative index
    // nothing is read, and fee and adjusted keep the caller's values.
    if (visitIndex >= 0 && (mode == kFeeCacheTake || Entry(feeCache, visitIndex) != 0)) {
      fee = Cached(feeCache, visitIndex);
      adjusted = Cached(adjustedCache, visitIndex);
    } else if (visitIndex >= 0) {
      haveText = true;
      feeText = "?";
    }
  }

  ReadFee read;
  // Only a lone "?" is missing; an empty fee text is read as 0.
  const bool missing = haveText && base::Trim(feeText) == "?";
  if (haveText && !missing) {
    read = ReadFeeText(feeText);
    fee = read.fee;
    adjusted = read.adjusted;
  }
  if (missing && visitIndex >= 0) {
    if (mode != kFeeCacheTake && Entry(feeCache, visitIndex) == 0) {
      bool escaped = false;
      const std::string answer = AskForFee(p, clientList, edit, procedure, procedureText, escaped);
      if (!escaped && !answer.empty() && procedure >= 11 && procedure <= 16) {
        p.record.GrownLine(100 + procedure) = answer;
      }
      // An Escape or empty answer gives 0. Store mode caches that as 100, so the visit is not
      // asked about again.
      read = ReadFeeText(answer);
      fee = read.fee;
      adjusted = read.adjusted;
    } else {
      fee = Cached(feeCache, visitIndex);
      adjusted = Cached(adjustedCache, visitIndex);
    }
  }

  if (read.split > 0) {
    // "150>120>>30" gives 30 / 120, a share of 0.25.
    share = adjusted > 0 ? Val(Mid(read.text, read.split + 2)) / adjusted : 1;
  } else {
    const std::string copay = LineOf(lines, kCopayLine);
    const double value = Left(copay, 1) == "?" ? 0 : Val(copay);
    share = value;
    // A copay up to 1 is already a fraction; a larger one is an amount, so 30 of 120 gives 0.25,
    // and one that reaches the adjusted fee gives 1.
    if (value > 1.00001 && adjusted > 0) share = value < adjusted ? value / adjusted : 1;
  }

  if (mode == kFeeCacheStore && InCache(visitIndex)) {
    feeCache[static_cast<size_t>(visitIndex)] = static_cast<float>(fee + 100);
    adjustedCache[static_cast<size_t>(visitIndex)] = static_cast<float>(adjusted + 100);
  } else if (mode == kFeeCacheTake && InCache(visitIndex)) {
    // In take mode the cached amounts win over any fee text read above, and empty entries give 0.
    fee = Cached(feeCache, visitIndex);
    adjusted = Cached(adjustedCache, visitIndex);
  }
}

}  // namespace intake_fees
