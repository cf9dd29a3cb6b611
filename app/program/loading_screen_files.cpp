#include "app/program/loading_screen_files.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "platform/files.h"
#include "platform/library.h"

namespace {

const char* const kFlightModelLines[] = {
    "//entries for flight model menu",
    "Title",
    "sim",
    "atc_type",
    "atc_model",
    "thrust_scalar",
    "rated_N2_rpm",
    "static_thrust",
    "ThrustSpecificFuelConsumption",
    "toe_brakes_scale",
    "hydraulic_system_scalar",
    "cruise_lift_scalar",
    "parasite_drag_scalar",
    "induced_drag_scalar",
    "elevator_effectiveness",
    "aileron_effectiveness",
    "rudder_effectiveness",
    "pitch_stability",
    "roll_stability",
    "yaw_stability",
    "elevator_trim_effectiveness",
    "aileron_trim_effectiveness",
    "rudder_trim_effectiveness",
    "fuel_flow_scalar",
    "fuel_flow_gain",
};

std::string DataName(std::string_view name) {
  return ".\\data\\" + std::string(name);
}

// Gives dst the modification time of src, as a Windows file copy does; the
// refresh of the instructor database compares these dates.
void KeepFileDate(const std::string& src, const std::string& dst) {
  std::error_code ec;
  auto when = std::filesystem::last_write_time(src, ec);
  if (!ec) std::filesystem::last_write_time(dst, when, ec);
}

bool CopyKeepingDate(const std::string& src, const std::string& dst) {
  if (!plat::CopyFileComplete(src, dst)) return false;
  KeepFileDate(src, dst);
  return true;
}

// File date at the resolution the program compares (whole seconds).
std::optional<int64_t> DateSeconds(std::string_view name) {
  auto ns = plat::FileMTime(plat::ResolvePath(name));
  if (!ns) return std::nullopt;
  return *ns / 1000000000;
}

}  // namespace

std::string FlightModelFileText() {
  std::string text;
  for (const char* line : kFlightModelLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool CreateFlightModelFile() {
  const char* name = ".\\configs\\flightmodel.txt";
  if (FileExists(name)) return true;
  std::string path = plat::ResolvePath(name);
  // An empty file counts as missing and is filled; a missing .\configs is
  // left alone.
  if (!plat::IsFolder(plat::ResolvePath(".\\configs"))) return false;
  // What stands there and is no file (a folder, a named pipe, a device) is
  // left alone too, with a line: the flight-model menu then has no list.
  std::string why = ReadRefusal(path);
  if (why.empty() || why == "missing") {
    if (plat::WriteFileAtomic(path, FlightModelFileText())) return true;
    why = plat::LastFileError();
  }
  WriteLogOnce(path + " not written: " + why + "; left as it is");
  return false;
}

bool CopyIntoDataFolder(std::string_view name) {
  if (!FileExists(name)) return false;
  return CopyKeepingDate(plat::ResolvePath(name), plat::ResolvePath(DataName(name)));
}

bool RemoveWorkingCopy(std::string_view name) {
  std::string src = plat::ResolvePath(name);
  std::string dst = plat::ResolvePath(DataName(name));
  // Only a complete copy makes the working-folder file expendable.
  auto srcSize = plat::FileSize(src);
  auto dstSize = plat::FileSize(dst);
  if (!srcSize || !dstSize || *srcSize != *dstSize) return false;
  return plat::RemoveFile(src);
}

bool MoveIntoDataFolder(std::string_view name) {
  return CopyIntoDataFolder(name) && RemoveWorkingCopy(name);
}

int PrepareBaseDataFiles() {
  std::string dat = BaseName + ".dat";
  std::string apd = BaseName + ".apd";
  // The program's own folder is marked by its executable, named either way.
  bool ownFolder = FileExists(BaseName + ".exe") || FileExists(BaseName);
  if (ownFolder && !FileExists(DataName(dat))) plat::MakeDir(plat::ResolvePath(".\\data"));
  MoveIntoDataFolder(dat);
  MoveIntoDataFolder(apd);
  return int(FileExists(DataName(dat))) + int(FileExists(DataName(apd)));
}

std::string MissingFilesMessage(bool forWindows) {
  // Says where the files belong and how to start in the right folder: a
  // newcomer most often starts the program from the wrong one. On Linux the
  // source tree's demo prepares the folder; the Windows package is that
  // folder already.
  std::error_code ec;
  const std::string here = std::filesystem::current_path(ec).string();
  const std::string how =
      forWindows ? "Start " + plat::ExeName() +
                       " from the package's folder, which holds the folder data: double-click "
                       "it there, or change to that folder before you start it."
                 : std::string("From the source tree, run ./run.sh once, then start the program "
                               "from ./work.");
  // A file that is there but empty, or that is no file at all (a named
  // pipe, a folder), is named as such: "missing" would send the user
  // looking for a file that is in its place. Each is said once in the run
  // log too, with the reason.
  std::string empty, refused;
  for (const std::string& name : {BaseName + ".dat", BaseName + ".apd"}) {
    const std::string path = plat::ResolvePath(DataName(name));
    const std::string why = ReadRefusal(path);
    const auto size = plat::FileSize(path);
    if (why.empty() && size && *size == 0) {
      empty += (empty.empty() ? "" : " and ") + std::string("data/") + name;
    } else if (!why.empty() && why != "missing") {
      WriteLogOnce(path + " not read: " + why);
      refused += "data/" + name + " cannot be read (" + why + "); ";
    }
  }
  const std::string head =
      refused + (empty.empty() ? (refused.empty() ? "Some files are missing: " : "")
                               : empty + (empty.find(" and ") == std::string::npos
                                              ? " is empty (0 bytes): "
                                              : " are empty (0 bytes): "));
  return head + BaseName + ".dat and " + BaseName +
         ".apd belong in the folder data under the working folder " + here + "." + "\r\n" + how;
}

std::string ProgramTitle() {
  return BaseName.empty() ? "Veltrane" : BaseName;
}

std::string ExeDateLogLine() {
  // The instructor edition's executable, named either way.
  const char* exe = FileExists("zqinst.exe") ? "zqinst.exe" : "zqinst";
  if (!FileExists(exe)) return "";
  auto ns = plat::FileMTime(plat::ResolvePath(exe));
  if (!ns) return "";
  std::time_t tt = static_cast<std::time_t>(*ns / 1000000000);
  const std::tm* tm = std::localtime(&tt);
  if (!tm) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", tm->tm_mday, tm->tm_mon + 1,
                tm->tm_year + 1900, tm->tm_hour, tm->tm_min, tm->tm_sec);
  return std::string("exe date ") + text;
}

bool DataFolderHasWorldShapes() {
  std::string folder = plat::ResolvePath(".\\data");
  return plat::IsFolder(folder) && !plat::ListFiles(folder, "*.wshp").empty();
}

bool RefreshInstructorDatabase() {
  const char* map = ".\\data\\veltrane.dat";
  const char* inst = ".\\data\\zqinst.dat";
  if (!FileExists(map) || !FileExists(inst)) return false;
  auto mapDate = DateSeconds(map);
  auto instDate = DateSeconds(inst);
  if (!mapDate || !instDate || *mapDate <= *instDate) return false;
  std::string src = plat::ResolvePath(map);
  std::string dst = plat::ResolvePath(inst);
  // Where names ignore case these are one file: nothing to copy.
  if (src == dst) return false;
  return CopyKeepingDate(src, dst);
}
