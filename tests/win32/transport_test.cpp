// The link's Windows transport seen from outside: what reaches a server
// window of our own (the message, its atom, the block's bytes), the life of
// the atom and the file mapping, a block name taken already, and the export
// table of zq.dll as the program binds it.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/zq_exports.h"
#include "platform/ipc/protocol.h"
#include "tests/support/standin_fixture.h"

namespace {

using vt_test::LinkLibrary;

const double kConnect = 1.0, kDisconnect = 0.0;

std::string Name(uint32_t instance) {
  return plat::ipc::BlockName(uint32_t(GetCurrentProcessId()), instance);
}

bool AtomExists(const std::string& name) { return GlobalFindAtomA(name.c_str()) != 0; }

bool MappingExists(const std::string& name) {
  HANDLE m = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (m) CloseHandle(m);
  return m != nullptr;
}

// A server window of class "UIPCMAIN" that is not the stand-in: it keeps
// what one exchange brought (message parameters, the atom's name, the
// block's bytes up to the end marker) and answers a read with 0xBEEF.
class RawServer {
 public:
  struct Seen {
    int messages = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string atomName;
    std::vector<uint8_t> bytes;
  };

  explicit RawServer(LRESULT reply = 1) : reply_(reply) {
    std::promise<void> ready;
    auto made = ready.get_future();
    thread_ = std::thread([this, &ready] { Run(&ready); });
    made.wait();
  }
  ~RawServer() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  Seen seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<RawServer*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (self && msg == self->message_) return self->Serve(wp, lp);
    return DefWindowProcA(w, msg, wp, lp);
  }
  LRESULT Serve(WPARAM wp, LPARAM lp) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++seen_.messages;
    seen_.wParam = wp;
    seen_.lParam = lp;
    char name[256] = {};
    UINT n = GlobalGetAtomNameA(ATOM(wp), name, sizeof name);
    seen_.atomName.assign(name, n);
    HANDLE m = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    auto* block = m ? static_cast<uint8_t*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
    if (block) {
      uint32_t pos = 0;
      for (;;) {  // our own client's records: trusted here, bounded all the same
        uint32_t id = plat::ipc::Get32(block + pos);
        if (id == 0 || pos > 60000) break;
        uint32_t size = plat::ipc::Get32(block + pos + 8);
        if (id == 1 && size == 2) block[pos + 16] = 0xEF, block[pos + 17] = 0xBE;
        pos += (id == 1 ? 16 : 12) + size;
      }
      seen_.bytes.assign(block, block + pos + 4);
      UnmapViewOfFile(block);
    }
    if (m) CloseHandle(m);
    return reply_;
  }
  void Run(std::promise<void>* ready) {
    threadId_ = GetCurrentThreadId();
    message_ = RegisterWindowMessageA("FSASMLIB:IPC");
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "UIPCMAIN";
    RegisterClassExA(&wc);  // may exist already in this process: the same procedure
    HWND w = CreateWindowExA(0, "UIPCMAIN", "Raw server", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                             nullptr, wc.hInstance, nullptr);
    // The class may be the stand-in's, registered first: our procedure anyway.
    SetWindowLongPtrA(w, GWLP_USERDATA, LONG_PTR(this));
    SetWindowLongPtrA(w, GWLP_WNDPROC, LONG_PTR(&Proc));
    ready->set_value();
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    DestroyWindow(w);
  }

  LRESULT reply_;
  std::thread thread_;
  DWORD threadId_ = 0;
  UINT message_ = 0;
  std::mutex mutex_;
  Seen seen_;
};

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  return out;
}

TEST(WindowsTransport, ExchangeSendsTheAtomOfTheNamedBlockByteForByte) {
  RawServer server;
  LinkLibrary zq;
  auto init = zq.fn<decltype(fsInitialize)>("fsInitialize");
  auto writeL = zq.fn<decltype(fsWriteL)>("fsWriteL");
  auto request = zq.fn<decltype(fsRequest)>("fsRequest");
  ASSERT_EQ(init(&kConnect), 0);
  const int32_t offset = 0x0BC0, value = 0x11223344;
  int32_t unused = 0;
  ASSERT_EQ(writeL(&offset, &value), 0);
  ASSERT_EQ(request(&unused), 0);

  RawServer::Seen s = server.seen();
  EXPECT_EQ(s.messages, 1);
  EXPECT_EQ(s.atomName, Name(0));
  EXPECT_EQ(WPARAM(GlobalFindAtomA(Name(0).c_str())), s.wParam);
  EXPECT_EQ(s.lParam, 0);
  // The queued write, then the request's read of 0x02C8 (its destination is
  // the library's own slot number), then the end marker.
  std::vector<uint8_t> want = Words({2, 0x0BC0, 4, 0x11223344, 1, 0x02C8, 2});
  ASSERT_EQ(s.bytes.size(), want.size() + 4 + 2 + 4);
  EXPECT_EQ(std::vector<uint8_t>(s.bytes.begin(), s.bytes.begin() + long(want.size())), want);
  EXPECT_EQ(s.bytes[want.size() + 4], 0xEF);  // the answer as the server left it
  EXPECT_EQ(s.bytes[want.size() + 5], 0xBE);
  EXPECT_EQ(std::vector<uint8_t>(s.bytes.end() - 4, s.bytes.end()), Words({0}));
}

