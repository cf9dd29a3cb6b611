// Server half of the link on Windows: what the interface module does. A
// hidden top-level window of the endpoint's class, titled with the title,
// answers the registered message "FSASMLIB:IPC": its first parameter is a
// global atom naming the client's file mapping, which is opened, served in
// place and closed again within the one message; the message's result is
// the reply.
//
// The window lives on a thread of this server's own, since a window answers
// only on the thread that made it and the stand-in's serving thread starts
// after Listen has returned: a client that looks for the window right after
// Listen must find it. The handler is therefore called on that window thread.
//
// A client is known by its block's name; the first exchange under a new name
// is its connection (OnConnect, then OnAttach). Holding a reply back (a
// stalled or late server) keeps the window procedure busy while it goes on
// pumping messages, until a further exchange arrives, the clients are
// dropped, the server stops, or kHoldLimitMs ran out; the client's own
// time-out has ended its wait long before, and the system drops a result
// that comes too late.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "platform/ipc/protocol.h"
#include "platform/ipc/server.h"

namespace plat::ipc {

namespace {
constexpr UINT kDropMessage = WM_APP + 1;   // drop every client: a new window
constexpr UINT kTitleMessage = WM_APP + 2;  // take the title again
constexpr DWORD kHoldLimitMs = 30000;
constexpr DWORD kHandlerWaitMs = 5000;      // an exchange before the first Step
constexpr char kBlockNamePrefix[] = "FSASMLIB:IPC:";

// Bytes the records and the end marker take, walked as the server will
// parse them; the whole view when no end marker lies inside it.
uint32_t UsedBytes(const uint8_t* block, uint32_t size) {
  uint64_t pos = 0;
  while (pos + kEndMarkerBytes <= size) {
    const uint32_t id = Get32(block + pos);
    if (id == kRecordEnd) return uint32_t(pos + kEndMarkerBytes);
    const uint32_t header = id == kRecordRead ? kReadHeaderBytes : id == kRecordWrite ? kWriteHeaderBytes : 0;
    if (header == 0 || pos + header > size) break;
    pos += uint64_t(header) + Get32(block + pos + 8);
  }
  return size;
}
}  // namespace

struct IpcServer::Window {
  IpcServer* owner = nullptr;
  std::string className;
  std::thread thread;
  std::atomic<HWND> hwnd{nullptr};
  DWORD threadId = 0;  // the window thread's
  UINT message = 0;
  HANDLE stop = nullptr;  // manual reset: the server is shutting down
  HANDLE wake = nullptr;  // auto reset: Wake
  std::mutex handlerMutex;
  std::condition_variable handlerSet;
  Handler* handler = nullptr;
  // Window thread only.
  std::map<std::string, uint32_t> clients;  // block name -> client number
  std::set<std::string> refused;
  uint32_t nextClient = 1;
  uint64_t exchanges = 0;
  uint64_t drops = 0;
  std::atomic<size_t> clientCount{0};

  bool Stopping() const { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }

  Handler* WaitHandler() {
    std::unique_lock<std::mutex> lock(handlerMutex);
    handlerSet.wait_for(lock, std::chrono::milliseconds(kHandlerWaitMs),
                        [&] { return handler != nullptr || Stopping(); });
    return handler;
  }

  HWND Create() {
    std::string title;
    {
      std::lock_guard<std::mutex> lock(owner->titleMutex_);
      title = owner->title_;
    }
    HWND w = CreateWindowExA(0, className.c_str(), title.c_str(), WS_OVERLAPPED, 0, 0, 0, 0,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The class may have been registered first by other code of this process
    // (a test's own server window): this window takes our procedure anyway.
    if (w) {
      SetWindowLongPtrA(w, GWLP_USERDATA, LONG_PTR(this));
      SetWindowLongPtrA(w, GWLP_WNDPROC, LONG_PTR(&Proc));
    }
    return w;
  }

  // Drops every client as a simulator that ends would: its window goes, and
  // a new one takes the class for whoever connects next.
  void DropNow() {
    HWND old = hwnd.exchange(nullptr);
    if (old) DestroyWindow(old);
    ++drops;
    Handler* h = handler;
    for (const auto& [name, id] : clients)
      if (h) h->OnDisconnect(id);
    clients.clear();
    refused.clear();
    clientCount = 0;
    if (!Stopping()) hwnd = Create();
  }

  // Keeps the window procedure from returning (so no reply goes out) while
  // messages go on being handled, until something ends the hold.
  void Hold() {
    const uint64_t exchangesBefore = exchanges, dropsBefore = drops;
    const DWORD start = GetTickCount();
    while (exchanges == exchangesBefore && drops == dropsBefore && !Stopping() &&
           GetTickCount() - start < kHoldLimitMs) {
      MsgWaitForMultipleObjects(1, &stop, FALSE, 50, QS_ALLINPUT);
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
          PostQuitMessage(int(m.wParam));  // for the outer loop
          return;
        }
        DispatchMessageA(&m);
      }
    }
  }

