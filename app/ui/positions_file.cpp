// Index: the line format; the writer and the value command "SAVEPOS"; the
// reader.
#include "app/ui/positions_file.h"

#include <cctype>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/text_case.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kDegrees = "000.0000000000";
constexpr std::string_view kValue = "00000.0";

std::string PositionsPath() {
  return plat::ResolvePath(kPositionsFile);
}

// Lines ended by CR LF as written; a hand-edited file may end its lines
// with CR or LF alone.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    at = end + 1;
  }
  return lines;
}

// True when the field, after its leading blanks, begins with a number.
bool BeginsWithNumber(std::string_view f) {
  size_t i = f.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (f[i] == '+' || f[i] == '-') ++i;
  if (i < f.size() && f[i] == '.') ++i;
  return i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]));
}

// The position of one line with "#", or none when it gives no usable name
// and five numbers.
std::optional<PositionLine> ParseLine(std::string_view line) {
  const size_t hash = line.find('#');
  PositionLine p;
  p.name = std::string(line.substr(0, hash));
  if (!IsValidPositionName(p.name)) return std::nullopt;
  std::string_view rest = line.substr(hash + 1);
  if (rest.empty() || rest[0] != ',') return std::nullopt;
  rest.remove_prefix(1);
  double* values[] = {&p.lat, &p.lon, &p.alt, &p.hdg, &p.ias};
  for (double* v : values) {
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    if (!BeginsWithNumber(field)) return std::nullopt;
    *v = Val(field);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return p;
}

}  // namespace

std::string FormatPositionLine(const PositionLine& p) {
  std::string line = p.name;
  line += "#, ";
  line += FormatPattern(p.lat, kDegrees);
  line += ", ";
  line += FormatPattern(p.lon, kDegrees);
  line += ", ";
  line += FormatPattern(p.alt, kValue);
  line += ", ";
  line += FormatPattern(p.hdg, kValue);
  line += ", ";
  line += FormatPattern(p.ias, kValue);
  line += "\r\n";
  return line;
}

bool IsValidPositionName(std::string_view name) {
  return !name.empty() && name.find_first_of("#&") == std::string_view::npos;
}

bool AppendPositionLine(const PositionLine& p, std::string* why) {
  const std::string path = PositionsPath();
  std::string bytes, reason;
  if (plat::FileExists(path) && !ReadConfigBytesWhy(path, bytes, reason)) {
    if (why) *why = reason;
    return false;
  }
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
  bytes += FormatPositionLine(p);
  if (plat::WriteFileAtomic(path, bytes)) return true;
  if (why) *why = plat::LastFileError();
  return false;
}

bool SavePosition() {
  if (EntryText.empty()) return false;
  if (!IsValidPositionName(EntryText)) {
    // Such a name could not be read back as one name or one list option.
    WriteLog("position not saved, name holds # or &: " + EntryText);
    ShowStatus("INVALID NAME");
    return false;
  }
  // One poll just before the line is written, into the pair the main
  // cycle's poll uses (the aircraft's own while the map is panned). Its
  // status is not looked at: a failed poll leaves the last known values.
  ProgramCallbacks().PollAircraftNow();
  AcftAltCopy = AcftAlt;
  // The aircraft as read, never the map centre nor the placeholder of a
  // link that is down: with the link lost, where it was last read.
  double lat = 0, lon = 0;
  if (!AircraftAsRead(lat, lon)) {
    WriteLog("position not saved: no aircraft position read yet");
    ShowStatus("SAVE POSITION: NO SIMULATOR", kRefusalSeconds);
    return false;
  }
  PositionLine p{EntryText, lat, lon, AcftAlt, AcftHdg - AcftMagVar, AcftIAS};
  std::string why;
  if (!AppendPositionLine(p, &why)) {
    WriteLog("position not saved: " + std::string(kPositionsFile) + ": " + why +
             "; the file is left as it was");
    ShowNotSaved("POSITION NOT SAVED", why, kPositionsFile);
  }
  return false;
}

PositionsFileState ReadPositionsText(std::string& text) {
  text.clear();
  const std::string path = PositionsPath();
  if (!plat::FileExists(path)) return PositionsFileState::kMissing;
  std::string why;
  if (!ReadConfigBytesWhy(path, text, why)) {
    WriteLog(std::string(kPositionsFile) + " not read: " + why + "; no saved position is listed");
    // As a refused save says its file: what failed, why, the file, 5 s.
    ShowNotSaved("POSITIONS NOT READ", why, kPositionsFile);
    return PositionsFileState::kNotReadable;
  }
  return PositionsFileState::kRead;
}

std::vector<PositionLine> ReadPositions() {
  std::vector<PositionLine> out;
  std::string text;
  if (ReadPositionsText(text) != PositionsFileState::kRead) return out;
  int number = 0, skipped = 0, firstSkipped = 0;
  for (std::string_view line : Lines(text)) {
    ++number;
    if (line.find('#') == std::string_view::npos) continue;
    if (auto p = ParseLine(line)) {
      out.push_back(std::move(*p));
      continue;
    }
    if (skipped++ == 0) firstSkipped = number;
    WriteLog(std::string(kPositionsFile) + " line " + std::to_string(number) +
             " skipped: " + std::string(line));
  }
  if (skipped == 1) {
    ShowStatus("POSITIONS.TXT LINE " + std::to_string(firstSkipped) + " SKIPPED", 5);
  } else if (skipped > 1) {
    ShowStatus("POSITIONS.TXT: " + std::to_string(skipped) + " LINES SKIPPED", 5);
  }
  return out;
}

std::optional<PositionLine> FindSavedPosition(std::string_view name) {
  std::optional<PositionLine> found;
  for (PositionLine& p : ReadPositions())
    if (p.name == name) found = std::move(p);
  return found;
}
