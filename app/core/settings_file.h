// The user-editable settings file `<base>.ini` (BaseName) in the working
// folder: read once at start-up, written once at exit by SaveIni.
//
// Reading ignores sections and order: each line is lower-cased (a UTF-8
// line as UTF-8 text, text_case.h), leading blanks removed, ";" lines
// skipped, key and value split at the first "=" and trimmed, and the key
// matched against the keys of settings_keys.h.
// Writing produces a fixed layout: title and build lines, six sections,
// "On"/"Off" flags, numbers with a leading blank, remark lines of 30
// blanks and "/ ". Lines end in CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Build number of this release, written into the build line and FirstRun.
inline constexpr int kProgramBuild = 154;

// What SaveIni needs to know of the window and the logo at exit.
struct IniExitFacts {
  bool logoDone = false;  // LogoDone: nothing is written before the logo phase ends
  int32_t windowTop = 0;  // the window's edges now, twips
  int32_t windowLeft = 0;
  bool windowMaximised = false;
};

// "On" for a non-zero value, "Off" for zero.
std::string SaveValue(double value);
inline std::string SaveValue(bool value) {
  return value ? "On" : "Off";
}

// Appends the remark as one or more lines of 30 blanks, "/ " and a piece of
// at most about 30 characters (a piece may run one word over).
void IniRemark(std::string& out, std::string_view text);

// True for a page that is not kept as the first page of the next run (a part
// of "SCRATCHPADFLIGHT MODELSESSIONS", the empty name included).
bool PageNotKeptAtExit(std::string_view page);

// Applies the lines of a settings file to the settings variables.
void ReadIniText(std::string_view text);
// Reads `<base>.ini` when it exists. An unreadable file counts as missing
// (with a run-log line), and so does one that is no settings file: no key
// or section in it, or more damaged lines than good ones (another encoding,
// a binary file). A damaged file is read without its damaged lines, which
// one run-log line names: lines holding control bytes (NUL bytes where a
// power loss left its end or a stretch unwritten, others), and an unended
// last line whose value is not whole for its key (a flag other than On,
// Off, Yes, No; a number with text after it or none; a key without a
// value). False when nothing was read. Raises SettingsFileRead unless the
// file was there and could not be read. What a save stopped part-way left
// beside the file (its temporary files) is removed first.
bool ReadIniFile();
// Copies `<base>.bni` to `<base>.ini` when only the backup exists (by
// FileExists: an empty file counts as missing); true when it did.
bool RestoreIniFromBackup();

// The whole file as SaveIni writes it. LastScreen is written from
// CurrentPage, empty for a page not kept at exit.
std::string BuildIniText(const IniExitFacts& facts);
// Writes `<base>.ini` through the temporary file "o" + BaseName + ".ini",
// renamed over the old file once complete; the old file stays whole when
// any step fails. What is not the program's to replace at the temporary
// name (a named pipe, a folder, a link, a file that cannot be replaced) is
// left as it is, with one run-log line naming it, and the settings file is
// written without it (WriteScratchFile). Does nothing while facts.logoDone
// is false. Clears CurrentPage when it is not kept at exit. True when the
// new file is in place.
bool SaveIni(const IniExitFacts& facts);
