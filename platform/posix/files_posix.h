// What the POSIX file backends share (not for the program: it uses
// platform/files.h). Index of the backend, one topic a file:
//   files_paths.cpp   ResolvePath, the tests on a name, removing a file,
//                     making a folder
//   files_open.cpp    the one checked open of every reader; ReadFileBytes,
//                     InputFile
//   files_mapped.cpp  MappedFile and its guard against a file cut short
//   files_save.cpp    the whole-file saves: WriteFileAtomic, CopyFileComplete
//   files_append.cpp  AppendFile
//   files_temp.cpp    the saves' temporary files: made, held, and swept when
//                     their writer was stopped
//   files_list.cpp    ListFiles, ListNonFiles
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace plat::files_posix {

// The folder of path ("." for a bare name, "/" for the root's entries).
std::string ParentOf(const std::string& path);
// The last component of path.
std::string BaseOf(const std::string& path);
// Writes all n bytes (a write the system takes in part goes on); false with
// errno set when one fails.
bool WriteAll(int fd, const char* p, size_t n);
// What a file refused for its kind is, for LastFileError.
const char* KindWords(mode_t mode);
// Opens path for reading without waiting: a named pipe with no writer
// would hold the open until one comes, a terminal would become ours.
int OpenToRead(const std::string& path);
// Opens path for reading and checks the open file: an ordinary file, or -1
// with the reason noted for LastFileError. The one open of every reader, so
// that none looks at a name and then opens what may since have replaced it.
int OpenChecked(const std::string& path, struct stat& st);
// A temporary file beside path, created exclusively. Its writer holds a
// lock on it until it is renamed (or removed): the lock goes with the
// process, so a temporary file nobody holds was left by a writer that was
// stopped, and RemoveLeftTemporaries may take it away.
int MakeTempBeside(const std::string& path, std::string& tempPath);

}  // namespace plat::files_posix
