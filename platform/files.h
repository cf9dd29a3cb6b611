// Files of the platform layer: the program's Windows-style names mapped to
// POSIX paths, and the few file operations the program needs, each safe
// against half-written files.
//
// Names come in two kinds:
//   - the program's own names, relative to the working folder, written the
//     Windows way (".\configs\fail.txt", "data\x.dat", "zqInst.apd"), or
//     absolute Windows names read from the simulator or the settings
//     ("C:\FS\Aircraft\a.cfg", "\\SERVER\SHARE\route.bin");
//   - POSIX paths (what ResolvePath returns, the executable's folder).
// ResolvePath turns the first kind into the second; every other function
// here takes a POSIX path and resolves nothing itself.
//
// On Windows the paths are the system's own, in its ANSI code page, with
// "/" as the separator; ResolvePath gives components their spelling on
// disk the same way, and an absolute name that no mount point maps is used
// as it is (it is reachable there). Temporary files are renamed over the
// old one with MoveFileEx (replace, write through).
#pragma once

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// One local mount point: names starting with windowsPrefix (compared without
// regard to case, "\" and "/" alike) are taken to lie under localFolder.
struct MountPoint {
  std::string windowsPrefix;  // e.g. "C:\FS\" or "\\SERVER\SHARE\"
  std::string localFolder;    // e.g. "/srv/fs"
};

// Replaces the mount points. Until this is called, they come from the
// environment variable VELTRANE_MOUNTS (ParseMountPoints's format).
void SetMountPoints(std::vector<MountPoint> mounts);
// Forgets the mount points set: they come from the environment again.
void ResetMountPoints();
// The mount points in use.
std::vector<MountPoint> MountPoints();
// "C:\FS\=/srv/fs;\\SERVER\SHARE\=/mnt/share": pairs separated by ";",
// prefix and folder by the first "=". Malformed pairs are left out.
std::vector<MountPoint> ParseMountPoints(std::string_view text);

// Maps a name to a POSIX path:
//   - "\" becomes "/", a leading "./" is dropped; relative names stay
//     relative to the working folder;
//   - every component that exists in some case is given the case it has on
//     disk (an exact match wins, else the first match in byte order);
//     components that exist in no case keep their spelling, so that new
//     files can be created under the given name;
//   - absolute Windows names (drive letter, "\\server", or a leading "\")
//     go through the mount points; an unmapped one gives "" (not used);
//   - a name that already starts with one "/" is taken as a POSIX path
//     ("//server/share" is a Windows share, as "\\server\share" is).
// An empty name gives "".
std::string ResolvePath(std::string_view name);

// True when path names an existing file or folder.
bool FileExists(const std::string& path);
// True when path names an existing ordinary file (not a folder).
bool IsRegularFile(const std::string& path);
// True when path names an existing folder.
bool IsFolder(const std::string& path);
// Size in bytes of an ordinary file; nullopt when it is missing or not one.
std::optional<int64_t> FileSize(const std::string& path);

// The most ReadFileBytes takes from one file for a caller that names no
// limit of its own: far above any file the program reads whole (its largest,
// a coastline shape file, holds a few MB; the navaid database is mapped),
// and low enough that a file that never ends cannot fill the memory.
inline constexpr int64_t kDefaultReadLimit = int64_t(256) << 20;

// Reads an ordinary file whole; false (out emptied) when it cannot be read,
// LastFileError saying why. The file is opened without waiting and looked at
// before a byte is read: a folder, a named pipe, a device or a socket is
// refused at once ("a named pipe, not a file"), so a pipe that no program
// writes into never stalls the caller and a device that never ends is never
// read. A file of more than maxBytes is refused too ("file too large"), as
// is one that reads on past maxBytes (a system file that gives no length, a
// file growing meanwhile): nothing is read past maxBytes + 1 bytes, and no
// caller gets a cut file. *tooLarge, when given, gets the length of a file
// refused so (its size on disk, or maxBytes + 1 when it gives none), and 0
// on any other outcome.
bool ReadFileBytes(const std::string& path, std::string& out, int64_t maxBytes = kDefaultReadLimit,
                   int64_t* tooLarge = nullptr);
