#include "calendar_data/month_file.h"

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

bool HasHandheldPrefix(const std::string& note) {
  return note.rfind("Procedure: ", 0) == 0 && base::InStr(note, base::Chr(233)) > 0;
}

std::string StoredNote(const std::string& note) {
  if (!HasHandheldPrefix(note)) return note;
  return base::Mid(note, base::InStr(note, base::Chr(233)) + 1);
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
  base::AppendStrNum(out, n);
  out += " \r\n";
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
  if (pos_ >= lines_.size()) return 0;
  return base::ToInt16(base::Val(lines_[pos_++]));
}

void MonthFileReader::ReadText(std::string& into) {
  if (pos_ >= lines_.size()) {
    into.clear();
    return;
  }
  into.assign(lines_[pos_++]);
}

bool MonthFileReader::Next(MonthRecord& r) {
  if (pos_ >= lines_.size()) return false;
  r.day = ReadNumber();
  while (r.day == kMonthFileHeader) {
    if (pos_ >= lines_.size()) return false;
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
