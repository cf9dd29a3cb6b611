// One exchange of a poll-sized request block (about 13 KB in 55 read
// records) with the in-process stand-in, against the bare round trip of a
// request and a reply packet over the same kind of socket, in the same run.
// Read the ratio counter of the side-by-side run (argument 1: against a
// bare round trip that carries the same bytes); the transport alone (a
// server that serves nothing) shows what the stand-in's serving adds.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/server.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

constexpr int kRecords = 55;
constexpr uint32_t kRecordBytes = 220;  // 55 x (16 + 220) + 4 = 12984 bytes in use

void BM_Exchange13KB(benchmark::State& state) {
  vt_test::IpcRuntimeFolder folder;
  standin::StandinOptions options;
  options.keepLog = false;
  standin::Standin sim(options);
  if (!sim.Start()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  plat::ipc::FsIpcClient client;
  std::vector<uint8_t> answers(kRecords * kRecordBytes);
  std::vector<uint32_t> dest;
  for (int i = 0; i < kRecords; ++i)
    dest.push_back(client.AddDestination(answers.data() + i * kRecordBytes, kRecordBytes));
  if (!client.Open(plat::ipc::FindServer(2000), 65536, 2000)) {
    state.SkipWithError("no connection");
    return;
  }
  for (auto _ : state) {
    client.Begin();
    for (int i = 0; i < kRecords; ++i) client.AddRead(0x0200 + i * 0x400, kRecordBytes, dest[i]);
    if (!client.Process()) state.SkipWithError("exchange failed");
  }
  state.counters["block_bytes"] = client.NextRecord() + 4;
  benchmark::DoNotOptimize(answers.data());
}

// The transport alone: a server that answers every block with 1 untouched,
// with the records of the poll-sized block (arg 55) or a single one (arg 1).
class ReplyOnly : public plat::ipc::IpcServer::Handler {
 public:
  plat::ipc::IpcServer::Outcome OnExchange(const plat::ipc::IpcServer::Exchange&) override {
    return {};
  }
};

void BM_TransportOnly(benchmark::State& state) {
  vt_test::IpcRuntimeFolder folder;
  plat::ipc::IpcServer server;
  ReplyOnly handler;
  if (!server.Listen("UIPCMAIN")) {
    state.SkipWithError("no endpoint");
    return;
  }
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) server.Step(-1, handler);  // as the stand-in: the wake-up ends it
  });
  const int records = int(state.range(0));
  plat::ipc::FsIpcClient client;
  std::vector<uint8_t> answers(kRecords * kRecordBytes);
  std::vector<uint32_t> dest;
  for (int i = 0; i < kRecords; ++i)
    dest.push_back(client.AddDestination(answers.data() + i * kRecordBytes, kRecordBytes));
  if (client.Open(plat::ipc::FindServer(2000), 65536, 2000)) {
    for (auto _ : state) {
      client.Begin();
      for (int i = 0; i < records; ++i) client.AddRead(0x0200 + i * 0x400, kRecordBytes, dest[i]);
      if (!client.Process()) state.SkipWithError("exchange failed");
    }
  } else {
    state.SkipWithError("no connection");
  }
  stop = true;
  server.Wake();
  serving.join();
}

// The bare socket's far end: answers every message with 12 bytes, the size
// of an exchange's reply, until the socket is shut down.
std::thread EchoPeer(int fd) {
  return std::thread([fd] {
    uint8_t buf[64];
    for (;;) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      send(fd, buf, 12, MSG_NOSIGNAL);
    }
  });
}

void BM_BareSocketRoundTrip(benchmark::State& state) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
    state.SkipWithError("socketpair");
    return;
  }
  std::thread echo = EchoPeer(sv[1]);
  uint8_t request[16] = {4}, reply[64];
  for (auto _ : state) {
    send(sv[0], request, sizeof request, MSG_NOSIGNAL);
    recv(sv[0], reply, sizeof reply, 0);
  }
  shutdown(sv[0], SHUT_RDWR);
  echo.join();
  close(sv[0]);
  close(sv[1]);
}

// The bare socket's far end for a payload: answers every message with as
// many bytes as it got, until the socket is shut down.
std::thread EchoSameSize(int fd) {
  return std::thread([fd] {
    std::vector<uint8_t> buf(65536);
    for (;;) {
      ssize_t n = recv(fd, buf.data(), buf.size(), 0);
      if (n <= 0) return;
      send(fd, buf.data(), size_t(n), MSG_NOSIGNAL);
    }
  });
}

// The two side by side, alternating in one loop, so that a loaded machine
// weighs on both alike: the ratio counter is the goal's figure (1.25 at most).
// Argument 0: the bare round trip of a 16-byte request and a 12-byte reply;
// 1: the bare round trip carries the exchange's bytes (its block each way
// through the socket, no records), so the ratio shows what the exchange
// costs over moving its payload at all.
void BM_ExchangeOverBareSocket(benchmark::State& state) {
  vt_test::IpcRuntimeFolder folder;
  standin::StandinOptions options;
  options.keepLog = false;
  standin::Standin sim(options);
  int sv[2];
  if (!sim.Start() || socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
    state.SkipWithError("no stand-in or socket pair");
    return;
  }
  const bool carrying = state.range(0) != 0;
  std::thread echo = carrying ? EchoSameSize(sv[1]) : EchoPeer(sv[1]);
  plat::ipc::FsIpcClient client;
  std::vector<uint8_t> answers(kRecords * kRecordBytes);
  std::vector<uint32_t> dest;
  for (int i = 0; i < kRecords; ++i)
    dest.push_back(client.AddDestination(answers.data() + i * kRecordBytes, kRecordBytes));
  using Clock = std::chrono::steady_clock;
  Clock::duration exchange{}, bare{};
  if (client.Open(plat::ipc::FindServer(2000), 65536, 2000)) {
    std::vector<uint8_t> request(carrying ? kRecords * (16 + kRecordBytes) + 4 : 16, 4);
    std::vector<uint8_t> reply(65536);
    for (auto _ : state) {
      auto t0 = Clock::now();
      client.Begin();
      for (int i = 0; i < kRecords; ++i) client.AddRead(0x0200 + i * 0x400, kRecordBytes, dest[i]);
      if (!client.Process()) state.SkipWithError("exchange failed");
      auto t1 = Clock::now();
      send(sv[0], request.data(), request.size(), MSG_NOSIGNAL);
      recv(sv[0], reply.data(), reply.size(), 0);
      auto t2 = Clock::now();
      exchange += t1 - t0;
      bare += t2 - t1;
    }
  } else {
    state.SkipWithError("no connection");
  }
  shutdown(sv[0], SHUT_RDWR);
  echo.join();
  close(sv[0]);
  close(sv[1]);
  const double n = double(state.iterations() ? state.iterations() : 1);
  state.counters["exchange_us"] = std::chrono::duration<double, std::micro>(exchange).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
  state.counters["ratio"] = bare.count() ? double(exchange.count()) / double(bare.count()) : 0;
}

BENCHMARK(BM_ExchangeOverBareSocket)->Arg(0)->Arg(1)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Exchange13KB)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TransportOnly)->Arg(1)->Arg(kRecords)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSocketRoundTrip)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
