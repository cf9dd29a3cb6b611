#include "standin/standin.h"

#include <chrono>
#include <set>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "platform/clock.h"
#include "platform/ipc/protocol.h"
#include "standin/block_server.h"

namespace standin {

using plat::ipc::IpcServer;

// Every serving stand-in of the process, parked around a fork.
// The lock and the set are never destroyed: a stand-in held in a static is
// destroyed at exit in any order relative to them, and the fork handlers stay
// installed for the life of the process.
struct ForkParking {
  static std::mutex& Mutex() {
    static std::mutex* m = new std::mutex;
    return *m;
  }
  static std::set<Standin*>& Live() {
    static std::set<Standin*>* live = new std::set<Standin*>;
    return *live;
  }
  static void Add(Standin* s) {
#if !defined(_WIN32)
    static const bool installed = [] {
      pthread_atfork(&Prepare, &Parent, &Child);
      return true;
    }();
    (void)installed;
#endif
    std::lock_guard<std::mutex> lock(Mutex());
    Live().insert(s);
  }
  static void Remove(Standin* s) {
    std::lock_guard<std::mutex> lock(Mutex());
    Live().erase(s);
  }
  // The registry's lock is held from Prepare until Parent or Child.
  static void Prepare() {
    Mutex().lock();
    for (Standin* s : Live()) s->Park();
  }
  static void Parent() {
    for (Standin* s : Live()) s->Resume();
    Mutex().unlock();
  }
  // The child has no serving threads; it only gives the lock back.
  static void Child() { Mutex().unlock(); }
};

Standin::Standin(StandinOptions options) : options_(std::move(options)) {
  server_.SetTitle(options_.title);
}

Standin::~Standin() { Stop(); }

bool Standin::Start(std::string* error) {
  if (running()) return true;
  if (!server_.Listen(options_.endpoint, error)) return false;
  stop_ = false;
  {
    std::lock_guard<std::mutex> lock(parkMutex_);
    parkWanted_ = false;
    parkAsked_ = false;
    parked_ = false;
  }
  thread_ = std::thread([this] { Run(); });
  ForkParking::Add(this);
  return true;
}

void Standin::Stop() {
  if (!thread_.joinable()) return;
  ForkParking::Remove(this);
  Continue();
  stop_ = true;
  server_.Wake();
  thread_.join();
  server_.Shutdown();
}

void Standin::Run() {
  // Each request Stop, DropConnections and Park make wakes the step: it
  // waits without a time-out, so an exchange costs no timer set and cancelled.
  while (!stop_) {
    server_.Step(-1, *this);
    if (dropRequested_.load(std::memory_order_relaxed) && dropRequested_.exchange(false)) {
      server_.DropClients(*this);
      ++dropsDone_;
    }
    ParkIfAsked();
  }
  std::lock_guard<std::mutex> lock(parkMutex_);
  parked_ = true;
  parkCv_.notify_all();
}

void Standin::ParkIfAsked() {
  if (!parkAsked_.load()) return;  // no lock taken between exchanges
  std::unique_lock<std::mutex> lock(parkMutex_);
  if (!parkWanted_ && !stalled_) return;
  parked_ = true;
  parkCv_.notify_all();
  parkCv_.wait(lock, [this] { return !parkWanted_ && !stalled_; });
  parked_ = false;
}

void Standin::Park() {
  std::unique_lock<std::mutex> lock(parkMutex_);
  parkWanted_ = true;
  parkAsked_ = true;
  server_.Wake();
  parkCv_.wait(lock, [this] { return parked_; });
}

void Standin::Resume() {
  std::lock_guard<std::mutex> lock(parkMutex_);
  parkWanted_ = false;
  parkAsked_ = stalled_;
  parkCv_.notify_all();
}

void Standin::Stall() {
  std::unique_lock<std::mutex> lock(parkMutex_);
  stalled_ = true;
  parkAsked_ = true;
  server_.Wake();
  // Returns once the serving thread has stopped, so that the caller's next
  // exchange already meets a stalled server.
  if (running() && std::this_thread::get_id() != thread_.get_id())
    parkCv_.wait(lock, [this] { return parked_; });
}

void Standin::Continue() {
  std::lock_guard<std::mutex> lock(parkMutex_);
  stalled_ = false;
  parkAsked_ = parkWanted_;
  parkCv_.notify_all();
}

void Standin::Set(uint32_t offset, const void* data, uint32_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  space_.Write(offset, size, static_cast<const uint8_t*>(data));
  if (aircraftOn_) aircraft_.OnWrite(space_, offset, size);
}

void Standin::ForgetSpace() {
  std::lock_guard<std::mutex> lock(mutex_);
  space_ = OffsetSpace();
  if (aircraftOn_) aircraft_.Publish(space_);
}

std::vector<uint8_t> Standin::Get(uint32_t offset, uint32_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  UpdateAircraftLocked();
  std::vector<uint8_t> out(size);
  space_.Read(offset, size, out.data());
  return out;
}

void Standin::SetTitle(const std::string& title) { server_.SetTitle(title); }

void Standin::InjectFault(const Fault& fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (fault.count > 0) faults_.push_back(fault);
}

void Standin::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

void Standin::DropConnections() {
  const uint64_t before = dropsDone_;
  dropRequested_ = true;
  server_.Wake();
  // Returns once the connections are gone, so that whatever the caller does
  // next already meets a dropped server (bounded: the server thread may be
  // stopping). Real time on purpose: the server thread runs on real time.
  if (!running() || std::this_thread::get_id() == thread_.get_id()) return;
  for (int i = 0; i < 2000 && dropsDone_ == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<LoggedExchange> Standin::Log() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}

LoggedExchange Standin::LastExchange() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_.empty() ? LoggedExchange{} : log_.back();
}

uint64_t Standin::ExchangeCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return exchanges_;
}

