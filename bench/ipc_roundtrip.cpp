// One exchange of a poll-sized request block (about 13 KB in 55 read
// records) with the in-process stand-in, against the bare round trip of a
// request and a reply packet over the same kind of socket, in the same run.
// Read the medians of the two and their ratio.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/ipc/client.h"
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

void BM_BareSocketRoundTrip(benchmark::State& state) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
    state.SkipWithError("socketpair");
    return;
  }
  std::thread echo([fd = sv[1]] {
    uint8_t buf[64];
    for (;;) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      send(fd, buf, 12, MSG_NOSIGNAL);
    }
  });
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

BENCHMARK(BM_Exchange13KB)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSocketRoundTrip)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
