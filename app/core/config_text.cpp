#include "app/core/config_text.h"

#include "app/core/run_log.h"
#include "platform/files.h"

bool ReadConfigBytes(const std::string& path, std::string& out) {
  int64_t size = 0;
  if (plat::ReadFileBytesUpTo(path, out, kMaxConfigFileBytes, &size)) return true;
  if (size > 0)
    WriteLogOnce(path + " not read: " + std::to_string(size) + " bytes, more than the " +
                 std::to_string(kMaxConfigFileBytes) + " of a configuration file");
  return false;
}

bool ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  const std::string path = plat::ResolvePath(name);
  std::string bytes;
  if (path.empty() || !plat::IsRegularFile(path) || !ReadConfigBytes(path, bytes)) {
    return false;
  }
  lines = plat::SplitLines(bytes);
  return true;
}

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = plat::UpperCp1252(c);
  return out;
}

void SkippedLines::Note(size_t lineNumber, std::string_view why) {
  ++count_;
  if (count_ > kMaxSkipLines) return;
  WriteLog(file_ + " line " + std::to_string(lineNumber) + " skipped: " + std::string(why));
}

void SkippedLines::Finish() {
  if (count_ > kMaxSkipLines) {
    WriteLog(file_ + ": " + std::to_string(count_ - kMaxSkipLines) +
             " further lines skipped");
  }
  count_ = 0;
}

bool IsCommentLine(std::string_view line) {
  size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line[first] == '/';
}