void Standin::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

std::vector<std::string> Standin::BlockNames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return blockNames_;
}

uint32_t Standin::ConnectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_;
}

void Standin::SetLogSink(std::function<void(const LoggedExchange&)> sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(sink);
}

void Standin::EnableAircraft(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (on && !aircraftOn_) {
    aircraftTick_ = plat::TickMs();
    aircraft_.Publish(space_);
  }
  aircraftOn_ = on;
}

void Standin::StartDemoFlight(double latDeg, double lonDeg, double halfSideNm) {
  std::lock_guard<std::mutex> lock(mutex_);
  aircraft_.StartDemo(latDeg, lonDeg, halfSideNm);
  traffic_.Start(latDeg, lonDeg);
  aircraftOn_ = true;
  aircraftTick_ = plat::TickMs();
  aircraft_.Publish(space_);
  traffic_.Publish(space_);
}

ScriptedAircraft::State Standin::AircraftState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return aircraft_.state();
}

void Standin::SetAircraftState(const ScriptedAircraft::State& state) {
  std::lock_guard<std::mutex> lock(mutex_);
  aircraft_.state() = state;
  if (aircraftOn_) aircraft_.Publish(space_);
}

bool Standin::RunEngine(int n, bool running) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!aircraft_.RunEngine(n, running)) return false;
  if (aircraftOn_) aircraft_.Publish(space_);
  return true;
}

void Standin::UpdateAircraftLocked() {
  if (!aircraftOn_) return;
  uint32_t now = plat::TickMs();
  aircraft_.Advance((now - aircraftTick_) / 1000.0);
  traffic_.Advance(aircraft_, (now - aircraftTick_) / 1000.0);
  aircraftTick_ = now;
  aircraft_.Publish(space_);
  traffic_.Publish(space_);
}

void Standin::AppendLogLocked(LoggedExchange&& x) {
  x.number = ++exchanges_;
  if (!sink_ && !options_.keepLog) return;  // nobody reads it: not even the clock
  x.tickMs = plat::TickMs();
  if (sink_) sink_(x);
  if (!options_.keepLog) return;
  log_.push_back(std::move(x));
  // A bounded log keeps the newest logLimit exchanges at least and twice as
  // many at most: the oldest half goes in one step, not one at a time.
  const size_t limit = options_.logLimit;
  if (limit != 0 && log_.size() >= 2 * limit)
    log_.erase(log_.begin(), log_.end() - static_cast<std::ptrdiff_t>(limit));
}

bool Standin::OnConnect(uint32_t) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!faults_.empty() && faults_.front().kind == FaultKind::kRefuse) {
    if (--faults_.front().count == 0) faults_.pop_front();
    return false;
  }
  ++connections_;
  return true;
}

void Standin::OnAttach(uint32_t, const std::string& blockName, uint32_t) {
  std::lock_guard<std::mutex> lock(mutex_);
  blockNames_.push_back(blockName);
}

void Standin::OnMalformed(uint32_t client, const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  LoggedExchange x;
  x.client = client;
  x.malformed = true;
  x.fault = why;
  x.reply = 0;
  AppendLogLocked(std::move(x));
}

IpcServer::Outcome Standin::OnExchange(const IpcServer::Exchange& ex) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool logged = options_.keepLog || sink_;
  if (!logged && faults_.empty() && !aircraftOn_) {
    // Nothing to log, no fault to play, no aircraft to move: the block is
    // served and counted, and nothing else is built for it.
    IpcServer::Outcome out;
    out.result = ServeBlock(space_, ex.block, ex.used, nullptr, nullptr);
    ++exchanges_;
    return out;
  }
  LoggedExchange x;
  x.client = ex.client;
  if (logged) x.blockName = ex.blockName;
  x.used = ex.used;
  // The next queued exchange fault, if any (a refusal waits for a connection).
  Fault fault;
  bool faulty = !faults_.empty() && faults_.front().kind != FaultKind::kRefuse;
  if (faulty) {
    fault = faults_.front();
    if (--faults_.front().count == 0) faults_.pop_front();
    x.fault = FaultName(fault.kind);
  }
  IpcServer::Outcome out;
  if (faulty && (fault.kind == FaultKind::kTimeout || fault.kind == FaultKind::kDrop)) {
    out.action = fault.kind == FaultKind::kTimeout ? IpcServer::Action::kNoReply
                                                   : IpcServer::Action::kDrop;
    AppendLogLocked(std::move(x));
    return out;
  }
  UpdateAircraftLocked();
  WriteObserver onWrite;
  if (aircraftOn_)
    onWrite = [this](uint32_t offset, uint32_t size) { aircraft_.OnWrite(space_, offset, size); };
  out.result = ServeBlock(space_, ex.block, ex.used, onWrite, logged ? &x : nullptr,
                          options_.logBytes);
  if (faulty && fault.kind == FaultKind::kReply) out.result = fault.value;
  if (faulty && fault.kind == FaultKind::kCorrupt) plat::ipc::Put32(ex.block, 0x99);
  if (faulty && fault.kind == FaultKind::kLate) out.action = IpcServer::Action::kLateReply;
  x.reply = int(out.result);
  AppendLogLocked(std::move(x));
  return out;
}

}  // namespace standin
