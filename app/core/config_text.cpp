/*
 * Turns a configuration file into lines that loaders can use. ReadTextLines resolves the name,
 * reads the bytes under the size limit, has SplitTextLines blank out damaged lines, and then
 * either refuses the whole file or logs what was left out. SkippedLines serves the loaders
 * afterwards, for lines that they reject themselves.
 */
#include "app/core/config_text.h"

#include "app/core/run_log.h"
#include "app/core/text_case.h"
#include "platform/files.h"

std::string TooLargeReason(int64_t bytes) {
  return std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxConfigFileBytes) +
         " of a configuration file";
}

bool ReadConfigBytes(const std::string& path, std::string& out) {
  std::string why;
  if (ReadConfigBytesWhy(path, out, why)) return true;
  // A missing file is the caller's own case; any other is said.
  if (plat::FileExists(path)) WriteLogOnce(path + " not read: " + why);
  return false;
}

bool ReadConfigBytesWhy(const std::string& path, std::string& out, std::string& why) {
  int64_t size = 0;
  if (plat::ReadFileBytes(path, out, kMaxConfigFileBytes, &size)) return true;
  // A positive size is taken to mean that the limit was exceeded; otherwise the reason is the
  // platform's last file error, so no other file call may come in between.
  why = size > 0 ? TooLargeReason(size) : plat::LastFileError();
  return false;
}

bool IsControlByte(unsigned char c) {
  return (c < 0x20 && c != '\t') || c == 0x7F;
}

bool HasControlBytes(std::string_view line) {
  // The bytes are taken as unsigned: as signed char, letters from 0x80 up would be negative and
  // pass for control bytes.
  for (unsigned char c : line)
    if (IsControlByte(c)) return true;
  return false;
}

TextFileLines SplitTextLines(std::string_view bytes) {
  // Removed before the split, since 0x1A is itself a control byte and would cost the file its last
  // line.
  if (!bytes.empty() && bytes.back() == 0x1A) bytes.remove_suffix(1);
  TextFileLines read;
  read.lines = plat::SplitLines(bytes);
  size_t clean = 0;  // lines with text and no control byte
  for (size_t i = 0; i < read.lines.size(); ++i) {
    std::string& line = read.lines[i];
    const bool control = HasControlBytes(line);
    // A control byte takes precedence: such a line is not tested for a cut letter and is kept
    // whole for the log.
    const size_t cut = control ? 0 : Utf8CutTail(line);
    if (!control && cut == 0) {
      if (line.find_first_not_of(' ') != std::string::npos) ++clean;
      continue;
    }
    line.resize(line.size() - cut);
    read.leftOut.push_back({i + 1, std::move(line), cut != 0});
    // Emptied, not erased, so that index i + 1 stays the line number for the lines that follow.
    line.clear();
  }
  // Blank lines count on neither side, while cut lines count as left out. With 3 lines left out, 2
  // clean and 10 blank, 3 > 2 makes it no text file; at 2 against 2 it still is one.
  read.notText = read.leftOut.size() > clean;
  return read;
}

std::string LeftOutLineText(std::string_view line) {
  constexpr size_t kShown = 40;  // enough to find the line in an editor
  std::string text;
  // Only NULs are dropped here; other control bytes stay in the logged text.
  for (char c : line)
    if (c != '\0') text += c;
  if (text.empty()) return "(NUL bytes)";
  if (text.size() > kShown) return "\"" + text.substr(0, kShown) + "...\"";
  return "\"" + text + "\"";
}

void LogLinesLeftOut(const std::string& file, const TextFileLines& read, std::string_view bytes) {
  if (read.leftOut.empty()) return;
  constexpr size_t kNamed = 3;  // a longer list would say no more
  const bool one = read.leftOut.size() == 1;
  std::string words = one ? "line" : "lines";
  for (size_t i = 0; i < read.leftOut.size() && i < kNamed; ++i) {
    words += (i == 0 ? " " : ", ") + std::to_string(read.leftOut[i].number) + " " +
             LeftOutLineText(read.leftOut[i].text);
  }
  // With 5 lines left out, three are named and "and 2 more" follows.
  if (read.leftOut.size() > kNamed)
    words += " and " + std::to_string(read.leftOut.size() - kNamed) + " more";
  size_t cut = 0;
  // Counts the lines with a cut letter: none gives the control byte reason, all of them the cut
  // letter reason, and a mixture gives both.
  for (const LeftOutLine& l : read.leftOut) cut += l.cutLetter ? 1 : 0;
  const std::string controls = std::string("control bytes in ") + (one ? "it" : "them");
  const std::string why = cut == 0                       ? controls
                          : cut == read.leftOut.size() ? std::string("cut inside a letter")
                                                       : controls + ", or cut inside a letter";
  WriteLogOnce(file + ": " + words + " left out (" + why + "); the other lines are used", bytes);
}

bool ReadTextLines(std::string_view name, std::vector<std::string>& lines,
                   std::string_view withoutIt) {
  lines.clear();
  const std::string path = plat::ResolvePath(name);
  std::string bytes;
  // The tests run in this order so that only a regular file is opened. A missing file ends here
  // without a log line.
  if (path.empty() || !plat::IsRegularFile(path) || !ReadConfigBytes(path, bytes)) {
    return false;
  }
  TextFileLines read = SplitTextLines(bytes);
  if (read.notText) {
    WriteLogOnce(path + " not read: not a text file" +
                     (withoutIt.empty() ? std::string() : "; " + std::string(withoutIt)),
                 bytes);
    return false;
  }
  LogLinesLeftOut(path, read, bytes);
  // Handed over only after the text check, so a false return leaves the caller's list empty.
  lines = std::move(read.lines);
  return true;
}

void SkippedLines::Note(size_t lineNumber, std::string_view why) {
  // Counts past the limit too, because Finish works out the remainder from it: 25 notes give 20
  // lines and then "5 further lines skipped".
  ++count_;
  if (count_ > kMaxSkipLines) return;
  WriteLog(file_ + " line " + std::to_string(lineNumber) + " skipped: " + std::string(why));
}

void SkippedLines::Finish() {
  if (count_ > kMaxSkipLines) {
    WriteLog(file_ + ": " + std::to_string(count_ - kMaxSkipLines) +
             " further lines skipped");
  }
  // Starts the count afresh, so a second Finish writes nothing more.
  count_ = 0;
}

bool IsCommentLine(std::string_view line) {
  size_t first = line.find_first_not_of(' ');
  // An empty or all-blank line finds no first character and is not a comment; the npos test must
  // come before the indexing.
  return first != std::string_view::npos && line[first] == '/';
}
