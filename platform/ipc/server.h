// Server half of the link: what the interface module does on its side of the
// socket. Listens on an endpoint ("UIPCMAIN" or "FS98MAIN") in the runtime
// folder, greets every client with the protocol name and a title, maps the
// block each client hands over and passes each exchange to a handler, which
// answers the records in place and decides the reply.
//
// On Windows the endpoint is a hidden top-level window of that class, titled
// with the title, answering the registered message "FSASMLIB:IPC" whose first
// parameter is the global atom naming the client's file mapping; dropping the
// clients there means destroying the window and making a new one, as a
// restarted simulator would.
//
// The server runs on whatever thread calls Step; Wake and SetTitle may be
// called from any thread. No client can hold it up: sockets are never
// waited on, a client that leaves its replies unread is dropped after
// kUnreadLimitMs, a block is taken only when its size is sealed (so the
// client cannot shrink it under the server's mapping), and when accepting
// fails for want of descriptors the server pauses accepting instead of
// spinning.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>


namespace plat::ipc {

class IpcServer {
 public:
  // One exchange to serve: the client's block and the bytes it uses (the
  // records and the end marker), already checked to lie inside the block.
  struct Exchange {
    uint32_t client;
    const std::string& blockName;
    uint8_t* block;
    uint32_t blockSize;
    uint32_t used;
    uint32_t sequence;
  };
  enum class Action {
    kReply,      // reply now with the result
    kNoReply,    // never reply (a stalled server)
    kLateReply,  // reply, but only when the client's next request arrives
    kDrop,       // close the client's connection instead of replying
  };
  struct Outcome {
    Action action = Action::kReply;
    uint32_t result = 1;
  };
  class Handler {
   public:
    virtual ~Handler() = default;
    // False refuses the connection: it is closed before the greeting.
    virtual bool OnConnect(uint32_t client) { (void)client; return true; }
    virtual void OnAttach(uint32_t client, const std::string& blockName, uint32_t size) {
      (void)client, (void)blockName, (void)size;
    }
    virtual Outcome OnExchange(const Exchange& exchange) = 0;
    // An exchange refused before the handler saw it (unknown block, bounds).
    virtual void OnMalformed(uint32_t client, const std::string& why) { (void)client, (void)why; }
    virtual void OnDisconnect(uint32_t client) { (void)client; }
  };

  // A client whose replies find no room in its socket for this long is
  // dropped; its requests are not read meanwhile.
  static constexpr int kUnreadLimitMs = 2000;
  // Pause after an accept that failed for want of descriptors or memory,
  // doubled at each failure in a row up to the maximum.
  static constexpr int kAcceptPauseFirstMs = 50;
  static constexpr int kAcceptPauseMaxMs = 1000;

  IpcServer();
  ~IpcServer();
  IpcServer(const IpcServer&) = delete;
  IpcServer& operator=(const IpcServer&) = delete;

  // Starts listening; false with *error when the endpoint is in use by a live
  // server or cannot be created. A stale socket file is replaced.
  bool Listen(const std::string& endpointName, std::string* error = nullptr);
  // Closes every connection and the endpoint (its socket file is removed).
  void Shutdown();
  bool listening() const;
  const std::string& endpointPath() const { return path_; }

  void SetTitle(const std::string& title);
  // Serves what is pending, waiting up to waitMs for something to happen.
  // False when not listening.
  bool Step(int waitMs, Handler& handler);
  // Makes a Step that waits on another thread return at once.
  void Wake();
  // Closes every client connection (the endpoint stays).
  void DropClients(Handler& handler);
  size_t clientCount() const;

 private:
#ifdef _WIN32
  // The server window lives on a thread of its own (a window answers on the
  // thread that made it); see platform/win32/ipc_server.cpp.
  struct Window;
  std::unique_ptr<Window> window_;
  std::string path_;
  std::mutex titleMutex_;
  std::string title_;
#else
  struct Client;
  void Accept(Handler& handler);
  void ServeClient(Client& c, Handler& handler);
  void CloseClient(size_t index, Handler& handler);
  // Sends a 12-byte message now or, when the client's socket is full, keeps
  // it for later; a client with more kept than it could ever legitimately
  // have is closed.
  void Queue(Client& c, uint32_t type, uint32_t a, uint32_t b);
  void SendReply(Client& c, uint32_t seq, uint32_t result);
  void Flush(Client& c);
  void DropStalled(int64_t nowMs, Handler& handler);

  int listenFd_ = -1;
  int wakeFd_ = -1;
  int waitSet_ = -1;             // epoll set: the listening socket, the wake-up, every client
  bool listenWatched_ = false;  // the listening socket is watched (not in an accept pause)
  std::string path_;
  uint64_t pathInode_ = 0;
  int64_t acceptResumeMs_ = 0;  // accepting pauses until then (monotonic ms); 0: no pause
  int acceptPauseMs_ = 0;       // the last pause, 0 after a good accept
  std::mutex titleMutex_;
  std::string title_;
  uint32_t nextClient_ = 1;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<uint32_t> ready_;
#endif
};

}  // namespace plat::ipc
