#include "calendar_data/month_search.h"

#include <vector>

#include "frame/frame_state.h"
#include "frame/main_state.h"
#include "calendar_data/month_file.h"
#include "calendar_data/month_scan.h"
#include "calendar_data/calendar_prompts.h"
#include "calendar_data/calendar_time.h"
#include "frame/protocol.h"
#include "base/text.h"
#include "platform/files.h"

namespace calendar_data {

void SearchCalendarFile(frame::FrameState& fs, const frame::MainState& main, int16_t& month, int16_t& year,
                        std::string& found, std::string& text) {
  fs.ClearFileError();
  const std::string path = MonthFilePath(fs, month, year);
  MonthBuffersLease buffers;
  std::string& bytes = buffers->bytes;
  // A missing file fails to open (and a folder of that name to read): no check first.
  if (path.empty() || !platform::ReadFileBytes(path, bytes)) {
    fs.SetFileError(frame::FileErrorCode::kDeviceTimeout);
    return;
  }
  text = base::UCase(text);
  // Every entry text and note is a piece of one line of the file, so the places where the
  // file holds the search text are found first, in one pass over its bytes: a month that
  // holds it nowhere is done, and the walk over the records ends after the last place.
  std::vector<size_t>& places = buffers->places;
  places.clear();
  const size_t n = text.size();
  const std::string_view all(bytes);
  RecordWalker walker(all, buffers->lineEnds);
  walker.FindAll(text, places);
  if (n > 0 && places.empty()) return;
  // Whether the first place at or after the start of the line `v` lies wholly within it
  // (the places before it are passed for good).
  size_t next = 0;
  const auto holds = [&](std::string_view v) {
    if (v.size() < n) return false;
    const auto from = static_cast<size_t>(v.data() - bytes.data());
    while (next < places.size() && places[next] < from) ++next;
    return next < places.size() && places[next] + n <= from + v.size();
  };
  // The month's lines go in front of `found` in reverse file order: gathered first, then
  // put together once.
  std::vector<std::string>& lines = buffers->lines;
  size_t count = 0;
  const auto take = [&](std::string_view dayLine, std::string_view timeLine, std::string_view entry) {
    const int16_t time = MonthNumber(timeLine);
    if (time < 500 || time > 2300) return;
    int16_t slot = 0;
    const int16_t rowStart = calendar_data::FindTimeSlot(main.SlotStartTimes, main.SlotsPerDay, time, slot);
    if (count == lines.size()) lines.emplace_back();
    std::string& line = lines[count++];
    line = base::StrNum(month);
    line += '/';
    line += base::StrNumNoBlank(MonthNumber(dayLine));
    line += '/';
    line += base::StrNumNoBlank(year);
    line += ':';
    line += base::StrNumNoBlank(rowStart);
    line += " - ";
    line += entry;
    line += "\r\n";
  };
  if (n == 0) {
    LineIndex& index = buffers->lineIndex;
    index.Build(bytes);
    MonthRecordScanner scanner(index);
    for (MonthRecordView r; scanner.Next(r);) take(r.dayLine, r.timeLine, r.text);
  } else {
    // The records are walked over the line ends alone; only a record that a place falls in
    // before its end is cut into its lines, by the loader's rules (lines missing at the end
    // of the file read as empty).
    size_t dayStart = 0, recordEnd = 0;
    while (next < places.size() && walker.NextEndingAfter(places[next], dayStart, recordEnd)) {
      while (next < places.size() && places[next] < dayStart) ++next;
      if (next == places.size() || places[next] >= recordEnd) continue;
      std::string_view dayLine, timeLine, entry, skipped, note;
      size_t pos = dayStart;
      platform::NextLine(all, pos, dayLine);
      platform::NextLine(all, pos, timeLine);
      platform::NextLine(all, pos, entry);
      for (int k = 0; k < 3; ++k) platform::NextLine(all, pos, skipped);
      platform::NextLine(all, pos, note);
      while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
      if (holds(entry) || holds(note)) take(dayLine, timeLine, entry);
    }
  }
  if (count == 0) return;
  std::string joined;
  size_t size = found.size();
  for (size_t i = 0; i < count; ++i) size += lines[i].size();
  joined.reserve(size);
  for (size_t i = count; i-- > 0;) joined += lines[i];
  joined += found;
  found = std::move(joined);
}

}  // namespace calendar_data
