// The interface-module stand-in: serves an offset space over the link's
// transport exactly as the simulator's interface module would, on a thread of
// its own, so that the link library, the program and their tests have a
// server to talk to. Keeps a log of every exchange, can be told to misbehave,
// and can fly a small scripted aircraft.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/server.h"
#include "standin/aircraft.h"
#include "standin/demo_traffic.h"
#include "standin/exchange_log.h"
#include "standin/faults.h"
#include "standin/offset_space.h"

namespace standin {

struct StandinOptions {
  std::string endpoint = "UIPCMAIN";  // or "FS98MAIN"
  std::string title = "Veltrane stand-in";
  bool logBytes = true;  // keep the bytes of every record in the log
  bool keepLog = true;   // keep the log at all (benchmarks run millions of exchanges)
  size_t logLimit = 0;   // keep about the last this many exchanges; 0 keeps all
};

class Standin : private plat::ipc::IpcServer::Handler {
 public:
  explicit Standin(StandinOptions options = {});
  ~Standin() override;
  Standin(const Standin&) = delete;
  Standin& operator=(const Standin&) = delete;

  // Listens and starts serving on its own thread; false with *error when the
  // endpoint cannot be taken.
  bool Start(std::string* error = nullptr);
  void Stop();
  bool running() const { return thread_.joinable(); }
  const std::string& endpointPath() const { return server_.endpointPath(); }

  // Offset space.
  void Set(uint32_t offset, const void* data, uint32_t size);
  std::vector<uint8_t> Get(uint32_t offset, uint32_t size);
  template <class T>
  void SetValue(uint32_t offset, T v) {
    Set(offset, &v, sizeof v);
  }
  template <class T>
  T GetValue(uint32_t offset) {
    T v{};
    auto b = Get(offset, sizeof v);
    std::memcpy(&v, b.data(), sizeof v);
    return v;
  }
  void SetTitle(const std::string& title);
  // Forgets every byte written, as a simulator process started afresh holds
  // nothing of the one before; the scripted aircraft, when on, is published
  // again.
  void ForgetSpace();

  // Faults: queued, each for its count of exchanges (connections for refuse).
  void InjectFault(const Fault& fault);
  void ClearFaults();
  // Closes every client connection now.
  void DropConnections();
  // Stops serving as a process stopped by SIGSTOP does, until Continue:
  // exchanges and connections wait in the sockets unanswered, and are
  // served in order once it continues (replies a client gave up on are
  // dropped by the client). Stop ends a stall.
  void Stall();
  void Continue();

  // Exchange log and connection history.
  std::vector<LoggedExchange> Log() const;
  LoggedExchange LastExchange() const;  // empty when none
  uint64_t ExchangeCount() const;
  void ClearLog();
  std::vector<std::string> BlockNames() const;  // every block handed over, in order
  uint32_t ConnectionCount() const;             // connections greeted
  // Called on the server thread for every exchange logged (e.g. a log file).
  void SetLogSink(std::function<void(const LoggedExchange&)> sink);

  // The scripted aircraft: off (static memory) until enabled.
  void EnableAircraft(bool on);
  // The demo flight, with traffic around it (demo_traffic.h).
  void StartDemoFlight(double latDeg, double lonDeg, double halfSideNm);
  ScriptedAircraft::State AircraftState() const;
  void SetAircraftState(const ScriptedAircraft::State& state);
  // Starts or stops engine n (1 to 4) of the aircraft, published at once;
  // false for another n.
  bool RunEngine(int n, bool running);

 private:
  bool OnConnect(uint32_t client) override;
  void OnAttach(uint32_t client, const std::string& blockName, uint32_t size) override;
  plat::ipc::IpcServer::Outcome OnExchange(const plat::ipc::IpcServer::Exchange& x) override;
  void OnMalformed(uint32_t client, const std::string& why) override;
  void Run();
  void ParkIfAsked();
  void UpdateAircraftLocked();

  // A process that forks while this thread is inside the allocator would
  // hand the child a lock nobody releases (the sanitizers' allocator has no
  // fork handler); the thread is parked between steps for the fork.
  friend struct ForkParking;
  void Park();
  void Resume();
  void AppendLogLocked(LoggedExchange&& x);

  StandinOptions options_;
  plat::ipc::IpcServer server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> dropRequested_{false};
  std::atomic<uint64_t> dropsDone_{0};  // drops the server thread has carried out

  std::mutex parkMutex_;  // the three below
  std::condition_variable parkCv_;
  bool parkWanted_ = false;
  bool parked_ = false;  // also true once the thread has ended
  bool stalled_ = false;  // Stall: parked until Continue
  // parkWanted_ as the serving thread may read it between steps without the
  // lock: set before the wake-up that makes its step return.
  std::atomic<bool> parkAsked_{false};

  mutable std::mutex mutex_;  // everything below
  OffsetSpace space_;
  std::deque<Fault> faults_;
  std::vector<LoggedExchange> log_;
  uint64_t exchanges_ = 0;
  std::vector<std::string> blockNames_;
  uint32_t connections_ = 0;
  std::function<void(const LoggedExchange&)> sink_;
  bool aircraftOn_ = false;
  ScriptedAircraft aircraft_;
  DemoTraffic traffic_;  // started with the demo flight
  uint32_t aircraftTick_ = 0;
};

}  // namespace standin
