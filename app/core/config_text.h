// Reading the configuration text files (sysvar.txt and the files of
// .\configs\): whole file, then split into lines as the program's text files
// are read (CR LF, LF or CR ends a line; see plat::SplitLines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most a configuration text file may hold (the settings files,
// sysvar.txt, the files of .\configs\, keyboard.txt, logo.txt,
// positions.txt, the route text): the shipped ones hold a few KB. A larger
// one is damaged or no text at all, and would stall the start and stay in
// memory at its size.
inline constexpr int64_t kMaxConfigFileBytes = 1 << 20;

// Reads a configuration file whole (path: a POSIX path). False, out empty,
// when it cannot be read or holds more than kMaxConfigFileBytes; the latter
// is said once in the run log, naming the file and its size.
bool ReadConfigBytes(const std::string& path, std::string& out);
// As ReadConfigBytes, but silent: on failure `why` says why in words
// ("2000000 bytes, more than the 1048576 of a configuration file",
// "permission denied"), for a caller that says in one line what it does
// without the file.
bool ReadConfigBytesWhy(const std::string& path, std::string& out, std::string& why);
// The reason a file of that many bytes is not read as a configuration file.
std::string TooLargeReason(int64_t bytes);

// True when the text cannot be a text file: it holds a control character
// other than tab, line ends, form feed and the end-of-file mark (0x1A) that
// old editors leave. Windows-1252 letters (0x80-0xFF) are text.
bool LooksBinary(std::string_view text);

// The lines of the file of that (Windows-style) name. False, with no lines,
// when it cannot be read or is too large (ReadConfigBytes).
bool ReadTextLines(std::string_view name, std::vector<std::string>& lines);

// Upper case of a Windows-1252 text, accented letters included.
std::string UpperText(std::string_view text);

// Run-log lines for the lines of one file that a loader skips:
// "<file> line <n> skipped: <why>". A damaged or binary file could hold
// thousands of such lines, so after the first kMaxSkipLines of one file only
// a count follows, written by Finish().
class SkippedLines {
 public:
  static constexpr int kMaxSkipLines = 20;
  explicit SkippedLines(std::string file) : file_(std::move(file)) {}
  void Note(size_t lineNumber, std::string_view why);
  void Finish();
  int count() const { return count_; }

 private:
  std::string file_;
  int count_ = 0;
};

// True when the first character after leading blanks is "/" (a comment
// line of the configuration files); tabs are not skipped.
bool IsCommentLine(std::string_view line);
