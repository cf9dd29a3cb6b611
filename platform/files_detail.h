// Helpers the file backends share (not for the program: it uses
// platform/files.h). They hold no system calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::files_detail {

bool IsSep(char c);
// A Windows name that does not lie in the working folder: "C:\...",
// "\\server\share\..." or "\..." (the current drive's root).
bool IsWindowsAbsolute(std::string_view name);
// The longest mount point whose Windows prefix starts name (whole
// components only). True with localBase (no trailing "/" beyond a bare
// root) and rest (name after the prefix); false when none matches.
bool MapThroughMounts(std::string_view name, std::string& localBase, std::string_view& rest);
// dir and name joined with "/" (none after a trailing separator or a bare
// drive "C:", which would name the drive's root instead of its current
// folder); name alone when dir is empty (the working folder).
std::string JoinPath(const std::string& dir, const std::string& name);
// The backend's lookup of one folder entry: the spelling the entry comp of
// folder dir ("" the working folder) has on disk, found without regard to
// case; none when it is missing.
using EntryLookup = std::optional<std::string> (*)(const std::string& dir, const std::string& comp);
// The walk that ends ResolvePath on every system: rest is split into
// components at "\" and "/" (empty ones and "." dropped), and each is
// looked up under base and the components before it and joined on with its
// spelling on disk; from the first one missing, the rest keep their own
// spelling (new files are made under the name given). ".." is never looked
// up. A rest ending in a separator gives a path ending in "/"; an empty
// result is ".".
std::string WalkComponents(std::string base, std::string_view rest, EntryLookup lookup);
// Sorts names without regard to case (Windows-1252), ties in byte order.
void SortNoCase(std::vector<std::string>& names);
// Keeps a system error number (errno) for LastFileError.
void NoteFileError(int error);
// Keeps the words LastFileError gives for a file refused for what it is
// ("a named pipe, not a file"); words must outlive the thread.
void NoteFileRefused(const char* words);

}  // namespace plat::files_detail
