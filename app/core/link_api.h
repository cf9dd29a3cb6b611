// The link library's exports that the program calls, bound by name when the
// library is loaded at start-up.
//
// Every export takes the addresses of the caller's variables, each of the
// exact width the library reads or writes: Doubles (8 bytes), 32-bit and
// 16-bit integers, bytes and arrays of 32-bit integers; the result is a
// 32-bit status (0 done, 1 the exchange failed, 2 not linked; the poll also
// 33 and 44). LinkApi holds the raw function pointers; the functions of
// namespace zq below call them with typed references, so that a caller can
// never hand over a variable of the wrong width.
//
// An export that the loaded library does not provide stays unbound; calling
// it throws StepFailed, which the main cycle's step guard absorbs like any
// other failing call (the rest of the cycle goes on).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class SharedLibrary;
}

struct LinkApi {
  // Connection.
  int32_t (*fsInitialize)(double* command) = nullptr;
  // Why the link last failed, as a text of at most 127 bytes and a zero.
  int32_t (*fsLinkFailure)(char* text128) = nullptr;
  // Poll: the 13 PollResult Doubles.
  int32_t (*fsReadData)(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                        double* bank, double* ias, double* tas, double* vs, double* radAlt,
                        double* mach, double* throttle, double* magVar) = nullptr;
  // Raw offset access.
  int32_t (*fsRead256)(int32_t* offset, int32_t* fetchedOffset, int32_t* values64) = nullptr;
  int32_t (*fsReadKB)(int32_t* offset, int32_t* values256) = nullptr;
  int32_t (*fsReadB)(int32_t* offset, int16_t* value) = nullptr;
  int32_t (*fsReadD)(int32_t* offset, double* value) = nullptr;
  int32_t (*fsReadI)(int32_t* offset, int16_t* value) = nullptr;
  int32_t (*fsReadNetDir)(int16_t* request, int32_t* values32) = nullptr;
  int32_t (*fsRequest)(int32_t* unused) = nullptr;
  int32_t (*fsWriteB)(int32_t* offset, uint8_t* value) = nullptr;
  int32_t (*fsWriteD)(int32_t* offset, double* value) = nullptr;
  int32_t (*fsWriteF)(int32_t* offset, double* value) = nullptr;
  int32_t (*fsWriteI)(int32_t* offset, int16_t* value) = nullptr;
  int32_t (*fsWriteL)(int32_t* offset, int32_t* value) = nullptr;
  // Traffic slots.
  int32_t (*getTCAS)(int32_t* entryOffset, int32_t* id, double* lat, double* lon, double* alt,
                     int32_t* hdg, int32_t* speed, int32_t* vs) = nullptr;
  int32_t (*getTCASclose)(int32_t* entryOffset, int32_t* id, double* lat, double* lon, double* alt,
                          int32_t* hdg, int32_t* speed, int32_t* vs) = nullptr;
  int32_t (*getTCASHeader)(int32_t* count, int32_t* second) = nullptr;
  int32_t (*getTCASLabel)(char* text19) = nullptr;
  // Getters: flight, controls, attitude, extras.
  int32_t (*fsAnglesEx)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsAxis)(double*, double*, double*, double*, double*) = nullptr;
  int32_t (*fsCheck)(int32_t*, int32_t* inOut, int32_t*) = nullptr;
  int32_t (*fsControls)(double*, double*, double*, double*, double*, double*, double*, double*,
                        double*, double*, double*, double*) = nullptr;
  int32_t (*fsControlsIn)(double*, double*, double*, double*, double*, double*, double*, double*,
                          double*, double*, double*, double*) = nullptr;
  int32_t (*fsExtras)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsInterOthers)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsProgSet)(double* mask, double* slewPause, double* groundSpeed) = nullptr;
  int32_t (*fsTrimEx)(double*, double*, double*, double*) = nullptr;
  // Getters: engines and fuel.
  int32_t (*fsEngines)(double*, double*, double*, double*, double*, double*, double*, double*,
                       double*, double*, double*, double*, double*) = nullptr;
  int32_t (*fsEngines34)(double*, double*, double*, double*, double*, double*, double*,
                         double*) = nullptr;
  int32_t (*fsFuelEx)(double*, double*, double*, double*, double*, double*) = nullptr;
  // Getters: radios, navigation, ILS, weather.
  int32_t (*fsAdf2)(double*, double*) = nullptr;
  int32_t (*fsComXpdrEx)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsILS)(double*, double*, double*, double*, double*) = nullptr;
  int32_t (*fsILSEx)(double*, double*, double*, double*, double*, double*, double*) = nullptr;
  int32_t (*fsLoc2)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsNavIDs)(double*, double*, double*) = nullptr;
  // Outputs 3, 4, 11 and 12 are 32-bit integers, the others Doubles.
  int32_t (*fsNavs)(double*, double*, int32_t*, int32_t*, double*, double*, double*, double*,
                    double*, double*, int32_t*, int32_t*, double*, double*, double*, double*,
                    double*, double*) = nullptr;
  int32_t (*fsWind)(double* dir, double* speed) = nullptr;
  int32_t (*LayerTop)(double* top) = nullptr;
  // Getters: autopilot, panel, CDU.
  int32_t (*fsAutoPilotRead)(double*, double*, double*, double*, double*, double*, double*,
                             double*) = nullptr;
  int32_t (*fsCDUData)(int32_t*, int32_t*) = nullptr;
  int32_t (*fsCDUModes)(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*) = nullptr;
  int32_t (*fsMCPModes)(double*, double*, double*, double*, double*) = nullptr;
  int32_t (*fsStandAlone)(double*, double*, double*, double*) = nullptr;
  int32_t (*fsTickMenu)(double*, double*) = nullptr;
  int32_t (*zqKeyIn)(double*, double*, double*) = nullptr;
  int32_t (*zqVersions)(double*, double*, double*) = nullptr;
  // Commands and writers.
  int32_t (*setAPHdg)(double* heading) = nullptr;
  int32_t (*fsWriteLatLon)(double* lat, double* lon) = nullptr;
  int32_t (*fsWritePos)(double* lat, double* lon, double* alt, double* hdg, double* speed,
                        double* selector) = nullptr;
  // The product family's blocks and simulator values.
  int32_t (*getSimulator)(double*, double*, double*, double*, double*, double*) = nullptr;
  int32_t (*zqGetFix)(double*, double*, double*) = nullptr;
  int32_t (*zqInstData)(double*, double*, double*) = nullptr;
  int32_t (*zqSystemsData)(double*, double*, double*) = nullptr;
};

