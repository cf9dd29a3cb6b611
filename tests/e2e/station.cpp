#include "tests/e2e/station.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "563B/1=0A": the record's offset and bytes; false when it is no write record.
bool ParseRecord(const std::string& text, LoggedWrite* w) {
  const size_t slash = text.find('/'), equals = text.find('=');
  if (slash == std::string::npos || equals == std::string::npos || equals < slash) return false;
  w->offset = static_cast<uint32_t>(std::stoul(text.substr(0, slash), nullptr, 16));
  w->bytes.clear();
  // For "563B/1=0A" equals is 6, so i starts at 7 and the pair "0A" gives 0 * 16 + 10 = 10. The
  // count after the slash is not compared with the bytes found, and an odd last digit is dropped.
  for (size_t i = equals + 1; i + 1 < text.size(); i += 2) {
    const int hi = Hex(text[i]), lo = Hex(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    w->bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// The test's own build: the executables beside the test program, the build
// folder above them.
const std::string kBin = VT_BIN_DIR;

// The instructor edition is the program under a name holding "inst", beside
// the link library (a hard link keeps the name it runs by), as ./run.sh
// makes it. Tests run at once each find it made, or put it in place in one
// step (a rename), so that none starts a half-made file.
bool InstructorEdition(std::string* why) {
  const fs::path exe = kBin + "/Veltrane", inst = kBin + "/zqInst";
  std::error_code ec;
  // Equivalent means the same file on disk, not the same contents: once a build has put a new file
  // at exe, the old link no longer matches and is replaced below.
  if (fs::exists(inst, ec) && fs::equivalent(exe, inst, ec)) return true;
  const fs::path tmp = kBin + "/.zqInst." + std::to_string(getpid());
  fs::remove(tmp, ec);
  fs::create_hard_link(exe, tmp, ec);
  // A hard link cannot cross file systems, for one; a copy then serves. Each call overwrites ec,
  // so a good copy clears the link's error.
  if (ec) fs::copy_file(exe, tmp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(tmp, inst, ec);
  if (ec) *why = "cannot make " + inst.string() + ": " + ec.message();
  return !ec;
}

std::string Tail(const std::string& text, size_t n) {
  return text.size() <= n ? text : "..." + text.substr(text.size() - n);
}

}  // namespace

// Takes in only what was appended since the last call. Bytes after the last newline wait in
// partial_, so a line caught half written is parsed once its end arrives.
void ExchangeLog::ReadOn() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  // Also keeps the unsigned subtraction below from wrapping round when the file is shorter than
  // readTo_.
  if (end <= static_cast<std::streamoff>(readTo_)) return;
  in.seekg(static_cast<std::streamoff>(readTo_));
  std::string more(static_cast<size_t>(end) - readTo_, '\0');
  in.read(more.data(), static_cast<std::streamsize>(more.size()));
  // A short read must advance readTo_ only by what really came, or the rest would be skipped.
  more.resize(static_cast<size_t>(in.gcount()));
  readTo_ += more.size();
  partial_ += more;
  size_t from = 0;
  for (size_t nl; (nl = partial_.find('\n', from)) != std::string::npos; from = nl + 1) {
    std::istringstream line(partial_.substr(from, nl - from));
    std::string token, previous;
    LoggedWrite w;
    line >> token;
    if (token.size() < 2 || token[0] != '#') continue;
    w.exchange = std::stoull(token.substr(1));
    while (line >> token) {
      // w lives for the whole line, so the client and exchange number set here and above go into
      // every record that follows on it.
      if (token.rfind("client=", 0) == 0)
        w.client = static_cast<uint32_t>(std::stoul(token.substr(7)));
      if (previous == "W" && ParseRecord(token, &w)) writes_.push_back(w);
      if (previous == "R") {
        w.offset = static_cast<uint32_t>(std::stoul(token.substr(0, token.find('/')), nullptr, 16));
        // A write earlier on the line would otherwise leave its bytes in this read.
        w.bytes.clear();
        reads_.push_back(w);
      }
      previous = token;
    }
  }
  partial_.erase(0, from);
}

const std::vector<LoggedWrite>& ExchangeLog::Writes() {
  ReadOn();
  return writes_;
}

const std::vector<LoggedWrite>& ExchangeLog::Reads() {
  ReadOn();
  return reads_;
}

std::string MainCaption(const std::string& exe) {
  return exe == "zqInst" ? "^zuVizadoreva - Brelune" : "^Brelune Veltrane - Build";
}

// Lowest byte first: Bytes(0x1234, 2) gives 34, 12 in hex. size may be at most 8, as a shift by 64
// bits or more is undefined.
std::vector<uint8_t> Bytes(uint64_t value, int size) {
  std::vector<uint8_t> out;
  for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return out;
}

Station::Station(std::string exe) : exe_(std::move(exe)) {}

Station::~Station() {
  // The program first, in order (its exit procedure still reaches the
  // stand-in); X last.
  if (program_ && program_->started() && !program_->Poll().ended) {
    program_->Signal(SIGTERM);
    program_->Wait(30s);
  }
  program_.reset();
  // kill with a pid of 0 or below would signal a whole group of processes, hence the check.
  if (sim_ && sim_->pid() > 0) kill(sim_->pid(), SIGCONT);  // a stall the test left
  sim_.reset();
  x_.reset();
}

std::string Station::Missing() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"})
    if (vt_test::FindTool(tool).empty()) return std::string(tool) + " is not installed";
  return "";
}

bool Station::StartDisplayAndSimulator(std::string* why) {
  x_ = std::make_unique<vt_test::XServer>(logs_.at("xvfb.txt"));
  if (x_->display() < 0) {
    *why = "Xvfb did not start: " + logs_.read("xvfb.txt");
    return false;
  }
  const std::string n = std::to_string(++simulators_);
  const std::string logFile = logs_.at("exchanges-" + n + ".txt");
  sim_ = std::make_unique<vt_test::StandinProcess>(
      ipc_.path(), std::vector<std::string>{"--log", logFile}, logs_.at("standin-" + n + ".txt"));
  log_ = std::make_unique<ExchangeLog>(logFile);
  if (!sim_->ready()) {
    *why = "the stand-in did not start: " + logs_.read("standin-" + n + ".txt");
    return false;
  }
  return true;
}

bool Station::ReplaceSimulator(std::string* why) {
  kill(sim_->pid(), SIGKILL);
  sim_.reset();
  const std::string n = std::to_string(++simulators_);
  const std::string logFile = logs_.at("exchanges-" + n + ".txt");
  sim_ = std::make_unique<vt_test::StandinProcess>(
      ipc_.path(), std::vector<std::string>{"--log", logFile}, logs_.at("standin-" + n + ".txt"));
  // The old log's records go with it, so references from its Writes or Reads must not be kept past
  // this call.
  log_ = std::make_unique<ExchangeLog>(logFile);
  if (!sim_->ready())
    *why = "the new stand-in did not start: " + logs_.read("standin-" + n + ".txt");
  return sim_->ready();
}

// Only the last line of the answer is returned, or an empty string when there was none.
std::string Station::Control(const std::string& line) {
  const std::vector<std::string> answer = sim_->Command(line);
  return answer.empty() ? "" : answer.back();
}

bool Station::StartProgram(std::string* why) {
  if (exe_ == "zqInst" && !InstructorEdition(why)) return false;
  const vt_test::ToolRun prepared =
      vt_test::RunTool({"/bin/bash", std::string(VT_SOURCE_DIR) + "/scripts/prepare_work.sh",
                        kBin + "/..", work_.path(), exe_},
                       {}, 60s);
  if (prepared.code != 0) {
    *why = "scripts/prepare_work.sh failed (" + std::to_string(prepared.code) + ")";
    return false;
  }
  // As ./run.sh starts it: its own X window whatever driver the caller's
  // environment names, the stand-in's folder, the simulator's drive C:\ in
  // the working folder's demo-share/.
  program_ = std::make_unique<vt_test::ProgramProcess>(
      kBin + "/" + exe_, std::vector<std::string>{}, work_.path(),
      std::vector<std::string>{"DISPLAY=" + x_->name(), "SDL_VIDEODRIVER=x11",
                               "VELTRANE_IPC_DIR=" + ipc_.path(),
                               "VELTRANE_MOUNTS=C:\\=" + work_.path() + "/demo-share/"},
      logs_.at("program.txt"));
  if (!program_->started()) *why = "the program did not start";
  return program_->started();
}

bool Station::FindWindow(std::chrono::seconds limit) {
  // The lambda turns true once the program has ended, when no window can come any more.
  return window_.Find(*x_, MainCaption(exe_), limit, [&] { return !Running(); });
}

std::string Station::RunLog() const {
  return work_.read(exe_ + ".log");
}

// False before StartProgram too: the null test must stay ahead of the calls on program_.
bool Station::Running() {
  return program_ && program_->started() && !program_->Poll().ended;
}

std::string Station::Diagnostics() const {
  std::string out = "\n--- program output:\n" + Tail(logs_.read("program.txt"), 2000) +
                    "\n--- run log:\n" + Tail(RunLog(), 3000);
  for (int n = 1; n <= simulators_; ++n)
    out += "\n--- stand-in " + std::to_string(n) + ":\n" +
           Tail(logs_.read("standin-" + std::to_string(n) + ".txt"), 1000);
  return out;
}

}  // namespace e2e