// An ordinary file open for reading in pieces, for a reader that goes
// through a file too large to hold whole or reads a few bytes of it (terrain
// tiles, the navaid database, airport diagrams, the 3-D model, the variation
// grid). Opened as ReadFileBytes opens, without waiting, and looked at on the
// open file, never by its name beforehand: a path swapped for a named pipe
// between a check and the open cannot hold the reader, and a folder, a named
// pipe, a device or a socket is refused before a byte is read.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile() { Close(); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False, with nothing open, when path is missing or no ordinary file, or
  // cannot be opened; LastFileError says why ("no such file or directory",
  // "a folder, not a file", "a named pipe, not a file", "a device, not a file",
  // "permission denied").
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != -1; }
  // The file's length in bytes when it was opened.
  int64_t Size() const { return size_; }
  // Reads up to n bytes from the current place: the count read, 0 at the
  // end, -1 when the read failed (LastFileError says why).
  int64_t Read(void* buf, size_t n);
  // Moves the current place to offset bytes from the start.
  bool Seek(int64_t offset);

 private:
  intptr_t file_ = -1;  // POSIX descriptor or Windows handle
  int64_t size_ = 0;
};

// An InputFile as a stream buffer, for readers written against std::istream
// (std::istream in(&buf)): reads and seeks from the start.
class InputFileBuf : public std::streambuf {
 public:
  bool Open(const std::string& path) { return file_.Open(path); }
  const InputFile& file() const { return file_; }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override;

 private:
  InputFile file_;
  int64_t place_ = 0;  // file offset of the buffer's start
  char buf_[8192];     // as a standard file stream buffers: a few rows of a tile
};

// A whole ordinary file mapped read-only into memory, for a reader that
// decodes a large file (the navaid database: 30 MB) in one pass with no
// copy of it in the heap. The system reads the pages in as they are used
// (or as Prepare asks), and the pages a reader has done with count in the
// process's memory until it releases them.
//
// Another program may cut the file shorter while it is mapped: on POSIX the
// pages past the new end then read as zeros (where the system would stop
// the program), and the same holds for a page the disk fails to deliver.
// ReadableBytes() tells, once the reader is done, how much of data() came
// from the file; Windows refuses to cut a mapped file.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps path (a POSIX path). False, with nothing mapped, when it is
  // missing, not an ordinary file, or cannot be opened or mapped. An empty
  // file gives true with size() 0 (so does a system file that reports no
  // length, such as those under /proc: read those with ReadFileBytes).
  // Opened without waiting, as ReadFileBytes opens: a named pipe is refused.
  bool Open(const std::string& path);
  void Close();
  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }
  // The pages wholly inside [from, to) are about to be read: brought in with
  // one call, where the system can, instead of a fault every few pages.
  void Prepare(size_t from, size_t to) const;
  // The pages wholly before upTo are done with: taken out of the process's
  // memory (the file stays as it is), so that a reader going through a
  // large file never holds all of it; a later read brings them back.
  void Release(size_t upTo) const;
  // The bytes at the start of data() that the file still held at every
  // moment since Open: size() unless the file was cut (then at most its new
  // length) or a page could not be read (then the offset of that page).
  size_t ReadableBytes() const;

 private:
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  intptr_t file_ = -1;     // the open file: POSIX descriptor or Windows handle
  intptr_t mapping_ = -1;  // the backend's own: guard slot or mapping handle
};

