#include "app/core/config_text.h"

#include "app/core/run_log.h"
#include "platform/files.h"

std::string TooLargeReason(int64_t bytes) {
  return std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxConfigFileBytes) +
         " of a configuration file";
}

bool ReadConfigBytes(const std::string& path, std::string& out) {
  int64_t size = 0;
  if (plat::ReadFileBytesUpTo(path, out, kMaxConfigFileBytes, &size)) return true;
  if (size > 0) WriteLogOnce(path + " not read: " + TooLargeReason(size));
  return false;
}

bool ReadConfigBytesWhy(const std::string& path, std::string& out, std::string& why) {
  int64_t size = 0;
  if (plat::ReadFileBytesUpTo(path, out, kMaxConfigFileBytes, &size)) return true;
  why = size > 0 ? TooLargeReason(size) : plat::LastFileError();
  return false;
}

bool LooksBinary(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x20 || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0x1A) continue;
    return true;
  }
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