  LRESULT Serve(ATOM atom) {
    Handler* h = WaitHandler();
    if (!h) return 0;
    char name[256] = {};
    UINT n = GlobalGetAtomNameA(atom, name, sizeof name);
    if (n == 0 || std::strncmp(name, kBlockNamePrefix, sizeof kBlockNamePrefix - 1) != 0) {
      h->OnMalformed(0, "exchange for an unknown block");
      return 0;
    }
    const std::string blockName(name, n);
    if (refused.count(blockName)) return 0;
    auto known = clients.find(blockName);
    const bool first = known == clients.end();
    uint32_t id = first ? nextClient : known->second;
    if (first) {
      ++nextClient;
      if (!h->OnConnect(id)) {
        refused.insert(blockName);
        return 0;
      }
      clients[blockName] = id;
      clientCount = clients.size();
    }
    HANDLE m = OpenFileMappingA(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name);
    void* view = m ? MapViewOfFile(m, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0) : nullptr;
    MEMORY_BASIC_INFORMATION info{};
    if (!view || VirtualQuery(view, &info, sizeof info) == 0 || info.RegionSize < kEndMarkerBytes) {
      if (view) UnmapViewOfFile(view);
      if (m) CloseHandle(m);
      h->OnMalformed(id, "block cannot be opened");
      return 0;
    }
    // The view is as long as the mapping, rounded up to whole pages.
    const uint32_t size = info.RegionSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(info.RegionSize);
    uint8_t* block = static_cast<uint8_t*>(view);
    if (first) h->OnAttach(id, blockName, size);
    const uint32_t sequence = uint32_t(++exchanges);
    Outcome out = h->OnExchange({id, blockName, block, size, UsedBytes(block, size), sequence});
    UnmapViewOfFile(view);
    CloseHandle(m);
    switch (out.action) {
      case Action::kReply:
        break;
      case Action::kNoReply:
      case Action::kLateReply:
        Hold();
        break;
      case Action::kDrop:
        DropNow();
        return 0;
    }
    return LRESULT(out.result);
  }

  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (self && msg == self->message && self->message != 0) return self->Serve(ATOM(wp));
    if (self && msg == kDropMessage) {
      self->DropNow();
      return 0;
    }
    if (self && msg == kTitleMessage) {
      std::string title;
      {
        std::lock_guard<std::mutex> lock(self->owner->titleMutex_);
        title = self->owner->title_;
      }
      SetWindowTextA(w, title.c_str());
      return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
  }

  void Run(std::promise<bool>* ready) {
    threadId = GetCurrentThreadId();
    message = RegisterWindowMessageA(kProtocolName);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className.c_str();
    // A second server of this class in one process (tests) shares the class.
    const bool registered =
        RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    hwnd = registered && message != 0 ? Create() : nullptr;
    ready->set_value(hwnd != nullptr);
    if (!hwnd) return;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    HWND last = hwnd.exchange(nullptr);
    if (last) DestroyWindow(last);
  }
};


IpcServer::IpcServer() = default;

IpcServer::~IpcServer() { Shutdown(); }

bool IpcServer::Listen(const std::string& endpointName, std::string* error) {
  if (window_) {
    if (error) *error = "already listening";
    return false;
  }
  if (FindWindowExA(nullptr, nullptr, endpointName.c_str(), nullptr)) {
    if (error) *error = "endpoint " + endpointName + " is served already";
    return false;
  }
  auto win = std::make_unique<Window>();
  win->owner = this;
  win->className = endpointName;
  win->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  win->wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::promise<bool> ready;
  std::future<bool> created = ready.get_future();
  Window* raw = win.get();
  win->thread = std::thread([raw, &ready] { raw->Run(&ready); });
  window_ = std::move(win);
  if (!created.get()) {
    Shutdown();
    if (error) *error = "cannot create the server window " + endpointName;
    return false;
  }
  path_ = endpointName;
  return true;
}

void IpcServer::Shutdown() {
  if (!window_) return;
  SetEvent(window_->stop);
  {
    std::lock_guard<std::mutex> lock(window_->handlerMutex);
  }
  window_->handlerSet.notify_all();
  if (window_->thread.joinable()) {
    PostThreadMessageA(window_->threadId, WM_QUIT, 0, 0);
    // The thread may not have its queue yet, or may be holding a reply:
    // both see the stop event.
    HWND w = window_->hwnd;
    if (w) PostMessageA(w, WM_NULL, 0, 0);
    window_->thread.join();
  }
  CloseHandle(window_->stop);
  CloseHandle(window_->wake);
  window_.reset();
}

bool IpcServer::listening() const { return window_ != nullptr; }

size_t IpcServer::clientCount() const { return window_ ? window_->clientCount.load() : 0; }

void IpcServer::SetTitle(const std::string& title) {
  {
    std::lock_guard<std::mutex> lock(titleMutex_);
    title_ = title.substr(0, kMaxTitle);
  }
  if (window_) {
    HWND w = window_->hwnd;
    if (w) PostMessageA(w, kTitleMessage, 0, 0);
  }
}

bool IpcServer::Step(int waitMs, Handler& handler) {
  if (!window_) return false;
  {
    std::lock_guard<std::mutex> lock(window_->handlerMutex);
    window_->handler = &handler;
  }
  window_->handlerSet.notify_all();
  WaitForSingleObject(window_->wake, waitMs < 0 ? INFINITE : DWORD(waitMs));
  return true;
}

void IpcServer::Wake() {
  if (window_) SetEvent(window_->wake);
}

void IpcServer::DropClients(Handler& handler) {
  if (!window_) return;
  {
    std::lock_guard<std::mutex> lock(window_->handlerMutex);
    window_->handler = &handler;
  }
  HWND w = window_->hwnd;
  if (w) SendMessageA(w, kDropMessage, 0, 0);
}

}  // namespace plat::ipc
