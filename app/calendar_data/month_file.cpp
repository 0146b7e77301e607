#include "calendar_data/month_file.h"

#include <charconv>

#include "app_state.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

using namespace base;

std::string MonthFileStem(const AppState& st, int month, int year) {
  if (month < 1 || month > 12) return {};
  int yy = year % 100;
  if (yy < 0) yy = -yy;
  return st.tables.MonthAbbr[static_cast<size_t>(month)] + (yy < 10 ? "0" : "") + std::to_string(yy);
}

namespace {
std::string PathWithExtension(const AppState& st, int month, int year, const char* ext) {
  std::string stem = MonthFileStem(st, month, year);
  if (stem.empty() || !platform::IsSafeName(stem + ext)) return {};
  return platform::JoinPath(st.settings.DataFolder, stem + ext);
}
}  // namespace

std::string MonthFilePath(const AppState& st, int month, int year) {
  return PathWithExtension(st, month, year, ".CAL");
}

std::string CarryOverFilePath(const AppState& st, int month, int year) {
  return PathWithExtension(st, month, year, ".tmp");
}

std::string NumberLine(int16_t n) { return base::StrNum(n) + " "; }

namespace {

// Where the slot's own note begins in a note that the handheld link built (0 = not built):
// after the eight line feeds and chr(233) that end every built header (with or without its
// procedure part, and the vacation form); after the same with blanks in place of the line
// feeds, as a month file line keeps them, behind a visit header; else after the first
// chr(233) of a note that begins with the procedure header.
int SlotNoteStart(const std::string& note) {
  const std::string e = base::Chr(233);
  if (int at = base::InStr(note, std::string(8, '\n') + e); at > 0) return at + 9;
  const bool header = note.rfind("Procedure: ", 0) == 0 || note.rfind(" Visit #", 0) == 0;
  if (!header) return 0;
  if (int at = base::InStr(note, std::string(8, ' ') + e); at > 0) return at + 9;
  if (note.rfind("Procedure: ", 0) == 0 && base::InStr(note, e) > 0) return base::InStr(note, e) + 1;
  return 0;
}

}  // namespace

bool HasHandheldPrefix(const std::string& note) { return SlotNoteStart(note) > 0; }

std::string StoredNote(const std::string& note) {
  const int start = SlotNoteStart(note);
  return start > 0 ? base::Mid(note, start) : note;
}

std::string OneLine(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

void AppendRecordLines(std::vector<std::string>& lines, const MonthRecord& r) {
  lines.push_back(NumberLine(r.day));
  lines.push_back(NumberLine(r.time));
  lines.push_back(OneLine(r.text));
  lines.push_back(NumberLine(r.procedure));
  lines.push_back(NumberLine(r.status));
  lines.push_back(NumberLine(r.visit));
  lines.push_back(OneLine(r.note));
}

void AppendNumberLine(std::string& out, int16_t n) {
  // As the shared number writer has it: a blank before a number not below zero, a blank and
  // the line end after it.
  char buf[12];
  char* p = buf;
  if (n >= 0) *p++ = ' ';
  p = std::to_chars(p, buf + sizeof buf, n).ptr;
  *p++ = ' ';
  *p++ = '\r';
  *p++ = '\n';
  out.append(buf, static_cast<size_t>(p - buf));
}

namespace {
void AppendOneLine(std::string& out, const std::string& text) {
  const size_t from = out.size();
  out += text;
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  out += "\r\n";
}
}  // namespace

void AppendRecordBytes(std::string& out, const MonthRecord& r) {
  AppendNumberLine(out, r.day);
  AppendNumberLine(out, r.time);
  AppendOneLine(out, r.text);
  AppendNumberLine(out, r.procedure);
  AppendNumberLine(out, r.status);
  AppendNumberLine(out, r.visit);
  AppendOneLine(out, r.note);
}

namespace {
thread_local MonthBuffers sharedBuffers;
}  // namespace

MonthBuffersLease::MonthBuffersLease() : held_(sharedBuffers.busy ? &own_ : &sharedBuffers) { held_->busy = true; }

MonthBuffersLease::~MonthBuffersLease() { held_->busy = false; }

int16_t MonthFileReader::ReadNumber() {
  if (pos_ >= Count()) return 0;
  // The plain lines the program writes are read digit by digit, any other by the shared reader.
  return MonthNumber(LineAt(pos_++));
}

void MonthFileReader::ReadText(std::string& into) {
  if (pos_ >= Count()) {
    into.clear();
    return;
  }
  into.assign(LineAt(pos_++));
}

bool MonthFileReader::Next(MonthRecord& r) {
  if (pos_ >= Count()) return false;
  r.day = ReadNumber();
  while (r.day == kMonthFileHeader) {
    if (pos_ >= Count()) return false;
    r.day = ReadNumber();
  }
  r.time = ReadNumber();
  ReadText(r.text);
  // The entry loses its trailing blanks.
  size_t keep = r.text.size();
  while (keep > 0 && r.text[keep - 1] == ' ') --keep;
  r.text.resize(keep);
  r.procedure = ReadNumber();
  r.status = ReadNumber();
  r.visit = ReadNumber();
  ReadText(r.note);
  return true;
}

}  // namespace calendar_data
