// Helpers the file backends share (not for the program: it uses
// platform/files.h). They hold no system calls.
#pragma once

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
// Sorts names without regard to case (Windows-1252), ties in byte order.
void SortNoCase(std::vector<std::string>& names);
// Keeps a system error number (errno) for LastFileError.
void NoteFileError(int error);

}  // namespace plat::files_detail