// The file a whole-file save of path writes: path itself, or, when path is
// a symbolic link, the file at the end of its chain of links (a relative
// link read from its own folder; the file need not exist yet), so that a
// save keeps a link and writes the file it names, as an append does. ""
// for a chain that never ends (LastFileError says so).
std::string FileBehindLinks(const std::string& path);
// Replaces (or creates) the file with bytes: written to a temporary file in
// the same folder, flushed to disk, then renamed over the old one. On any
// failure the old file is left as it was and the temporary file removed.
// A link at path is followed (FileBehindLinks): the file it names is
// replaced so, in its own folder, and the link stays. A named pipe, a
// device, a socket or a folder at path, or behind a link there, is refused
// before anything is written (LastFileError: "a named pipe, not a file").
// Temporary files that earlier writes into the same folder left behind
// (their program was stopped in mid-write) are removed first
// (RemoveLeftTemporariesIn).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// Why path cannot be a file the program keeps for itself (a scratch file
// of a save, a private copy): "" when nothing stands there or an ordinary
// file does, itself and not through a link; else what stands there, in the
// words LastFileError uses ("a link, not a file" for a link to anything or
// to nothing, "a named pipe, not a file", "a folder, not a file", ...).
std::string OwnFileRefusal(const std::string& path);
// How a save of a file the program keeps for itself went.
enum class OwnWrite {
  kWritten,    // the file at the name holds the bytes
  kNameTaken,  // what stands at the name keeps it from the program; left as it is
  kFailed,     // anything else (no space, a folder that cannot be written); nothing changed
};
// Replaces (or creates) a file the program keeps for itself, as
// WriteFileAtomic does, but never through a link: only where nothing stands
// or an ordinary file does (OwnFileRefusal). The bytes only ever go into a
// new file made exclusively beside it, which is then renamed onto the name
// itself. kNameTaken when what stands there is not the program's to
// replace: a link (even one to nothing or into a missing folder), a named
// pipe, a device, a socket or a folder, or an ordinary file the rename
// cannot replace (an immutable file, another owner's in a sticky folder);
// it is left as it is, LastFileError saying what it is or why the rename
// failed ("operation not permitted"), and a save under another name of the
// folder may still succeed. kFailed on any other failure, LastFileError
// saying why.
OwnWrite WriteOwnFileAtomic(const std::string& path, std::string_view bytes);
// Removes a file the program keeps for itself: only an ordinary file
// standing at path itself. A link (even one to a file: that file is
// someone else's), a named pipe, a device, a socket or a folder is left as
// it is. True when it removed a file.
bool RemoveOwnFile(const std::string& path);
// Removes the temporary files beside path that a WriteFileAtomic or
// CopyFileComplete of path left when its program was stopped before the
// rename: only files named as those writers name their temporaries of path
// (never another file), and never one that a running writer still holds.
// When path is a link, those beside the file it names go as well. The
// number removed.
int RemoveLeftTemporaries(const std::string& path);
// As RemoveLeftTemporaries, for the temporary files of every file of the
// folder ("" the working folder): what any writer of this layer left there.
// The names of the files they were written for, one per temporary removed.
std::vector<std::string> RemoveLeftTemporariesIn(const std::string& folder);
// Why the last WriteFileAtomic, AppendFile or ReadFileBytes of this thread that failed
// did so, as the system words it, in lower case ("no space left on device",
// "permission denied", "file too large"), or for a file refused for its kind
// what it is ("a named pipe, not a file"); "reason unknown" when it gave none.
std::string LastFileError();
// Appends bytes at the end of the file, creating it when missing (logs).
// Never waits for what is no file: a named pipe (read by a program or
// not), a device, a socket or a folder at path, or behind a link there, is
// refused before a byte is written, LastFileError saying what it is; a
// failure, as the system words it, otherwise.
bool AppendFile(const std::string& path, std::string_view bytes);
// Creates the file path holding bytes, only where nothing stands (a file, a
// link, even a link to nothing, is left as it is and refused): a marker
// file that another program watches for. On a failed write the new file is
// removed again. False, LastFileError saying why, when not created whole.
bool CreateNewFile(const std::string& path, std::string_view bytes);
// Empties the ordinary file at path in place, for a log that starts
// afresh; a link is followed and the file it names is emptied, the link
// kept. A named pipe, a device, a socket or a folder at path, or behind a
// link there, is left as it is and refused without being opened,
// LastFileError saying what it is. True when path then names an empty
// file, or nothing (nothing is created).
bool EmptyFile(const std::string& path);
// Copies src to dst through a temporary file and a rename; true only when
// the whole file arrived (sizes checked), so a caller may then delete src.
// dst is written as WriteFileAtomic writes path (a link followed, what is
// no file refused); LastFileError says why a copy failed.
bool CopyFileComplete(const std::string& src, const std::string& dst);
// A write past the process's file-size limit (ulimit -f) then fails as one
// onto a full disk does, and is handled so (the temporary file removed, the
// old file kept), instead of the system ending the process in mid-write.
// Called once at the start of a program that writes files.
void FailWritesPastFileSizeLimit();
// Removes an ordinary file, or a link to one (the link: the file it names
// stays). Anything else at path (a folder, a named pipe, a device, a
// socket, a link to one of those or to nothing) is left as it is. True when
// path names nothing afterwards.
bool RemoveFile(const std::string& path);
// Creates one folder; true when it exists as a folder afterwards.
bool MakeDir(const std::string& path);
// Last modification time, nanoseconds since 1970-01-01 UTC; nullopt when
// the file is missing.
std::optional<int64_t> FileMTime(const std::string& path);

// Names (not paths) of the ordinary, non-hidden files of folder that match
// wildcard ("*" any run, "?" one character, case ignored), sorted without
// regard to case. An empty folder means the working folder.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view wildcard);
// Names of the entries of folder that match wildcard as ListFiles matches
// but are no ordinary file (folders, named pipes, devices, links to them),
// for a reader that says why it leaves them out.
std::vector<std::string> ListNonFiles(const std::string& folder, std::string_view wildcard);
// The wildcard test used by ListFiles.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Splits file text into lines the way the program's text files are read,
// whoever wrote them: CR LF, LF alone and CR alone each end a line; text
// after the last line end is the last line. "" gives no lines. (The program
// writes CR LF.)
std::vector<std::string> SplitLines(std::string_view text);

// Windows-1252 case mapping of one byte (letters with accents included).
char LowerCp1252(char c);
char UpperCp1252(char c);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace plat
