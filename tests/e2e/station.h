// The built executables as a user runs them: the stand-in
// (bin/veltrane-standin, with its exchange log file) and the program
// (bin/Veltrane, or bin/zqInst beside it as ./run.sh makes it) in a working
// folder that scripts/prepare_work.sh prepared, on an X display of their
// own, driven by xdotool and watched by xwd.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/standin_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_display.h"

namespace e2e {

// One record of the stand-in's exchange log (a write's bytes).
struct LoggedWrite {
  uint64_t exchange = 0;  // the exchange's number in that stand-in's life
  uint32_t client = 0;    // its connection
  uint32_t offset = 0;
  std::vector<uint8_t> bytes;
};

// The stand-in's --log file ("#3 t=120 client=1 FSASMLIB:IPC:1A2C:0 used=48
// reply=1 W 0BE8/2=FF3F R 0560/8=..."), read as it grows.
class ExchangeLog {
 public:
  explicit ExchangeLog(std::string path) : path_(std::move(path)) {}
  // Every write so far (the file read on from where the last call stopped).
  const std::vector<LoggedWrite>& Writes();
  // Every read so far (its bytes not kept).
  const std::vector<LoggedWrite>& Reads();

 private:
  void ReadOn();
  std::string path_;
  size_t readTo_ = 0;
  std::string partial_;
  std::vector<LoggedWrite> writes_, reads_;
};

// The caption of an edition's main window as xdotool looks for it (the
// loading screen has another), as ./run.sh finds it.
std::string MainCaption(const std::string& exe);

// The bytes of a value as the simulator holds it (little-endian).
std::vector<uint8_t> Bytes(uint64_t value, int size);

// Everything of one run, in folders of its own: the X display, the stand-in
// and the program.
class Station {
 public:
  // exe: "Veltrane" or "zqInst". Nothing starts yet.
  explicit Station(std::string exe);
  ~Station();

  // Why the desktop tools cannot run here ("" when they can).
  static std::string Missing();

  // The X display and a stand-in; false with why.
  bool StartDisplayAndSimulator(std::string* why);
  // The working folder prepared as ./run.sh prepares it, the program
  // started in it as ./run.sh starts it; false with why.
  bool StartProgram(std::string* why);
  // Waits for the program's main window (its edition's caption, the
  // largest shown); false when none came within the limit.
  bool FindWindow(std::chrono::seconds limit);

  // The stand-in serving now, and its exchange log.
  vt_test::StandinProcess& sim() { return *sim_; }
  ExchangeLog& log() { return *log_; }
  // A control line to the stand-in; the answer's last line.
  std::string Control(const std::string& line);
  // The stand-in ended without a goodbye (killed), as a simulator that
  // crashes; then a new one in the same folder, with a log of its own.
  bool ReplaceSimulator(std::string* why);

  // The program's main window, once found.
  const vt_test::XWindow& window() const { return window_; }

  // The program's run log (<exe>.log in the working folder).
  std::string RunLog() const;
  // Whether the program still runs.
  bool Running();
  // Its output, its run log and the stand-in's errors, for a failure's message.
  std::string Diagnostics() const;
  const vt_test::TempFolder& logs() const { return logs_; }

 private:
  std::string exe_;
  vt_test::TempFolder logs_, work_, ipc_;
  std::unique_ptr<vt_test::XServer> x_;
  std::unique_ptr<vt_test::StandinProcess> sim_;
  std::unique_ptr<ExchangeLog> log_;
  std::unique_ptr<vt_test::ProgramProcess> program_;
  int simulators_ = 0;
  vt_test::XWindow window_;
};

}  // namespace e2e
