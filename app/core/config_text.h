// Reading the configuration text files (sysvar.txt and the files of
// .\configs\): whole file, then split into lines as the program's text files
// are read (CR LF, LF or CR ends a line; see plat::SplitLines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The most a configuration text file may hold (the settings files,
// sysvar.txt, the files of .\configs\, keyboard.txt, logo.txt,
// positions.txt, the route text): the shipped ones hold a few KB. A larger
// one is damaged or no text at all, and would stall the start and stay in
// memory at its size.
inline constexpr int64_t kMaxConfigFileBytes = 1 << 20;

// Reads a configuration file whole (path: a POSIX path). False, out empty,
// when it cannot be read: more than kMaxConfigFileBytes, no ordinary file (a
// named pipe, a device: refused at once, never waited on), no permission;
// that is said once in the run log, naming the file and why. A missing file
// is not said (the caller knows what it does without it).
bool ReadConfigBytes(const std::string& path, std::string& out);
// As ReadConfigBytes, but silent: on failure `why` says why in words
// ("2000000 bytes, more than the 1048576 of a configuration file",
// "permission denied"), for a caller that says in one line what it does
// without the file.
bool ReadConfigBytesWhy(const std::string& path, std::string& out, std::string& why);
// The reason a file of that many bytes is not read as a configuration file.
std::string TooLargeReason(int64_t bytes);

// A byte that no line of a text file holds: below 0x20 other than tab (CR
// and LF end lines), and DEL (0x7F). Windows-1252 letters and UTF-8
// sequences (0x80-0xFF) are text. A line holding one was damaged (a power
// loss, an editor for another kind of file) and is left out: a value cut
// by such a byte would be read as another value.
bool IsControlByte(unsigned char c);
bool HasControlBytes(std::string_view line);

// The lines of a text file's bytes as the line readers take them
// (plat::SplitLines), with the damaged lines left out: those holding a
// control byte, and a UTF-8 line cut inside its last letter (Utf8CutTail,
// text_case.h), which any case change would otherwise read as other
// letters. An end-of-file mark (0x1A) as the last byte, as old editors
// leave it, is no part of the text.
struct LeftOutLine {
  size_t number = 0;  // from 1
  std::string text;   // as read; a cut line without its cut bytes
  bool cutLetter = false;
};
struct TextFileLines {
  // A line left out is given as an empty line, so that the lines after it
  // keep their numbers (the run log names lines by number) and their places.
  std::vector<std::string> lines;
  std::vector<LeftOutLine> leftOut;
  // Plainly no text file: more of its lines hold control bytes than not
  // (a file saved as UTF-16 holds a NUL in every line, a binary file in
  // nearly every one). A text file with a few damaged lines is still text.
  bool notText = false;
};
TextFileLines SplitTextLines(std::string_view bytes);

// The one run-log line for the lines of a file that were left out, once per
// run for the same contents: "<file>: line 3 "A\x01B" left out (control
// bytes in it); the other lines are used" ("cut inside a letter" for a cut
// line). Nothing when none was.
void LogLinesLeftOut(const std::string& file, const TextFileLines& read, std::string_view bytes);

// How a left-out line is named in the run log: its text without NUL bytes,
// cut to a few dozen bytes, in quotes ("(NUL bytes)" when only NULs).
std::string LeftOutLineText(std::string_view line);

// The lines of the file of that (Windows-style) name, with the damaged ones
// left out (SplitTextLines) and named in the run log. False, with no lines,
// when it cannot be read, is too large (ReadConfigBytes) or is no text
// file; the last is said once in the run log, "<path> not read: not a text
// file", followed by "; " and `withoutIt` when given (what the program does
// without the file).
bool ReadTextLines(std::string_view name, std::vector<std::string>& lines,
                   std::string_view withoutIt = {});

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
