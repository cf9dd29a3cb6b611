// The 32-bit link library as a 32-bit program of a user loads it: x86\zq.dll
// beside this program, run by scripts/windows_tests.sh under 32-bit wine
// against the 64-bit stand-in flying its demo flight.
//
//   link32_client.exe EXPORTS_TXT [DLL]
//
// Every export of EXPORTS_TXT is found by name and by ordinal at the same
// address; then connect, two polls some time apart (live, moving values near
// the demo airport), a command and its read-back, disconnect. Every call
// goes through a probe that compares the stack pointer before the arguments
// are pushed with the one after the call returns: a standard-call export
// removes its own arguments, so the two are equal. Prints one line per
// failed check and "link32: N checks failed" last; exit code 0 when none.
#include <windows.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if !defined(__i386__)
#error "link32_client is the 32-bit client: build it with the i686 compiler"
#endif

// int32_t CallProbe(void* fn, const uint32_t* args, int32_t n, int32_t* espDelta):
// pushes args[n-1] .. args[0], calls fn, stores how far the stack pointer
// moved across the call in *espDelta (bytes; 0 when fn removed exactly its
// arguments, -4 per argument it left), puts the stack pointer back and
// returns fn's result. The caller-saved registers are the only ones fn may
// change.
extern "C" int32_t CallProbe(void* fn, const uint32_t* args, int32_t n, int32_t* espDelta);
asm(R"(
  .text
  .globl _CallProbe
_CallProbe:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  pushl %ebx
  movl 12(%ebp), %esi
  movl 16(%ebp), %ecx
  movl %esp, %edi
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  call *8(%ebp)
  movl %esp, %ecx
  subl %edi, %ecx
  movl 20(%ebp), %edx
  movl %ecx, (%edx)
  movl %edi, %esp
  popl %ebx
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

namespace {

int gFailed = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++gFailed;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

HMODULE gLib = nullptr;

// Calls the export `name` with the addresses `args`; a stack that moved is a
// failed check of its own.
int32_t Call(const char* name, std::vector<const void*> args) {
  void* fn = reinterpret_cast<void*>(GetProcAddress(gLib, name));
  if (!fn) {
    Check(false, std::string(name) + ": not exported");
    return -1;
  }
  std::vector<uint32_t> words;
  for (const void* a : args) words.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(a)));
  int32_t delta = 0;
  const int32_t result = CallProbe(fn, words.data(), static_cast<int32_t>(words.size()), &delta);
  Check(delta == 0, std::string(name) + ": the stack moved by " + std::to_string(delta) +
                        " bytes across the call (standard call removes its own arguments)");
  return result;
}

struct Poll {
  double v[13] = {};
  int32_t result = -1;
};
Poll ReadData() {
  Poll p;
  std::vector<const void*> args;
  for (double& d : p.v) args.push_back(&d);
  p.result = Call("fsReadData", args);
  return p;
}

// Name-to-ordinal rows of the export list: "name ordinal" lines.
void CheckNamesAndOrdinals(const char* listPath) {
  FILE* f = std::fopen(listPath, "r");
  Check(f != nullptr, std::string("cannot read ") + listPath);
  if (!f) return;
  char line[256];
  int rows = 0;
  while (std::fgets(line, sizeof line, f)) {
    char name[128];
    unsigned ordinal = 0;
    if (!std::isalpha(static_cast<unsigned char>(line[0])) && line[0] != '_') continue;
    if (std::sscanf(line, "%127s %u", name, &ordinal) != 2) continue;
    ++rows;
    FARPROC byName = GetProcAddress(gLib, name);
    FARPROC byOrdinal = GetProcAddress(gLib, MAKEINTRESOURCEA(ordinal));
    Check(byName != nullptr, std::string(name) + ": not found by name");
    Check(byName == byOrdinal,
          std::string(name) + ": ordinal " + std::to_string(ordinal) + " is another address");
  }
  std::fclose(f);
  Check(rows > 0, std::string("no exports listed in ") + listPath);
}

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path);
  return p.substr(0, p.find_last_of("\\/"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: link32_client EXPORTS_TXT [DLL]\n");
    return 2;
  }
  const std::string dll = argc > 2 ? argv[2] : OwnFolder() + "\\x86\\zq.dll";
  gLib = LoadLibraryA(dll.c_str());
  Check(gLib != nullptr, "cannot load " + dll + " (error " + std::to_string(GetLastError()) + ")");
  if (!gLib) {
    std::printf("link32: %d checks failed\n", gFailed);
    return 1;
  }
  CheckNamesAndOrdinals(argv[1]);

  // The probe itself: an argument more than the export takes is left on
  // the stack by it, and the probe must see those 4 bytes.
  if (void* which = reinterpret_cast<void*>(GetProcAddress(gLib, "whichFS"))) {
    int32_t unused = 0, delta = 0;
    const uint32_t extra[2] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&unused)),
                               static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&unused))};
    CallProbe(which, extra, 2, &delta);
    Check(delta == -4, "the stack probe saw " + std::to_string(delta) +
                           " bytes for an argument left on the stack, not -4");
  }

  const double connect = 1.0, disconnect = 0.0;
  Check(Call("fsInitialize", {&connect}) == 0, "fsInitialize(1): no connection to the stand-in");

  // Live values: the demo flight circles the airport at 51.4775 N 0.4614 W
  // within about 15 NM, and moves between two polls a second and a half apart.
  const Poll first = ReadData();
  Sleep(1500);
  const Poll second = ReadData();
  Check(first.result == 0 && second.result == 0, "fsReadData did not answer 0");
  Check(std::fabs(first.v[0] - 51.4775) < 0.5 && std::fabs(first.v[1] + 0.4614) < 0.5,
        "fsReadData: position " + std::to_string(first.v[0]) + ", " + std::to_string(first.v[1]) +
            " is not near the demo flight");
  Check(first.v[0] != second.v[0] || first.v[1] != second.v[1],
        "fsReadData: the position did not move between two polls");
  Check(first.v[6] > 50, "fsReadData: indicated airspeed " + std::to_string(first.v[6]) +
                             " kt is not that of a flying aircraft");

  // A command: the autopilot master on, queued and sent, then read back.
  const double on = 1.0;
  const int32_t master = 0x07BC;
  int32_t unused = 0, value = -1;
  Check(Call("setAPMaster", {&on}) == 0, "setAPMaster(1) was not queued");
  Check(Call("fsRequest", {&unused}) == 0, "fsRequest: the exchange failed");
  Check(Call("fsReadL", {&master, &value}) == 0, "fsReadL(0x07BC): the exchange failed");
  Check(value == 1, "autopilot master reads " + std::to_string(value) + " after setAPMaster(1)");

  Check(Call("fsInitialize", {&disconnect}) == 0, "fsInitialize(0): the disconnect failed");
  Check(ReadData().result == 44, "fsReadData after the disconnect does not answer 44 (not linked)");
  FreeLibrary(gLib);
  std::printf("link32: %d checks failed\n", gFailed);
  return gFailed == 0 ? 0 : 1;
}
