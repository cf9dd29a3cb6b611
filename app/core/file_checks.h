// The existence test that guards the program's file accesses, the
// clearing of what an interrupted save left beside a file, and the writes
// through the program's own scratch names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

// True for an existing, ordinary, non-empty file of that (Windows-style)
// name. False for an empty name, a name with "*" or "?", a folder, a hidden
// file (name starting with "."), an empty file, and whenever a step fails.
// A size query slower than 100 ms is noted in the run log as
// "time to access file <name> <ms>" (slow network folders, removable drives).
bool FileExists(std::string_view name);

// Why the file at path (a POSIX path) cannot be read, in the words of the
// run log: "missing" when nothing is there, else what opening it found ("a
// named pipe, not a file", "a device, not a file", "a folder, not a file",
// "permission denied"); "" when it opens as an ordinary file. Opened without
// waiting, as every reader opens (plat::InputFile): a pipe never holds it.
std::string ReadRefusal(const std::string& path);

// For a reader that goes on without its file: when the file of that
// (Windows-style) name is there but cannot be read as a file (ReadRefusal:
// a named pipe, a device, a folder, no permission), says so in the run log,
// "<path> not read: <why>", once per run for the same file and reason
// (readers run again at every rebuild). Nothing for a missing or empty file:
// the reader knows what it does without it.
void LogUnreadableFile(std::string_view name);

// Removes the temporary files that a save of the file of that
// (Windows-style) name left when the program was stopped in mid-write
// (plat::RemoveLeftTemporaries: ours only, never a running writer's), with
// one run-log line when there were any. Saves clear their own file's as
// they start; this is for the start, before a file is read.
void RemoveLeftTemporariesOf(std::string_view name);

// Removes what every save stopped in mid-write left in the folders the
// program saves into (the working folder, .\configs, .\data, .\reports,
// .\terrain): the temporary files of any file there that nobody holds
// (plat::RemoveLeftTemporariesIn), with one run-log line per file as
// RemoveLeftTemporariesOf says it. For the start, once the working folder
// is known to be the program's; each save clears its own folder as well.
void RemoveLeftTemporariesOfSaves();

// Tests of the slow-folder note: each size query then takes this long, by
// platform sleep (virtual time under the virtual clock). 0 turns it off.
void SetFileExistsDelayForTesting(uint32_t ms);

// Writes bytes at one of the program's own scratch names (the settings
// save's "o" + base name + ".ini", the failure pages' "<file>.building"): a
// file written only to be moved onto target afterwards, never written
// through a link (plat::WriteOwnFileAtomic). Every scratch name meets what
// stands there alike: what is not the program's to replace, no file of its
// own (a named pipe, a folder, a socket, a link, even one to a file) or a
// file the save cannot replace (an immutable file, another owner's in a
// sticky folder), is left as it is with one run-log line (once per run
// for the same name and reason), "<who><scratch>: <why>; left as it is,
// <target> is written without it", and kNameTaken is
// returned: the caller then writes target another safe way, as a whole-file
// save writes any file (plat::WriteFileAtomic: a fresh temporary beside it),
// and its work goes on. kFailed on any other failure (a full disk), nothing
// said, plat::LastFileError saying why.
plat::OwnWrite WriteScratchFile(const std::string& scratchPath, std::string_view bytes,
                                std::string_view scratchName, std::string_view targetName,
                                std::string_view who = {});
