// Files whose names come from the simulator: the aircraft's folder (the
// flight-model path, 0x3C00), the simulator's own folder (0x3E00, whose
// root holds the plan share) and the product family's network folder
// (0x5B00). Any program connected to the simulator can write those offsets,
// so such a name is opened only where the mount points put the simulator's
// folders, never by a name that leads elsewhere on this computer.
#pragma once

#include <string>
#include <string_view>

// Why such a name is not used, in the run log's words: it leads out of
// the simulator's folders, or it names a drive or share of the simulator's
// computer that no mount point (VELTRANE_MOUNTS) maps here.
inline constexpr std::string_view kOutsideSimulatorFolder = "outside the simulator folder";
inline constexpr std::string_view kNoMountPoint = "no mount point for the folder";

// The local (POSIX) path of a Windows name read from the simulator, or ""
// when it may not be opened. It may when it is
//   - absolute on the simulator's computer: "X:\..." or "\\server\...";
//     a relative name or a POSIX path would reach the station's own files;
//   - without steps back or aside: no component of dots alone (".", "..",
//     nor "..." or ".. ", which Windows reads as one of those), no "*" or
//     "?" (wildcards, "\\?\" device names);
//   - mapped by the mount points (plat::ResolvePath gives a path).
// Links inside a mapped folder are the station owner's and are followed.
std::string SimulatorFilePath(std::string_view name);
// The same for a name that must lie inside folder, a Windows folder name
// that passes the same test (the simulator's own, FsPath): the local path
// lies inside the folder's local path, as the mount points map the two.
// So a simulator that names its folder "\\PC\FS\" and its aircraft
// "C:\FS\..." is followed where both names are mapped to the same place.
// "" while folder is "" (not known yet).
std::string SimulatorFilePath(std::string_view name, std::string_view folder);
// Why SimulatorFilePath gives "" for the same arguments: kNoMountPoint for a
// sound name (absolute, no step back or aside) that no mount point maps,
// kOutsideSimulatorFolder for every other; "" when it gives a path.
std::string_view SimulatorFileRefusal(std::string_view name);
std::string_view SimulatorFileRefusal(std::string_view name, std::string_view folder);

// The name of a file in a folder named by the simulator: the folder, one
// separator (the one the folder's name uses, else "\"), the file's name.
// The simulator may name the folder with its trailing separator ("C:\NET\")
// or without it ("C:\NET"); the file lies inside it either way, never
// beside it ("C:\NETsession.bin").
std::string FileInFolder(std::string_view folder, std::string_view name);

// Why a folder the simulator names cannot be used here, in the run log's
// words: SimulatorFileRefusal's, else "no such folder" or "a file, not a
// folder" for what the mount points map it to; "" when it is a folder.
std::string SimulatorFolderRefusal(std::string_view name);

// The root of a path the simulator names: up to and including its first
// separator ("\" or "/") from the third character on: "C:\" of "C:\FS\",
// "C:/" of "C:/FS/", "\\PC\" of "\\PC\FS\" (the folder the simulator's
// computer shares its plans beside). "" when there is none.
std::string SimulatorRoot(std::string_view path);

// A simulator-named file or folder the instructor asked to open and that is
// not opened: "cannot open <name>: <why>" in the run log, and on the status
// line "OPEN FAILED, <WHY>: <name>", the form of a refused save.
void ShowNotOpened(std::string_view name, std::string_view why);
