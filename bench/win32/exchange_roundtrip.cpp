// The exchange round trip on the Windows transport (fsRequest through zq.dll
// against the in-process stand-in: atom, file mapping opened and served,
// reply) against a bare SendMessageTimeout round trip to a window of another
// thread that answers at once, in the same run. Google Benchmark is not
// available for the cross build, so this times a fixed number of rounds with
// the performance counter and prints both and their ratio.
//
//   wine64 bench_exchange_roundtrip.exe [rounds]   (the 64-bit loader;
//                                                /usr/lib/wine/wine64 on Debian)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "link/zq_exports.h"
#include "tests/support/standin_fixture.h"

namespace {

LRESULT CALLBACK Answer(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  static const UINT kMessage = RegisterWindowMessageA("FSASMLIB:IPC");
  if (msg == kMessage) return 1;
  return DefWindowProcA(w, msg, wp, lp);
}

double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return double(t.QuadPart) / double(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5000;
  const UINT message = RegisterWindowMessageA("FSASMLIB:IPC");

  // Bare: a window on its own thread that answers 1.
  std::promise<HWND> made;
  DWORD threadId = 0;
  std::thread server([&] {
    threadId = GetCurrentThreadId();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Answer;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VtBareRoundTrip";
    RegisterClassExA(&wc);
    made.set_value(CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                   nullptr, wc.hInstance, nullptr));
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  });
  HWND bare = made.get_future().get();
  double t0 = Now();
  for (int i = 0; i < rounds; ++i) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(bare, message, 0, 0, SMTO_BLOCK, 500, &r);
  }
  const double bareUs = (Now() - t0) * 1e6 / rounds;
  PostThreadMessageA(threadId, WM_QUIT, 0, 0);
  server.join();

  // The link's exchange against the stand-in.
  vt_test::StandinFixture sim(vt_test::StandinFixture::Options{"UIPCMAIN", "bench", true, false});
  vt_test::LinkLibrary zq;
  auto init = zq.fn<decltype(fsInitialize)>("fsInitialize");
  auto request = zq.fn<decltype(fsRequest)>("fsRequest");
  const double one = 1.0;
  if (init(&one) != 0) {
    std::fprintf(stderr, "no connection to the stand-in\n");
    return 1;
  }
  int32_t unused = 0;
  t0 = Now();
  for (int i = 0; i < rounds; ++i) request(&unused);
  const double linkUs = (Now() - t0) * 1e6 / rounds;

  std::printf("rounds %d\nbare SendMessageTimeout  %.1f us\nlink exchange (fsRequest) %.1f us\nratio %.2f\n",
              rounds, bareUs, linkUs, linkUs / bareUs);
  return 0;
}
