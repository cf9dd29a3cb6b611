/*
 * Fills the pointer table Zq from a loaded library by export name and gives callers typed
 * functions over it. Both load functions first unload what was there, then pass the result through
 * Finish, which binds the table and keeps the list of names not found. A call in namespace zq goes
 * through VT_CALL, which throws on a null pointer and otherwise hands the export's status back
 * unchanged. Table, library handle and missing list describe the same library and are reset
 * together, with no lock around them.
 */
#include "app/core/link_api.h"

#include <utility>

#include "app/core/step_guard.h"
#include "platform/library.h"

// One line per export: the table is bound and listed from this, so a name
// can not be bound under another member.
#define VT_LINK_EXPORTS(X)                                                                        \
  X(fsInitialize) X(fsLinkFailure)                                                                \
  X(fsReadData) X(fsRead256) X(fsReadKB) X(fsReadB) X(fsReadD) X(fsReadI) X(fsReadNetDir)         \
      X(fsRequest)                                                                                \
      X(fsWriteB) X(fsWriteD) X(fsWriteF) X(fsWriteI) X(fsWriteL) X(getTCAS) X(getTCASclose)      \
          X(getTCASHeader) X(getTCASLabel) X(fsAnglesEx) X(fsAxis) X(fsCheck) X(fsControls)       \
              X(fsControlsIn) X(fsExtras) X(fsInterOthers) X(fsProgSet) X(fsTrimEx) X(fsEngines)  \
                  X(fsEngines34) X(fsFuelEx) X(fsAdf2) X(fsComXpdrEx) X(fsILS) X(fsILSEx)         \
                      X(fsLoc2) X(fsNavIDs) X(fsNavs) X(fsWind) X(LayerTop) X(fsAutoPilotRead)    \
                          X(fsCDUData) X(fsCDUModes) X(fsMCPModes) X(fsStandAlone) X(fsTickMenu)  \
                              X(zqKeyIn) X(zqVersions) X(setAPHdg) X(fsWriteLatLon) X(fsWritePos) \
                                  X(getSimulator) X(zqGetFix) X(zqInstData) X(zqSystemsData)

// The pointers are good only as long as the library they came from stays loaded, so the table is
// cleared before that library goes.
LinkApi Zq;

namespace {

// Holds the library opened by the two load functions. A library given directly to BindLinkApi
// belongs to its caller: it is not stored here, and UnloadLinkLibrary does not unload it.
plat::SharedLibrary gLibrary;
// Set by Finish alone; a direct BindLinkApi returns its list and leaves this one as it was.
std::vector<std::string> gMissing;

// The export's address, or StepFailed naming the export that is not bound.
template <class Fn>
Fn Bound(Fn fn, const char* name) {
  // Checked at each call and not at binding, so a library that lacks one export still serves the
  // others.
  if (fn == nullptr) throw StepFailed(std::string("link export not bound: ") + name);
  return fn;
}

}  // namespace

// Member and error text come from the same token: VT_CALL(fsWind, &dir, &speed) becomes
// Bound(Zq.fsWind, "fsWind")(&dir, &speed). When Bound throws, the export has not run and the
// caller's outputs keep their old values. A nonzero status does not throw, so callers have to look
// at it.
#define VT_CALL(name, ...) Bound(Zq.name, #name)(__VA_ARGS__)

// The list is built on the first call and lives until the program ends, so the returned reference
// stays good and does not depend on a loaded library.
const std::vector<std::string>& LinkExportNames() {
#define VT_NAME(name) #name,
  static const std::vector<std::string> names = {VT_LINK_EXPORTS(VT_NAME)};
#undef VT_NAME
  return names;
}

