// Costs of the file helpers the main cycle and the loaders call often:
// name resolution (exact case, other case), the existence test, a run-log
// line, reading a file whole and refusing a named pipe, and the text
// helpers on a configuration line (fields, the case change of a Windows-1252
// and of a UTF-8 line).
#include <benchmark/benchmark.h>

#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "platform/files.h"

#include <sys/stat.h>
#include "tests/support/temp_folder.h"

namespace {

struct Folder {
  vt_test::TempFolder dir{/*enter=*/true};
  Folder() {
    for (int i = 0; i < 200; ++i) dir.write("configs/file" + std::to_string(i) + ".txt", "x");
    dir.write("configs/Fail.txt", "x");
  }
};

void BM_ResolveExactCase(benchmark::State& s) {
  Folder f;
  for (auto _ : s) benchmark::DoNotOptimize(plat::ResolvePath(".\\configs\\Fail.txt"));
}
BENCHMARK(BM_ResolveExactCase);

void BM_ResolveOtherCase(benchmark::State& s) {
  Folder f;  // 201 entries to scan for the case-insensitive match
  for (auto _ : s) benchmark::DoNotOptimize(plat::ResolvePath(".\\CONFIGS\\fail.txt"));
}
BENCHMARK(BM_ResolveOtherCase);

void BM_FileExists(benchmark::State& s) {
  Folder f;
  for (auto _ : s) benchmark::DoNotOptimize(FileExists(".\\configs\\Fail.txt"));
}
BENCHMARK(BM_FileExists);

void BM_WriteLogLine(benchmark::State& s) {
  Folder f;
  for (auto _ : s) benchmark::DoNotOptimize(WriteLog("connected to fs"));
}
BENCHMARK(BM_WriteLogLine);

// A file of 1 MiB (the size of positions.txt's limit), read whole.
void BM_ReadFileBytes(benchmark::State& s) {
  Folder f;
  f.dir.write("big.txt", std::string(1 << 20, 'x'));
  const std::string path = f.dir.at("big.txt");
  std::string out;
  for (auto _ : s) benchmark::DoNotOptimize(plat::ReadFileBytes(path, out, 1 << 20));
  s.SetBytesProcessed(s.iterations() * (1 << 20));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMicrosecond);

// A named pipe no program writes into, refused without waiting.
void BM_ReadFileBytesRefusesAPipe(benchmark::State& s) {
  Folder f;
  const std::string path = f.dir.at("positions.txt");
  mkfifo(path.c_str(), 0600);
  std::string out;
  for (auto _ : s) benchmark::DoNotOptimize(plat::ReadFileBytes(path, out, 1 << 20));
}
BENCHMARK(BM_ReadFileBytesRefusesAPipe);

void BM_UpperCaseText(benchmark::State& s) {
  const std::string line = s.range(0) ? "K\xC3\xA4smoor \xC3\x96st#, 47.02, 8.01, 1400, 90, 0"
                                      : "K\xE4smoor \xD6st#, 47.02, 8.01, 1400, 90, 0";
  for (auto _ : s) benchmark::DoNotOptimize(UpperCaseText(line));
}
BENCHMARK(BM_UpperCaseText)->ArgName("utf8")->Arg(0)->Arg(1);

void BM_FieldsOfAConfigLine(benchmark::State& s) {
  std::string line = "FIRE LT 1/,564B,.0,0,HYD PUMP/,29-10 ,0,ENGINE FIRE /,0";
  for (auto _ : s)
    for (int n = 1; n <= 9; ++n) benchmark::DoNotOptimize(FieldComma(line, n));
}
BENCHMARK(BM_FieldsOfAConfigLine);

void BM_ReplaceAll(benchmark::State& s) {
  std::string text(4000, 'a');
  for (size_t i = 0; i < text.size(); i += 10) text[i] = '\n';
  for (auto _ : s) benchmark::DoNotOptimize(ReplaceAll(text, "\n", "\r\n"));
}
BENCHMARK(BM_ReplaceAll);

}  // namespace

BENCHMARK_MAIN();
