// Client half of the link on Windows: the interface module's own transport.
// The server is a top-level window of class "UIPCMAIN" (or "FS98MAIN"); the
// request block is a file mapping on the paging file named
// "FSASMLIB:IPC:<process id>:<connection>" in upper-case hex, its name held
// in a global atom; one exchange is the registered message "FSASMLIB:IPC"
// sent to the server window with the atom as its first parameter, answered
// in place, the reply value 1 for success.
#include <windows.h>

#include <cstring>
#include <utility>

#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"

namespace plat::ipc {

namespace {
HWND AsWindow(void* w) { return static_cast<HWND>(w); }
}  // namespace

// ---- ServerLink ---------------------------------------------------------

ServerLink::~ServerLink() = default;

bool ServerLink::connected() const { return window_ != nullptr; }

ServerLink::ServerLink(ServerLink&& other) noexcept { *this = std::move(other); }

ServerLink& ServerLink::operator=(ServerLink&& other) noexcept {
  if (this != &other) {
    window_ = std::exchange(other.window_, nullptr);
    greeted_ = std::exchange(other.greeted_, false);
    title_ = std::move(other.title_);
    serverId_ = std::exchange(other.serverId_, 0);
    endpoint_ = std::move(other.endpoint_);
    error_ = std::move(other.error_);
  }
  return *this;
}

// No greeting travels on this transport: the server window's title stands
// for it. Kept so that both builds share one interface.
bool ParseGreeting(const uint8_t* buf, size_t n, std::string* title) {
  if (n > kMaxTitle) return false;
  title->assign(reinterpret_cast<const char*>(buf), n);
  return true;
}

ServerLink ConnectServer(const std::string& name, uint32_t /*greetingWaitMs*/) {
  ServerLink link;
  HWND w = FindWindowExA(nullptr, nullptr, name.c_str(), nullptr);
  if (!w) {
    link.error_ = "no server";
    return link;
  }
  char title[kMaxTitle + 1] = {};
  int n = GetWindowTextA(w, title, int(sizeof title));
  link.window_ = w;
  link.greeted_ = true;
  link.title_.assign(title, n > 0 ? size_t(n) : 0);
  // The window handle is the server's number; handles of windows fit 32 bits.
  link.serverId_ = uint32_t(reinterpret_cast<uintptr_t>(w));
  link.endpoint_ = name;
  return link;
}

ServerLink FindServer(uint32_t greetingWaitMs) {
  ServerLink link = ConnectServer(kPrimaryServer, greetingWaitMs);
  if (!link.connected()) link = ConnectServer(kFallbackServer, greetingWaitMs);
  return link;
}

// ---- FsIpcClient --------------------------------------------------------

FsIpcClient::~FsIpcClient() { Close(); }

bool FsIpcClient::Open(ServerLink server, uint32_t blockSize, uint32_t timeoutMs) {
  if (view_) return false;
  server_ = std::move(server);
  timeout_ = timeoutMs;
  instance_ = TakeInstanceId();
  if (!server_.greeted()) {  // no server window: nothing created
    failure_ = server_.error().empty() ? std::string("no server") : server_.error();
    server_ = ServerLink();
    return false;
  }
  message_ = RegisterWindowMessageA(kProtocolName);
  if (message_ == 0) {
    Close();
    return Fail("cannot register the message");
  }
  name_ = ipc::BlockName(uint32_t(GetCurrentProcessId()), instance_);
  atom_ = GlobalAddAtomA(name_.c_str());
  if (atom_ == 0) {
    Close();
    return Fail("cannot add the atom");
  }
  // The block must at least hold its end marker.
  if (blockSize < kEndMarkerBytes) {
    Close();
    return Fail("block too small");
  }
  // A mapping of that name that exists already belongs to someone else (or
  // to a connection not closed): it is never shared.
  HANDLE m = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, blockSize,
                                name_.c_str());
  const bool existed = m && GetLastError() == ERROR_ALREADY_EXISTS;
  mapping_ = m;
  if (!m || existed) {
    Close();
    return Fail(existed ? "block name in use" : "cannot create the block");
  }
  void* p = MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0);
  if (!p) {
    Close();
    return Fail("cannot map the block");
  }
  view_ = static_cast<uint8_t*>(p);
  size_ = blockSize;
  next_ = 0;
  records_.clear();
  return true;
}

void FsIpcClient::Close() {
  if (atom_) GlobalDeleteAtom(atom_);
  atom_ = 0;
  if (view_) UnmapViewOfFile(view_);
  view_ = nullptr;
  size_ = 0;
  if (mapping_) CloseHandle(mapping_);
  mapping_ = nullptr;
  server_ = ServerLink();
  message_ = 0;
  next_ = 0;
  records_.clear();
}

bool FsIpcClient::Process() {
  if (!view_) return Fail("not connected");
  Put32(view_ + next_, kRecordEnd);
  ++seq_;
  HWND w = AsWindow(server_.window_);
  DWORD_PTR result = 0;
  // Blocks this thread (no messages of ours are handled meanwhile) until the
  // server answered or the time-out ran out.
  LRESULT sent = w ? SendMessageTimeoutA(w, message_, WPARAM(atom_), 0, SMTO_BLOCK,
                                         timeout_, &result)
                   : 0;
  // A window that is gone was a server that ended: every later exchange
  // fails at once, and nothing it may have left in the block is taken.
  if (!w || !IsWindow(w)) return Fail("server gone");
  if (!sent) {
    failure_ = "time-out (" + std::to_string(timeout_) + " ms)";
    return false;
  }
  lastReply_ = uint32_t(result);
  if (!CopyAnswers()) return false;
  if (lastReply_ != 1) failure_ = "reply " + std::to_string(lastReply_);
  return lastReply_ == 1;
}

}  // namespace plat::ipc