// Works on any loaded library, not just gLibrary. A name listed in VT_LINK_EXPORTS without a
// LinkApi member does not compile, but a member left out of the list does: it stays null, its call
// throws, and the missing list does not name it.
std::vector<std::string> BindLinkApi(plat::SharedLibrary& library) {
  std::vector<std::string> missing;
  Zq = LinkApi{};
// The pointer type is taken from the LinkApi member while the lookup goes by name alone. The
// declaration there must therefore match the library's real signature; a wrong one binds without
// complaint.
#define VT_BIND(name)                                           \
  Zq.name = library.FunctionAs<decltype(LinkApi::name)>(#name); \
  if (Zq.name == nullptr) missing.emplace_back(#name);
  VT_LINK_EXPORTS(VT_BIND)
#undef VT_BIND
  return missing;
}

namespace {
// Common end of both load functions. error may be null and is left untouched on success. On
// failure the table and the missing list end up empty, so later calls throw instead of using old
// pointers.
bool Finish(bool loaded, std::string* error) {
  if (!loaded) {
    if (error) *error = gLibrary.Error();
    Zq = LinkApi{};
    gMissing.clear();
    return false;
  }
  // Missing exports do not make the load fail: the result is true even when this list has names in
  // it.
  gMissing = BindLinkApi(gLibrary);
  return true;
}
}  // namespace

// The old library is released before the new one is tried, so after a failed load nothing is
// bound, not even what worked before.
bool LoadLinkLibrary(std::string* error) {
  UnloadLinkLibrary();
  return Finish(gLibrary.Load("zq.dll"), error);
}

bool LoadLinkLibraryFrom(const std::string& path, std::string* error) {
  UnloadLinkLibrary();
  return Finish(gLibrary.LoadPath(path), error);
}

// The table is cleared before the library is unloaded; the other way round, Zq would for a moment
// point into code that is gone. Both load functions also run this when nothing has been loaded
// yet.
void UnloadLinkLibrary() {
  Zq = LinkApi{};
  gMissing.clear();
  gLibrary.Unload();
}

// Tells only that the library is open; exports may still be missing, and the link to the simulator
// is a separate matter.
bool LinkLibraryLoaded() {
  return gLibrary.loaded();
}

// Also empty when no library is loaded, so check LinkLibraryLoaded first. The reference is to the
// live list, which the next load or unload changes; copy it to keep it.
const std::vector<std::string>& MissingLinkExports() {
  return gMissing;
}

namespace zq {

// The address passed is that of this function's own copy, here and for the other by-value inputs.
// It is valid until the call returns, and whatever the export writes there does not reach the
// caller.
int32_t fsInitialize(double command) {
  return VT_CALL(fsInitialize, &command);
}

// Does not use VT_CALL, so it can be asked for a reason without throwing when the export is
// unbound. The status is ignored; an unbound export or an empty text both give "unknown".
std::string LinkFailureText() {
  // Zeroed so that an export that writes nothing leaves an empty text.
  char text[128] = {};
  if (Zq.fsLinkFailure) Zq.fsLinkFailure(text);
  // Ends the text inside the buffer even if all 128 bytes were filled.
  text[sizeof text - 1] = '\0';
  return text[0] ? std::string(text) : std::string("unknown");
}

// All thirteen are Doubles, so the compiler does not notice two swapped arguments; keep the order
// of the LinkApi member.
int32_t fsReadData(double& lat, double& lon, double& alt, double& hdg, double& pitch, double& bank,
                   double& ias, double& tas, double& vs, double& radAlt, double& mach,
                   double& throttle, double& magVar) {
  return VT_CALL(fsReadData, &lat, &lon, &alt, &hdg, &pitch, &bank, &ias, &tas, &vs, &radAlt, &mach,
                 &throttle, &magVar);
}

int32_t fsRead256(int32_t offset, int32_t& fetchedOffset, Block64& values) {
  return VT_CALL(fsRead256, &offset, &fetchedOffset, values.data());
}
int32_t fsReadKB(int32_t offset, BlockKB& values) {
  return VT_CALL(fsReadKB, &offset, values.data());
}
// The result is 16 bits wide, although fsWriteB takes a single byte.
int32_t fsReadB(int32_t offset, int16_t& value) {
  return VT_CALL(fsReadB, &offset, &value);
}
int32_t fsReadD(int32_t offset, double& value) {
  return VT_CALL(fsReadD, &offset, &value);
}
int32_t fsReadI(int32_t offset, int16_t& value) {
  return VT_CALL(fsReadI, &offset, &value);
}
int32_t fsReadNetDir(int16_t request, Block32& values) {
  return VT_CALL(fsReadNetDir, &request, values.data());
}
// The export's signature has one argument, so an address has to be passed even for a value called
// unused.
int32_t fsRequest(int32_t unused) {
  return VT_CALL(fsRequest, &unused);
}
// A wider integer is cut to its low byte on the way in: 300 arrives as 44.
int32_t fsWriteB(int32_t offset, uint8_t value) {
  return VT_CALL(fsWriteB, &offset, &value);
}
int32_t fsWriteD(int32_t offset, double value) {
  return VT_CALL(fsWriteD, &offset, &value);
}
// Takes an 8-byte Double just like fsWriteD; a float argument is widened before its address is
// taken.
int32_t fsWriteF(int32_t offset, double value) {
  return VT_CALL(fsWriteF, &offset, &value);
}
// Values outside the 16-bit range wrap: 40000 arrives as -25536.
int32_t fsWriteI(int32_t offset, int16_t value) {
  return VT_CALL(fsWriteI, &offset, &value);
}
int32_t fsWriteL(int32_t offset, int32_t value) {
  return VT_CALL(fsWriteL, &offset, &value);
}

int32_t getTCAS(int32_t entryOffset, int32_t& id, double& lat, double& lon, double& alt,
                int32_t& hdg, int32_t& speed, int32_t& vs) {
  return VT_CALL(getTCAS, &entryOffset, &id, &lat, &lon, &alt, &hdg, &speed, &vs);
}
int32_t getTCASclose(int32_t entryOffset, int32_t& id, double& lat, double& lon, double& alt,
                     int32_t& hdg, int32_t& speed, int32_t& vs) {
  return VT_CALL(getTCASclose, &entryOffset, &id, &lat, &lon, &alt, &hdg, &speed, &vs);
}
int32_t getTCASHeader(int32_t& count, int32_t& second) {
  return VT_CALL(getTCASHeader, &count, &second);
}
// The array type fixes the length at 19, so a call sign has at most 18 characters. The terminator
// is the export's; none is added here.
int32_t getTCASLabel(Label19& text) {
  return VT_CALL(getTCASLabel, text.data());
}

int32_t fsAnglesEx(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsAnglesEx, &o1, &o2, &o3, &o4);
}
int32_t fsAxis(double& o1, double& o2, double& o3, double& o4, double& o5) {
  return VT_CALL(fsAxis, &o1, &o2, &o3, &o4, &o5);
}
// inOut2 is read as well as written, so the caller must set it before the call.
int32_t fsCheck(int32_t& o1, int32_t& inOut2, int32_t& o3) {
  return VT_CALL(fsCheck, &o1, &inOut2, &o3);
}
int32_t fsControls(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                   double& o7, double& o8, double& o9, double& o10, double& o11, double& o12) {
  return VT_CALL(fsControls, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8, &o9, &o10, &o11, &o12);
}
int32_t fsControlsIn(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                     double& o7, double& o8, double& o9, double& o10, double& o11, double& o12) {
  return VT_CALL(fsControlsIn, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8, &o9, &o10, &o11, &o12);
}
int32_t fsExtras(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsExtras, &o1, &o2, &o3, &o4);
}
int32_t fsInterOthers(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsInterOthers, &o1, &o2, &o3, &o4);
}
int32_t fsProgSet(double mask, double& slewPause, double& groundSpeed) {
  return VT_CALL(fsProgSet, &mask, &slewPause, &groundSpeed);
}
int32_t fsTrimEx(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsTrimEx, &o1, &o2, &o3, &o4);
}
int32_t fsEngines(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                  double& o7, double& o8, double& o9, double& o10, double& o11, double& o12,
                  double& o13) {
  return VT_CALL(fsEngines, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8, &o9, &o10, &o11, &o12, &o13);
}
int32_t fsEngines34(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                    double& o7, double& o8) {
  return VT_CALL(fsEngines34, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8);
}
int32_t fsFuelEx(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6) {
  return VT_CALL(fsFuelEx, &o1, &o2, &o3, &o4, &o5, &o6);
}
int32_t fsAdf2(double& o1, double& o2) {
  return VT_CALL(fsAdf2, &o1, &o2);
}
int32_t fsComXpdrEx(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsComXpdrEx, &o1, &o2, &o3, &o4);
}
int32_t fsILS(double& o1, double& o2, double& o3, double& o4, double& o5) {
  return VT_CALL(fsILS, &o1, &o2, &o3, &o4, &o5);
}
int32_t fsILSEx(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                double& o7) {
  return VT_CALL(fsILSEx, &o1, &o2, &o3, &o4, &o5, &o6, &o7);
}
int32_t fsLoc2(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsLoc2, &o1, &o2, &o3, &o4);
}
int32_t fsNavIDs(double& o1, double& o2, double& o3) {
  return VT_CALL(fsNavIDs, &o1, &o2, &o3);
}
// The integer outputs sit between Doubles. An int32_t reference does not bind to a double
// variable, so a mix-up of the two widths fails to compile.
int32_t fsNavs(double& o1, double& o2, int32_t& o3, int32_t& o4, double& o5, double& o6, double& o7,
               double& o8, double& o9, double& o10, int32_t& o11, int32_t& o12, double& o13,
               double& o14, double& o15, double& o16, double& o17, double& o18) {
  return VT_CALL(fsNavs, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8, &o9, &o10, &o11, &o12, &o13, &o14,
                 &o15, &o16, &o17, &o18);
}
int32_t fsWind(double& dir, double& speed) {
  return VT_CALL(fsWind, &dir, &speed);
}
int32_t LayerTop(double& top) {
  return VT_CALL(LayerTop, &top);
}
int32_t fsAutoPilotRead(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6,
                        double& o7, double& o8) {
  return VT_CALL(fsAutoPilotRead, &o1, &o2, &o3, &o4, &o5, &o6, &o7, &o8);
}
int32_t fsCDUData(int32_t& o1, int32_t& o2) {
  return VT_CALL(fsCDUData, &o1, &o2);
}
int32_t fsCDUModes(int32_t& o1, int32_t& o2, int32_t& o3, int32_t& o4, int32_t& o5, int32_t& o6) {
  return VT_CALL(fsCDUModes, &o1, &o2, &o3, &o4, &o5, &o6);
}
int32_t fsMCPModes(double& o1, double& o2, double& o3, double& o4, double& o5) {
  return VT_CALL(fsMCPModes, &o1, &o2, &o3, &o4, &o5);
}
int32_t fsStandAlone(double& o1, double& o2, double& o3, double& o4) {
  return VT_CALL(fsStandAlone, &o1, &o2, &o3, &o4);
}
int32_t fsTickMenu(double& o1, double& o2) {
  return VT_CALL(fsTickMenu, &o1, &o2);
}
int32_t zqKeyIn(double& o1, double& o2, double& o3) {
  return VT_CALL(zqKeyIn, &o1, &o2, &o3);
}
int32_t zqVersions(double& o1, double& o2, double& o3) {
  return VT_CALL(zqVersions, &o1, &o2, &o3);
}
int32_t setAPHdg(double heading) {
  return VT_CALL(setAPHdg, &heading);
}
int32_t fsWriteLatLon(double lat, double lon) {
  return VT_CALL(fsWriteLatLon, &lat, &lon);
}
// All six are inputs; only the status comes back. Being all Doubles, they too depend on the
// argument order alone.
int32_t fsWritePos(double lat, double lon, double alt, double hdg, double speed, double selector) {
  return VT_CALL(fsWritePos, &lat, &lon, &alt, &hdg, &speed, &selector);
}
int32_t getSimulator(double& o1, double& o2, double& o3, double& o4, double& o5, double& o6) {
  return VT_CALL(getSimulator, &o1, &o2, &o3, &o4, &o5, &o6);
}
int32_t zqGetFix(double& lat, double& lon, double& alt) {
  return VT_CALL(zqGetFix, &lat, &lon, &alt);
}
int32_t zqInstData(double& o1, double& o2, double& o3) {
  return VT_CALL(zqInstData, &o1, &o2, &o3);
}
int32_t zqSystemsData(double& o1, double& o2, double& o3) {
  return VT_CALL(zqSystemsData, &o1, &o2, &o3);
}

}  // namespace zq