// The bound table (all null until a library is bound).
extern LinkApi Zq;

// Loads the link library "zq.dll" (libzq.so beside the executable) and binds
// every export of the table by name. False when the library itself cannot be
// loaded (*error says why); a library that lacks some exports still loads,
// MissingLinkExports() then names them.
bool LoadLinkLibrary(std::string* error);
// The same from a library file given by its full path (tests, benchmarks).
bool LoadLinkLibraryFrom(const std::string& path, std::string* error);
// Binds the table from an already loaded library; returns the names that the
// library does not export (empty when all are there).
std::vector<std::string> BindLinkApi(plat::SharedLibrary& library);
// Unbinds the table and unloads the library (shutdown, tests).
void UnloadLinkLibrary();
bool LinkLibraryLoaded();
const std::vector<std::string>& MissingLinkExports();
// Every export name of the table, in table order.
const std::vector<std::string>& LinkExportNames();

// Typed calls. Inputs are taken by value (the export reads a copy), outputs
// and in/out arguments by reference with their exact width. Each returns the
// export's status; an unbound export throws StepFailed.
namespace zq {

using Block64 = std::array<int32_t, 64>;  // 256 bytes
using Block32 = std::array<int32_t, 32>;  // 128 bytes
using BlockKB = std::array<int32_t, 256>;  // 1024 bytes
using Label19 = std::array<char, 19>;     // traffic call sign with its terminator

int32_t fsInitialize(double command);
// The library's reason for the last failure of the link ("time-out (500 ms)",
// "reply 0", "server gone", ...); "unknown" when it gives none.
std::string LinkFailureText();
int32_t fsReadData(double& lat, double& lon, double& alt, double& hdg, double& pitch, double& bank,
                   double& ias, double& tas, double& vs, double& radAlt, double& mach,
                   double& throttle, double& magVar);
int32_t fsRead256(int32_t offset, int32_t& fetchedOffset, Block64& values);
// An immediate read of the 1024 bytes at offset (one exchange, carrying
// every queued write ahead of it).
int32_t fsReadKB(int32_t offset, BlockKB& values);
int32_t fsReadB(int32_t offset, int16_t& value);
int32_t fsReadD(int32_t offset, double& value);
int32_t fsReadI(int32_t offset, int16_t& value);
int32_t fsReadNetDir(int16_t request, Block32& values);
int32_t fsRequest(int32_t unused);
int32_t fsWriteB(int32_t offset, uint8_t value);
int32_t fsWriteD(int32_t offset, double value);
int32_t fsWriteF(int32_t offset, double value);
int32_t fsWriteI(int32_t offset, int16_t value);
int32_t fsWriteL(int32_t offset, int32_t value);
int32_t getTCAS(int32_t entryOffset, int32_t& id, double& lat, double& lon, double& alt,
                int32_t& hdg, int32_t& speed, int32_t& vs);
int32_t getTCASclose(int32_t entryOffset, int32_t& id, double& lat, double& lon, double& alt,
                     int32_t& hdg, int32_t& speed, int32_t& vs);
int32_t getTCASHeader(int32_t& count, int32_t& second);
int32_t getTCASLabel(Label19& text);
int32_t fsAnglesEx(double& o1, double& o2, double& o3, double& o4);
int32_t fsAxis(double& o1, double& o2, double& o3, double& o4, double& o5);
int32_t fsCheck(int32_t& o1, int32_t& inOut2, int32_t& o3);
int32_t fsControls(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                   double& o7, double& o8, double& o9, double& o10, double& o11, double& o12);
int32_t fsControlsIn(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                     double& o7, double& o8, double& o9, double& o10, double& o11, double& o12);
int32_t fsExtras(double& o1, double& o2, double& o3, double& o4);
int32_t fsInterOthers(double& o1, double& o2, double& o3, double& o4);
int32_t fsProgSet(double mask, double& slewPause, double& groundSpeed);
int32_t fsTrimEx(double& o1, double& o2, double& o3, double& o4);
int32_t fsEngines(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                  double& o7, double& o8, double& o9, double& o10, double& o11, double& o12,
                  double& o13);
int32_t fsEngines34(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                    double& o7, double& o8);
int32_t fsFuelEx(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6);
int32_t fsAdf2(double& o1, double& o2);
int32_t fsComXpdrEx(double& o1, double& o2, double& o3, double& o4);
int32_t fsILS(double& o1, double& o2, double& o3, double& o4, double& o5);
int32_t fsILSEx(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6, double& o7);
int32_t fsLoc2(double& o1, double& o2, double& o3, double& o4);
int32_t fsNavIDs(double& o1, double& o2, double& o3);
// fsNavs: outputs 3, 4, 11 and 12 are 32-bit integers.
int32_t fsNavs(double& o1, double& o2, int32_t& o3, int32_t& o4, double& o5, double& o6, double& o7,
               double& o8, double& o9, double& o10, int32_t& o11, int32_t& o12, double& o13,
               double& o14, double& o15, double& o16, double& o17, double& o18);
int32_t fsWind(double& dir, double& speed);
int32_t LayerTop(double& top);
int32_t fsAutoPilotRead(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                        double& o7, double& o8);
int32_t fsCDUData(int32_t& o1, int32_t& o2);
int32_t fsCDUModes(int32_t& o1, int32_t& o2, int32_t& o3, int32_t& o4, int32_t& o5, int32_t& o6);
int32_t fsMCPModes(double& o1, double& o2, double& o3, double& o4, double& o5);
int32_t fsStandAlone(double& o1, double& o2, double& o3, double& o4);
int32_t fsTickMenu(double& o1, double& o2);
int32_t zqKeyIn(double& o1, double& o2, double& o3);
int32_t zqVersions(double& o1, double& o2, double& o3);
int32_t setAPHdg(double heading);
int32_t fsWriteLatLon(double lat, double lon);
int32_t fsWritePos(double lat, double lon, double alt, double hdg, double speed, double selector);
int32_t getSimulator(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6);
int32_t zqGetFix(double& lat, double& lon, double& alt);
int32_t zqInstData(double& o1, double& o2, double& o3);
int32_t zqSystemsData(double& o1, double& o2, double& o3);

}  // namespace zq