TEST(WindowsTransport, ReplyOtherThanOneFailsTheExchange) {
  RawServer server(/*reply=*/2);
  LinkLibrary zq;
  auto init = zq.fn<decltype(fsInitialize)>("fsInitialize");
  auto request = zq.fn<decltype(fsRequest)>("fsRequest");
  ASSERT_EQ(init(&kConnect), 0);
  int32_t unused = 0;
  EXPECT_EQ(request(&unused), 1);
  EXPECT_EQ(server.seen().messages, 1);
}

TEST(WindowsTransport, AtomAndMappingLiveExactlyAsLongAsTheConnection) {
  vt_test::StandinFixture sim;
  {
    LinkLibrary zq;
    auto init = zq.fn<decltype(fsInitialize)>("fsInitialize");
    ASSERT_EQ(init(&kConnect), 0);
    EXPECT_TRUE(AtomExists(Name(0)));
    EXPECT_TRUE(MappingExists(Name(0)));
    ASSERT_EQ(init(&kDisconnect), 0);
    EXPECT_FALSE(AtomExists(Name(0)));
    EXPECT_FALSE(MappingExists(Name(0)));
    ASSERT_EQ(init(&kConnect), 0);
    EXPECT_TRUE(AtomExists(Name(1)));
  }
  // Unloading the library while connected releases both.
  EXPECT_FALSE(AtomExists(Name(1)));
  EXPECT_FALSE(MappingExists(Name(1)));
}

TEST(WindowsTransport, BlockNameTakenAlreadyIsNotAConnection) {
  vt_test::StandinFixture sim;
  // Someone holds the name the first connection would take.
  HANDLE squatter =
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, Name(0).c_str());
  ASSERT_NE(squatter, nullptr);
  LinkLibrary zq;
  auto init = zq.fn<decltype(fsInitialize)>("fsInitialize");
  auto request = zq.fn<decltype(fsRequest)>("fsRequest");
  EXPECT_EQ(init(&kConnect), 1);
  EXPECT_FALSE(AtomExists(Name(0)));  // undone
  int32_t unused = 0;
  EXPECT_EQ(request(&unused), 2);  // not linked
  EXPECT_EQ(init(&kConnect), 0);   // the next number is free
  EXPECT_EQ(request(&unused), 0);
  EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{Name(1)});
  CloseHandle(squatter);
}

// Under the compatibility layer Unix paths are reached through drive Z:.
std::vector<std::pair<std::string, int>> ListedExports() {
  std::ifstream f(std::string("Z:") + VT_SOURCE_DIR + "/link/exports.txt");
  std::vector<std::pair<std::string, int>> out;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string name;
    int ordinal = 0;
    if ((in >> name >> ordinal) && name[0] != '#') out.push_back({name, ordinal});
  }
  return out;
}

TEST(WindowsExports, EveryNameAndItsOrdinalReachTheSameFunction) {
  auto listed = ListedExports();
  ASSERT_GT(listed.size(), 180u) << "link/exports.txt not read";
  HMODULE dll = LoadLibraryA("zq.dll");
  ASSERT_NE(dll, nullptr);
  for (const auto& [name, ordinal] : listed) {
    FARPROC byName = GetProcAddress(dll, name.c_str());
    EXPECT_NE(byName, nullptr) << name;
    EXPECT_EQ(byName, GetProcAddress(dll, MAKEINTRESOURCEA(ordinal))) << name << " @" << ordinal;
  }
  // Plain names only, never a decorated one.
  EXPECT_EQ(GetProcAddress(dll, "fsInitialize@4"), nullptr);
  EXPECT_EQ(GetProcAddress(dll, "_fsInitialize@4"), nullptr);
  // One entry point answers to the five names that do nothing.
  FARPROC page = GetProcAddress(dll, "setPage");
  for (const char* alias : {"fsAPAltSet", "fsAPHdgSet", "fsAPSpeedSet", "fsAPVSSet"})
    EXPECT_EQ(GetProcAddress(dll, alias), page) << alias;
  FreeLibrary(dll);
}

}  // namespace
