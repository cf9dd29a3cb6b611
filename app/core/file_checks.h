// The existence test that guards the program's file accesses, and the
// clearing of what an interrupted save left beside a file.
#pragma once

#include <cstdint>
#include <string_view>

// True for an existing, ordinary, non-empty file of that (Windows-style)
// name. False for an empty name, a name with "*" or "?", a folder, a hidden
// file (name starting with "."), an empty file, and whenever a step fails.
// A size query slower than 100 ms is noted in the run log as
// "time to access file <name> <ms>" (slow network folders, removable drives).
bool FileExists(std::string_view name);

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
